#pragma once
// NF-e events (layout 4.00 "RecepcaoEvento" messages): the in-memory event
// model, the event batch and its envEvento writer, and the reading of a
// stored event back into the batch. The writer never refuses data: what the
// layout would reject is a line of ListaDeAlertas and the message is still
// produced; schema checks belong to the event service.

#include <fiscal/dfe/collection.h>
#include <fiscal/dfe/exceptions.h>
#include <fiscal/dfe/signature.h>
#include <fiscal/dfe/xmlwriter.h>
#include <fiscal/nfe/conversaonfe.h>
#include <fiscal/nfe/det.h>
#include <fiscal/nfe/eventosnfe.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace fiscal::nfe {

using dfe::TOrviCollection;
using dfe::TSignature;
using platform::sys::Currency;
using platform::sys::TDateTime;

class EventoException : public dfe::EOrviException {
 public:
  explicit EventoException(const std::string& msg) : dfe::EOrviException(msg) {}
};

// Fixed condition of use of the correction letter (525 characters, no accents).
extern const char* const kCondUsoCCe;
// Fixed condition of use of an interested party that may authorise others (210 characters).
extern const char* const kCondUsoAtorInteressado;

// --- detail items ---

struct TitemPedidoCollectionItem {
  int numItem = 0;
  Currency qtdeItem;
};

struct TautXMLCollectionItemEvento {
  std::string CNPJCPF;
};

struct TdetPagCollectionItem {
  TpcnIndicadorPagamento indPag = ipNenhum;
  TpcnFormaPagamento tPag = fpDinheiro;
  std::string xPag;
  Currency vPag;
  TDateTime dPag = 0;
  std::string CNPJPag;
  std::string UFPag;
  std::string CNPJIF;
  TpcnBandeiraCartao tBand = bcNaoInformado;
  std::string cAut;
  std::string CNPJReceb;
  std::string UFReceb;
};

// EPEC recipient.
struct TDestinatario {
  std::string UF;
  std::string CNPJCPF;
  std::string idEstrangeiro;
  std::string IE;
};

// --- IBS/CBS reform items ---

struct TgIBSgCBS {
  TcCredPres cCredPres = cpNenhum;
  double pCredPres = 0;
  double vCredPres = 0;
};

struct TgCredPresCollectionItem {
  int nItem = 0;
  double vBC = 0;
  TgIBSgCBS gIBS;
  TgIBSgCBS gCBS;
};

struct TgControleEstoque {
  double qConsumo = 0;
  std::string uConsumo;
};
struct TgConsumoCollectionItem {
  int nItem = 0;
  double vIBS = 0;
  double vCBS = 0;
  TgControleEstoque gControleEstoque;
  TDFeReferenciado DFeReferenciado;
};

struct TgControleEstoqueZFM {
  double qtde = 0;
  std::string unidade;
};
struct TgConsumoZFMCollectionItem {
  int nItem = 0;
  double vIBS = 0;
  double vCBS = 0;
  TgControleEstoqueZFM gControleEstoque;
};

struct TgControleEstoquePerecimento {
  double qPerecimento = 0;
  std::string uPerecimento;
};
struct TgPerecimentoCollectionItem {
  int nItem = 0;
  double vIBS = 0;
  double vCBS = 0;
  TgControleEstoquePerecimento gControleEstoque;
};

struct TgControleEstoquePerecimentoForn {
  double qPerecimento = 0;
  std::string uPerecimento;
  double vIBS = 0;
  double vCBS = 0;
};
struct TgPerecimentoFornCollectionItem {
  int nItem = 0;
  double vIBS = 0;
  double vCBS = 0;
  TgControleEstoquePerecimentoForn gControleEstoque;
};

struct TgControleEstoqueItemNaoFornecido {
  double qNaoFornecida = 0;
  std::string uNaoFornecida;
};
struct TgItemNaoFornecidoCollectionItem {
  int nItem = 0;
  double vIBS = 0;
  double vCBS = 0;
  TgControleEstoqueItemNaoFornecido gControleEstoque;
};

struct TgControleEstoqueImobilizacao {
  double qImobilizado = 0;
  std::string uImobilizado;
};
struct TgImobilizacaoCollectionItem {
  int nItem = 0;
  double vIBS = 0;
  double vCBS = 0;
  TgControleEstoqueImobilizacao gControleEstoque;
};

