#pragma once
// Readers of MDF-e event data and answers: an event with its results
// (eventoMDFe, retEventoMDFe, procEventoMDFe), the situation answer
// (retConsSitMDFe) and the not-closed answer (retConsMDFeNaoEnc). Each reads
// XmlRetorno; a text it cannot read gives false and keeps what was read.
#include "eventomdfe.h"

#include <cstdint>
#include <memory>
#include <string>

namespace fiscal::mdfe {

struct TRetInfeventoCollectionItem : TOrviGroup<TRetInfeventoCollectionItem> {
  TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = TOrviCollection<TRetInfeventoCollectionItem>;

class TRetEventoMDFe {
 public:
  std::int64_t idLote = 0;
  std::string versao;
  TOrviTipoAmbiente tpAmb = dfe::taProducao;
  int cStat = 0;
  std::string xMotivo;
  std::string verAplic;
  int cOrgao = 0;
  TRetInfEventoCollection retEvento;
  TInfEvento InfEvento;
  dfe::TSignature signature;
  std::string XML;
  std::string XmlRetorno;
  // A second reading appends its results and documents: read each answer
  // with a fresh object.
  bool LerXml();
};

struct TRetEventoMDFeCollectionItem {
  std::shared_ptr<TRetEventoMDFe> RetEventoMDFe = std::make_shared<TRetEventoMDFe>();
};
using TRetEventoMDFeCollection = TOrviCollection<TRetEventoMDFeCollectionItem>;

struct TProcInfraSA {
  std::string nProtDTe;
  TDateTime dhProt = 0;
};

class TRetConsSitMDFe {
 public:
  explicit TRetConsSitMDFe(const std::string& versaoLayout = "3.00");
  std::string versao;
  TOrviTipoAmbiente tpAmb = dfe::taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  std::string chMDFe;
  dfe::TProcDFe protMDFe;
  std::string XMLprotMDFe;
  TProcInfraSA procInfraSA;
  TRetEventoMDFeCollection procEventoMDFe;
  std::string XmlRetorno;
  bool LerXml();
};

struct TRetInfMDFeCollectionItem {
  std::string chMDFe, nProt;
};
using TRetInfMDFeCollection = TOrviCollection<TRetInfMDFeCollectionItem>;

class TRetConsMDFeNaoEnc {
 public:
  std::string versao;
  TOrviTipoAmbiente tpAmb = dfe::taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  TRetInfMDFeCollection InfMDFe;
  std::string XmlRetorno;
  bool LerXml();
};

}  // namespace fiscal::mdfe
