// The modal groups of the MDF-e: road, air, waterway and rail.
#include "mdfexmlwriter.h"

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/fusohorario.h>
#include <fiscal/dfe/pcnconversao.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace fiscal::mdfe {

using namespace fiscal::dfe;
using platform::util::OnlyNumbers;

namespace {
// Shared alert text for values that are present but fail a check, such as an IE that does not
// match its UF or a UF code that is not recognised.
constexpr const char* kConteudoInvalido = "Conteúdo inválido";
constexpr const char* kRNTRC = "Registro Nacional de Transportadores Rodoviários de Carga";
constexpr const char* kCIOT = "Código Identificador da Operação de Transporte";
constexpr const char* kNome = "Razão social ou Nome";
}  // namespace

// Picks the single transport group from Ide.modal and wraps it in infModal, whose versaoModal
// attribute is worked out from VersaoDF and the modal together. A modal outside the four cases
// yields infModal with the attribute and no child. TOrviMDFe::IdentificaSchemaModal later finds
// the group by its plain tag, such as <rodo>, so those element names have to stay as they are.
Node TMDFeXmlWriter::GerarInfModal() {
  Node g = CriarElemento("infModal");
  g.setAttribute("versaoModal", GetVersaoModalMDFe(VersaoDF, MDFe.Ide.modal));
  switch (MDFe.Ide.modal) {
    case moRodoviario: g.appendChild(GerarRodo()); break;
    case moAereo: g.appendChild(GerarAereo()); break;
    case moAquaviario: g.appendChild(GerarAquav()); break;
    case moFerroviario: g.appendChild(GerarFerrov()); break;
  }
  return g;
}

// Builds the road group in one of two layouts. From 3.00 on, RNTRC, CIOT and the toll data go
// inside infANTT, ahead of the vehicles; in older layouts RNTRC and CIOT sit directly under rodo
// and valePed comes after the vehicles. Children appear in the XML in the order they are appended,
// so moving a call here changes the document's structure.
Node TMDFeXmlWriter::GerarRodo() {
  const Trodo& r = MDFe.rodo;
  const TinfANTT& a = r.infANTT;
  // Read only by the older layout further down; for 3.00, GerarInfANTT makes its own test before
  // it calls GerarValePed.
  const bool pedagio = r.valePed.disp.Count() > 0 || a.valePed.disp.Count() > 0 || a.valePed.categCombVeic != tcNenhum;
  Node g = CriarElemento("rodo");
  // A 3.00 manifest without RNTRC, CIOT, toll devices, contractors or payments gets no infANTT
  // element at all, rather than an empty one.
  if (V300() && (!a.RNTRC.empty() || a.infCIOT.Count() > 0 || a.valePed.disp.Count() > 0 ||
                 a.infContratante.Count() > 0 || a.infPag.Count() > 0))
    g.appendChild(GerarInfANTT());
  if (!V300()) {
    // OnlyNumbers drops punctuation before the value reaches the eight-character limit, so
    // 12.345.678 is passed on as 12345678. CIOT is passed as typed.
    g.appendChild(Campo(tcStr, "#02", "RNTRC", 8, 8, 0, OnlyNumbers(r.RNTRC), kRNTRC));
    g.appendChild(Campo(tcStr, "#03", "CIOT", 12, 12, 0, r.CIOT, kCIOT));
  }
  g.appendChild(GerarVeicTracao());
  // The trailers are siblings directly under rodo with no enclosing element, which is why
  // GerarVeicReboque returns a vector instead of one node. With no trailers the loop adds nothing.
  for (const Node& n : GerarVeicReboque()) g.appendChild(n);
  if (!V300() && pedagio) g.appendChild(GerarValePed());
  g.appendChild(Campo(tcStr, "#45", "codAgPorto", 1, 16, 0, r.codAgPorto, "Código de Agendamento no Porto"));
  // Seals exist only in the 3.00 layout; entries in lacRodo are ignored for older versions.
  if (V300()) {
    for (const auto& l : r.lacRodo) {
      Node n = g.addChild("lacRodo");
      n.appendChild(Campo(tcStr, "#58", "nLacre", 1, 20, 1, l.nLacre, "Número dos Lacres"));
    }
    // The count is tested after the loop, so nothing is cut off: 991 seals are all written and the
    // excess is reported through AlertaOcorrencias. The other list limits in these methods work
    // the same way.
    if (r.lacRodo.Count() > 990) AlertaOcorrencias("#57", "lacRodo", 990);
  }
  return g;
}