struct TgControleEstoqueComb {
  double qComb = 0;
  std::string uComb;
};
struct TgConsumoCombCollectionItem {
  int nItem = 0;
  double vIBS = 0;
  double vCBS = 0;
  TgControleEstoqueComb gControleEstoque;
};

struct TgCreditoCollectionItem {
  int nItem = 0;
  double vCredIBS = 0;
  double vCredCBS = 0;
};

// --- detEvento ---

class TDetEvento {
 public:
  std::string versao;      // read back only
  std::string descEvento;  // read back only; the writer writes the type's text
  std::string xCorrecao;
  // Assigning an empty text stores kCondUsoCCe.
  const std::string& xCondUso() const { return FxCondUso; }
  void setxCondUso(std::string_view v);
  std::string nProt;
  std::string xJust;
  int cOrgaoAutor = 0;
  TpcnTipoAutor tpAutor = taEmpresaEmitente;
  std::string verAplic;
  std::string chNFeRef;
  TDateTime dhEmi = 0;
  TTipoNFe tpNF = tnEntrada;
  std::string IE;
  TDestinatario dest;
  Currency vNF;
  Currency vICMS;
  Currency vST;
  TOrviCollection<TitemPedidoCollectionItem> itemPedido;
  std::string idPedidoCancelado;
  TDateTime dhEntrega = 0;
  std::string nDoc;
  std::string xNome;
  double latGPS = 0;
  double longGPS = 0;
  std::string hashComprovante;
  TDateTime dhHashComprovante = 0;
  std::string nProtEvento;
  TOrviCollection<TautXMLCollectionItemEvento> autXML;
  TAutorizacao tpAutorizacao = taNaoPermite;
  TDateTime dhTentativaEntrega = 0;
  int nTentativa = 0;
  TtpMotivo tpMotivo = tmNaoEncontrado;
  std::string xJustMotivo;
  std::string hashTentativaEntrega;
  TDateTime dhHashTentativaEntrega = 0;
  std::string UF;
  TOrviCollection<TdetPagCollectionItem> detPag;
  std::string tpEventoAut;
  // IBS/CBS reform events.
  TOrviCollection<TgCredPresCollectionItem> gCredPres;
  TOrviCollection<TgConsumoCollectionItem> gConsumo;
  TOrviCollection<TgConsumoZFMCollectionItem> gConsumoZFM;
  TOrviCollection<TgPerecimentoCollectionItem> gPerecimento;
  TOrviCollection<TgPerecimentoFornCollectionItem> gPerecimentoForn;
  TOrviCollection<TgItemNaoFornecidoCollectionItem> gItemNaoFornecido;
  TOrviCollection<TgImobilizacaoCollectionItem> gImobilizacao;
  TOrviCollection<TgConsumoCombCollectionItem> gConsumoComb;
  TOrviCollection<TgCreditoCollectionItem> gCredito;
  TIndAceitacao indAceitacao = iaNaoAceite;
  TDateTime dPrevEntrega = 0;

 private:
  std::string FxCondUso;
};

// --- infEvento ---

class TInfEvento {
 public:
  std::string id;
  // The stored value, or the state of the key's first two digits when 0.
  int cOrgao() const;
  void setcOrgao(int v) { FcOrgao = v; }
  TOrviTipoAmbiente tpAmb = taProducao;
  std::string CNPJ;
  std::string chNFe;
  TDateTime dhEvento = 0;
  TOrviTipoEvento tpEvento = teNaoMapeado;
  int nSeqEvento = 0;
  std::string versaoEvento;
  TDetEvento detEvento;

  // Fixed descEvento text of tpEvento; empty for types without one.
  std::string DescEvento() const;
  // Six-digit code of tpEvento; empty when it has none.
  std::string TipoEvento() const;
  // Printed name of a type; "Não Definido" for the others.
  static std::string DescricaoTipoEvento(TOrviTipoEvento tipo);

 private:
  int FcOrgao = 0;
};

// --- answers ---

struct TRetchNFePendCollectionItem {
  std::string ChavePend;
};

