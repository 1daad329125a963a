#pragma once
// Helpers shared by the sources of the MDF-e services (not installed).

#include <fiscal/dfe/dfeservico.h>
#include <fiscal/mdfe/orvimdfe.h>
#include <platform/sys/datetime.h>

#include <string>
#include <tuple>

namespace fiscal::mdfe::detail {

using dfe::DataHoraLog;
// xmlns="<MDF-e namespace>".
std::string NsAtributo();
// The protocol values of an answer (environment, application, key, time,
// number, digest, status and reason) into a manifest's; not texts nor paths.
template <class Protocolo>
void CopiarProtocolo(const Protocolo& de, dfe::TProcDFe& para) {
  std::tie(para.tpAmb, para.verAplic, para.chDFe, para.dhRecbto, para.nProt, para.digVal, para.cStat, para.xMotivo) =
      std::tie(de.tpAmb, de.verAplic, de.chDFe, de.dhRecbto, de.nProt, de.digVal, de.cStat, de.xMotivo);
}
// The manifest's text becomes the mdfeProc of the document and the protocol,
// then its file is rewritten or saved under its own name.
void GravarAutorizado(TOrviMDFe& owner, TManifesto& m, const std::string& versao, std::string documento,
                      const std::string& protocolo);

}  // namespace fiscal::mdfe::detail