// Builds the group that GerarRodo adds for 3.00, reading CIOTs, contractors and payments from
// rodo.infANTT and leaving the toll part to GerarValePed. The blocks are appended in a fixed
// order: RNTRC, infCIOT, valePed, infContratante, infPag.
Node TMDFeXmlWriter::GerarInfANTT() {
  const TinfANTT& a = MDFe.rodo.infANTT;
  Node g = CriarElemento("infANTT");
  g.appendChild(Campo(tcStr, "#02", "RNTRC", 8, 8, 0, OnlyNumbers(a.RNTRC), kRNTRC));
  // Each CIOT goes out together with the CNPJ or CPF tied to it, so one entry produces one infCIOT
  // element holding both.
  for (const auto& c : a.infCIOT) {
    Node n = g.addChild("infCIOT");
    n.appendChild(Campo(tcStr, "#05", "CIOT", 12, 12, 0, c.CIOT, kCIOT));
    n.appendChild(AdicionarCampoCNPJCPF("#06", "#07", c.CNPJCPF));
  }
  if (a.infCIOT.Count() > 990) AlertaOcorrencias("#04", "infCIOT", 990);
  if (a.valePed.disp.Count() > 0 || MDFe.rodo.valePed.disp.Count() > 0 || a.valePed.categCombVeic != tcNenhum)
    g.appendChild(GerarValePed());
  for (const auto& c : a.infContratante) {
    Node n = g.addChild("infContratante");
    n.appendChild(Campo(tcStr, "#25", "xNome", 2, 60, 0, c.xNome, kNome));
    // A foreign identification takes the place of the CNPJ or CPF. When both are filled in, only
    // idEstrangeiro is written.
    if (!c.idEstrangeiro.empty())
      n.appendChild(Campo(tcStr, "#26", "idEstrangeiro", 2, 20, 0, c.idEstrangeiro, "Identificação do Estrangeiro"));
    else
      n.appendChild(AdicionarCampoCNPJCPF("#26", "#26a", c.CNPJCPF));
    // The contract group needs both a number and a non-zero value. A contract number with
    // vContratoGlobal at 0 leaves infContrato out entirely.
    if (!c.infContrato.NroContrato.empty() && c.infContrato.vContratoGlobal != 0) {
      Node k = n.addChild("infContrato");
      k.appendChild(Campo(tcStr, "#23", "NroContrato", 1, 20, 1, c.infContrato.NroContrato,
                          "Numero do Contrato do Transportador"));
      k.appendChild(Campo(tcDe2, "#24", "vContratoGlobal", 1, 15, 1, c.infContrato.vContratoGlobal,
                          "Valor Global do Contrato"));
    }
  }
  if (a.infContratante.Count() > 990) AlertaOcorrencias("#15", "infContratante", 990);
  // One infPag per payment: who pays, the cost components, the totals, the instalments when
  // payment is deferred, and finally the bank details. The payer is identified by the same rule as
  // a contractor, with idEstrangeiro winning over CNPJCPF.
  for (const auto& p : a.infPag) {
    Node n = g.addChild("infPag");
    n.appendChild(Campo(tcStr, "#25", "xNome", 2, 60, 0, p.xNome, kNome));
    if (!p.idEstrangeiro.empty())
      n.appendChild(Campo(tcStr, "#26", "idEstrangeiro", 2, 20, 0, p.idEstrangeiro, "Identificação do Estrangeiro"));
    else
      n.appendChild(AdicionarCampoCNPJCPF("#26", "#26a", p.CNPJCPF));
    for (const auto& c : p.Comp) {
      Node k = n.addChild("Comp");
      k.appendChild(Campo(tcStr, "#25", "tpComp", 2, 2, 1, CompMDFeToStr(c.tpComp), "Tipo de Componente de Pagamento do Frete"));
      k.appendChild(Campo(tcDe2, "#25", "vComp", 1, 15, 1, c.vComp, "Valor do Componente de Pagamento do Frete"));
      k.appendChild(Campo(tcStr, "#25", "xComp", 2, 60, 0, c.xComp,
                          "Descrição do Componente de Pagamento do Frete (Outros)"));
    }
    // Counted per payment, not over the whole manifest: two payments with 600 components each
    // raise no alert.
    if (p.Comp.Count() > 990) AlertaOcorrencias("#15", "Comp", 990);
    n.appendChild(Campo(tcDe2, "#25", "vContrato", 1, 15, 1, p.vContrato, "Valor do Contrato"));
    n.appendChild(Campo(tcStr, "#25", "indAltoDesemp", 1, 1, 0, IndAltoDesempToStr(p.indAltoDesemp)));
    n.appendChild(Campo(tcStr, "#25", "indPag", 1, 1, 1, IndPagMDFeToStr(p.indPag), "Indicador da forma de pagamento"));
    n.appendChild(Campo(tcDe2, "#25", "vAdiant", 1, 15, 0, p.vAdiant, "Valor do Adiantamento"));
    // The element appears only for tiSim, with a fixed value of 1. Any other setting is expressed
    // by leaving it out, not by writing 0.
    if (p.indAntecipaAdiant == tiSim) n.appendChild(Campo(tcStr, "#25", "indAntecipaAdiant", 1, 1, 1, "1"));
    // Instalments are written only for ipPrazo. A list left filled under another payment form is
    // ignored, and its limit is not tested either.
    if (p.indPag == ipPrazo) {
      for (const auto& pr : p.infPrazo) {
        Node k = n.addChild("infPrazo");
        // The number must be exactly three characters long, so it is padded with zeros: instalment
        // 1 becomes 001 and instalment 12 becomes 012.
        k.appendChild(Campo(tcStr, "#25", "nParcela", 3, 3, 1, platform::sys::FormatFloat("000", pr.nParcela),
                            "Numero da Parcela"));
        k.appendChild(Campo(tcDat, "#25", "dVenc", 10, 10, 1, pr.dVenc, "Data de vencimento"));
        k.appendChild(Campo(tcDe2, "#25", "vParcela", 1, 15, 1, pr.vParcela, "Valor da Parcela"));
      }
      if (p.infPrazo.Count() > 990) AlertaOcorrencias("#15", "infPrazo", 990);
    }
    n.appendChild(Campo(tcStr, "#25", "tpAntecip", 1, 1, 0, TpAntecipToStr(p.tpAntecip),
                        "Tipo de Permissão de Antecipação das parcelas"));
    // infBanc is created for every payment and describes one route only, taken in the order PIX,
    // CNPJIPEF, then bank and branch. A PIX key therefore hides any bank data also present, and a
    // payment with none of these set ends up in the bank and branch case.
    Node b = n.addChild("infBanc");
    const TinfBanc& ib = p.infBanc;
    if (!ib.PIX.empty()) {
      b.appendChild(Campo(tcStr, "#", "PIX", 2, 60, 1, ib.PIX, "Chave PIX"));
    } else if (!ib.CNPJIPEF.empty()) {
      b.appendChild(Campo(tcStr, "#", "CNPJIPEF", 14, 14, 1, ib.CNPJIPEF,
                          "CNPJ da Instituição de pagamento Eletrônico do Frete"));
    } else {
      b.appendChild(Campo(tcStr, "#", "codBanco", 3, 5, 1, ib.codBanco, "Código do Banco"));
      b.appendChild(Campo(tcStr, "#", "codAgencia", 1, 10, 1, ib.codAgencia, "Código da Agência"));
    }
  }
  if (a.infPag.Count() > 990) AlertaOcorrencias("#15", "infPag", 990);
  return g;
}

