// Billing (cobr with fat and dup) and the payments (pag with detPag, card
// and the change).
#include "nfexmlwriter.h"

#include "nfexmlwriter_detail.h"

#include <fiscal/dfe/pcnconversao.h>

namespace fiscal::nfe {

using namespace detail;
using namespace dfe;

namespace {
// A const object without an initialiser compiles only because Currency initialises itself; the
// amount tests below compare against it.
const Currency kZero;
}

// Returns an empty Node when there is neither invoice data nor an instalment. Amounts count only
// when above zero, so a lone vOrig of -5 opens no group. With two instalments and a blank invoice,
// cobr holds two dup and no fat, which means appendChild has to accept the empty Node that
// GerarGrupoFat returns.
Node TNFeXmlWriter::GerarGrupoCobr() {
  const TFat& f = NFe.Cobr.Fat;
  if (Blank(f.nFat) && f.vOrig <= kZero && f.vDesc <= kZero && f.vLiq <= kZero && NFe.Cobr.Dup.Count() == 0)
    return Node();
  Node g = CriarElemento("cobr");
  g.appendChild(GerarGrupoFat());
  AppendAll(g, GerarGrupoDup());
  return g;
}

// Repeats the invoice part of the test in GerarGrupoCobr, because cobr may exist for its
// instalments alone. A field added to one test belongs in the other as well.
Node TNFeXmlWriter::GerarGrupoFat() {
  const TFat& f = NFe.Cobr.Fat;
  if (Blank(f.nFat) && f.vOrig <= kZero && f.vDesc <= kZero && f.vLiq <= kZero) return Node();
  // Parsed as (option && version) ? 1 : 0, so the amounts are required only when the option is on
  // and the layout is 4.00 or later.
  const int occ = Opcoes().CamposFatObrigatorios && Desde(4.00) ? 1 : 0;
  Node g = CriarElemento("fat");
  // nFat is optional in the layout and at least one character long: the
  // option asks for the amounts, never for an empty number.
  g.appendChild(Campo(tcStr, "Y03", "nFat", 1, 60, Blank(f.nFat) ? 0 : occ, f.nFat, "Número da fatura"));
  g.appendChild(Campo(tcDe2, "Y04", "vOrig", 1, 15, occ, f.vOrig, "Valor Original da Fatura"));
  g.appendChild(Campo(tcDe2, "Y05", "vDesc", 1, 15, occ, f.vDesc, "Valor do desconto"));
  g.appendChild(Campo(tcDe2, "Y06", "vLiq", 1, 15, occ, f.vLiq, "Valor Líquido da Fatura"));
  return g;
}

std::vector<Node> TNFeXmlWriter::GerarGrupoDup() {
  std::vector<Node> out;
  const auto& list = NFe.Cobr.Dup;
  for (const auto& d : list) {
    Node g = CriarElemento("dup");
    // Number and due date become required from 4.00; vDup is required in every version.
    const int occ = Desde(4.00) ? 1 : 0;
    g.appendChild(Campo(tcStr, "Y08", "nDup", 1, 60, occ, d.nDup, "Número da duplicata"));
    g.appendChild(Campo(tcDat, "Y09", "dVenc", 10, 10, occ, d.dVenc, "Data de vencimento"));
    g.appendChild(Campo(tcDe2, "Y10", "vDup", 1, 15, 1, d.vDup, "Valor da duplicata"));
    out.push_back(g);
  }
  // The limit only raises an alert: a list of 121 instalments still returns 121 elements.
  if (list.Count() > 120) AlertaOcorrencias("Y07", "dup", "Duplicatas", 120);
  return out;
}

// Builds two shapes. From 4.00 there is one pag holding a detPag per payment plus vTroco, and it
// is returned even for an empty list; before that, each payment is its own pag and an empty list
// returns nothing.
std::vector<Node> TNFeXmlWriter::GerarGrupoPag() {
  const bool v4 = Desde(4.00);
  std::vector<Node> out;
  Node pag = v4 ? CriarElemento("pag") : Node();
  for (const auto& p : NFe.pag) {
    Node det = v4 ? pag.addChild("detPag") : CriarElemento("pag");
    // Stored before GerarDetPag fills it, so this relies on copies of a Node referring to the same
    // element.
    if (!v4) out.push_back(det);
    if (v4)
      det.appendChild(Campo(tcStr, "YA01b", "indPag", 1, 1, 0,
                            p.indPag == ipNenhum ? std::string() : IndicadorPagamentoToStr(p.indPag),
                            "Indicador da forma de pagamento"));
    GerarDetPag(det, p);
  }
  if (v4) {
    pag.appendChild(Campo(tcDe2, "YA09", "vTroco", 1, 15, 0, NFe.pag.vTroco, "Valor do Pagamento"));
    out.push_back(pag);
  }
  if (NFe.pag.Count() > 100) AlertaOcorrencias("YA01", "pag", "", 100);
  return out;
}

void TNFeXmlWriter::GerarDetPag(Node& det, const TpagCollectionItem& p) {
  det.appendChild(Campo(tcStr, "YA02", "tPag", 2, 2, 1, FormaPagamentoToStr(p.tPag), "Forma de Pagamento"));
  det.appendChild(Campo(tcStr, "YA02a", "xPag", 2, 60, 0, p.xPag, "Descrição da forma de Pagamento"));
  det.appendChild(Campo(tcDe2, "YA03", "vPag", 1, 15, 1, p.vPag, "Valor do Pagamento"));
  det.appendChild(Campo(tcDat, "YA03a", "dPag", 10, 10, 0, p.dPag, "Data de pagamento do Documento de Arrecadação"));
  // The two fields go together: setting only UFPag still asks for CNPJPag, and the reverse.
  if (!p.CNPJPag.empty() || !p.UFPag.empty()) {
    det.appendChild(Campo(tcStr, "YA03c", "CNPJPag", 14, 14, 1, p.CNPJPag, "CNPJ Transacional do Pagamento"));
    det.appendChild(Campo(tcStr, "YA03d", "UFPag", 2, 2, 1, p.UFPag,
                          "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido"));
  }
  // Keep this after the fields common to all payments: whatever follows is skipped when no
  // integration type is set, even if cAut or CNPJ has content.
  if (p.tpIntegra == tiNaoInformado) return;
  // The card group depends on tpIntegra alone, not on the payment means.
  Node card = det.addChild("card");
  card.appendChild(Campo(tcStr, "YA04a", "tpIntegra", 1, 1, 1, tpIntegraToCodigo(p.tpIntegra),
                         "Tipo de Integração para pagamento"));
  card.appendChild(Campo(tcStr, "YA05", "CNPJ", 14, 14, 0, p.CNPJ, "CNPJ(MF)"));
  card.appendChild(Campo(tcStr, "YA06", "tBand", 2, 2, 0, BandeiraCartaoToStr(p.tBand),
                         "Bandeira da Operadora de Cartão"));
  card.appendChild(Campo(tcStr, "YA07", "cAut", 1, 128, 0, p.cAut, "Número da Autorização"));
  card.appendChild(Campo(tcStr, "YA07a", "CNPJReceb", 14, 14, 0, p.CNPJReceb, "CNPJ do beneficiário do pagamento"));
  card.appendChild(Campo(tcStr, "YA07b", "idTermPag", 0, 40, 0, p.idTermPag, "Identificador do terminal de pagamento"));
}

}  // namespace fiscal::nfe
