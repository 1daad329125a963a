// Totals of the document: ICMSTot, ISSQNtot, retTrib and vNFTot (ISTot and
// IBSCBSTot are in the IBS/CBS file).
#include "nfexmlwriter.h"

#include "nfexmlwriter_detail.h"

#include <fiscal/dfe/pcnconversao.h>

namespace fiscal::nfe {

using namespace detail;
using namespace dfe;

namespace {
const Currency kZero;
// Strictly above zero: zero and negative amounts both count as absent when a group decides whether
// to appear.
bool Pos(Currency v) { return v > kZero; }
}  // namespace

// The total element is created unconditionally, while ISSQNtot and retTrib may come back as empty
// Nodes and are appended without a test. The order of the calls is the order of the elements in
// the XML, which the NF-e schema fixes, so a new group has to be inserted at its place rather than
// at the end.
Node TNFeXmlWriter::GerarGrupoTotal() {
  Node g = CriarElemento("total");
  g.appendChild(GerarGrupoICMSTot());
  g.appendChild(GerarGrupoISSQNtot());
  g.appendChild(GerarGrupoRetTrib());
  g.appendChild(GerarGrupoISTot());
  g.appendChild(GerarGrupoIBSCBSTot());
  g.appendChild(Campo(tcDe2, "W60", "vNFTot", 1, 15, 0, NFe.Total.vNFTot,
                      "Valor Total da NF considerando os impostos por fora IBS, CBS e IS"));
  return g;
}

// Unlike the other two groups built here, this one has no emptiness test: a document with all
// totals at zero still gets an ICMSTot with its required fields.
Node TNFeXmlWriter::GerarGrupoICMSTot() {
  const TICMSTot& t = NFe.Total.ICMSTot;
  Node g = CriarElemento("ICMSTot");
  // Appends one amount if the layout has reached the version in desde; the default of 0 is for
  // fields not tied to a version. Below that version the field is not even passed to Campo, so occ
  // has no say. In a 3.10 document vICMSDeson (3.10) is written, while vFCP (4.00) is left out
  // although its occ is 1.
  auto v = [&](const char* id, const char* tag, int occ, Currency value, const char* d, double desde = 0) {
    if (Desde(desde)) g.appendChild(Campo(tcDe2, id, tag, 1, 15, occ, value, d));
  };
  v("W03", "vBC", 1, t.vBC, "Valor da BC do ICMS");
  v("W04", "vICMS", 1, t.vICMS, "Valor do ICMS");
  v("W04a", "vICMSDeson", 1, t.vICMSDeson, "Valor do ICMS Desoneração", 3.10);
  v("W04c", "vFCPUFDest", 0, t.vFCPUFDest, "Valor do ICMS", 3.10);
  v("W04e", "vICMSUFDest", 0, t.vICMSUFDest, "Valor do ICMS", 3.10);
  v("W04g", "vICMSUFRemet", 0, t.vICMSUFRemet, "Valor do ICMS", 3.10);
  v("W04h", "vFCP", 1, t.vFCP, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)", 4.00);
  v("W05", "vBCST", 1, t.vBCST, "Valor da BC do ICMS ST");
  v("W06", "vST", 1, t.vST, "Valor TOTAL Icms substituição Tributária");
  v("W06a", "vFCPST", 1, t.vFCPST, "Valor do FCP retido por Substituição Tributária", 4.00);
  v("W06b", "vFCPSTRet", 1, t.vFCPSTRet, "Valor do FCP retido por Substituição Tributária", 4.00);
  // The quantities of this block pass through the same Currency parameter and tcDe2 format as the
  // amounts. They are optional, unlike the FCP totals just above.
  v("W06b1", "qBCMono", 0, t.qBCMono, "Quantidade tributada", 4.00);
  v("W06c", "vICMSMono", 0, t.vICMSMono, "Valor do ICMS próprio", 4.00);
  v("W06c1", "qBCMonoReten", 0, t.qBCMonoReten, "Quantidade tributada sujeita a retenção", 4.00);
  v("W06d", "vICMSMonoReten", 0, t.vICMSMonoReten, "Valor do ICMS com retenção", 4.00);
  v("W06d1", "qBCMonoRet", 0, t.qBCMonoRet, "Quantidade tributada retida anteriormente", 4.00);
  v("W06e", "vICMSMonoRet", 0, t.vICMSMonoRet, "Valor do ICMS retido anteriormente", 4.00);
  v("W07", "vProd", 1, t.vProd, "Valor Total Bruto dos Produtos ou Serviços");
  v("W08", "vFrete", 1, t.vFrete, "Valor Total do Frete");
  v("W09", "vSeg", 1, t.vSeg, "Valor Total do Seguro");
  v("W10", "vDesc", 1, t.vDesc, "Valor do desconto");
  v("W11", "vII", 1, t.vII, "Valor do Imposto de Importação");
  v("W12", "vIPI", 1, t.vIPI, "Valor do Imposto sobre Produtos Industrializados");
  // Placed by its position in the layout, not by its version: the 4.00 field sits between two that
  // every version has, so the calls cannot be regrouped by version.
  v("W12a", "vIPIDevol", 1, t.vIPIDevol, "Valor do IPI Devolvido", 4.00);
  v("W13", "vPIS", 1, t.vPIS, "Valor do PIS");
  v("W14", "vCOFINS", 1, t.vCOFINS, "Valor do COFINS");
  v("W15", "vOutro", 1, t.vOutro, "Outras Despesas Acessórias");
  v("W16", "vNF", 1, t.vNF, "Valor Total do DF-e");
  v("W16a", "vTotTrib", 0, t.vTotTrib, "Valor Aproximado Total de Tributos");
  return g;
}

// Only five amounts decide whether the group exists: vServ, vBC, vISS, vPIS and vCOFINS. The
// deductions, discounts and withheld ISS written further down do not open it, so a vISSRet of 10
// with those five at zero yields an empty Node.
Node TNFeXmlWriter::GerarGrupoISSQNtot() {
  const TISSQNtot& t = NFe.Total.ISSQNtot;
  if (!(Pos(t.vServ) || Pos(t.vBC) || Pos(t.vISS) || Pos(t.vPIS) || Pos(t.vCOFINS))) return Node();
  Node g = CriarElemento("ISSQNtot");
  auto v = [&](const char* id, const char* tag, Currency value, const char* d) {
    g.appendChild(Campo(tcDe2, id, tag, 1, 15, 0, value, d));
  };
  v("W18", "vServ", t.vServ,
    "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço");
  v("W19", "vBC", t.vBC, "Valor da BC do ICMS");
  v("W20", "vISS", t.vISS, "Valor do Imposto sobre Serviço");
  v("W21", "vPIS", t.vPIS, "Valor do PIS");
  v("W22", "vCOFINS", t.vCOFINS, "Valor do COFINS");
  // Layouts before 3.10 end here; the service date and everything after it belong to 3.10 and
  // later.
  if (!Desde(3.10)) return g;
  // The one required field of the group, so a 3.10 document with any service total also needs its
  // service date.
  g.appendChild(Campo(tcDat, "W22a", "dCompet", 10, 10, 1, t.dCompet, "Data da Prestação do Serviço"));
  v("W22b", "vDeducao", t.vDeducao, "Valor da Dedução");
  v("W22c", "vOutro", t.vOutro, "Valor Outras Deduções");
  v("W22d", "vDescIncond", t.vDescIncond, "Valor Desconto Incondicionado");
  v("W22e", "vDescCond", t.vDescCond, "Valor Desconto Condicionado");
  v("W22f", "vISSRet", t.vISSRet, "Valor Retenção ISS");
  // The none value is filtered out here, so RegTribISSQNToCodigo is called only for a regime that
  // was set.
  if (t.cRegTrib != RTISSNenhum)
    g.appendChild(Campo(tcStr, "W22g", "cRegTrib", 1, 1, 0, RegTribISSQNToCodigo(t.cRegTrib),
                        "Código do Regime Especial de Tributação"));
  return g;
}

// The test covers the same seven amounts that are written, so the group never appears without at
// least one positive value. A base is enough: vBCIRRF of 1000 with vIRRF at 0 opens it. Add a new
// field to both the test and the writes, or it will be lost when it is the only one filled.
Node TNFeXmlWriter::GerarGrupoRetTrib() {
  const TretTrib& t = NFe.Total.retTrib;
  if (!(Pos(t.vRetPIS) || Pos(t.vRetCOFINS) || Pos(t.vRetCSLL) || Pos(t.vBCIRRF) || Pos(t.vIRRF) ||
        Pos(t.vBCRetPrev) || Pos(t.vRetPrev)))
    return Node();
  Node g = CriarElemento("retTrib");
  auto v = [&](const char* id, const char* tag, Currency value, const char* d) {
    g.appendChild(Campo(tcDe2, id, tag, 1, 15, 0, value, d));
  };
  v("W24", "vRetPIS", t.vRetPIS, "Valor Retido do PIS");
  v("W25", "vRetCOFINS", t.vRetCOFINS, "Valor Retido do COFINS");
  v("W26", "vRetCSLL", t.vRetCSLL, "Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO");
  v("W27", "vBCIRRF", t.vBCIRRF, "Base de Cálculo do IRRF");
  v("W28", "vIRRF", t.vIRRF, "Valor do Imposto de Renda Retido na Fonte");
  v("W29", "vBCRetPrev", t.vBCRetPrev, "Base de Cálculo da Retenção da Previdência Social");
  v("W30", "vRetPrev", t.vRetPrev, "Valor da Retenção da Previdência Social");
  return g;
}

}  // namespace fiscal::nfe