// Serves both layouts: GerarRodo calls it for older versions and GerarInfANTT for 3.00. The
// version decides which device list is read and which fields each disp receives.
Node TMDFeXmlWriter::GerarValePed() {
  Node g = CriarElemento("valePed");
  const char* kForn = "CNPJ da empresa fornecedora do Vale-Pedágio";
  const char* kPg = "CNPJ do responsável pelo pagamento do Vale-Pedágio";
  const char* kCompra = "Número do comprovante de compra";
  // Bound by reference, so no list is copied. Each layout keeps its devices in its own place in
  // the model, and only the list for the current version is written.
  const TdispCollection& lista = V300() ? MDFe.rodo.infANTT.valePed.disp : MDFe.rodo.valePed.disp;
  for (const auto& d : lista) {
    Node n = g.addChild("disp");
    n.appendChild(Campo(tcStr, "#25", "CNPJForn", 14, 14, 1, d.CNPJForn, kForn));
    if (!V300()) {
      n.appendChild(Campo(tcStr, "#26", "CNPJPg", 14, 14, 0, d.CNPJPg, kPg));
      n.appendChild(Campo(tcStr, "#27", "nCompra", 1, 20, 0, d.nCompra, kCompra));
      // Ends the entry for older layouts, which carry neither the toll value nor its type and have
      // a CNPJ as the only form of payer.
      continue;
    }
    // The payer's tag follows from the raw length: 14 characters give CNPJPg, anything else CPFPg.
    // No punctuation is stripped here, so the model has to hold bare digits. An empty payer takes
    // the CPFPg path.
    if (d.CNPJPg.size() == 14) n.appendChild(Campo(tcStr, "#26", "CNPJPg", 14, 14, 0, d.CNPJPg, kPg));
    else n.appendChild(Campo(tcStr, "#26", "CPFPg", 11, 11, 0, d.CNPJPg, kPg));
    n.appendChild(Campo(tcStr, "#27", "nCompra", 1, 20, 0, d.nCompra, kCompra));
    n.appendChild(Campo(tcDe2, "#28", "vValePed", 1, 15, 1, d.vValePed, "Valor do Vale-Pedagio"));
    n.appendChild(Campo(tcStr, "#27", "tpValePed", 1, 2, 0, TpValePedToStr(d.tpValePed), "Tipo de Vale Pedágio"));
  }
  if (lista.Count() > 990) AlertaOcorrencias("#24", "disp", 990);
  // The vehicle combination category belongs to valePed as a whole, so it is added once, after all
  // devices, and only in 3.00.
  if (V300())
    g.appendChild(Campo(tcStr, "#02", "categCombVeic", 1, 2, 0,
                        CategCombVeicToStr(MDFe.rodo.infANTT.valePed.categCombVeic), "Categoria de Combinação Veicular"));
  return g;
}

