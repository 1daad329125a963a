#pragma once
// Helpers shared by the sources of the MDF-e services (not installed).

#include <fiscal/dfe/dfeservico.h>
#include <fiscal/mdfe/orvimdfe.h>
#include <platform/sys/datetime.h>

#include <string>

namespace fiscal::mdfe::detail {

using dfe::DataHoraLog;
// xmlns="<MDF-e namespace>".
std::string NsAtributo();
// The manifest's text becomes the mdfeProc of the document and the protocol,
// then its file is rewritten or saved under its own name.
void GravarAutorizado(TOrviMDFe& owner, TManifesto& m, const std::string& versao, std::string documento,
                      const std::string& protocolo);

}  // namespace fiscal::mdfe::detail
