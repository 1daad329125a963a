// Item taxes other than ICMS and IBS/CBS: IPI, II, PIS, COFINS and their ST
// groups, ISSQN, destination-state ICMS, returned tax, item observations and
// presumed credits.
#include "nfexmlwriter.h"

#include "nfexmlwriter_detail.h"

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/pcnconversao.h>

namespace fiscal::nfe {

using namespace detail;
using namespace dfe;

namespace {

const Currency kZero;
// Zero and negative amounts both count as not filled in. The tax groups below often pass the sum
// of a pair, such as rate plus base: with no negative values, 0 + 100 is enough to show that one
// of the two was given.
bool Pos(Currency v) { return v > kZero; }
constexpr const char* kCST = "Código da situação tributária ";
constexpr const char* kVBC = "Valor da BC do ICMS";

// Decides between the two shapes of the IPI group: the codes listed here lead to IPINT, which
// carries the CST alone, and any other code to IPITrib with its amounts.
bool IpiNaoTributado(TpcnCstIpi cst) {
  switch (cst) {
    case ipi01: case ipi02: case ipi03: case ipi04: case ipi05:
    case ipi51: case ipi52: case ipi53: case ipi54: case ipi55:
      return true;
    default:
      return false;
  }
}

// CST codes read as numbers ("01" -> 1) to test the ranges of the layout.
int Numero(const std::string& code) {
  // -1 lies outside all the ranges tested by the PIS and COFINS groups, so a code that can't be
  // read selects none of their shapes.
  try { return std::stoi(code); } catch (const std::exception&) { return -1; }
}

}  // namespace

// Returns an empty Node in three cases: the document isn't an NF-e, the item is untaxed and the
// option to write such items is off, or nothing was filled in. The reference is not const because
// a missing cEnq is completed in the data itself.
Node TNFeXmlWriter::GerarGrupoIPI(int i) {
  TIPI& ipi = NFe.Det[i].Imposto.IPI;
  if (!IsNFe()) return Node();
  const bool nt = IpiNaoTributado(ipi.CST);
  if (nt && !Opcoes().GerarTagIPIparaNaoTributado) return Node();
  // ipi00 together with zero amounts and no cEnq is taken as "IPI not informed". With any one of
  // these values filled in, the group is written.
  if (ipi.cEnq.empty() && ipi.CST == ipi00 && ipi.vBC == kZero && ipi.qUnid == kZero &&
      ipi.vUnid == kZero && ipi.pIPI == kZero && ipi.vIPI == kZero)
    return Node();
  Node g = CriarElemento("IPI");
  if (!Desde(4.00))
    g.appendChild(Campo(tcStr, "O02", "clEnq", 1, 5, 0, ipi.clEnq, "Classe de enquadramento do IPI para Cigarros e Bebidas"));
  g.appendChild(Campo(tcStr, "O03", "CNPJProd", 14, 14, 0, ipi.CNPJProd,
                      "CNPJ do produtor da mercadoria, quando diferente do emitente"));
  g.appendChild(Campo(tcStr, "O04", "cSelo", 1, 60, 0, ipi.cSelo, "Código do selo"));
  g.appendChild(Campo(tcInt, "O05", "qSelo", 1, 12, 0, ipi.qSelo, "Quantidade de selo de controle"));
  // Has to stay after the test for an empty group. Set earlier, the default would make every item
  // look as if IPI had been informed.
  if (ipi.cEnq.empty()) ipi.cEnq = "999";
  g.appendChild(Campo(tcStr, "O06", "cEnq", 3, 3, 1, ipi.cEnq, "Código de Enquadramento Legal do IPI"));
  // An untaxed item ends here, so amounts left in the data for it don't reach the XML.
  if (nt) {
    g.addChild("IPINT").appendChild(Campo(tcStr, "O09", "CST", 2, 2, 1, CstIpiToStr(ipi.CST), kCST));
    return g;
  }
  // Tax is computed either from a base and a percentage or from a quantity and an amount per unit.
  // One value of a pair is enough to count as using that method.
  const bool porAliquota = Pos(ipi.pIPI + ipi.vBC);
  const bool porUnidade = Pos(ipi.vUnid + ipi.qUnid);
  if (porAliquota && porUnidade)
    Alerta("O07", "IPITrib", "IPI Tributável",
           "As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>");
  // Everything below is appended through t, which relies on the Node returned by addChild
  // referring to the child inside g and not to a detached copy.
  Node t = g.addChild("IPITrib");
  t.appendChild(Campo(tcStr, "O09", "CST", 2, 2, 1, CstIpiToStr(ipi.CST), kCST));
  // Quantity wins when both methods are filled in. With vBC 100, pIPI 10 and qUnid 5 the alert is
  // raised, and qUnid and vUnid are written while vBC and pIPI are not. With neither filled in,
  // vBC and pIPI go out as zeros.
  if (!porUnidade) {
    t.appendChild(Campo(tcDe2, "O10", "vBC", 1, 15, 1, ipi.vBC, kVBC));
    Percentual(t, "O13", "pIPI", 1, ipi.pIPI, "Alíquota do IPI");
  } else {
    t.appendChild(Campo(tcDe4, "O11", "qUnid", 1, 16, 1, ipi.qUnid,
                        "Quantidade total na unidade padrão para tributação (somente para os produtos tributados por unidade)"));
    t.appendChild(Campo(tcDe4, "O12", "vUnid", 1, 15, 1, ipi.vUnid, "Valor por Unidade Tributável"));
  }
  t.appendChild(Campo(tcDe2, "O14", "vIPI", 1, 15, 1, ipi.vIPI, "Valor do Imposto sobre Produtos Industrializados"));
  return g;
}

Node TNFeXmlWriter::GerarGrupoII(int i) {
  const TII& ii = NFe.Det[i].Imposto.II;
  const std::string cfop = Trim(NFe.Det[i].Prod.CFOP);
  // A CFOP starting with 3 marks goods entering from abroad, and those need the group even with
  // all amounts at zero: "3102" alone is enough. The code is trimmed first, so a leading space
  // doesn't hide the 3.
  if (!(Pos(ii.vBc) || Pos(ii.vDespAdu) || Pos(ii.vII) || Pos(ii.vIOF) || (!cfop.empty() && cfop[0] == '3')))
    return Node();
  Node g = CriarElemento("II");
  g.appendChild(Campo(tcDe2, "P02", "vBC", 1, 15, 1, ii.vBc, kVBC));
  g.appendChild(Campo(tcDe2, "P03", "vDespAdu", 1, 15, 1, ii.vDespAdu, "Valor das despesas aduaneiras"));
  g.appendChild(Campo(tcDe2, "P04", "vII", 1, 15, 1, ii.vII, "Valor do Imposto de Importação"));
  g.appendChild(Campo(tcDe2, "P04", "vIOF", 1, 15, 1, ii.vIOF, "Valor do Imposto sobre operações Financeiras"));
  return g;
}

// PIS and COFINS share one shape: Aliq (01, 02), Qtde (03), NT (04-09) and
// Outr (49-99), chosen by the CST code.
Node TNFeXmlWriter::GerarGrupoPIS(int i) {
  // The data is only read. The CST code alone picks the shape, and the amounts matter for two
  // things: leaving the group out of a consumer note and choosing the method inside PISOutr.
  const TPIS& p = NFe.Det[i].Imposto.PIS;
  const std::string cst = CSTPISToCodigo(p.CST);
  const int n = Numero(cst);
  const bool zeros = p.vBC == kZero && p.pPIS == kZero && p.vPIS == kZero && p.qBCProd == kZero &&
                     p.vAliqProd == kZero;
  // An NF-e always gets the group. Other models lose it when all amounts are zero, unless the CST
  // says something without amounts: 06 with zeros is kept, 01 with zeros is dropped.
  if (!IsNFe() && zeros && !((n >= 4 && n <= 9) || n == 49 || n == 99)) return Node();
  Node g = CriarElemento("PIS");
  // The lambdas keep the parts common to several shapes in one place. CST has to come first in
  // each, so aliq and qtde call campoCST before adding their own fields.
  auto campoCST = [&](Node& c) { c.appendChild(Campo(tcStr, "Q06", "CST", 2, 2, 1, cst, kCST)); };
  auto aliq = [&](Node& c) {
    campoCST(c);
    c.appendChild(Campo(tcDe2, "Q07", "vBC", 1, 15, 1, p.vBC, kVBC));
    Percentual(c, "Q08", "pPIS", 1, p.pPIS, "Alíquota do PIS (em percentual)");
    c.appendChild(Campo(tcDe2, "Q09", "vPIS", 1, 15, 1, p.vPIS, "Valor do PIS"));
  };
  auto qtde = [&](Node& c) {
    campoCST(c);
    c.appendChild(Campo(tcDe4, "Q10", "qBCProd", 1, 16, 1, p.qBCProd, "BC da CIDE"));
    c.appendChild(Campo(tcDe4, "Q11", "vAliqProd", 1, 15, 1, p.vAliqProd, "Valor da alíquota (em reais)"));
    c.appendChild(Campo(tcDe2, "Q09", "vPIS", 1, 15, 1, p.vPIS, "Valor do PIS"));
  };
  if (n == 1 || n == 2) {
    Node c = g.addChild("PISAliq");
    aliq(c);
  } else if (n == 3) {
    Node c = g.addChild("PISQtde");
    qtde(c);
  } else if (n >= 4 && n <= 9) {
    Node c = g.addChild("PISNT");
    campoCST(c);
  } else if (n >= 49) {
    Node c = g.addChild("PISOutr");
    // PISOutr accepts both methods, so the amounts decide. If both are filled in, an alert is
    // raised and the quantity form is written; if neither is, the percentage form goes out with
    // zeros.
    bool porQtde = Pos(p.vAliqProd + p.qBCProd);
    if (Pos(p.pPIS + p.vBC) && porQtde)
      Alerta("Q05", "PISOutr", "Grupo PIS outras operações",
             "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>");
    if (porQtde) qtde(c); else aliq(c);
  }
  return g;
}

Node TNFeXmlWriter::GerarGrupoPISST(int i) {
  const TPISST& p = NFe.Det[i].Imposto.PISST;
  // Unlike PIS there is no CST here, so the amounts alone decide whether the group exists and
  // which form it takes.
  bool porAliq = Pos(p.pPis + p.vBc), porQtde = Pos(p.vAliqProd + p.qBCProd);
  if (!porAliq && !porQtde) return Node();  // vPIS alone writes nothing
  if (porAliq && porQtde)
    Alerta("R01", "PISST", "Grupo PIS Substituição Tributária",
           "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>");
  Node g = CriarElemento("PISST");
  // Quantity has precedence over percentage, as in PISOutr. The value field follows in both forms.
  if (porQtde) {
    g.appendChild(Campo(tcDe4, "R04", "qBCProd", 1, 16, 1, p.qBCProd, "BC da CIDE"));
    g.appendChild(Campo(tcDe4, "R05", "vAliqProd", 1, 15, 1, p.vAliqProd, "Valor da alíquota (em reais)"));
  } else {
    g.appendChild(Campo(tcDe2, "R02", "vBC", 1, 15, 1, p.vBc, kVBC));
    Percentual(g, "R03", "pPIS", 1, p.pPis, "Alíquota do PIS (em percentual)");
  }
  g.appendChild(Campo(tcDe2, "R06", "vPIS", 1, 15, 1, p.vPIS, "Valor do PIS"));
  // Exists from 4.00 on, and ispNenhum means that the indicator wasn't given, in which case the
  // element is left out.
  if (Desde(4.00) && p.indSomaPISST != ispNenhum)
    g.appendChild(Campo(tcStr, "R07", "indSomaPISST", 1, 1, 1, IndSomaPISSTToStr(p.indSomaPISST),
                        "Indica se o valor do PIS ST compõe o valor total da NF-e"));
  return g;
}

// Follows GerarGrupoPIS step by step with its own field IDs, so a change to the ranges or the
// precedence there normally has to be repeated here.
Node TNFeXmlWriter::GerarGrupoCOFINS(int i) {
  const TCOFINS& p = NFe.Det[i].Imposto.COFINS;
  const std::string cst = CSTCOFINSToCodigo(p.CST);
  const int n = Numero(cst);
  const bool zeros = p.vBC == kZero && p.pCOFINS == kZero && p.vCOFINS == kZero && p.qBCProd == kZero &&
                     p.vAliqProd == kZero;
  // Same exception as for PIS: a consumer note with zero amounts keeps the group for CST 04 to 09,
  // 49 and 99 only.
  if (!IsNFe() && zeros && !((n >= 4 && n <= 9) || n == 49 || n == 99)) return Node();
  Node g = CriarElemento("COFINS");
  auto campoCST = [&](Node& c) { c.appendChild(Campo(tcStr, "S06", "CST", 2, 2, 1, cst, kCST)); };
  auto aliq = [&](Node& c) {
    campoCST(c);
    c.appendChild(Campo(tcDe2, "S07", "vBC", 1, 15, 1, p.vBC, kVBC));
    Percentual(c, "S08", "pCOFINS", 1, p.pCOFINS, "Alíquota da COFINS (em percentual)");
    c.appendChild(Campo(tcDe2, "S11", "vCOFINS", 1, 15, 1, p.vCOFINS, "Valor do COFINS"));
  };
  auto qtde = [&](Node& c) {
    campoCST(c);
    c.appendChild(Campo(tcDe4, "S09", "qBCProd", 1, 16, 1, p.qBCProd, "BC da CIDE"));
    c.appendChild(Campo(tcDe4, "S10", "vAliqProd", 1, 15, 1, p.vAliqProd, "Valor da alíquota (em reais)"));
    c.appendChild(Campo(tcDe2, "S11", "vCOFINS", 1, 15, 1, p.vCOFINS, "Valor do COFINS"));
  };
  if (n == 1 || n == 2) {
    Node c = g.addChild("COFINSAliq");
    aliq(c);
  } else if (n == 3) {
    Node c = g.addChild("COFINSQtde");
    qtde(c);
  } else if (n >= 4 && n <= 9) {
    Node c = g.addChild("COFINSNT");
    campoCST(c);
  } else if (n >= 49) {
    Node c = g.addChild("COFINSOutr");
    // With vAliqProd 0 and qBCProd 3 the sum is 3, so the quantity form is chosen although the
    // rate is missing.
    bool porQtde = Pos(p.vAliqProd + p.qBCProd);
    if (Pos(p.pCOFINS + p.vBC) && porQtde)
      Alerta("S05", "COFINSOutr", "Grupo COFINS outras operações",
             "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>");
    if (porQtde) qtde(c); else aliq(c);
  }
  return g;
}

Node TNFeXmlWriter::GerarGrupoCOFINSST(int i) {
  const TCOFINSST& p = NFe.Det[i].Imposto.COFINSST;
  bool porAliq = Pos(p.pCOFINS + p.vBC), porQtde = Pos(p.vAliqProd + p.qBCProd);
  // A value in vCOFINS without base, rate or quantity doesn't create the group, the same rule as
  // for PISST.
  if (!porAliq && !porQtde) return Node();
  if (porAliq && porQtde)
    Alerta("T01", "COFINSST", "Grupo de COFINS Substituição Tributária",
           "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>");
  Node g = CriarElemento("COFINSST");
  if (porQtde) {
    g.appendChild(Campo(tcDe4, "T04", "qBCProd", 1, 16, 1, p.qBCProd, "BC da CIDE"));
    g.appendChild(Campo(tcDe4, "T05", "vAliqProd", 1, 15, 1, p.vAliqProd, "Valor da alíquota (em reais)"));
  } else {
    g.appendChild(Campo(tcDe2, "T02", "vBC", 1, 15, 1, p.vBC, kVBC));
    Percentual(g, "T03", "pCOFINS", 1, p.pCOFINS, "Alíquota da COFINS (em percentual)");
  }
  g.appendChild(Campo(tcDe2, "T06", "vCOFINS", 1, 15, 1, p.vCOFINS, "Valor do COFINS"));
  // iscNenhum stands for "not given", so nothing is written for it.
  if (Desde(4.00) && p.indSomaCOFINSST != iscNenhum)
    g.appendChild(Campo(tcStr, "T07", "indSomaCOFINSST", 1, 1, 1, IndSomaCOFINSSTToStr(p.indSomaCOFINSST),
                        "Indica se o valor da COFINS ST compõe o valor total da NF-e"));
  return g;
}

Node TNFeXmlWriter::GerarGrupoISSQN(int i) {
  const TISSQN& s = NFe.Det[i].Imposto.ISSQN;
  // One filled value is enough, even the municipality or the service code alone. The required
  // fields are then all written, including those still at zero.
  if (!(Pos(s.vBC) || Pos(s.vAliq) || Pos(s.vISSQN) || s.cMunFG > 0 || !s.cListServ.empty())) return Node();
  Node g = CriarElemento("ISSQN");
  g.appendChild(Campo(tcDe2, "U02", "vBC", 1, 15, 1, s.vBC, "Valor da Base de Cálculo do ISSQN"));
  Percentual(g, "U03", "vAliq", 1, s.vAliq, "Alíquota");
  g.appendChild(Campo(tcDe2, "U04", "vISSQN", 1, 15, 1, s.vISSQN, "Valor do Imposto sobre Serviço de Qualquer Natureza"));
  g.appendChild(Campo(tcInt, "U05", "cMunFG", 7, 7, 1, s.cMunFG, "Código do Município FG"));
  if (!ValidarMunicipio(s.cMunFG)) Alerta("U05", "cMunFG", "Código do Município FG", kConteudoInvalido);
  const bool v310 = Desde(3.10);
  // From 3.10 the code has exactly five characters, "14.01"; before that it is three or four
  // digits without a point, such as 1401.
  g.appendChild(Campo(tcStr, "U06", "cListServ", v310 ? 5 : 3, v310 ? 5 : 4, 1, s.cListServ, "Lista Prestação de Serviços"));
  if (Opcoes().ValidarListaServicos && !s.cListServ.empty()) {
    // From 3.10 the item is written "14.01" and validated as 1401.
    std::string code = !v310 ? s.cListServ
                             : s.cListServ.substr(0, 2) + (s.cListServ.size() > 3 ? s.cListServ.substr(3, 2) : "");
    int n = 0;
    // Text that can't be converted leaves n at 0, and the list check then judges 0 instead of an
    // exception ending the generation.
    try { n = std::stoi(code); } catch (const std::exception&) {}
    if (!ValidarListaServicos(n))
      Alerta("U06", "cListServ", "Lista Prestação de Serviços", kConteudoInvalido);
  }
  // cSitTrib exists only in the layouts from 2.00 up to, but not including, 3.00.
  if (Desde(2.00) && !Desde(3.00))
    g.appendChild(Campo(tcStr, "U07", "cSitTrib", 1, 1, 1, ISSQNcSitTribToStr(s.cSitTrib), "Código de Tributação do ISSQN"));
  // The remaining fields came with 3.10, so the group ends here for older layouts and the lines
  // below need no version test of their own.
  if (!v310) return g;
  g.appendChild(Campo(tcDe2, "U07", "vDeducao", 1, 15, 0, s.vDeducao, "Valor da Dedução"));
  g.appendChild(Campo(tcDe2, "U08", "vOutro", 1, 15, 0, s.vOutro, "Valor Outras Deduções"));
  g.appendChild(Campo(tcDe2, "U09", "vDescIncond", 1, 15, 0, s.vDescIncond, "Valor Desconto Incondicionado"));
  g.appendChild(Campo(tcDe2, "U10", "vDescCond", 1, 15, 0, s.vDescCond, "Valor Desconto Condicionado"));
  g.appendChild(Campo(tcDe2, "U12", "vISSRet", 1, 15, 0, s.vISSRet, "Valor Retenção ISS"));
  g.appendChild(Campo(tcStr, "U13", "indISS", 1, 1, 1, indISSToStr(s.indISS), "Indicador da Exigibilidade do ISS"));
  g.appendChild(Campo(tcStr, "U14", "cServico", 1, 20, 0, s.cServico, "Código do Serviço"));
  g.appendChild(Campo(tcInt, "U15", "cMun", 1, 7, 0, s.cMun, "Código IBGE do município"));
  g.appendChild(Campo(tcInt, "U16", "cPais", 1, 4, 0, s.cPais, "Código do País"));
  g.appendChild(Campo(tcStr, "U17", "nProcesso", 1, 30, 0, s.nProcesso, "Número do Processo"));
  g.appendChild(Campo(tcStr, "U18", "indIncentivo", 1, 1, 1, indIncentivoToCodigo(s.indIncentivo),
                      "Indicador de Incentivo Fiscal"));
  return g;
}

// Has no test for empty amounts and returns the element in every case, so the caller decides
// whether the item needs it.
Node TNFeXmlWriter::GerarGrupoICMSUFDest(int i) {
  const TICMSUFDest& u = NFe.Det[i].Imposto.ICMSUFDest;
  Node g = CriarElemento("ICMSUFDest");
  const char* dBC = "Valor da BC do ICMS na UF do destinatário";
  g.appendChild(Campo(tcDe2, "NA03", "vBCUFDest", 1, 15, 1, u.vBCUFDest, dBC));
  if (Desde(4.00)) g.appendChild(Campo(tcDe2, "NA04", "vBCFCPUFDest", 1, 15, 1, u.vBCFCPUFDest, dBC));
  Percentual(g, "NA05", "pFCPUFDest", 1, u.pFCPUFDest, "Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza");
  Percentual(g, "NA07", "pICMSUFDest", 1, u.pICMSUFDest, "Alíquota interna da UF do destinatário");
  // Uses the fixed two-decimal type directly, while the other rates in this group go through
  // Percentual.
  g.appendChild(Campo(tcDe2, "NA09", "pICMSInter", 1, 5, 1, u.pICMSInter, "Alíquota interestadual das UF envolvidas"));
  Percentual(g, "NA11", "pICMSInterPart", 1, u.pICMSInterPart, "Percentual provisório de partilha entre os Estados");
  g.appendChild(Campo(tcDe2, "NA13", "vFCPUFDest", 1, 15, 1, u.vFCPUFDest, "Valor do ICMS realtivo ao Fundo de Combate à Pobreza"));
  g.appendChild(Campo(tcDe2, "NA15", "vICMSUFDest", 1, 15, 1, u.vICMSUFDest, "Valor do ICMS de partilha para a UF do destinatário"));
  g.appendChild(Campo(tcDe2, "NA17", "vICMSUFRemet", 1, 15, 1, u.vICMSUFRemet, "Valor do ICMS de partilha para a UF do remetente"));
  return g;
}

// The percentage and the returned IPI are read from the item itself, not from its Imposto part.
// The amount sits one level deeper, in an IPI element of its own inside the group.
Node TNFeXmlWriter::GerarImpostoDevol(int i) {
  const TDetCollectionItem& d = NFe.Det[i];
  Node g = CriarElemento("impostoDevol");
  g.appendChild(Campo(tcDe2, "U51", "pDevol", 1, 5, 1, d.pDevol, "Percentual da Mercadoria Devolvida"));
  g.addChild("IPI").appendChild(Campo(tcDe2, "U61", "vIPIDevol", 1, 15, 1, d.vIPIDevol, "Valor do IPI Devolvido"));
  return g;
}

Node TNFeXmlWriter::GerarObsItem(int i) {
  const TDetCollectionItem& d = NFe.Det[i];
  // The text decides: an observation with a field name but no text counts as absent, and with both
  // texts empty there is no group.
  if (d.obsCont.xTexto.empty() && d.obsFisco.xTexto.empty()) return Node();
  Node g = CriarElemento("obsItem");
  auto obs = [&](const char* nome, const TobsItem& o, const char* idCampo, const char* idTexto) {
    if (o.xTexto.empty()) return;
    Node c = g.addChild(nome);
    // The attribute takes the name as given, while the checks below use the trimmed copy. A name
    // of blanks only is therefore reported as missing.
    c.setAttribute("xCampo", o.xCampo);
    std::string campo = Trim(o.xCampo);
    if (platform::util::Length(campo) > 20)
      Alerta(idCampo, "xCampo", "Identificação do Campo", "Tamanho maior que o máximo permitido");
    if (campo.empty()) Alerta(idCampo, "xCampo", "Identificação do Campo", kNenhumValor);
    c.appendChild(Campo(tcStr, idTexto, "xTexto", 1, 60, 1, o.xTexto, "Conteúdo do Campo"));
  };
  // obsCont has to come before obsFisco in the group; either one may be skipped by the lambda
  // without affecting the other.
  obs("obsCont", d.obsCont, "VA03", "VA04");
  obs("obsFisco", d.obsFisco, "VA06", "VA07");
  return g;
}

std::vector<Node> TNFeXmlWriter::GerarGruposCredPresumido(int i) {
  std::vector<Node> out;
  const auto& list = NFe.Det[i].Prod.CredPresumido;
  for (const auto& c : list) {
    Node g = CriarElemento("gCred");
    g.appendChild(Campo(tcStr, "I05h", "cCredPresumido", 8, 10, 1, c.cCredPresumido,
                        "Código de Benefício Fiscal de Crédito Presumido na UF aplicado ao item"));
    // From 3.10 the percentage has four decimals instead of two. The maximum length grows from 5
    // to 7 by the same two places, which leaves the whole part as much room as before.
    g.appendChild(Campo(Desde(3.10) ? tcDe4 : tcDe2, "I05i", "pCredPresumido", 1, Desde(3.10) ? 7 : 5, 1,
                        c.pCredPresumido, "Percentual do Crédito Presumido"));
    g.appendChild(Campo(tcDe2, "I05j", "vCredPresumido", 1, 15, 1, c.vCredPresumido, "Valor do Crédito Presumido"));
    out.push_back(g);
  }
  // A fifth credit raises the alert but is still in the returned list.
  if (list.Count() > 4) AlertaOcorrencias("I05g", "gCred", "Crédito Presumido", 4);
  return out;
}

}  // namespace fiscal::nfe