// Builds the owner block shared by the towing vehicle and the trailers. Callers test
// TemProprietario first, because this method writes the group unconditionally, even from an empty
// record.
Node TMDFeXmlWriter::GerarProp(const Tprop& p) {
  Node g = CriarElemento("prop");
  g.appendChild(AdicionarCampoCNPJCPF("#11", "#12", p.CNPJCPF));
  g.appendChild(Campo(tcStr, "#13", "RNTRC", 8, 8, 1, OnlyNumbers(p.RNTRC), kRNTRC));
  g.appendChild(Campo(tcStr, "#14", "xNome", 2, 60, 1, p.xNome, kNome));
  // Three cases for IE. An empty one is still passed on, with a minimum length of 0. The word
  // ISENTO must bypass OnlyNumbers, which would strip it to nothing. Any other value is reduced to
  // digits and needs at least two of them.
  if (p.IE.empty()) {
    g.appendChild(Campo(tcStr, "#15", "IE", 0, 14, 1, ""));
  } else if (p.IE == "ISENTO") {
    g.appendChild(Campo(tcStr, "#15", "IE", 0, 14, 1, p.IE, "Inscrição Estadual"));
  } else {
    g.appendChild(Campo(tcStr, "#15", "IE", 2, 14, 1, OnlyNumbers(p.IE), "Inscrição Estadual"));
    // Runs only when the option is on, and checks the value as typed against the owner's UF. A
    // failure adds an alert; the IE has already been written and stays in the XML.
    if (Opcoes().ValidarInscricoes && !ValidarIE(p.IE, p.UF))
      AdicionarAlerta("#15", "IE", "Inscrição Estadual", kConteudoInvalido);
  }
  g.appendChild(Campo(tcStr, "#16", "UF", 2, 2, 1, p.UF, "Código IBGE da UF"));
  // Tested even when UF is blank, unlike the vehicles' own UF, where a blank value skips the
  // check.
  if (!ValidarUF(p.UF)) AdicionarAlerta("#16", "UF", "Sigla da UF", kConteudoInvalido);
  g.appendChild(Campo(tcStr, "#17", "tpProp", 1, 1, 1, tpPropToStr(p.tpProp), "Tipo de Proprietário"));
  return g;
}

