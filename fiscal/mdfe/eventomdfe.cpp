/*
 * Builds the XML of an MDF-e event, such as a cancellation or a closing, and gives the texts that
 * name each event type. GerarXml makes the root and takes the first event of the list;
 * GerarInfEvento writes the common fields and calls GerarDetEvento for the part that depends on
 * the type, which uses GerarInfPag for payments. Each of these helpers returns a node that its
 * caller attaches, so the order of the calls is the order of the elements. Invalid data doesn't
 * stop the work: it adds to a shared list of alerts, which GerarXml clears at the start.
 */
#include "eventomdfe.h"

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/fusohorario.h>
#include <fiscal/dfe/pcnconversao.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <cctype>

namespace fiscal::mdfe {

using namespace fiscal::dfe;
using platform::util::OnlyNumbers;
using platform::xml::Node;

// A code set explicitly wins; otherwise the first two digits of the key, the issuer's state, are
// used: a key starting "3524" gives 3 * 10 + 5 = 35. A key that is too short or doesn't start with
// two digits gives 0. The cast is needed because isdigit is undefined for negative char values.
int TInfEvento::cOrgao() const {
  if (cOrgao_ != 0) return cOrgao_;
  if (chMDFe.size() >= 2 && std::isdigit(static_cast<unsigned char>(chMDFe[0])) &&
      std::isdigit(static_cast<unsigned char>(chMDFe[1])))
    return (chMDFe[0] - '0') * 10 + (chMDFe[1] - '0');
  return 0;
}

namespace {

// Two names for one event type: desc goes into the XML as descEvento, while descricao is the
// display text and may carry accents. Both point to string literals, so copies of the struct stay
// valid.
struct Textos {
  const char* desc;
  const char* descricao;
};

Textos TextosDoTipo(TOrviTipoEvento t) {
  switch (t) {
    case teCancelamento: return {"Cancelamento", "CANCELAMENTO DO MDF-e"};
    case teEncerramento: return {"Encerramento", "ENCERRAMENTO"};
    case teInclusaoCondutor: return {"Inclusao Condutor", "INCLUSAO CONDUTOR"};
    case teInclusaoDFe: return {"Inclusao DF-e", "INCLUSAO DF-e"};
    case tePagamentoOperacao: return {"Pagamento Operacao MDF-e", "Pagamento Operacao MDF-e"};
    case teConfirmaServMDFe: return {"Confirmacao Servico Transporte", "Confirmacao Servico Transporte"};
    case teAlteracaoPagtoServMDFe: return {"Alteracao Pagamento Servico MDFe", "Alteracao Pagamento Servico MDFe"};
    case teEncerramentoFisco: return {"Encerramento Fisco", "ENCERRAMENTO FISCO"};
    case teCCe: return {"Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"};
    case teManifDestConfirmacao: return {"Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"};
    case teManifDestCiencia: return {"Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"};
    case teManifDestDesconhecimento: return {"Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"};
    case teManifDestOperNaoRealizada: return {"Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"};
    case teEPEC:
    case teEPECNFe: return {"EPEC", "EPEC"};
    case teMultiModal: return {"Registro Multimodal", "REGISTRO MULTIMODAL"};
    case teRegistroPassagem: return {"Registro de Passagem", "REGISTRO DE PASSAGEM"};
    case teRegistroPassagemBRId: return {"Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"};
    case teRegistroCTe: return {"CT-e Autorizado para NF-e", "CT-e Autorizado para NF-e"};
    case teRegistroPassagemNFeCancelado:
      return {"Registro de Passagem para NF-e Cancelado", "Registro de Passagem para NF-e Cancelado"};
    case teRegistroPassagemNFeRFID: return {"Registro de Passagem para NF-e RFID", "Registro de Passagem para NF-e RFID"};
    case teCTeCancelado: return {"CT-e Cancelado", "CT-e Cancelado"};
    case teMDFeCancelado:
    case teMDFeCancelado2: return {"MDF-e Cancelado", "MDF-e Cancelado"};
    case teVistoriaSuframa: return {"Vistoria SUFRAMA", "Vistoria SUFRAMA"};
    case teConfInternalizacao:
      return {"Confirmacao de Internalizacao da Mercadoria na SUFRAMA",
              "Confirmacao de Internalizacao da Mercadoria na SUFRAMA"};
    case teCTeAutorizado: return {"CT-e Autorizado", "CT-e Autorizado"};
    case teMDFeAutorizado:
    case teMDFeAutorizado2: return {"MDF-e Autorizado", "MDF-e Autorizado"};
    // A type outside the table has no XML text but still gets a display text.
    default: return {"", "Não Definido"};
  }
}

}  // namespace

std::string TInfEvento::DescEvento() const { return TextosDoTipo(tpEvento).desc; }
std::string TInfEvento::DescricaoTipoEvento(TOrviTipoEvento tipo) { return TextosDoTipo(tipo).descricao; }
std::string TInfEvento::TipoEvento() const {
  const std::string c = TipoEventoToStr(tpEvento);
  // "-99999" is the conversion's text for a type without a code. It becomes an empty string, which
  // the Id and tpEvento steps below rely on.
  return c == "-99999" ? std::string() : c;
}

// Rebuilds the document from nothing, so it can be called again after the event changes. The
// result is true even when alerts were added, so callers have to look at the list of alerts to
// learn about bad data.
bool TEventoMDFe::GerarXml() {
  ListaDeAlertas().clear();
  Document().clear();
  Node root = CriarElemento("eventoMDFe", kNamespaceMDFe);
  root.setAttribute("versao", Versao);
  Document().setRoot(root);
  // Just the first event is written, whatever the list holds; an empty list leaves a root with no
  // infEvento.
  if (Evento.Count() > 0) {
    // Taken by reference because GerarInfEvento stores the Id it builds in the event itself.
    TInfEventoCollectionItem& item = Evento[0];
    root.appendChild(GerarInfEvento(item.InfEvento));
    // An empty URI means that the event isn't signed yet, so no signature element is written.
    if (!item.signature.URI.empty()) root.appendChild(GerarSignature(item.signature));
  }
  std::string xml = Document().toString();
  std::string semQuebras;
  // Drops every CR and LF, also those inside field values: a justification typed as "ab", line
  // break, "cd" is sent as "abcd".
  for (char c : xml)
    if (c != '\r' && c != '\n') semQuebras += c;
  XmlEnvio = semQuebras;
  return true;
}

// Writes the fields shared by all event types and, as a side effect, sets ev.Id. An Id assigned
// earlier is overwritten.
Node TEventoMDFe::GerarInfEvento(TInfEvento& ev) {
  const std::string chave = OnlyNumbers(ev.chMDFe);
  std::string seq = std::to_string(ev.nSeqEvento);
  // Pads to two digits: 1 becomes "01", while 12 stays as it is.
  if (seq.size() < 2) seq.insert(0, 2 - seq.size(), '0');
  ev.Id = "ID" + ev.TipoEvento() + chave + seq;
  // A full Id has 2 + 6 + 44 + 2 = 54 characters: "ID", type, key and sequence. A type without a
  // code leaves 48, and a short key also falls below the limit.
  if (ev.Id.size() < 54) AdicionarAlerta("HP07", "ID", "", "ID de Evento inválido");
  Node inf = CriarElemento("infEvento");
  inf.setAttribute("Id", ev.Id);
  inf.appendChild(AdicionarCampo(tcInt, "HP08", "cOrgao", 1, 2, 1, ev.cOrgao()));
  inf.appendChild(AdicionarCampo(tcStr, "HP09", "tpAmb", 1, 1, 1, TipoAmbienteToStr(ev.tpAmb), "Identificação do Ambiente"));
  std::string doc = OnlyNumbers(ev.CNPJCPF);
  // With no document given, the issuer's is taken from the key.
  if (doc.empty()) doc = ExtrairCNPJCPFChaveAcesso(ev.chMDFe);
  if (doc.size() == 14) {
    const int serie = ExtrairSerieChaveAcesso(ev.chMDFe);
    // In these series the issuer is a person, whose 11-digit CPF fills the 14 places with three
    // zeros in front. Dropping those turns "00012345678909" into "12345678909", and the length
    // test below then picks the CPF element. A key of series 001 keeps its CNPJ.
    if (serie >= 910 && serie <= 969) doc = doc.substr(3, 11);
  }
  if (doc.size() == 14) {
    inf.appendChild(AdicionarCampo(tcStr, "HP10", "CNPJ", 14, 14, 1, doc, "CNPJ(MF)"));
    if (!ValidarCNPJ(doc)) AdicionarAlerta("HP10", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
  } else {
    // Whatever isn't 14 digits long lands here, including an empty document, so the validation
    // that follows is what reports it.
    inf.appendChild(AdicionarCampo(tcStr, "HP11", "CPF", 11, 11, 1, doc, "CPF"));
    if (!ValidarCPF(doc)) AdicionarAlerta("HP11", "CPF", "CPF", "Conteúdo inválido");
  }
  inf.appendChild(AdicionarCampo(tcStr, "HP12", "chMDFe", 44, 44, 1, ev.chMDFe, "Chave do DFe"));
  if (!ValidarChave(ev.chMDFe)) AdicionarAlerta("HP12", "chMDFe", "", "Chave de MDF-e inválida");
  if (Versao == "3.00") {
    // uf serves just to choose the time zone; the cOrgao element above keeps 90 or 91.
    const int uf = ev.cOrgao() == 90 || ev.cOrgao() == 91 ? 53 : ev.cOrgao();  // the national bodies count as DF
    inf.appendChild(AdicionarCampo(tcStr, "HP13", "dhEvento", 1, 50, 1, DataHoraComFuso(ev.dhEvento, uf)));
  } else {
    // Other layouts carry the local time without an offset: 45414.75 gives 2024-05-02T18:00:00.
    // Minutes are "nn" because "mm" is the month.
    inf.appendChild(AdicionarCampo(tcStr, "HP13", "dhEvento", 1, 25, 1,
                                   platform::sys::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", ev.dhEvento)));
  }
  const std::string tipo = ev.TipoEvento();
  // std::stoi throws on an empty string, so a type without a code is written as 0.
  inf.appendChild(AdicionarCampo(tcInt, "HP14", "tpEvento", 6, 6, 1, tipo.empty() ? 0 : std::stoi(tipo)));
  inf.appendChild(AdicionarCampo(tcInt, "HP15", "nSeqEvento", 1, 2, 1, ev.nSeqEvento));
  inf.appendChild(GerarDetEvento(ev));
  return inf;
}

// Builds one infPag group, for both the payment event and the payment change event. Optional
// values are left out when empty or zero, and the order of the appends is the order in the XML.
Node TEventoMDFe::GerarInfPag(const TinfPagCollectionItem& p) {
  Node g = CriarElemento("infPag");
  if (!p.xNome.empty()) g.appendChild(AdicionarCampo(tcStr, "HP07", "xNome", 2, 60, 0, p.xNome, "Razão social ou Nome"));
  // A foreign identification takes the place of the CNPJ or CPF; when both are filled, the CNPJ or
  // CPF isn't written.
  if (!p.idEstrangeiro.empty())
    g.appendChild(AdicionarCampo(tcStr, "HP07", "idEstrangeiro", 2, 20, 0, p.idEstrangeiro, "Identificação do Estrangeiro"));
  else
    g.appendChild(AdicionarCampoCNPJCPF("EP11", "EP12", p.CNPJCPF));
  for (const auto& c : p.Comp) {
    Node k = g.addChild("Comp");
    k.appendChild(AdicionarCampo(tcStr, "HP07", "tpComp", 2, 2, 1, CompMDFeToStr(c.tpComp),
                                 "Tipo de Componente de Pagamento do Frete"));
    k.appendChild(AdicionarCampo(tcDe2, "HP08", "vComp", 1, 15, 1, c.vComp, "Valor do Componente de Pagamento do Frete"));
    k.appendChild(AdicionarCampo(tcStr, "HP09", "xComp", 2, 60, 0, c.xComp,
                                 "Descrição do Componente de Pagamento do Frete (Outros)"));
  }
  // Going over the limit adds an alert but cuts nothing: the loop above has already written every
  // component.
  if (p.Comp.Count() > 990) AdicionarAlerta("", "Comp", "", "Número de ocorrências maior que o máximo permitido - Máximo 990");
  g.appendChild(AdicionarCampo(tcDe2, "HP08", "vContrato", 1, 15, 1, p.vContrato, "Valor do Contrato"));
  g.appendChild(AdicionarCampo(tcStr, "HP09", "indPag", 1, 1, 1, IndPagMDFeToStr(p.indPag), "Indicador da forma de pagamento"));
  if (p.vAdiant != 0) g.appendChild(AdicionarCampo(tcDe2, "HP08", "vAdiant", 1, 15, 0, p.vAdiant, "Valor do Adiantamento"));
  // The flag is written as "1" or not at all; there is no element for "no".
  if (p.indAntecipaAdiant == tiSim) g.appendChild(AdicionarCampo(tcStr, "HP08", "indAntecipaAdiant", 1, 1, 1, "1"));
  // Instalments belong to payment in terms. With another indPag the list is ignored, even if it
  // has items.
  if (p.indPag == ipPrazo) {
    for (const auto& pr : p.infPrazo) {
      Node k = g.addChild("infPrazo");
      // The instalment number has three places, so 1 is written as "001".
      k.appendChild(AdicionarCampo(tcStr, "HP07", "nParcela", 3, 3, 1, platform::sys::FormatFloat("000", pr.nParcela),
                                   "Numero da Parcela"));
      k.appendChild(AdicionarCampo(tcDat, "HP08", "dVenc", 10, 10, 1, pr.dVenc, "Data de vencimento"));
      k.appendChild(AdicionarCampo(tcDe2, "HP09", "vParcela", 1, 15, 1, pr.vParcela, "Valor da Parcela"));
    }
  }
  const std::string antecip = TpAntecipToStr(p.tpAntecip);
  if (!antecip.empty())
    g.appendChild(AdicionarCampo(tcStr, "HP08", "tpAntecip", 1, 1, 0, antecip, "Tipo de Permissão de Antecipação das parcelas"));
  Node b = g.addChild("infBanc");
  // One way to receive the money is written, in this order of preference: PIX key, then the CNPJ
  // of the payment institution, then bank and branch. With none filled, the bank branch is taken
  // and its two fields are passed on empty.
  if (!p.infBanc.PIX.empty()) {
    b.appendChild(AdicionarCampo(tcStr, "HP19", "PIX", 2, 60, 1, p.infBanc.PIX));
  } else if (!p.infBanc.CNPJIPEF.empty()) {
    b.appendChild(AdicionarCampo(tcStr, "HP19", "CNPJIPEF", 14, 14, 1, p.infBanc.CNPJIPEF,
                                 "CNPJ da Instituição de pagamento Eletrônico do Frete"));
  } else {
    b.appendChild(AdicionarCampo(tcStr, "HP19", "codBanco", 3, 5, 1, p.infBanc.codBanco, "Código do Banco"));
    b.appendChild(AdicionarCampo(tcStr, "HP19", "codAgencia", 1, 10, 1, p.infBanc.codAgencia, "Código da Agência"));
  }
  return g;
}

// Chooses the group element by event type, then fills it. A type without a group here returns
// detEvento with just its versaoEvento attribute, so the second switch sees no type that the first
// didn't accept. A new type needs a case in both switches and a text in TextosDoTipo.
Node TEventoMDFe::GerarDetEvento(const TInfEvento& ev) {
  Node det = CriarElemento("detEvento");
  det.setAttribute("versaoEvento", Versao);
  const TDetEvento& d = ev.detEvento;
  const char* grupo = nullptr;
  switch (ev.tpEvento) {
    case teCancelamento: grupo = "evCancMDFe"; break;
    case teEncerramento: grupo = "evEncMDFe"; break;
    case teInclusaoCondutor: grupo = "evIncCondutorMDFe"; break;
    case teInclusaoDFe: grupo = "evIncDFeMDFe"; break;
    case tePagamentoOperacao: grupo = "evPagtoOperMDFe"; break;
    case teConfirmaServMDFe: grupo = "evConfirmaServMDFe"; break;
    case teAlteracaoPagtoServMDFe: grupo = "evAlteracaoPagtoServMDFe"; break;
    default: return det;
  }
  Node g = det.addChild(grupo);
  g.appendChild(AdicionarCampo(tcStr, "EP02", "descEvento", 4, 60, 1, ev.DescEvento()));
  // Each type but the driver inclusion calls this first, so nProt follows descEvento directly. It
  // captures g by reference and appends to the group being built.
  auto protocolo = [&] { g.appendChild(AdicionarCampo(tcStr, "EP03", "nProt", 15, 15, 1, d.nProt)); };
  switch (ev.tpEvento) {
    case teCancelamento:
      protocolo();
      g.appendChild(AdicionarCampo(tcStr, "EP04", "xJust", 15, 255, 1, d.xJust));
      break;
    case teEncerramento:
      protocolo();
      g.appendChild(AdicionarCampo(tcDat, "EP04", "dtEnc", 10, 10, 1, d.dtEnc));
      g.appendChild(AdicionarCampo(tcInt, "EP05", "cUF", 2, 2, 1, d.cUF));
      g.appendChild(AdicionarCampo(tcInt, "EP06", "cMun", 7, 7, 1, d.cMun));
      // Present just when a third party closes the manifest; otherwise the element is omitted.
      if (d.indEncPorTerceiro == tiSim) g.appendChild(AdicionarCampo(tcStr, "EP07", "indEncPorTerceiro", 1, 1, 1, "1"));
      break;
    // The braces give c its own scope; without them the later case labels would jump over its
    // initialisation, which C++ forbids.
    case teInclusaoCondutor: {
      Node c = g.addChild("condutor");
      c.appendChild(AdicionarCampo(tcStr, "EP04", "xNome", 1, 60, 1, d.xNome));
      c.appendChild(AdicionarCampo(tcStr, "EP05", "CPF", 11, 11, 1, d.CPF));
      break;
    }
    case teInclusaoDFe:
      protocolo();
      g.appendChild(AdicionarCampo(tcInt, "HP04", "cMunCarrega", 7, 7, 1, d.cMunCarrega));
      g.appendChild(AdicionarCampo(tcStr, "HP05", "xMunCarrega", 2, 60, 1, d.xMunCarrega));
      // One infDoc for each NF-e, with the town where it is unloaded; the loading town above is
      // written once for the whole event.
      for (const auto& i : d.infDoc) {
        Node k = g.addChild("infDoc");
        k.appendChild(AdicionarCampo(tcInt, "HP07", "cMunDescarga", 7, 7, 1, i.cMunDescarga));
        k.appendChild(AdicionarCampo(tcStr, "HP08", "xMunDescarga", 2, 60, 1, i.xMunDescarga));
        k.appendChild(AdicionarCampo(tcStr, "HP09", "chNFe", 44, 44, 1, i.chNFe));
      }
      if (d.infDoc.Count() > 990)
        AdicionarAlerta("", "infDoc", "", "Número de ocorrências maior que o máximo permitido - Máximo 990");
      break;
    case tePagamentoOperacao: {
      protocolo();
      Node v = g.addChild("infViagens");
      v.appendChild(AdicionarCampo(tcInt, "EP04", "qtdViagens", 5, 5, 1, d.infViagens.qtdViagens));
      v.appendChild(AdicionarCampo(tcInt, "EP04", "nroViagem", 5, 5, 1, d.infViagens.nroViagem));
      for (const auto& p : d.infPag) g.appendChild(GerarInfPag(p));
      break;
    }
    case teConfirmaServMDFe: protocolo(); break;
    case teAlteracaoPagtoServMDFe:
      protocolo();
      // Same payment groups as the payment event, but without the infViagens block.
      for (const auto& p : d.infPag) g.appendChild(GerarInfPag(p));
      break;
    default: break;
  }
  // One check after the switch covers both types that write infPag. As with the other limits, the
  // groups stay in the XML and the alert reports the excess.
  if (d.infPag.Count() > 990) AdicionarAlerta("", "infPag", "", "Número de ocorrências maior que o máximo permitido - Máximo 990");
  return det;
}

}  // namespace fiscal::mdfe
