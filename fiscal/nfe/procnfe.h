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
  TOffsetUTC dhRecbtoOffset;  // offset dhRecbto was read with
  std::string nProt;  // empty while the document has no protocol
  std::string digVal;
  int cStat = 0;
  std::string xMotivo;
  std::string Versao;
  std::string Id;  // infProt's Id attribute, when the service gave one
  int cMsg = 0;
  std::string xMsg;  // cMsg and xMsg are written when xMsg is not empty
  std::string XML_NFe;
  std::string XML_prot;
};

}  // namespace fiscal::nfe