namespace {
// Any one of document, RNTRC or name is enough to count as an owner. IE, UF and tpProp do not
// count, so a record holding just a UF produces no prop group.
bool TemProprietario(const Tprop& p) { return !p.CNPJCPF.empty() || !p.RNTRC.empty() || !p.xNome.empty(); }
}  // namespace

// Builds the towing vehicle, which GerarRodo writes in every layout. Compared with a trailer it
// also carries the drivers and the wheel type tpRod; the owner block is added only if there is
// one.
Node TMDFeXmlWriter::GerarVeicTracao() {
  const TveicTracao& v = MDFe.rodo.veicTracao;
  Node g = CriarElemento("veicTracao");
  g.appendChild(Campo(tcStr, "#05", "cInt", 1, 10, 0, v.cInt, "Código interno do veículo"));
  g.appendChild(Campo(tcStr, "#06", "placa", 1, 7, 1, v.placa, "Placa do Veículo"));
  g.appendChild(Campo(tcStr, "#06a", "RENAVAM", 9, 11, 0, v.RENAVAM, "RENAVAM"));
  g.appendChild(Campo(tcInt, "#07", "tara", 1, 6, 1, v.tara, "Tara em KG"));
  g.appendChild(Campo(tcInt, "#08", "capKG", 1, 6, 0, v.capKG, "Capacidade em KG"));
  g.appendChild(Campo(tcInt, "#09", "capM3", 1, 6, 0, v.capM3, "Capacidade em m3"));
  if (TemProprietario(v.prop)) g.appendChild(GerarProp(v.prop));
  // Drivers belong to the towing vehicle alone. More than 10 are still all written, followed by an
  // occurrence alert.
  for (const auto& c : v.condutor) {
    Node n = g.addChild("condutor");
    n.appendChild(Campo(tcStr, "#19", "xNome", 2, 60, 1, c.xNome, kNome));
    n.appendChild(Campo(tcStr, "#20", "CPF", 11, 11, 1, c.CPF, "CPF"));
  }
  if (v.condutor.Count() > 10) AlertaOcorrencias("#18", "condutor", 10);
  g.appendChild(Campo(tcStr, "#21", "tpRod", 2, 2, 1, TipoRodadoToStr(v.tpRod), "Tipo de Rodado"));
  g.appendChild(Campo(tcStr, "#22", "tpCar", 2, 2, 1, TipoCarroceriaToStr(v.tpCar), "Tipo de Carroceria"));
  g.appendChild(Campo(tcStr, "#23", "UF", 2, 2, 0, v.UF, "Código IBGE da UF"));
  // UF is optional for a vehicle, so the check applies only to a value that was actually given.
  if (!v.UF.empty() && !ValidarUF(v.UF)) AdicionarAlerta("#23", "UF", "Sigla da UF", kConteudoInvalido);
  return g;
}

