#pragma once
// The query of an authorisation batch by its receipt (consReci + suffix)
// and its answer (retConsReci + suffix, one prot + suffix per document),
// for every DF-e model by its tag suffix ("NFe": consReciNFe, protNFe, chNFe).

#include "collection.h"
#include "conversao.h"
#include "gerador.h"
#include "leitor.h"

#include <platform/sys/datetime.h>

#include <string>

namespace fiscal::dfe {

class TConsReciDFe {
 public:
  TConsReciDFe(std::string versao, std::string nameSpace, std::string tagGrupoMsg);

  TGerador Gerador;  // ArquivoFormatoXML holds the request after GerarXML
  TOrviTipoAmbiente tpAmb = taProducao;
  std::string nRec;

  // True when the writer recorded no alert (a receipt of other than 15 digits is one).
  bool GerarXML();
  // The digits of nRec + "-ped-rec.xml".
  std::string ObterNomeArquivo() const;

 private:
  std::string FVersao, FNameSpace, FtagGrupoMsg;
};

struct TProtDFeCollectionItem {
  std::string Id;
  TOrviTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  std::string chDFe;
  platform::sys::TDateTime dhRecbto = 0;
  std::string nProt;
  std::string digVal;
  int cStat = 0;
  std::string xMotivo;
  std::string XMLprotDFe;  // the protocol group as text
  int cMsg = 0;
  std::string xMsg;
};
using TProtDFeCollection = TOrviCollection<TProtDFeCollectionItem>;

class TRetConsReciDFe {
 public:
  explicit TRetConsReciDFe(std::string tagGrupoMsg) : FtagGrupoMsg(std::move(tagGrupoMsg)) {}

  TLeitor Leitor;  // the caller puts the answer into Leitor.Arquivo
  std::string versao;
  TOrviTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  std::string nRec;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  int cMsg = 0;
  std::string xMsg;
  TProtDFeCollection ProtDFe;

  // Reads the header and, only for cStat 104 (batch processed), the
  // protocols in document order. False without the answer group or on any error.
  bool LerXML();

 private:
  std::string FtagGrupoMsg;
};

}  // namespace fiscal::dfe