struct TRetInfEvento {
  std::string Id;
  std::string NomeArquivo;
  TOrviTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  int cOrgao = 0;
  int cStat = 0;
  std::string xMotivo;
  std::string chNFe;
  TOrviTipoEvento tpEvento = teNaoMapeado;
  std::string xEvento;
  int nSeqEvento = 0;
  std::string CNPJDest;
  std::string emailDest;
  int cOrgaoAutor = 0;
  TDateTime dhRegEvento = 0;
  std::string nProt;
  TOrviCollection<TRetchNFePendCollectionItem> chNFePend;
  std::string XML;
};

struct TInfEventoCollectionItem {
  TInfEvento InfEvento;
  TSignature signature;
  TRetInfEvento RetInfEvento;
  std::string XML;  // the event XML this item was read from
};
using TInfEventoCollection = TOrviCollection<TInfEventoCollectionItem>;

// --- the batch and its writer ---

class TEventoNFe : public dfe::TOrviXmlWriter {
 public:
  TEventoNFe();

  std::int64_t idLote = 0;
  TInfEventoCollection Evento;
  std::string Versao;    // versao attributes and verEvento
  std::string XmlEnvio;  // the last envEvento text, without line breaks

  // Builds envEvento from every item, rewrites each InfEvento.id, stores the
  // text in XmlEnvio; always true.
  bool GerarXml() override;
  // File name of a saved request of the type; raises EventoException for
  // the types without one.
  std::string ObterNomeArquivo(TOrviTipoEvento tipo) const;
  // Appends one item read from the file (procEventoNFe, envEvento, NFeDFe,
  // retEnvEvento or evento); a missing file raises platform::sys::Exception.
  bool LerXML(const std::string& caminhoArquivo);
  // Appends one item read from the text; false when it could not be read
  // (the item is appended anyway with what was read).
  bool LerXMLFromString(const std::string& axml);
  // Replace the batch with the events of an INI or JSON text, or of the file
  // a short text names (fiscal/nfe/ini/eventoini.cpp, json/eventojson.cpp).
  // The batch changes only when the whole text was read; failures raise.
  // With CCe every event of the INI is a correction letter.
  bool LerFromIni(std::string_view AIniString, bool CCe = false);
  bool LerFromJSON(std::string_view AJSONString);

  // Groups, public for the tests.
  platform::xml::Node GerarEvento(TInfEventoCollectionItem& item);
  platform::xml::Node GerarInfEvento(TInfEvento& inf);
  platform::xml::Node GerarDetEvento(const TInfEvento& inf);

 protected:
  std::unique_ptr<dfe::TOrviXmlWriterOptions> CriarOpcoes() override;

 private:
  using Node = platform::xml::Node;
  Node Campo(dfe::TOrviTipoCampo tipo, std::string_view id, std::string_view tag, int min,
             int max, int occ, const dfe::TOrviValor& valor, std::string_view descricao = {});
  void AlertaOcorrencias(std::string_view tag, int maximo);
  // Date-time text of the state (IBGE code; 90 and 91 count as DF).
  static std::string DataHora(TDateTime dt, int cUF);
  void AutorHeader(Node& det, const TDetEvento& d, std::string_view id1, std::string_view id2,
                   std::string_view id3, bool tpAutorFixo);
  void DetEPEC(Node& det, const TInfEvento& inf);
  void DetComprovanteEntrega(Node& det, const TInfEvento& inf);
  void DetAtorInteressado(Node& det, const TInfEvento& inf);
  void DetInsucessoEntrega(Node& det, const TInfEvento& inf);
  void DetConciliacao(Node& det, const TInfEvento& inf);
  void DetDestEPEC(Node& dest, const TDestinatario& d);
  // Reform groups (eventonfe_reforma.cpp); false when the type is not one.
  bool DetReforma(Node& det, const TInfEvento& inf);
  template <class List, class Fill>
  void ItensReforma(Node& det, std::string_view tag, const List& list, Fill fill);
  void ValoresIBSCBS(Node& g, std::string_view idIBS, std::string_view idCBS, double vIBS,
                     double vCBS);
  Node ControleEstoque(std::string_view idQ, std::string_view tagQ, double q, std::string_view idU,
                       std::string_view tagU, const std::string& u, int maxQ = 15);
};

// True for the types whose detail group is written with accents.
bool EventoComAcentos(TOrviTipoEvento tipo);

}  // namespace fiscal::nfe