// Returns one veicReboque node per trailer, in list order, for GerarRodo to append. The nodes are
// independent elements, not yet attached to any parent.
std::vector<Node> TMDFeXmlWriter::GerarVeicReboque() {
  std::vector<Node> r;
  for (const auto& v : MDFe.rodo.veicReboque) {
    Node g = CriarElemento("veicReboque");
    g.appendChild(Campo(tcStr, "#05", "cInt", 1, 10, 0, v.cInt, "Código interno do veículo"));
    g.appendChild(Campo(tcStr, "#06", "placa", 1, 7, 1, v.placa, "Placa do Veículo"));
    g.appendChild(Campo(tcStr, "#06a", "RENAVAM", 9, 11, 0, v.RENAVAM, "RENAVAM"));
    g.appendChild(Campo(tcInt, "#07", "tara", 1, 6, 1, v.tara, "Tara em KG"));
    // The argument before the value is 1 here but 0 for the towing vehicle in GerarVeicTracao, so
    // the two near-identical field lists cannot simply be merged.
    g.appendChild(Campo(tcInt, "#08", "capKG", 1, 6, 1, v.capKG, "Capacidade em KG"));
    g.appendChild(Campo(tcInt, "#09", "capM3", 1, 6, 0, v.capM3, "Capacidade em m3"));
    if (TemProprietario(v.prop)) g.appendChild(GerarProp(v.prop));
    g.appendChild(Campo(tcStr, "#22", "tpCar", 2, 2, 1, TipoCarroceriaToStr(v.tpCar), "Tipo de Carroceria"));
    g.appendChild(Campo(tcStr, "#23", "UF", 2, 2, 0, v.UF, "Código IBGE da UF"));
    if (!v.UF.empty() && !ValidarUF(v.UF)) AdicionarAlerta("#23", "UF", "Sigla da UF", kConteudoInvalido);
    r.push_back(g);
  }
  // A fourth trailer is still returned and written; the alert merely reports that the limit of 3
  // was passed.
  if (MDFe.rodo.veicReboque.Count() > 3) AlertaOcorrencias("#15", "veicReboque", 3);
  return r;
}

// Builds the air group, the simplest of the four: a flat run of fields with no lists, no nested
// groups and no difference between layout versions.
Node TMDFeXmlWriter::GerarAereo() {
  const Taereo& a = MDFe.aereo;
  Node g = CriarElemento("aereo");
  g.appendChild(Campo(tcStr, "#02", "nac", 1, 4, 1, a.nac, "Marca da Nacionalidade da Aeronave"));
  g.appendChild(Campo(tcStr, "#03", "matr", 1, 6, 1, a.matr, "Marca da Matricula da Aeronave"));
  g.appendChild(Campo(tcStr, "#04", "nVoo", 5, 9, 1, a.nVoo, "Número do Vôo"));
  g.appendChild(Campo(tcStr, "#05", "cAerEmb", 3, 4, 1, a.cAerEmb, "Aeródromo de Embarque"));
  g.appendChild(Campo(tcStr, "#06", "cAerDes", 3, 4, 1, a.cAerDes, "Aeródromo de Destino"));
  g.appendChild(Campo(tcDat, "#07", "dVoo", 10, 10, 0, a.dVoo, "Data do Vôo"));
  return g;
}

