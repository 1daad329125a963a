// Reading of event answers, stored events and requests into the event model.
#include "retenvevento.h"

#include <fiscal/dfe/retcampos.h>
#include <fiscal/dfe/pcnconversao.h>
#include <fiscal/dfe/xmlbase.h>

#include <platform/xml/document.h>

#include <charconv>
#include <exception>

namespace fiscal::nfe {

using namespace dfe::campos;
using platform::xml::Node;

namespace {

// The ok flag is dropped, so the caller gets only the converted type and no sign that the code was
// unknown.
TOrviTipoEvento TipoEvento(const Node& g) {
  bool ok = false;
  return StrToTpEventoNFe(ok, Texto(g, "tpEvento"));
}

TOrviTipoAmbiente Ambiente(const Node& g) {
  bool ok = false;
  return dfe::StrToTipoAmbiente(ok, Texto(g, "tpAmb"));
}

// The items of a reform group get their position as nItem.
template <class List, class Fill>
void LerItens(const Node& det, std::string_view tag, List& list, Fill fill) {
  // Raised before use, so the items are numbered 1, 2, 3 in document order. The nItem attribute in
  // the XML is not read.
  int n = 0;
  for (const Node& e : det.childrenNamed(tag)) {
    auto& item = list.New();
    item.nItem = ++n;
    fill(e, item);
  }
}

// A missing group leaves out as it was.
void LerCredPres(const Node& g, TgIBSgCBS& out) {
  if (g.isNull()) return;
  int codigo = Inteiro(g, "cCredPres");
  // The range is checked before the cast so that no value outside 1 to 13 becomes an enumerator:
  // 13 is kept, while 0 and 14 give cpNenhum, the value for which DetReforma omits the group.
  out.cCredPres = codigo >= 1 && codigo <= 13 ? static_cast<TcCredPres>(codigo) : cpNenhum;
  out.pCredPres = Real(g, "pCredPres");
  out.vCredPres = Real(g, "vCredPres");
}

// The reading side of DetReforma: tags and list choices must match those written there. The type
// has to be known first, because gConsumo and gPerecimento are each used by two types with
// different lists and children. A type without a case leaves the model unchanged.
void LerReforma(const Node& det, TDetEvento& d, TOrviTipoEvento tipo) {
  switch (tipo) {
    case teImporALCZFM:
      LerItens(det, "gConsumo", d.gConsumoZFM, [](const Node& e, TgConsumoZFMCollectionItem& i) {
        i.vIBS = Real(e, "vIBS");
        i.vCBS = Real(e, "vCBS");
        Node c = e.child("gControleEstoque");
        i.gControleEstoque.qtde = Real(c, "qtde", dfe::tcDe4);
        i.gControleEstoque.unidade = Texto(c, "unidade");
      });
      break;
    case tePerecPerdaRouboFurtoTranspContratFornec:
      LerItens(det, "gPerecimento", d.gPerecimentoForn, [](const Node& e, TgPerecimentoFornCollectionItem& i) {
        i.vIBS = Real(e, "vIBS");
        i.vCBS = Real(e, "vCBS");
        Node c = e.child("gControleEstoque");
        i.gControleEstoque.qPerecimento = Real(c, "qPerecimento", dfe::tcDe4);
        i.gControleEstoque.uPerecimento = Texto(c, "uPerecimento");
        // The stock group's own IBS/CBS pair, read from c and not from the item e, which has tags
        // of the same names.
        i.gControleEstoque.vIBS = Real(c, "vIBS");
        i.gControleEstoque.vCBS = Real(c, "vCBS");
      });
      break;
    case teFornecNaoRealizPagAntec:
      LerItens(det, "gItemNaoFornecido", d.gItemNaoFornecido, [](const Node& e, TgItemNaoFornecidoCollectionItem& i) {
        i.vIBS = Real(e, "vIBS");
        i.vCBS = Real(e, "vCBS");
        Node c = e.child("gControleEstoque");
        i.gControleEstoque.qNaoFornecida = Real(c, "qNaoFornecida", dfe::tcDe4);
        i.gControleEstoque.uNaoFornecida = Texto(c, "uNaoFornecida");
      });
      break;
    case teSolicApropCredPres:
      LerItens(det, "gCredPres", d.gCredPres, [](const Node& e, TgCredPresCollectionItem& i) {
        i.vBC = Real(e, "vBC");
        LerCredPres(e.child("gIBS"), i.gIBS);
        LerCredPres(e.child("gCBS"), i.gCBS);
      });
      break;
    case teDestItemConsPessoal:
      LerItens(det, "gConsumo", d.gConsumo, [](const Node& e, TgConsumoCollectionItem& i) {
        i.vIBS = Real(e, "vIBS");
        i.vCBS = Real(e, "vCBS");
        Node c = e.child("gControleEstoque");
        i.gControleEstoque.qConsumo = Real(c, "qConsumo", dfe::tcDe4);
        i.gControleEstoque.uConsumo = Texto(c, "uConsumo");
        Node r = e.child("DFeReferenciado");
        // Without the referenced document's group the item's DFeReferenciado keeps its initial
        // values.
        if (!r.isNull()) {
          i.DFeReferenciado.nItem = Inteiro(r, "nItem");
          i.DFeReferenciado.chaveAcesso = Texto(r, "chaveAcesso");
        }
      });
      break;
    case tePerecPerdaRouboFurtoTranspContratAqu:
      LerItens(det, "gPerecimento", d.gPerecimento, [](const Node& e, TgPerecimentoCollectionItem& i) {
        i.vIBS = Real(e, "vIBS");
        i.vCBS = Real(e, "vCBS");
        Node c = e.child("gControleEstoque");
        i.gControleEstoque.qPerecimento = Real(c, "qPerecimento", dfe::tcDe4);
        i.gControleEstoque.uPerecimento = Texto(c, "uPerecimento");
      });
      break;
    case teImobilizacaoItem:
      LerItens(det, "gImobilizacao", d.gImobilizacao, [](const Node& e, TgImobilizacaoCollectionItem& i) {
        i.vIBS = Real(e, "vIBS");
        i.vCBS = Real(e, "vCBS");
        Node c = e.child("gControleEstoque");
        i.gControleEstoque.qImobilizado = Real(c, "qImobilizado", dfe::tcDe4);
        i.gControleEstoque.uImobilizado = Texto(c, "uImobilizado");
      });
      break;
    case teSolicApropCredCombustivel:
      LerItens(det, "gConsumoComb", d.gConsumoComb, [](const Node& e, TgConsumoCombCollectionItem& i) {
        i.vIBS = Real(e, "vIBS");
        i.vCBS = Real(e, "vCBS");
        Node c = e.child("gControleEstoque");
        i.gControleEstoque.qComb = Real(c, "qComb", dfe::tcDe4);
        i.gControleEstoque.uComb = Texto(c, "uComb");
      });
      break;
    case teSolicApropCredBensServicos:
      LerItens(det, "gCredito", d.gCredito, [](const Node& e, TgCreditoCollectionItem& i) {
        i.vCredIBS = Real(e, "vCredIBS");
        i.vCredCBS = Real(e, "vCredCBS");
      });
      break;
    case teAceiteDebitoApuracaoNotaCredito:
    case teManifPedTransfCredIBSSucessao:
    case teManifPedTransfCredCBSSucessao:
      // The acceptance type and both succession types share this tag and this conversion, although
      // DetReforma writes them in two different ways.
      d.indAceitacao = dfe::CodigoToIndAceitacao(Texto(det, "indAceitacao"));
      break;
    case teAtualizacaoDataPrevisaoEntrega:
      // A date without time, read through Real with tcDat, whereas the date-time fields of the
      // detail go through Data.
      d.dPrevEntrega = Real(det, "dPrevEntrega", dfe::tcDat);
      break;
    default:
      break;
  }
}

// Runs for every event type, and simply adds nothing where the detail has no detPag.
void LerDetPag(const Node& det, TDetEvento& d) {
  for (const Node& e : det.childrenNamed("detPag")) {
    TdetPagCollectionItem& p = d.detPag.New();
    p.indPag = StrToIndPag(Texto(e, "indPag"));
    bool ok = false;
    // Tested for presence so that an absent tag keeps the item's initial tPag and is not converted
    // from an empty text. tBand is handled the same way.
    if (Presente(e, "tPag")) p.tPag = StrToFormaPagamento(ok, Texto(e, "tPag"));
    p.xPag = Texto(e, "xPag");
    p.vPag = Moeda(e, "vPag");
    p.dPag = Real(e, "dPag", dfe::tcDat);
    p.CNPJPag = Texto(e, "CNPJPag");
    p.UFPag = Texto(e, "UFPag");
    p.CNPJIF = Texto(e, "CNPJIF");
    if (Presente(e, "tBand")) p.tBand = StrToBandeiraCartao(ok, Texto(e, "tBand"));
    p.cAut = Texto(e, "cAut");
    p.CNPJReceb = Texto(e, "CNPJReceb");
    p.UFReceb = Texto(e, "UFReceb");
  }
}

// Reads the fields of the many event types in one flat pass without looking at the type, and only
// the last switch depends on inf.tpEvento. The caller must therefore have set that type before.
// Lists are added to, not cleared.
void LerDetEvento(const Node& det, TInfEvento& inf) {
  if (det.isNull()) return;
  TDetEvento& d = inf.detEvento;
  bool ok = false;
  d.versao = dfe::ObterConteudoAtributo(det, "versao");
  d.descEvento = Texto(det, "descEvento");
  d.xCorrecao = Texto(det, "xCorrecao");
  // Goes through the setter, so an event with an empty xCondUso ends up with the correction
  // letter's text in the model.
  d.setxCondUso(Texto(det, "xCondUso"));
  d.nProt = Texto(det, "nProt");
  d.xJust = Texto(det, "xJust");
  d.cOrgaoAutor = Inteiro(det, "cOrgaoAutor");
  if (Presente(det, "tpAutor")) d.tpAutor = StrToTipoAutor(ok, Texto(det, "tpAutor"));
  d.verAplic = Texto(det, "verAplic");
  d.dhEmi = Data(det, "dhEmi");
  if (Presente(det, "tpNF")) d.tpNF = dfe::StrToTipoNFe(ok, Texto(det, "tpNF"));
  d.IE = Texto(det, "IE");
  d.dhEntrega = Data(det, "dhEntrega");
  d.nDoc = Texto(det, "nDoc");
  d.xNome = Texto(det, "xNome");
  d.latGPS = Real(det, "latGPS", dfe::tcDe6);
  d.longGPS = Real(det, "longGPS", dfe::tcDe6);
  d.hashComprovante = Texto(det, "hashComprovante");
  d.dhHashComprovante = Data(det, "dhHashComprovante");
  d.nProtEvento = Texto(det, "nProtEvento");
  d.idPedidoCancelado = Texto(det, "idPedidoCancelado");
  if (Presente(det, "tpAutorizacao")) d.tpAutorizacao = StrToAutorizacao(ok, Texto(det, "tpAutorizacao"));
  d.dhTentativaEntrega = Data(det, "dhTentativaEntrega");
  d.nTentativa = Inteiro(det, "nTentativa");
  d.tpMotivo = StrTotpMotivo(ok, Texto(det, "tpMotivo"));
  d.xJustMotivo = Texto(det, "xJustMotivo");
  d.hashTentativaEntrega = Texto(det, "hashTentativaEntrega");
  d.dhHashTentativaEntrega = Data(det, "dhHashTentativaEntrega");

  Node dest = det.child("dest");
  if (!dest.isNull()) {
    d.dest.UF = Texto(dest, "UF");
    d.dest.CNPJCPF = dfe::ObterCNPJCPFTag(dest);
    d.dest.idEstrangeiro = Texto(dest, "idEstrangeiro");
    d.dest.IE = Texto(dest, "IE");
    // These totals lie inside dest in the XML but belong to the detail in the model. The reads
    // after this block may replace vNF and vICMS, while vST comes only from here.
    d.vNF = Moeda(dest, "vNF");
    d.vICMS = Moeda(dest, "vICMS");
    d.vST = Moeda(dest, "vST");
  }
  // The NFC-e EPEC carries its totals in detEvento itself, as its schema places them.
  if (!det.child("vNF").isNull()) d.vNF = Moeda(det, "vNF");
  // The null test protects a value already taken from dest. With 18.00 in dest and no vICMS
  // directly under detEvento, 18.00 stays; with both present, the one under detEvento wins.
  if (!det.child("vICMS").isNull()) d.vICMS = Moeda(det, "vICMS");

  Node aut = det.child("autXML");
  if (!aut.isNull()) d.autXML.New().CNPJCPF = dfe::ObterCNPJCPFTag(aut);

  for (const Node& e : det.childrenNamed("itemPedido")) {
    TitemPedidoCollectionItem& it = d.itemPedido.New();
    std::string num = dfe::ObterConteudoAtributo(e, "numItem");
    // The result is not checked: from_chars leaves numItem untouched when the text is empty or
    // does not start with a number, and stops at the first character that is not a digit, so "12"
    // gives 12.
    std::from_chars(num.data(), num.data() + num.size(), it.numItem);
    it.qtdeItem = Moeda(e, "qtdeItem", dfe::tcDe4);
  }
  LerDetPag(det, d);

  // Placed last because these types add to or overwrite what the flat pass read. Every other type
  // goes to LerReforma, which ignores those outside the reform.
  switch (inf.tpEvento) {
    case teCancSubst:
      d.chNFeRef = Texto(det, "chNFeRef");
      break;
    case teCancGenerico:
      d.tpEventoAut = Texto(det, "tpEventoAut");
      d.nProtEvento = Texto(det, "nProtEvento");
      break;
    default:
      LerReforma(det, d, inf.tpEvento);
  }
}

// Fills the model from infEvento, and leaves it unchanged when the node is null.
void LerEvento(const Node& infEvento, TInfEvento& inf) {
  if (infEvento.isNull()) return;
  inf.id = dfe::ObterConteudoAtributo(infEvento, "Id");
  // Stores the value as read. If it is 0, the cOrgao() getter derives the state from chNFe.
  inf.setcOrgao(Inteiro(infEvento, "cOrgao"));
  inf.tpAmb = Ambiente(infEvento);
  inf.CNPJ = dfe::ObterCNPJCPFTag(infEvento);
  inf.chNFe = Texto(infEvento, "chNFe");
  inf.dhEvento = Data(infEvento, "dhEvento");
  // Must come before LerDetEvento below, which picks the type's own fields by inf.tpEvento.
  inf.tpEvento = TipoEvento(infEvento);
  inf.nSeqEvento = Inteiro(infEvento, "nSeqEvento");
  inf.versaoEvento = Texto(infEvento, "verEvento");
  LerDetEvento(infEvento.child("detEvento"), inf);
}

void LerRetorno(const Node& infEvento, TRetInfEvento& r) {
  // Keeps the answer's infEvento as text beside the parsed fields, and LerXMLFromString copies it
  // on to the batch item.
  r.XML = infEvento.toString();
  r.Id = dfe::ObterConteudoAtributo(infEvento, "Id");
  r.tpAmb = Ambiente(infEvento);
  r.verAplic = Texto(infEvento, "verAplic");
  r.cOrgao = Inteiro(infEvento, "cOrgao");
  r.cStat = Inteiro(infEvento, "cStat");
  r.xMotivo = Texto(infEvento, "xMotivo");
  r.chNFe = Texto(infEvento, "chNFe");
  r.tpEvento = TipoEvento(infEvento);
  r.xEvento = Texto(infEvento, "xEvento");
  r.nSeqEvento = Inteiro(infEvento, "nSeqEvento");
  r.CNPJDest = Texto(infEvento, "CNPJDest");
  // The recipient is identified by either a CNPJ or a CPF, and both end up in CNPJDest, the CNPJ
  // having precedence.
  if (r.CNPJDest.empty()) r.CNPJDest = Texto(infEvento, "CPFDest");
  r.emailDest = Texto(infEvento, "emailDest");
  r.cOrgaoAutor = Inteiro(infEvento, "cOrgaoAutor");
  r.dhRegEvento = Data(infEvento, "dhRegEvento");
  r.nProt = Texto(infEvento, "nProt");
  // One entry for each pending key, since the tag may repeat.
  for (const Node& p : infEvento.childrenNamed("chNFePend")) r.chNFePend.New().ChavePend = p.text();
}

}  // namespace

// Chooses what to read by the root's local name, so one method serves answers, stored events and
// requests. It returns false for an empty text or when any std::exception is raised on the way,
// and fields filled before the failure keep their values. Nothing is cleared at the start, so each
// read needs a fresh object, as LerXMLFromString uses.
bool TRetEventoNFe::LerXml() {
  if (XmlRetorno.empty()) return false;
  try {
    platform::xml::Document doc = platform::xml::Document::parse(XmlRetorno);
    Node root = doc.root();
    const std::string nome = root.localName();

    // Reads the answer's fields from whichever node holds them, and adds one retEvento item per
    // answered event.
    auto lerResposta = [&](const Node& r) {
      versao = dfe::ObterConteudoAtributo(r, "versao");
      idLote = Inteiro64(r, "idLote");
      // An answer without tpAmb keeps the value the object already had.
      if (Presente(r, "tpAmb")) tpAmb = Ambiente(r);
      verAplic = Texto(r, "verAplic");
      cOrgao = Inteiro(r, "cOrgao");
      cStat = Inteiro(r, "cStat");
      xMotivo = Texto(r, "xMotivo");
      for (const Node& ret : r.childrenNamed("retEvento")) {
        Node inf = ret.child("infEvento");
        // An answer without infEvento adds no item, so the count can be lower than the number of
        // retEvento nodes.
        if (inf.isNull()) continue;
        LerRetorno(inf, retEvento.New().RetInfEvento);
      }
    };
    // The event's signature lies inside evento; a stored event is read with it.
    auto lerEvento = [&](const Node& evento) {
      // Caught at the end of LerXml, so a missing evento shows up to the caller as false.
      if (evento.isNull()) throw dfe::EOrviException("Grupo evento não encontrado");
      LerEvento(evento.child("infEvento"), InfEvento);
      dfe::LerSignature(evento.child("Signature"), signature);
    };

    if (nome == "procEventoNFe" || nome == "envEvento") {
      versao = dfe::ObterConteudoAtributo(root, "versao");
      // Reads a single evento into InfEvento, even from an envEvento, whose batch may hold more.
      lerEvento(root.child("evento"));
      lerResposta(root);
    } else if (nome == "NFeDFe") {
      // In this layout the event lies two levels down, in a procEventoNFe nested in another of the
      // same name.
      Node interno = root.child("procEventoNFe").child("procEventoNFe");
      if (interno.isNull()) throw dfe::EOrviException("Grupo procEventoNFe não encontrado");
      lerEvento(interno.child("evento"));
      lerResposta(root);
      // Has to follow lerResposta, which sets versao from the root: the inner document's version
      // is the one to keep.
      versao = dfe::ObterConteudoAtributo(interno, "versao");
    } else if (nome == "retEnvEvento") {
      lerResposta(root);
    } else if (nome == "evento") {
      // Here the root is the evento itself, so its signature is picked up by the common read after
      // these branches.
      LerEvento(root.child("infEvento"), InfEvento);
    }
    dfe::LerSignature(root.child("Signature"), signature);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace fiscal::nfe
