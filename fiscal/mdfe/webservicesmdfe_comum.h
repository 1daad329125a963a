#pragma once
// Helpers shared by the sources of the MDF-e services (not installed).

#include <fiscal/mdfe/orvimdfe.h>
#include <platform/sys/datetime.h>

#include <string>

namespace fiscal::mdfe::detail {

// "3.00".
std::string Versao2(double v);
// "dd/mm/yyyy hh:nn:ss", empty for zero.
std::string DataHoraLog(platform::sys::TDateTime d);
// xmlns="<MDF-e namespace>".
std::string NsAtributo();
// The manifest's text becomes the mdfeProc of the document and the protocol,
// then its file is rewritten or saved under its own name.
void GravarAutorizado(TOrviMDFe& owner, TManifesto& m, const std::string& versao, std::string documento,
                      const std::string& protocolo);

}  // namespace fiscal::mdfe::detail
