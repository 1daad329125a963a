#pragma once
// The protocol query of one NF-e by its key (consSitNFe, layout 4.00) and
// the reading of its answer (retConsSitNFe): the current protocol, the old
// cancellation result and every event registered for the document.

#include <fiscal/dfe/procdfe.h>
#include <fiscal/nfe/events/retenvevento.h>

#include <memory>
#include <string>

namespace fiscal::nfe {

class TConsSitNFe {
 public:
  TOrviTipoAmbiente tpAmb = taProducao;
  std::string chNFe;
  std::string Versao;

  // The request text, without blanks between elements.
  std::string GerarXML() const;
  // The key's digits followed by "-ped-sit.xml".
  std::string ObterNomeArquivo() const;
};

struct TRetCancNFe {
  std::string versao;
  TOrviTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  std::string chNFE;
  TDateTime dhRecbto = 0;
  std::string nProt;
};

struct TRetEventoNFeCollectionItem {
  TRetEventoNFe RetEventoNFe;
};
using TRetEventoNFeCollection = TOrviCollection<TRetEventoNFeCollectionItem>;

class TRetConsSitNFe {
 public:
  explicit TRetConsSitNFe(const std::string& aVersao);

  std::string versao;
  TOrviTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  TDateTime dhRecbto = 0;
  std::string chNfe;
  std::string nRec;
  dfe::TProcDFe& protNFe() { return *FprotNFe; }
  std::string XMLprotNFe;
  TRetCancNFe& retCancNFe() { return FretCancNFe; }
  // Created by the first reading; each reading replaces it.
  TRetEventoNFeCollection* procEventoNFe() { return FprocEventoNFe.get(); }
  std::string XmlRetorno;

  // False for an empty text or when anything in the reading fails.
  bool LerXml();

 private:
  std::unique_ptr<dfe::TProcDFe> FprotNFe;
  TRetCancNFe FretCancNFe;
  std::unique_ptr<TRetEventoNFeCollection> FprocEventoNFe;
};

}  // namespace fiscal::nfe
