#pragma once
// Reader of the XML that concerns events: the retEnvEvento answer, a stored
// procEventoNFe, a request (envEvento), a bare evento and the wrapped NFeDFe.
// Fields are only ever set, never cleared: a second LerXml adds answer
// records and overwrites what it finds.

#include "eventonfe.h"

#include <cstdint>
#include <string>

namespace fiscal::nfe {

struct TRetInfEventoCollectionItem {
  TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = TOrviCollection<TRetInfEventoCollectionItem>;

class TRetEventoNFe {
 public:
  std::int64_t idLote = 0;
  std::string versao;
  TOrviTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  int cOrgao = 0;
  int cStat = 0;
  std::string xMotivo;
  TRetInfEventoCollection retEvento;
  TInfEvento InfEvento;
  TSignature signature;
  std::string XmlRetorno;  // the text to read
  std::string XML;         // free for the caller

  // False for an empty text or when the reading fails (what was read stays);
  // true otherwise, also for a root of another name (nothing read).
  bool LerXml();
};

}  // namespace fiscal::nfe
