#pragma once
// Authorisation protocol of a document (protNFe values). The distribution
// document nfeProc is built from these values by the protocol writer.

#include "tipos.h"

namespace fiscal::nfe {

struct TProcNFe : TOrviGroup<TProcNFe> {
  std::string PathNFe;
  std::string PathRetConsReciNFe;
  std::string PathRetConsSitNFe;
  TOrviTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  std::string chNFe;
  TDateTime dhRecbto = 0;
  std::string nProt;  // empty while the document has no protocol
  std::string digVal;
  int cStat = 0;
  std::string xMotivo;
  std::string Versao;
  int cMsg = 0;
  std::string xMsg;
  std::string XML_NFe;
  std::string XML_prot;
};

}  // namespace fiscal::nfe
