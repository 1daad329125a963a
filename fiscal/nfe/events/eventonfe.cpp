// The envEvento writer: the batch frame, Id, author and date-time rules and
// the detail groups of the classic event types.
#include "eventonfe.h"

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/fusohorario.h>
#include <fiscal/dfe/pcnconversao.h>
#include <fiscal/dfe/xmlbase.h>
#include <fiscal/nfe/nfexmlwriter.h>
#include <platform/util/text.h>

#include <cstdio>

namespace fiscal::nfe {

using dfe::TOrviValor;
using platform::xml::Node;

namespace {

// Values for the occ argument of Campo: R for a field the layout requires, O for one that may be
// absent. A breach never stops the writing; it ends up as an alert.
constexpr int R = 1;
constexpr int O = 0;
constexpr const char* kConteudoInvalido = "Conteúdo inválido";

// Removes the mask from CNPJ, CPF and access key texts, so that the length tests below (14 for a
// CNPJ) and the Id count digits only.
std::string Digits(std::string_view s) { return platform::util::OnlyNumbers(s); }

// The four events by which the recipient of the NF-e states its position. Their author is not the
// key's issuer, so GerarInfEvento must keep them out of the rule that cuts a CPF out of the CNPJ
// field.
bool ManifestacaoDestinatario(TOrviTipoEvento t) {
  return t == teManifDestConfirmacao || t == teManifDestCiencia ||
         t == teManifDestDesconhecimento || t == teManifDestOperNaoRealizada;
}

}  // namespace

// The options are created in this constructor's body because a virtual call made during the base
// constructor could not yet reach the CriarOpcoes override of this class.
TEventoNFe::TEventoNFe() { RecriarOpcoes(); }

std::unique_ptr<dfe::TOrviXmlWriterOptions> TEventoNFe::CriarOpcoes() {
  return std::make_unique<dfe::TOrviXmlWriterOptions>();
}

Node TEventoNFe::Campo(dfe::TOrviTipoCampo tipo, std::string_view id, std::string_view tag,
                       int min, int max, int occ, const TOrviValor& valor,
                       std::string_view descricao) {
  return AdicionarCampo(tipo, id, tag, min, max, occ, valor, descricao);
}

// Only records the excess. The callers have already appended every item, so the message still
// holds all of them, including those beyond the maximum.
void TEventoNFe::AlertaOcorrencias(std::string_view tag, int maximo) {
  AdicionarAlerta("#1", tag, "",
                  "Número de ocorrências maior que o máximo permitido - Máximo " +
                      std::to_string(maximo));
}

// The time offset depends on a state code, and 90 and 91 are not states, so they take the offset
// of 53. cUF is a local copy: an event with cOrgao 91 still writes 91 in its cOrgao element and
// only its date-time text uses 53.
std::string TEventoNFe::DataHora(TDateTime dt, int cUF) {
  if (cUF == 90 || cUF == 91) cUF = 53;
  return dfe::DataHoraComFuso(dt, cUF);
}

bool TEventoNFe::GerarXml() {
  // Alerts and document belong to the writer object and outlive a call. Without this reset a
  // second GerarXml would report the alerts of the first one again.
  ListaDeAlertas().clear();
  Document().clear();

  Node root = CriarElemento("envEvento", kNamespaceNFe);
  root.setAttribute("versao", Versao);
  Document().setRoot(root);
  root.appendChild(Campo(dfe::tcInt64, "#1", "idLote", 1, 15, R, idLote, "Numero do Lote"));

  std::vector<Node> eventos;
  // The loop needs a mutable reference, since GerarEvento stores the rebuilt Id in the item
  // itself. Callers can read InfEvento.id after GerarXml, but an Id they set beforehand is lost.
  for (TInfEventoCollectionItem& item : Evento) eventos.push_back(GerarEvento(item));
  for (Node& e : eventos) root.appendChild(e);

  if (Evento.Count() > 20) AlertaOcorrencias("evento", 20);

  std::string xml = Document().toString();
  // Drops every CR and LF character of the serialized text, wherever it stands, so XmlEnvio is a
  // single line. The Document itself is left as it was.
  std::string semQuebras;
  semQuebras.reserve(xml.size());
  for (char c : xml)
    if (c != '\r' && c != '\n') semQuebras += c;
  XmlEnvio = std::move(semQuebras);
  return true;
}

// Builds one evento element. The Id must be composed before GerarInfEvento runs, because that
// method only copies inf.id into the attribute; a direct call to GerarInfEvento writes whatever Id
// the item already has.
Node TEventoNFe::GerarEvento(TInfEventoCollectionItem& item) {
  TInfEvento& inf = item.InfEvento;
  char seq[16];
  std::snprintf(seq, sizeof seq, "%02d", inf.nSeqEvento);
  inf.id = "ID" + inf.TipoEvento() + Digits(inf.chNFe) + seq;
  // The expected length is 2 for "ID", 6 for the event code, 44 for the key and 2 for the
  // sequence, 54 in total. Sequence 1 of a cancellation gives "ID110111", the key and "01". A type
  // without a code or a key with missing digits falls below 54 and is reported, yet the event is
  // still written.
  if (inf.id.size() < 54) AdicionarAlerta("HP07", "ID", "", "ID de Evento inválido");

  Node evento = CriarElemento("evento", kNamespaceNFe);
  evento.setAttribute("versao", Versao);
  evento.appendChild(GerarInfEvento(inf));
  // An item without a signature reference gets no signature group. This is the normal state of an
  // event that has not been signed yet; an item that already carries a URI is written with its
  // signature.
  if (!item.signature.URI.empty()) evento.appendChild(GerarSignature(item.signature));
  return evento;
}

// Writes infEvento in the fixed order of the layout: identification, author, key, date-time, type
// and sequence, then the detail group. The order of the appendChild calls is the order of the
// elements, so it must not be rearranged.
Node TEventoNFe::GerarInfEvento(TInfEvento& inf) {
  Node g = CriarElemento("infEvento");
  g.setAttribute("Id", inf.id);
  g.appendChild(Campo(dfe::tcInt, "HP08", "cOrgao", 1, 2, R, inf.cOrgao()));
  g.appendChild(Campo(dfe::tcStr, "HP09", "tpAmb", 1, 1, R, dfe::TipoAmbienteToStr(inf.tpAmb),
                      "Identificação do Ambiente"));

  // The author: the key's issuer when none is given; an issuer without CNPJ
  // carries its CPF in the key's CNPJ field for the series 910 to 969.
  std::string autor = Digits(inf.CNPJ);
  if (autor.empty()) autor = dfe::ExtrairCNPJCPFChaveAcesso(inf.chNFe);
  const int serie = dfe::ExtrairSerieChaveAcesso(inf.chNFe);
  // A CPF fills only the last 11 of the 14 positions, so the cut skips the 3 leading ones:
  // "00012345678901" becomes "12345678901". The result then has 11 digits and takes the CPF branch
  // below. Series 909 or 970 keep all 14 digits.
  if (autor.size() == 14 && serie >= 910 && serie <= 969 && !ManifestacaoDestinatario(inf.tpEvento))
    autor = autor.substr(3, 11);
  // The length alone chooses the element. Anything other than 14 digits goes out as CPF, and the
  // check that follows adds an alert without holding the element back.
  if (autor.size() == 14) {
    g.appendChild(Campo(dfe::tcStr, "HP10", "CNPJ", 14, 14, R, autor, "CNPJ(MF)"));
    if (!dfe::ValidarCNPJ(autor)) AdicionarAlerta("HP10", "CNPJ", "CNPJ(MF)", kConteudoInvalido);
  } else {
    g.appendChild(Campo(dfe::tcStr, "HP11", "CPF", 11, 11, R, autor, "CPF"));
    if (!dfe::ValidarCPF(autor)) AdicionarAlerta("HP11", "CPF", "CPF", kConteudoInvalido);
  }

  g.appendChild(Campo(dfe::tcStr, "HP12", "chNFe", 44, 44, R, inf.chNFe, "Chave do DFe"));
  if (!dfe::ValidarChave(inf.chNFe)) AdicionarAlerta("HP12", "chNFe", "", "Chave de NF-e inválida");
  g.appendChild(Campo(dfe::tcStr, "HP13", "dhEvento", 1, 50, R, DataHora(inf.dhEvento, inf.cOrgao())));
  g.appendChild(Campo(dfe::tcInt, "HP14", "tpEvento", 6, 6, R, inf.TipoEvento()));
  g.appendChild(Campo(dfe::tcInt, "HP15", "nSeqEvento", 1, 2, R, inf.nSeqEvento));
  g.appendChild(Campo(dfe::tcStr, "HP16", "verEvento", 1, 4, R, Versao));

  const bool acentos = EventoComAcentos(inf.tpEvento);
  const bool acentosAntes = Opcoes().RetirarAcentos;
  // The options object is shared by the whole writer, so the previous value is saved first and put
  // back after the detail group. The fields written above have already been produced with the
  // caller's setting.
  if (acentos) Opcoes().RetirarAcentos = false;
  g.appendChild(GerarDetEvento(inf));
  // Only the detail group of these types keeps its accents; the next event
  // of the batch is written with the caller's option again.
  if (acentos) Opcoes().RetirarAcentos = acentosAntes;
  return g;
}

// Writes the three author fields shared by several detail groups; the ids vary because each group
// numbers its fields itself. With tpAutorFixo the text is "1" whatever d.tpAutor holds, otherwise
// d.tpAutor is used.
void TEventoNFe::AutorHeader(Node& det, const TDetEvento& d, std::string_view id1,
                             std::string_view id2, std::string_view id3, bool tpAutorFixo) {
  det.appendChild(Campo(dfe::tcInt, id1, "cOrgaoAutor", 1, 2, R, d.cOrgaoAutor));
  det.appendChild(
      Campo(dfe::tcStr, id2, "tpAutor", 1, 1, R, tpAutorFixo ? std::string("1") : TipoAutorToStr(d.tpAutor)));
  det.appendChild(Campo(dfe::tcStr, id3, "verAplic", 1, 20, R, d.verAplic));
}

// Chooses the detail group by inf.tpEvento. Types not listed here are offered to DetReforma, and
// when that refuses too the result is an empty Node.
Node TEventoNFe::GerarDetEvento(const TInfEvento& inf) {
  const TDetEvento& d = inf.detEvento;
  Node det = CriarElemento("detEvento");
  det.setAttribute("versao", Versao);
  // The text comes from the event type, through DescEvento(), and not from d.descEvento, so
  // changing that field has no effect on the message.
  auto desc = [&](std::string_view id) {
    det.appendChild(Campo(dfe::tcStr, id, "descEvento", 4, 60, R, inf.DescEvento()));
  };

  switch (inf.tpEvento) {
    case teCCe:
      desc("HP19");
      det.appendChild(Campo(dfe::tcStr, "HP20", "xCorrecao", 15, 1000, R, d.xCorrecao));
      det.appendChild(Campo(dfe::tcStr, "HP20a", "xCondUso", 1, 5000, R, d.xCondUso()));
      break;
    case teCancelamento:
      desc("HP19");
      det.appendChild(Campo(dfe::tcStr, "HP20", "nProt", 15, 17, R, d.nProt));
      det.appendChild(Campo(dfe::tcStr, "HP21", "xJust", 15, 255, R, d.xJust));
      break;
    case teManifDestConfirmacao:
    case teManifDestCiencia:
      desc("HP19");
      break;
    // The justification is optional here but required for teManifDestOperNaoRealizada, which is
    // why the two types do not share a case.
    case teManifDestDesconhecimento:
      desc("HP19");
      det.appendChild(Campo(dfe::tcStr, "HP20", "xJust", 15, 255, O, d.xJust));
      break;
    case teManifDestOperNaoRealizada:
      desc("HP19");
      det.appendChild(Campo(dfe::tcStr, "HP20", "xJust", 15, 255, R, d.xJust));
      break;
    case teCancSubst:
      desc("HP19");
      AutorHeader(det, d, "HP20", "HP21", "HP22", true);
      det.appendChild(Campo(dfe::tcStr, "HP23", "nProt", 15, 17, R, d.nProt));
      det.appendChild(Campo(dfe::tcStr, "HP24", "xJust", 15, 255, R, d.xJust));
      det.appendChild(Campo(dfe::tcStr, "HP25", "chNFeRef", 44, 44, R, d.chNFeRef, "Chave do DFe"));
      if (!dfe::ValidarChave(d.chNFeRef))
        AdicionarAlerta("HP31", "chNFeRef", "", "Chave de NF-e Refenciada inválida");
      break;
    case tePedProrrog1:
    case tePedProrrog2:
      desc("HP19");
      det.appendChild(Campo(dfe::tcStr, "HP20", "nProt", 15, 17, R, d.nProt));
      // Each item is written as an attribute with the item number and one quantity element. An
      // empty list produces no itemPedido and no alert at this point.
      for (const TitemPedidoCollectionItem& it : d.itemPedido) {
        Node item = CriarElemento("itemPedido");
        item.setAttribute("numItem", std::to_string(it.numItem));
        item.appendChild(Campo(dfe::tcDe2, "HP22", "qtdeItem", 1, 15, R, it.qtdeItem));
        det.appendChild(item);
      }
      if (d.itemPedido.Count() > 990) AlertaOcorrencias("itemPedido", 990);
      break;
    case teCanPedProrrog1:
    case teCanPedProrrog2:
      desc("HP19");
      // The 54 characters are the length of the Id that GerarEvento composes: this field names the
      // earlier request event by its Id, while nProt is a separate protocol field.
      det.appendChild(Campo(dfe::tcStr, "HP20", "idPedidoCancelado", 54, 54, R, d.idPedidoCancelado));
      det.appendChild(Campo(dfe::tcStr, "HP21", "nProt", 15, 17, R, d.nProt));
      break;
    case teEPECNFe:
      desc("HP19");
      DetEPEC(det, inf);
      break;
    case teComprEntregaNFe:
      desc("HP19");
      DetComprovanteEntrega(det, inf);
      break;
    case teCancComprEntregaNFe:
      desc("HP19");
      AutorHeader(det, d, "HP20", "HP21", "HP22", true);
      // Events that cancel another event carry nProtEvento, whereas teCancelamento and teCancSubst
      // carry nProt. The two are separate fields of TDetEvento and must both be filled by the
      // right caller.
      det.appendChild(Campo(dfe::tcStr, "HP23", "nProtEvento", 15, 17, R, d.nProtEvento));
      break;
    case teAtorInteressadoNFe:
      desc("HP19");
      DetAtorInteressado(det, inf);
      break;
    case teInsucessoEntregaNFe:
      desc("HP19");
      DetInsucessoEntrega(det, inf);
      break;
    case teCancInsucessoEntregaNFe:
      desc("HP19");
      det.appendChild(Campo(dfe::tcInt, "P20", "cOrgaoAutor", 1, 2, R, d.cOrgaoAutor));
      det.appendChild(Campo(dfe::tcStr, "P21", "verAplic", 1, 20, R, d.verAplic));
      det.appendChild(Campo(dfe::tcStr, "HP23", "nProtEvento", 15, 17, R, d.nProtEvento));
      break;
    case teConcFinanceira:
      desc("P19");
      DetConciliacao(det, inf);
      break;
    case teCancConcFinanceira:
      desc("P19");
      det.appendChild(Campo(dfe::tcStr, "P22", "verAplic", 1, 20, R, d.verAplic));
      det.appendChild(Campo(dfe::tcStr, "P23", "nProtEvento", 15, 17, R, d.nProtEvento));
      break;
    case teCancGenerico:
      desc("HP19");
      det.appendChild(Campo(dfe::tcInt, "HP20", "cOrgaoAutor", 1, 2, R, d.cOrgaoAutor));
      det.appendChild(Campo(dfe::tcStr, "P21", "verAplic", 1, 20, R, d.verAplic));
      det.appendChild(Campo(dfe::tcStr, "HP22", "tpEventoAut", 6, 6, R, d.tpEventoAut));
      det.appendChild(Campo(dfe::tcStr, "HP23", "nProtEvento", 15, 17, R, d.nProtEvento));
      break;
    default:
      if (!DetReforma(det, inf)) {
        // A CT-e or MDF-e type has no detail group here.
        det.remove();
        return Node();
      }
  }
  return det;
}

void TEventoNFe::DetDestEPEC(Node& dest, const TDestinatario& d) {
  dest.appendChild(Campo(dfe::tcStr, "HP27", "UF", 2, 2, R, d.UF));
  // A foreign recipient is recognised by either sign, and the early return keeps CNPJ and CPF out
  // of the group. So idEstrangeiro wins over a filled CNPJCPF, and UF "EX" writes the field even
  // when it is empty.
  if (!d.idEstrangeiro.empty() || d.UF == "EX") {
    dest.appendChild(Campo(dfe::tcStr, "HP30", "idEstrangeiro", 5, 20, R, d.idEstrangeiro));
    return;
  }
  std::string doc = Digits(d.CNPJCPF);
  if (doc.size() == 14) {
    dest.appendChild(Campo(dfe::tcStr, "HP28", "CNPJ", 14, 14, R, doc, "CNPJ(MF)"));
    if (!dfe::ValidarCNPJ(doc)) AdicionarAlerta("HP28", "CNPJ", "CNPJ(MF)", kConteudoInvalido);
  } else {
    dest.appendChild(Campo(dfe::tcStr, "HP29", "CPF", 11, 11, R, doc, "CPF"));
    if (!dfe::ValidarCPF(doc)) AdicionarAlerta("HP29", "CPF", "CPF", kConteudoInvalido);
  }
}

// The model found in the key decides the layout. For 55 the recipient group is always written and
// holds IE and the totals, vST included. For other models the totals sit directly in detEvento,
// without vST, and the recipient is optional.
void TEventoNFe::DetEPEC(Node& det, const TInfEvento& inf) {
  const TDetEvento& d = inf.detEvento;
  AutorHeader(det, d, "HP20", "HP21", "HP22", true);
  det.appendChild(Campo(dfe::tcStr, "HP23", "dhEmi", 1, 50, R, DataHora(d.dhEmi, d.cOrgaoAutor)));
  det.appendChild(Campo(dfe::tcStr, "HP24", "tpNF", 1, 1, R, dfe::TipoNFeToStr(d.tpNF)));
  det.appendChild(Campo(dfe::tcStr, "HP25", "IE", 2, 14, R, dfe::IEDoDocumento(d.IE)));

  const std::string chave = Digits(inf.chNFe);
  // The model follows 20 digits of the key: state (2), year and month (4) and CNPJ (14). The
  // length test avoids reading past a short key, which yields an empty model and takes the path
  // for models other than 55.
  const std::string modelo = chave.size() >= 22 ? chave.substr(20, 2) : std::string();
  if (modelo == "55") {
    Node dest = CriarElemento("dest");
    DetDestEPEC(dest, d.dest);
    dest.appendChild(Campo(dfe::tcStr, "HP31", "IE", 2, 14, O, dfe::IEDoDocumento(d.dest.IE)));
    dest.appendChild(Campo(dfe::tcDe2, "HP32", "vNF", 1, 15, R, d.vNF, "Valor Total do DF-e"));
    dest.appendChild(Campo(dfe::tcDe2, "HP33", "vICMS", 1, 15, R, d.vICMS, "Valor do ICMS"));
    dest.appendChild(Campo(dfe::tcDe2, "HP34", "vST", 1, 15, R, d.vST,
                           "Valor TOTAL Icms substituição Tributária"));
    det.appendChild(dest);
    return;
  }
  // A recipient needs both a UF and some document. With a UF alone the whole group is left out
  // instead of being written half empty.
  if (!d.dest.UF.empty() && (!d.dest.CNPJCPF.empty() || !d.dest.idEstrangeiro.empty())) {
    Node dest = CriarElemento("dest");
    DetDestEPEC(dest, d.dest);
    det.appendChild(dest);
  }
  det.appendChild(Campo(dfe::tcDe2, "HP32", "vNF", 1, 15, R, d.vNF, "Valor Total do DF-e"));
  det.appendChild(Campo(dfe::tcDe2, "HP33", "vICMS", 1, 15, R, d.vICMS, "Valor do ICMS"));
}

void TEventoNFe::DetComprovanteEntrega(Node& det, const TInfEvento& inf) {
  const TDetEvento& d = inf.detEvento;
  AutorHeader(det, d, "HP20", "HP21", "HP22", true);
  // The offset of both date-times here comes from cOrgaoAutor, not from the cOrgao used for
  // dhEvento. The required 25 characters are 19 of date and time plus 6 of offset.
  det.appendChild(Campo(dfe::tcStr, "HP23", "dhEntrega", 25, 25, R,
                        DataHora(d.dhEntrega, d.cOrgaoAutor), "Data de emissão"));
  det.appendChild(Campo(dfe::tcStr, "HP24", "nDoc", 2, 20, R, d.nDoc));
  det.appendChild(Campo(dfe::tcStr, "HP25", "xNome", 2, 60, R, d.xNome));
  det.appendChild(Campo(dfe::tcDe6, "HP26", "latGPS", 1, 10, O, d.latGPS));
  det.appendChild(Campo(dfe::tcDe6, "HP27", "longGPS", 1, 11, O, d.longGPS));
  det.appendChild(Campo(dfe::tcStr, "HP28", "hashComprovante", 28, 28, R, d.hashComprovante));
  det.appendChild(Campo(dfe::tcStr, "HP29", "dhHashComprovante", 25, 25, R,
                        DataHora(d.dhHashComprovante, d.cOrgaoAutor), "Data de emissão"));
}

void TEventoNFe::DetAtorInteressado(Node& det, const TInfEvento& inf) {
  const TDetEvento& d = inf.detEvento;
  AutorHeader(det, d, "HP20", "HP21", "HP22", false);
  for (const TautXMLCollectionItemEvento& a : d.autXML) {
    Node aut = CriarElemento("autXML");
    aut.appendChild(AdicionarCampoCNPJCPF("HP24", "HP25", a.CNPJCPF));
    det.appendChild(aut);
  }
  // The layout takes one autXML; further entries are written all the same and reported once.
  if (d.autXML.Count() > 1) AlertaOcorrencias("autXML", 1);
  det.appendChild(Campo(dfe::tcStr, "HP27", "tpAutorizacao", 1, 1, O, AutorizacaoToStr(d.tpAutorizacao)));
  // The condition of use accompanies only an actor who may authorise others. The fixed constant is
  // written, so d.xCondUso(), meant for the correction letter, plays no part here.
  if (d.tpAutorizacao == taPermite)
    det.appendChild(Campo(dfe::tcStr, "HP28", "xCondUso", 1, 255, R, kCondUsoAtorInteressado));
}

void TEventoNFe::DetInsucessoEntrega(Node& det, const TInfEvento& inf) {
  const TDetEvento& d = inf.detEvento;
  det.appendChild(Campo(dfe::tcInt, "P20", "cOrgaoAutor", 1, 2, R, d.cOrgaoAutor));
  det.appendChild(Campo(dfe::tcStr, "P21", "verAplic", 1, 20, R, d.verAplic));
  // The offset follows the state in d.UF, not cOrgaoAutor, and serves both date-times of this
  // group. d.UF itself is not written, so it must be filled just for this purpose.
  const int uf = dfe::UFToCodigoUF(d.UF);
  det.appendChild(Campo(dfe::tcStr, "P30", "dhTentativaEntrega", 1, 50, R,
                        DataHora(d.dhTentativaEntrega, uf)));
  det.appendChild(Campo(dfe::tcInt, "P31", "nTentativa", 3, 3, O, d.nTentativa));
  det.appendChild(Campo(dfe::tcStr, "P32", "tpMotivo", 1, 1, R, tpMotivoToStr(d.tpMotivo)));
  // The free text is written only for the motive "other"; with any other motive a filled
  // xJustMotivo is ignored.
  if (d.tpMotivo == tmOutro)
    det.appendChild(Campo(dfe::tcStr, "P33", "xJustMotivo", 25, 250, O, d.xJustMotivo));
  det.appendChild(Campo(dfe::tcDe6, "P34", "latGPS", 1, 10, O, d.latGPS));
  det.appendChild(Campo(dfe::tcDe6, "P35", "longGPS", 1, 11, O, d.longGPS));
  det.appendChild(Campo(dfe::tcStr, "P36", "hashTentativaEntrega", 20, 20, R, d.hashTentativaEntrega));
  // Zero means the moment was not informed. Without the test, DataHora would turn it into a
  // real-looking date.
  if (d.dhHashTentativaEntrega != 0)
    det.appendChild(Campo(dfe::tcStr, "P37", "dhHashTentativaEntrega", 25, 25, O,
                          DataHora(d.dhHashTentativaEntrega, uf)));
}

void TEventoNFe::DetConciliacao(Node& det, const TInfEvento& inf) {
  const TDetEvento& d = inf.detEvento;
  det.appendChild(Campo(dfe::tcStr, "P20", "verAplic", 1, 20, R, d.verAplic));
  // One detPag group per payment. The payer and beneficiary blocks inside it are independent:
  // either, both or neither may appear.
  for (const TdetPagCollectionItem& pg : d.detPag) {
    Node g = CriarElemento("detPag");
    g.appendChild(Campo(dfe::tcStr, "P22", "indPag", 1, 1, O, IndicadorPagamentoToStr(pg.indPag),
                        "Indicador da forma de pagamento"));
    g.appendChild(Campo(dfe::tcStr, "P23", "tPag", 2, 2, R, FormaPagamentoToStr(pg.tPag), "Forma de Pagamento"));
    g.appendChild(Campo(dfe::tcStr, "P24", "xPag", 2, 60, O, pg.xPag, "Descrição da forma de Pagamento"));
    g.appendChild(Campo(dfe::tcDe2, "P25", "vPag", 1, 15, R, pg.vPag, "Valor do Pagamento"));
    g.appendChild(Campo(dfe::tcDat, "P26", "dPag", 10, 10, R, pg.dPag,
                        "Data de pagamento do Documento de Arrecadação"));
    // One of the two fields is enough to open the block, and both are then required, so a lone
    // CNPJPag also writes UFPag. CNPJIF, tBand and cAut depend on this block: filled without
    // CNPJPag and UFPag, they do not reach the message.
    if (!pg.CNPJPag.empty() || !pg.UFPag.empty()) {
      g.appendChild(Campo(dfe::tcStr, "P28", "CNPJPag", 14, 14, R, pg.CNPJPag, "CNPJ Transacional do Pagamento"));
      g.appendChild(Campo(dfe::tcStr, "P29", "UFPag", 2, 2, R, pg.UFPag,
                          "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido"));
      g.appendChild(Campo(dfe::tcStr, "P30", "CNPJIF", 14, 14, O, pg.CNPJIF,
                          "CNPJ da instituição financeira, de pagamento, adquirente ou subadquirente."));
      g.appendChild(Campo(dfe::tcStr, "P31", "tBand", 2, 2, O, BandeiraCartaoToStr(pg.tBand),
                          "Bandeira da Operadora de Cartão"));
      g.appendChild(Campo(dfe::tcStr, "P32", "cAut", 1, 128, O, pg.cAut, "Número da Autorização"));
    }
    // Same pairing for the beneficiary: either field brings in both.
    if (!pg.CNPJReceb.empty() || !pg.UFReceb.empty()) {
      g.appendChild(Campo(dfe::tcStr, "P28", "CNPJReceb", 14, 14, R, pg.CNPJReceb, "CNPJ do beneficiário do pagamento"));
      g.appendChild(Campo(dfe::tcStr, "P29", "UFReceb", 2, 2, R, pg.UFReceb,
                          "UF do CNPJ do estabelecimento beneficiário do pagamento."));
    }
    det.appendChild(g);
  }
  if (d.detPag.Count() > 100) AlertaOcorrencias("detPag", 100);
}

}  // namespace fiscal::nfe