// Builds the waterway group, where the version changes several spots: older layouts identify the
// shipping agency by CNPJ, while 3.00 uses irin instead and adds prtTrans, tpNav, the barge name
// and the empty transport units.
Node TMDFeXmlWriter::GerarAquav() {
  const Taquav& a = MDFe.aquav;
  Node g = CriarElemento("aquav");
  if (!V300()) g.appendChild(Campo(tcStr, "#02", "CNPJAgeNav", 14, 14, 1, a.CNPJAgeNav, "CNPJ da Agência de Navegação"));
  if (V300()) g.appendChild(Campo(tcStr, "#03", "irin", 1, 10, 1, a.irin, "Irin do navio sempre deverá ser informado"));
  g.appendChild(Campo(tcStr, "#04", "tpEmb", 2, 2, 1, a.tpEmb, "Tipo de Embarcação"));
  g.appendChild(Campo(tcStr, "#05", "cEmbar", 1, 10, 1, a.cEmbar, "Código da Embarcação"));
  g.appendChild(Campo(tcStr, "#06", "xEmbar", 1, 60, 1, a.xEmbar, "Nome da Embarcação"));
  // The tag is nViag while the model field is nViagem; the shorter form is what ends up in the
  // XML.
  g.appendChild(Campo(tcStr, "#07", "nViag", 1, 10, 1, a.nViagem, "Número da Viagem"));
  g.appendChild(Campo(tcStr, "#08", "cPrtEmb", 1, 5, 1, a.cPrtEmb, "Código do Porto de Embarque"));
  g.appendChild(Campo(tcStr, "#09", "cPrtDest", 1, 5, 1, a.cPrtDest, "Código do Porto de Destino"));
  if (V300()) {
    g.appendChild(Campo(tcStr, "#10", "prtTrans", 1, 60, 0, a.prtTrans, "Porto de Transbordo"));
    g.appendChild(Campo(tcStr, "#11", "tpNav", 1, 1, 0, TipoNavegacaoToStr(a.tpNav), "Tipo de Navegação"));
  }
  for (const auto& t : a.infTermCarreg) {
    Node n = g.addChild("infTermCarreg");
    n.appendChild(Campo(tcStr, "#13", "cTermCarreg", 1, 8, 1, t.cTermCarreg, "Código do Terminal de Carregamento"));
    n.appendChild(Campo(tcStr, "#14", "xTermCarreg", 1, 60, 1, t.xTermCarreg, "Nome do Terminal de Carregamento"));
  }
  // Loading and unloading terminals are limited separately, so 5 of each raise no alert.
  if (a.infTermCarreg.Count() > 5) AlertaOcorrencias("#12", "infTermCarreg", 5);
  for (const auto& t : a.infTermDescarreg) {
    Node n = g.addChild("infTermDescarreg");
    n.appendChild(Campo(tcStr, "#16", "cTermDescarreg", 1, 8, 1, t.cTermDescarreg,
                        "Código do Terminal de Descarregamento"));
    n.appendChild(Campo(tcStr, "#17", "xTermDescarreg", 1, 60, 1, t.xTermDescarreg,
                        "Nome do Terminal de Descarregamento"));
  }
  if (a.infTermDescarreg.Count() > 5) AlertaOcorrencias("#15", "infTermDescarreg", 5);
  for (const auto& e : a.infEmbComb) {
    Node n = g.addChild("infEmbComb");
    n.appendChild(Campo(tcStr, "#18", "cEmbComb", 1, 10, 1, e.cEmbComb, "Código da Embarcação do comboio"));
    // The barge name is added inside each convoy entry only for 3.00; older layouts carry just the
    // vessel code.
    if (V300()) n.appendChild(Campo(tcStr, "#19", "xBalsa", 1, 60, 1, e.xBalsa, "Identificador da Balsa"));
  }
  if (a.infEmbComb.Count() > 30) AlertaOcorrencias("#18", "infEmbComb", 30);
  for (const auto& u : a.infUnidCargaVazia) {
    Node n = g.addChild("infUnidCargaVazia");
    n.appendChild(Campo(tcStr, "#21", "idUnidCargaVazia", 1, 20, 1, u.idUnidCargaVazia, "Identificação da Unidade de Carga"));
    n.appendChild(Campo(tcStr, "#22", "tpUnidCargaVazia", 1, 1, 1, UnidCargaToStr(u.tpUnidCargaVazia),
                        "Tipo de Unidade de Carga"));
  }
  if (a.infUnidCargaVazia.Count() > 990) AlertaOcorrencias("#20", "infUnidCargaVazia", 990);
  // Entries for empty transport units are dropped silently in older layouts, whereas empty cargo
  // units above are written in every version.
  if (V300()) {
    for (const auto& u : a.infUnidTranspVazia) {
      Node n = g.addChild("infUnidTranspVazia");
      n.appendChild(Campo(tcStr, "#24", "idUnidTranspVazia", 1, 20, 1, u.idUnidTranspVazia,
                          "Identificação da Unidade de Transporte"));
      n.appendChild(Campo(tcStr, "#25", "tpUnidTranspVazia", 1, 1, 1, UnidTranspToStr(u.tpUnidTranspVazia),
                          "Tipo de Unidade de Transporte"));
    }
    if (a.infUnidTranspVazia.Count() > 990) AlertaOcorrencias("#23", "infUnidTranspVazia", 990);
  }
  // Goes last in the group, after all the lists, although its field number is lower than theirs.
  // The position in the XML comes from the order of the calls, not from these numbers.
  g.appendChild(Campo(tcStr, "#11", "MMSI", 1, 9, 0, a.MMSI, "Maritime Mobile Service Identify"));
  return g;
}

