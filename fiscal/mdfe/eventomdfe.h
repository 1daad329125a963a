#pragma once
// MDF-e events: the event data (TInfEvento with its detail), the answer
// records and the writer of the event request eventoMDFe (TEventoMDFe).
#include "mdfe.h"

#include <fiscal/dfe/xmlwriter.h>

#include <cstdint>
#include <string>

namespace fiscal::mdfe {

struct TInfDocCollectionItem : TOrviGroup<TInfDocCollectionItem> {
  int cMunDescarga = 0;
  std::string xMunDescarga;
  std::string chNFe;
};
using TInfDocCollection = TOrviCollection<TInfDocCollectionItem>;

struct TInfViagens : TOrviGroup<TInfViagens> {
  int qtdViagens = 0;
  int nroViagem = 0;
};

// The detail fields of every MDF-e event; each type uses its own subset.
struct TDetEvento : TOrviGroup<TDetEvento> {
  std::string descEvento;  // read back only; the writer takes DescEvento
  std::string nProt;
  TDateTime dtEnc = 0;
  int cUF = 0;
  int cMun = 0;
  std::string xJust;
  std::string xNome;
  std::string CPF;
  int cMunCarrega = 0;
  std::string xMunCarrega;
  TInfDocCollection infDoc;
  TInfViagens infViagens;
  TinfPagCollection infPag;
  TIndicador indEncPorTerceiro = dfe::tiNao;
};

struct TInfEvento : TOrviGroup<TInfEvento> {
  std::string Id;  // computed by the writer
  TOrviTipoAmbiente tpAmb = dfe::taProducao;
  std::string CNPJCPF;  // may be empty: then taken from the key
  std::string chMDFe;
  TDateTime dhEvento = 0;
  TOrviTipoEvento tpEvento = dfe::teNaoMapeado;
  int nSeqEvento = 0;
  std::string versaoEvento;
  TDetEvento detEvento;

  // The stored code, or the key's first two digits when it is 0.
  int cOrgao() const;
  void setcOrgao(int v) { cOrgao_ = v; }
  std::string DescEvento() const;
  // Six-digit code; empty when the type has none.
  std::string TipoEvento() const;
  static std::string DescricaoTipoEvento(TOrviTipoEvento tipo);

 private:
  int cOrgao_ = 0;
};

struct TRetInfEvento : TOrviGroup<TRetInfEvento> {
  std::string Id;
  TOrviTipoAmbiente tpAmb = dfe::taProducao;
  std::string verAplic;
  int cOrgao = 0;
  int cStat = 0;
  std::string xMotivo;
  std::string chMDFe;
  TOrviTipoEvento tpEvento = dfe::teNaoMapeado;
  std::string xEvento;
  int nSeqEvento = 0;
  std::string CNPJDest, emailDest;
  TDateTime dhRegEvento = 0;
  std::string nProt;
  std::string XML;
  std::string NomeArquivo;
};

struct TInfEventoCollectionItem : TOrviGroup<TInfEventoCollectionItem> {
  TInfEvento InfEvento;
  dfe::TSignature signature;
  TRetInfEvento RetInfEvento;
  std::string XML;
};
using TInfEventoCollection = TOrviCollection<TInfEventoCollectionItem>;

class TEventoMDFe : public dfe::TOrviXmlWriter {
 public:
  std::int64_t idLote = 0;  // kept for the caller; not written
  TInfEventoCollection Evento;
  std::string Versao = "3.00";
  std::string XmlEnvio;  // without line breaks

  // Writes the first event of Evento into XmlEnvio and returns true.
  bool GerarXml() override;

 private:
  platform::xml::Node GerarInfEvento(TInfEvento& ev);
  platform::xml::Node GerarDetEvento(const TInfEvento& ev);
  platform::xml::Node GerarInfPag(const TinfPagCollectionItem& p);
};

}  // namespace fiscal::mdfe