// Builds the rail group: one trem element with the train's data, followed by one vag per wagon.
// The wagons are siblings of trem, not children of it.
Node TMDFeXmlWriter::GerarFerrov() {
  const Tferrov& f = MDFe.ferrov;
  Node g = CriarElemento("ferrov");
  Node t = g.addChild("trem");
  const char* kTrem = "Data e Hora de liberação do Trem na origem";
  t.appendChild(Campo(tcStr, "#03", "xPref", 14, 14, 1, f.xPref, "Prefixo do Trem"));
  // In 3.00 the release time carries a UTC offset: 19 characters of date and time plus 6 such as
  // -03:00 make the 25 required. The state in cUF is passed along for that conversion. Older
  // layouts use the 19 characters alone. A dhTrem of 0 means not set and is skipped before
  // conversion.
  if (V300()) {
    if (f.dhTrem != 0) t.appendChild(Campo(tcStr, "#04", "dhTrem", 25, 25, 0, DataHoraComFuso(f.dhTrem, MDFe.Ide.cUF), kTrem));
  } else {
    t.appendChild(Campo(tcDatHor, "#04", "dhTrem", 19, 19, 0, f.dhTrem, kTrem));
  }
  t.appendChild(Campo(tcStr, "#05", "xOri", 1, 3, 1, f.xOri, "Origem do Trem"));
  t.appendChild(Campo(tcStr, "#06", "xDest", 1, 3, 1, f.xDest, "Destino do Trem"));
  t.appendChild(Campo(tcInt, "#07", "qVag", 1, 3, 1, f.qVag, "Quantidade de vagões carregados"));
  for (const auto& v : f.vag) {
    Node n = g.addChild("vag");
    // The weights and wagon type depend on the number stored in the manifest itself, while the
    // trem block above asks V300().
    if (MDFe.infMDFe.versao >= 3.0) {
      n.appendChild(Campo(tcDe3, "#09", "pesoBC", 1, 7, 1, v.pesoBC, "****"));
      n.appendChild(Campo(tcDe3, "#10", "pesoR", 1, 7, 1, v.pesoR, "****"));
      n.appendChild(Campo(tcStr, "#11", "tpVag", 1, 3, 0, v.tpVag, "****"));
    }
    n.appendChild(Campo(tcStr, "#12", "serie", 3, 3, 1, v.serie, "Número de série"));
    n.appendChild(Campo(tcInt, "#13", "nVag", 1, 8, 1, v.nVag, "Número de Identificação do vagão"));
    n.appendChild(Campo(tcInt, "#14", "nSeq", 1, 3, 0, v.nSeq, "Sequência do vagão na composição"));
    n.appendChild(Campo(tcDe3, "#15", "TU", 1, 7, 1, v.TU, "Tonelada Útil"));
  }
  // All wagons are written whatever their count; past 990 an alert is added.
  if (f.vag.Count() > 990) AlertaOcorrencias("#08", "vag", 990);
  return g;
}

}  // namespace fiscal::mdfe
