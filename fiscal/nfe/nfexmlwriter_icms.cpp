// ICMS of one item: the monophasic fuel groups, the regular-regime groups by
// CST and the Simples Nacional groups by CSOSN.
#include "nfexmlwriter.h"

#include "nfexmlwriter_detail.h"

#include <fiscal/dfe/pcnconversao.h>

namespace fiscal::nfe {

using namespace detail;
using namespace dfe;

namespace {

// Builds the ICMS element of one invoice item as an XML node tree. GerarGrupoICMS picks one child
// group by CST and issuer regime, names it, and hands it to a group writer that fills it from the
// item's TICMS. The group writers append their own fields and call the shared Bloco methods for
// parts that recur, such as substitution, FCP and exemption. Fields come out in call order, so the
// sequence of calls is the layout of the XML. Amounts are copied from the item and not calculated
// here; the layout version and the options only decide which fields are written.
const Currency kZero;
// Strictly positive, so a negative amount counts as absent just as zero does. The tests using !=
// kZero elsewhere differ: there a negative value counts as filled.
bool Pos(Currency v) { return v > kZero; }

// Several codes share one group: cst41 and cst50 both give "40", and cstPart10 and cstPart90 both
// give "Part". A code not listed gives an empty suffix, so the group would be named plain "ICMS".
std::string SufixoGrupoICMS(TCSTIcms cst, double versao) {
  switch (cst) {
    case cst00: return "00";
    case cst10: return "10";
    case cst20: case cstPart20: return "20";
    case cst30: return "30";
    case cst40: case cst41: case cst50: return "40";
    case cst51: return "51";
    case cst60: return "60";
    case cst70: return "70";
    case cst80: return "80";
    case cst81: return "81";
    case cst90: return "90";
    case cstPart10: case cstPart90: return "Part";
    case cstRep41: return "ST";
    // The small tolerance keeps a 4.00 held as a slightly smaller double on the new side. Version
    // 4.00 gives "ST", while 3.10 gives "60".
    case cstRep60: return versao >= 4.00 - 1e-6 ? "ST" : "60";
    default: return "";
  }
}

}  // namespace

// Turns a three-way option into a yes or no for the current environment. With fgtSomenteProducao,
// for instance, the answer is true when tpAmb is taProducao and false in homologation. An option
// value outside the three tested here means no forcing.
bool TNFeXmlWriter::Forcar(TForcarGeracaoTag opcao) const {
  return opcao == fgtSempre || (opcao == fgtSomenteProducao && NFe.Ide.tpAmb == taProducao) ||
         (opcao == fgtSomenteHomologacao && NFe.Ide.tpAmb == taHomologacao);
}

// Percentages gained decimals in layout 3.10, and this is the one place that handles the change:
// 18 per cent is 18.0000 (seven characters) from 3.10 on and 18.00 (five) before. Callers pass occ
// as 1 for a required field and 0 for an optional one.
void TNFeXmlWriter::Percentual(Node& g, std::string_view id, std::string_view tag, int occ,
                               Currency v, std::string_view descricao) {
  if (Desde(3.10))
    g.appendChild(Campo(tcDe4, id, tag, 1, 7, occ, v, descricao));
  else
    g.appendChild(Campo(tcDe2, id, tag, 1, 5, occ, v, descricao));
}

Node TNFeXmlWriter::GerarGrupoICMS(int i) {
  // Held by reference, so NFe.Det must not be resized while the group is being built. The index is
  // used as given and has to name an existing item.
  const TICMS& icms = NFe.Det[i].Imposto.ICMS;
  Node g = CriarElemento("ICMS");
  const TCSTIcms cst = icms.CST;
  Node child;
  // Tested before the regime, because these four codes have the same group for every issuer. A
  // Simples Nacional issuer with cst61 therefore gets ICMS61 and its CSOSN is not looked at.
  if (cst == cst02 || cst == cst15 || cst == cst53 || cst == cst61) {
    child = CriarElemento("ICMS" + CSTICMSToCodigo(cst));
    IcmsMonofasico(child, icms);
  } else if (NFe.Emit.CRT == crtSimplesExcessoReceita || NFe.Emit.CRT == crtRegimeNormal) {
    // The version matters to the name only for cstRep60; the other codes keep one suffix in every
    // layout.
    child = CriarElemento("ICMS" + SufixoGrupoICMS(cst, NFe.infNFe.Versao));
    IcmsRegimeNormal(child, icms);
  } else {
    // Any remaining CRT value lands here, and from this point CSOSN alone decides the name and the
    // fields; CST is ignored.
    child = CriarElemento("ICMSSN" + CSOSNToGrupoSN(icms.CSOSN));
    IcmsSimplesNacional(child, icms);
  }
  g.appendChild(child);
  return g;
}

// One positive value is enough to bring in the whole trio, so the fields stay together: with vFCP
// 2.00 and the other two zero, all three are still passed to Campo. Since the version and the
// amounts are tested here, callers need no test of their own. The cst90 branch passes occ 0 to
// make the fields optional.
void TNFeXmlWriter::BlocoFCP(Node& g, const TICMS& c, int occ) {
  if (!Desde(4.00) || !(Pos(c.vBCFCP) || Pos(c.pFCP) || Pos(c.vFCP))) return;
  g.appendChild(Campo(tcDe2, "N17a", "vBCFCP", 1, 15, occ, c.vBCFCP, "Valor da Base de Cálculo do FCP"));
  Percentual(g, "N17b", "pFCP", occ, c.pFCP, "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
  g.appendChild(Campo(tcDe2, "N17c", "vFCP", 1, 15, occ, c.vFCP,
                      "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
}

// Unlike the FCP blocks this one has no test of its own and writes modBCST, vBCST, pICMSST and
// vICMSST as required fields even at zero. A caller for which substitution is optional must test
// the amounts first, as the 90 and 900 branches do. The flag keeps pMVAST at two decimals in every
// version; the cst90 and cstPart90 branch sets it.
void TNFeXmlWriter::BlocoST(Node& g, const TICMS& c, bool pMVASTDuasCasas) {
  g.appendChild(Campo(tcStr, "N18", "modBCST", 1, 1, 1, DeterminacaoBaseIcmsSTToStr(c.modBCST),
                      "Modalidade de determinação da BC do ICMS ST"));
  const char* dMVA = "Percentual da margem de valor Adicionado do ICMS ST";
  if (pMVASTDuasCasas)
    g.appendChild(Campo(tcDe2, "N19", "pMVAST", 1, 5, 0, c.pMVAST, dMVA));
  else
    Percentual(g, "N19", "pMVAST", 0, c.pMVAST, dMVA);
  Percentual(g, "N20", "pRedBCST", 0, c.pRedBCST, "Percentual da Redução de BC do ICMS ST");
  g.appendChild(Campo(tcDe2, "N21", "vBCST", 1, 15, 1, c.vBCST, "Valor da BC do ICMS ST"));
  Percentual(g, "N22", "pICMSST", 1, c.pICMSST, "Alíquota do imposto do ICMS ST");
  g.appendChild(Campo(tcDe2, "N23", "vICMSST", 1, 15, 1, c.vICMSST, "Valor do ICMS Substituição Tributaria"));
}

// Same rule as BlocoFCP, applied to the substitution amounts: nothing before 4.00, nothing when
// all three are zero, otherwise the full set. It can follow BlocoST without a condition.
void TNFeXmlWriter::BlocoFCPST(Node& g, const TICMS& c, int occ) {
  if (!Desde(4.00) || !(Pos(c.vBCFCPST) || Pos(c.pFCPST) || Pos(c.vFCPST))) return;
  g.appendChild(Campo(tcDe2, "N23a", "vBCFCPST", 1, 15, occ, c.vBCFCPST,
                      "Valor da Base de Cálculo do FCP por Substituição Tributária"));
  Percentual(g, "N23b", "pFCPST", occ, c.pFCPST, "Percentual do FCP retido por Substituição Tributária");
  g.appendChild(Campo(tcDe2, "N23d", "vFCPST", 1, 15, occ, c.vFCPST, "Valor do FCP retido por Substituição Tributária"));
}

// The amount alone decides, so a reason code without a positive vICMSDeson is dropped. Only
// indDeduzDeson is tied to a version here. The version from which the block itself is allowed
// differs by CST, so callers check that before calling.
void TNFeXmlWriter::BlocoDESON(Node& g, const TICMS& c) {
  if (!Pos(c.vICMSDeson)) return;
  g.appendChild(Campo(tcDe2, "N27a", "vICMSDeson", 1, 15, 1, c.vICMSDeson, "Valor do ICMS Desoneração"));
  g.appendChild(Campo(tcStr, "N28", "motDesICMS", 1, 2, 1, MotivoDesoneracaoICMSToStr(c.motDesICMS),
                      "Motivo da desoneração do ICMS"));
  if (Desde(4.00))
    g.appendChild(Campo(tcStr, "N28b", "indDeduzDeson", 1, 1, 0, IndicadorExToCodigo(c.indDeduzDeson)));
}

// Checks version 4.00 itself, so the cst10 and cst70 branches call it directly. Amount and reason
// are written together or not at all.
void TNFeXmlWriter::BlocoDESONST(Node& g, const TICMS& c) {
  if (!Desde(4.00) || !Pos(c.vICMSSTDeson)) return;
  g.appendChild(Campo(tcDe2, "N33a", "vICMSSTDeson", 1, 15, 1, c.vICMSSTDeson, "Valor do ICMS- ST desonerado"));
  g.appendChild(Campo(tcStr, "N33b", "motDesICMSST", 1, 2, 1, MotivoDesoneracaoICMSToStr(c.motDesICMSST),
                      "Motivo da desoneração do ICMS- ST"));
}

// The retained-ST block of ICMS60 and ICMSSN500.
void TNFeXmlWriter::BlocoRET(Node& g, const TICMS& c) {
  // When the option applies, the block is written even if every amount is zero, and
  // vICMSSubstituto below turns from optional to required.
  const bool f938 = Forcar(Opcoes().ForcarGerarTagRejeicao938);
  if (!(Pos(c.vBCSTRet) || Pos(c.pST) || Pos(c.vICMSSubstituto) || Pos(c.vICMSSTRet) || f938)) return;
  g.appendChild(Campo(tcDe2, "N26", "vBCSTRet", 1, 15, 1, c.vBCSTRet, "Valor da BC do ICMS ST Retido"));
  if (Desde(4.00)) {
    Percentual(g, "N26.1", "pST", 1, c.pST, "Alíquota suportada pelo Consumidor Final");
    g.appendChild(Campo(tcDe2, "N26b", "vICMSSubstituto", 1, 15, f938 ? 1 : 0, c.vICMSSubstituto,
                        "Valor do ICMS Substituto"));
  }
  g.appendChild(Campo(tcDe2, "N27", "vICMSSTRet", 1, 15, 1, c.vICMSSTRet, "Valor do ICMS Substituição Tributaria Retido"));
}

// Carries the FCP part of tax retained earlier, as a set of three required fields once any of them
// is positive. It follows BlocoRET but does not depend on whether that block wrote anything.
void TNFeXmlWriter::BlocoFCPSTRET(Node& g, const TICMS& c) {
  if (!Desde(4.00) || !(Pos(c.vBCFCPSTRet) || Pos(c.pFCPSTRet) || Pos(c.vFCPSTRet))) return;
  g.appendChild(Campo(tcDe2, "N27a", "vBCFCPSTRet", 1, 15, 1, c.vBCFCPSTRet,
                      "Valor da Base de Cálculo do FCP por Substituição Tributária"));
  Percentual(g, "N27b", "pFCPSTRet", 1, c.pFCPSTRet,
             "Percentual do FCP retido anteriormente por Substituição Tributária");
  g.appendChild(Campo(tcDe2, "N27d", "vFCPSTRet", 1, 15, 1, c.vFCPSTRet, "Valor do FCP retido por Substituição Tributária"));
}

void TNFeXmlWriter::BlocoEFET(Node& g, const TICMS& c) {
  // Forcing needs both a final consumer and the option. For any other buyer the block appears only
  // when one of its four values is positive.
  const bool f906 = NFe.Ide.indFinal == cfConsumidorFinal && Forcar(Opcoes().ForcarGerarTagRejeicao906);
  // There is no version test in this method; the cst60 and csosn500 branches make the 4.00 check
  // before calling it.
  if (!(Pos(c.pRedBCEfet) || Pos(c.vBCEfet) || Pos(c.pICMSEfet) || Pos(c.vICMSEfet) || f906)) return;
  Percentual(g, "N34", "pRedBCEfet", 1, c.pRedBCEfet, "Percentual de redução da base de cálculo efetiva");
  g.appendChild(Campo(tcDe2, "N35", "vBCEfet", 1, 15, 1, c.vBCEfet, "Valor da base de cálculo efetiva"));
  Percentual(g, "N36", "pICMSEfet", 1, c.pICMSEfet, "Alíquota do ICMS efetiva");
  g.appendChild(Campo(tcDe2, "N37", "vICMSEfet", 1, 15, 1, c.vICMSEfet, "Valor do ICMS efetivo"));
}

// The deferred rate and amount are required once the block opens, while vFCPEfet stays optional. A
// positive vFCPEfet alone also opens it, and the other two then go out as zero.
void TNFeXmlWriter::BlocoFCPDIF(Node& g, const TICMS& c) {
  if (!Desde(4.00) || !(Pos(c.pFCPDif) || Pos(c.vFCPDif) || Pos(c.vFCPEfet))) return;
  Percentual(g, "N17d", "pFCPDif", 1, c.pFCPDif,
             "Percentual do diferimento do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
  g.appendChild(Campo(tcDe2, "N17e", "vFCPDif", 1, 15, 1, c.vFCPDif,
                      "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP) diferido"));
  g.appendChild(Campo(tcDe2, "N17f", "vFCPEfet", 1, 15, 0, c.vFCPEfet,
                      "Valor efetivo do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
}

void TNFeXmlWriter::IcmsRegimeNormal(Node& g, const TICMS& c) {
  g.appendChild(Campo(tcStr, "N11", "orig", 1, 1, 1, OrigemMercadoriaToCodigo(c.orig), "Origem da mercadoria"));
  g.appendChild(Campo(tcStr, "N12", "CST", 2, 2, 1, CSTICMSToCodigo(c.CST), "Código da situação tributária "));
  // The fields shared by several groups are small lambdas because their order changes by CST:
  // cst20 puts pRedBC before vBC, cst90 puts it after. Keep the order inside each branch when
  // editing, since the NF-e schema expects a fixed sequence.
  auto modBC = [&](int occ) {
    g.appendChild(Campo(tcStr, "N13", "modBC", 1, 1, occ, DeterminacaoBaseIcmsToStr(c.modBC),
                        "Modalidade de determinação da BC do ICMS"));
  };
  auto vBC = [&](int occ) { g.appendChild(Campo(tcDe2, "N15", "vBC", 1, 15, occ, c.vBC, "Valor da BC do ICMS")); };
  auto pICMS = [&](int occ) { Percentual(g, "N16", "pICMS", occ, c.pICMS, "Alíquota do imposto"); };
  auto vICMS = [&](int occ) { g.appendChild(Campo(tcDe2, "N17", "vICMS", 1, 15, occ, c.vICMS, "Valor do ICMS")); };
  auto pRedBC = [&](int occ) { Percentual(g, "N14", "pRedBC", occ, c.pRedBC, "Percentual da Redução de BC"); };
  auto partilha = [&]() {
    Percentual(g, "N25", "pBCOp", 1, c.pBCOp, "Percentual da BC operação própria");
    g.appendChild(Campo(tcStr, "N24", "UFST", 2, 2, 1, c.UFST, "UF para qual é devido o ICMS ST"));
  };
  const char* dBenef = "Código de Benefício Fiscal na UF aplicado ao item quando houver RBC.";

  switch (c.CST) {
    case cst00:
      modBC(1); vBC(1); pICMS(1); vICMS(1);
      // BlocoFCP is not used because this group carries no vBCFCP. A positive base alone therefore
      // does not open the FCP fields here.
      if (Desde(4.00) && (Pos(c.pFCP) || Pos(c.vFCP))) {
        Percentual(g, "N17b", "pFCP", 1, c.pFCP, "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
        g.appendChild(Campo(tcDe2, "N17c", "vFCP", 1, 15, 1, c.vFCP,
                            "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
      }
      break;
    case cst10: case cstPart10: {
      bool part = !c.UFST.empty() || c.pBCOp != kZero || c.CST == cstPart10;
      modBC(1); vBC(1);
      if (part) g.appendChild(Campo(tcDe2, "N14", "pRedBC", 1, 5, 0, c.pRedBC, "Percentual da Redução de BC"));
      pICMS(1); vICMS(1);
      BlocoFCP(g, c); BlocoST(g, c); BlocoFCPST(g, c);
      if (part) partilha();
      BlocoDESONST(g, c);
      // Only the cstPart10 code takes the exemption block; plain cst10 has just the substitution
      // exemption written above.
      if (Desde(4.00) && c.CST == cstPart10) BlocoDESON(g, c);
      break;
    }
    case cst20: case cstPart20:
      modBC(1); pRedBC(1); vBC(1); pICMS(1); vICMS(1);
      BlocoFCP(g, c);
      // The two codes share their fields but not their starting version: with layout 3.10, cst20
      // may carry the exemption and cstPart20 may not.
      if (Desde(c.CST == cst20 ? 3.10 : 4.00)) BlocoDESON(g, c);
      break;
    case cst30:
      BlocoST(g, c); BlocoFCPST(g, c);
      if (Desde(3.10)) BlocoDESON(g, c);
      break;
    case cst40: case cst41: case cst50:
      // Before 3.10 the exempted amount travels in vICMS, and the one-character reason goes with
      // it only when that amount is positive.
      if (!Desde(3.10)) {
        vICMS(0);
        if (Pos(c.vICMS))
          g.appendChild(Campo(tcStr, "N28", "motDesICMS", 1, 1, 0, MotivoDesoneracaoICMSToStr(c.motDesICMS),
                              "Motivo da desoneração do ICMS"));
      } else if (Pos(c.vICMSDeson)) {
        // Same tags as in BlocoDESON but with other field ids (N13a to N13c instead of N27a to
        // N28b), which is why the block is not reused.
        g.appendChild(Campo(tcDe2, "N13a", "vICMSDeson", 1, 15, 1, c.vICMSDeson, "Valor do ICMS Desoneração"));
        g.appendChild(Campo(tcStr, "N13b", "motDesICMS", 1, 2, 1, MotivoDesoneracaoICMSToStr(c.motDesICMS),
                            "Motivo da desoneração do ICMS"));
        if (Desde(4.00))
          g.appendChild(Campo(tcStr, "N13c", "indDeduzDeson", 1, 1, 0, IndicadorExToCodigo(c.indDeduzDeson)));
      }
      break;
    case cst51: {
      // SEFAZ of RJ, SP and PR require every deferral field, zeros included.
      int o = (NFe.Ide.cUF == 33 || NFe.Ide.cUF == 35 || NFe.Ide.cUF == 41) ? 1 : 0;
      // Without a chosen mode the field is left out even in the three states where the others are
      // required.
      if (c.modBC != dbiNenhum) modBC(o);
      pRedBC(o);
      g.appendChild(Campo(tcStr, "N14a", "cBenefRBC", 8, 10, 0, c.cBenefRBC, dBenef));
      vBC(o); pICMS(o);
      // vICMSOp, vICMSDif and vICMS are independent inputs. Nothing here checks that the last
      // equals the first minus the second, so the caller has to supply consistent figures.
      g.appendChild(Campo(tcDe2, "N16a", "vICMSOp", 1, 15, o, c.vICMSOp, "Valor do ICMS"));
      Percentual(g, "N16b", "pDif", o, c.pDif, "Percentual do diferimento");
      g.appendChild(Campo(tcDe2, "N16c", "vICMSDif", 1, 15, o, c.vICMSDif, "Valor do ICMS"));
      vICMS(o);
      BlocoFCP(g, c); BlocoFCPDIF(g, c);
      break;
    }
    case cst60:
      // Layouts before 2.00 report the retained tax in the ordinary substitution fields, and the
      // break skips all the newer blocks.
      if (!Desde(2.00)) {
        g.appendChild(Campo(tcDe2, "N21", "vBCST", 1, 15, 1, c.vBCST, "Valor da BC do ICMS ST"));
        g.appendChild(Campo(tcDe2, "N23", "vICMSST", 1, 15, 1, c.vICMSST, "Valor do ICMS Substituição Tributaria"));
        break;
      }
      // May write nothing when all amounts are zero and nothing is forced; the group then keeps
      // orig and CST, plus any later block that opens.
      BlocoRET(g, c);
      if (Desde(4.00)) {
        BlocoFCPSTRET(g, c);
        BlocoEFET(g, c);
      }
      break;
    case cst70:
      modBC(1); pRedBC(1); vBC(1); pICMS(1); vICMS(1);
      BlocoFCP(g, c); BlocoST(g, c); BlocoFCPST(g, c);
      if (Desde(3.00)) BlocoDESON(g, c);
      BlocoDESONST(g, c);
      break;
    case cst90: case cstPart90: {
      bool part = !c.UFST.empty() || c.pBCOp != kZero || c.CST == cstPart90;
      // Marks the parts reserved for plain cst90 from 4.00 on: the deferral fields, both FCP
      // blocks and the substitution exemption. cstPart90 shares the rest of the branch.
      bool so90 = Desde(4.00) && c.CST == cst90;
      // Every part of this group is optional. The issuer's own tax is written only with a positive
      // base or amount, and the deferral fields sit inside this test, so they cannot appear
      // without it.
      if (Pos(c.vBC) || Pos(c.vICMS)) {
        modBC(1); vBC(1); pRedBC(0);
        g.appendChild(Campo(tcStr, "N14a", "cBenefRBC", 8, 10, 0, c.cBenefRBC, dBenef));
        pICMS(1);
        if (so90 && (Pos(c.vICMSOp) || Pos(c.pDif) || Pos(c.vICMSDif))) {
          g.appendChild(Campo(tcDe2, "N16b", "vICMSOp", 1, 15, 1, c.vICMSOp, "Valor do ICMS"));
          Percentual(g, "N16c", "pDif", 1, c.pDif, "Percentual do diferimento");
          g.appendChild(Campo(tcDe2, "N16d", "vICMSDif", 1, 15, 1, c.vICMSDif, "Valor do ICMS"));
        }
        vICMS(1);
      }
      if (so90) BlocoFCP(g, c, 0);
      BlocoFCPDIF(g, c);
      // BlocoST would write its required fields at zero, so the amounts are tested first. A
      // positive rate alone is enough here, unlike in the csosn900 branch.
      if (Pos(c.vBCST) || Pos(c.vICMSST) || Pos(c.pICMSST)) BlocoST(g, c, true);
      if (so90) BlocoFCPST(g, c, 0);
      if (Desde(3.10)) BlocoDESON(g, c);
      if (part) partilha();
      if (so90) BlocoDESONST(g, c);
      break;
    }
    case cstRep41: case cstRep60: {
      // BlocoRET is not used because base and amount are written here in every case, zeros
      // included. The option only decides whether pST and vICMSSubstituto are required or
      // optional.
      const bool f938 = Forcar(Opcoes().ForcarGerarTagRejeicao938);
      g.appendChild(Campo(tcDe2, "N26", "vBCSTRet", 1, 15, 1, c.vBCSTRet, "BC do ICMS ST retido"));
      if (Desde(4.00)) {
        Percentual(g, "N26a", "pST", f938 ? 1 : 0, c.pST, "Alíquota suportada pelo Consumidor Final");
        g.appendChild(Campo(tcDe2, "N26b", "vICMSSubstituto", 1, 15, f938 ? 1 : 0, c.vICMSSubstituto,
                            "Valor do ICMS Substituto"));
      }
      g.appendChild(Campo(tcDe2, "N27", "vICMSSTRet", 1, 15, 1, c.vICMSSTRet, "Valor do ICMS Substituição Tributaria Retido"));
      if (Pos(c.vBCFCPSTRet) || Pos(c.pFCPSTRet) || Pos(c.vFCPSTRet)) {
        g.appendChild(Campo(tcDe2, "N27a", "vBCFCPSTRet", 1, 15, 0, c.vBCFCPSTRet, "Valor da Base de Cálculo do FCP"));
        Percentual(g, "N27b", "pFCPSTRet", 0, c.pFCPSTRet, "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
        g.appendChild(Campo(tcDe2, "N27c", "vFCPSTRet", 1, 15, 0, c.vFCPSTRet,
                            "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
      }
      g.appendChild(Campo(tcDe2, "N31", "vBCSTDest", 1, 15, 1, c.vBCSTDest, "BC do ICMS ST da UF de destino"));
      g.appendChild(Campo(tcDe2, "N32", "vICMSSTDest", 1, 15, 1, c.vICMSSTDest,
                          "Valor do ICMS Substituição Tributaria da UF de Destino"));
      BlocoEFET(g, c);
      break;
    }
    default:
      break;  // 80, 81 and the codes without a group of their own: orig and CST only
  }
}

void TNFeXmlWriter::IcmsMonofasico(Node& g, const TICMS& c) {
  g.appendChild(Campo(tcStr, "N11", "orig", 1, 1, 1, OrigemMercadoriaToCodigo(c.orig), "Origem da mercadoria"));
  g.appendChild(Campo(tcStr, "N12", "CST", 2, 2, 1, CSTICMSToCodigo(c.CST), "Código da situação tributária "));
  // An ad rem rate is money per unit of quantity and not a percentage, so quantities and rates
  // take four decimals in every version and do not go through Percentual.
  auto d4 = [&](const char* id, const char* tag, int mx, int occ, Currency v, const char* d) {
    g.appendChild(Campo(tcDe4, id, tag, 1, mx, occ, v, d));
  };
  auto v2 = [&](const char* id, const char* tag, int occ, Currency v, const char* d) {
    g.appendChild(Campo(tcDe2, id, tag, 1, 15, occ, v, d));
  };
  switch (c.CST) {
    case cst02:
      d4("N15", "qBCMono", 15, 1, c.qBCMono, "Quantidade tributada");
      d4("N15", "adRemICMS", 5, 1, c.adRemICMS, "Alíquota ad rem do imposto");
      v2("N17", "vICMSMono", 1, c.vICMSMono, "Valor do ICMS próprio");
      break;
    case cst15:
      d4("N15", "qBCMono", 15, 1, c.qBCMono, "Quantidade tributada");
      d4("N15", "adRemICMS", 5, 1, c.adRemICMS, "Alíquota ad rem do imposto");
      v2("N17", "vICMSMono", 1, c.vICMSMono, "Valor do ICMS próprio");
      d4("N15", "qBCMonoReten", 15, 1, c.qBCMonoReten, "Quantidade tributada sujeita a retenção");
      d4("N15", "adRemICMSReten", 5, 1, c.adRemICMSReten, "Alíquota ad rem do imposto com retenção ");
      v2("N17", "vICMSMonoReten", 1, c.vICMSMonoReten, "Valor do ICMS com retenção");
      if (c.qBCMono != kZero) {
        g.appendChild(Campo(tcDe2, "N15", "pRedAdRem", 1, 5, 1, c.pRedAdRem,
                            "Percentual de redução do valor da alíquota adrem do ICMS"));
        g.appendChild(Campo(tcStr, "N33b", "motRedAdRem", 1, 1, 1, motRedAdRemToStr(c.motRedAdRem),
                            "Motivo da redução do adrem"));
      }
      break;
    case cst53:
      d4("N15", "qBCMono", 15, 1, c.qBCMono, "Quantidade tributada");
      // From here on the cst53 fields are optional, in contrast to the other monophasic groups,
      // where the amounts are required.
      d4("N15", "adRemICMS", 5, 0, c.adRemICMS, "Alíquota ad rem do imposto");
      v2("N15", "vICMSMonoOp", 0, c.vICMSMonoOp, "Valor do ICMS da operação");
      // A deferral of exactly 100% is written with two decimals.
      g.appendChild(Campo(c.pDif == Currency(100) ? tcDe2 : tcDe4, "N15", "pDif", 1, 5, 0, c.pDif,
                          "Percentual do diferimento"));
      v2("N43", "vICMSMonoDif", 0, c.vICMSMonoDif, "Valor do ICMS diferido");
      v2("N39", "vICMSMono", 0, c.vICMSMono, "Valor do ICMS próprio");
      break;
    // Reached for cst61 because GerarGrupoICMS admits just four codes. A code added to that test
    // without a case here would be written with the cst61 fields.
    default:  // cst61
      d4("N15", "qBCMonoRet", 15, 1, c.qBCMonoRet, "Quantidade tributada retida anteriormente");
      d4("N15", "adRemICMSRet", 5, 1, c.adRemICMSRet, "Alíquota ad rem do imposto retido anteriormente");
      v2("N17", "vICMSMonoRet", 1, c.vICMSMonoRet, "Valor do ICMS retido anteriormente");
      break;
  }
}

void TNFeXmlWriter::IcmsSimplesNacional(Node& g, const TICMS& c) {
  const TCSOSNIcms s = c.CSOSN;
  // For these codes orig is passed as optional; for the others, such as csosn101 or csosn500, it
  // is required.
  bool origOpcional = s == csosn102 || s == csosn103 || s == csosn300 || s == csosn400 || s == csosn900;
  g.appendChild(Campo(tcStr, "N11", "orig", 1, 1, origOpcional ? 0 : 1, OrigemMercadoriaToCodigo(c.orig),
                      "Origem da mercadoria"));
  g.appendChild(Campo(tcStr, "N12a", "CSOSN", 3, 3, 1, CSOSNToCodigo(s),
                      "Código de Situação da Operação – Simples Nacional"));
  // Rate and amount of the credit always go out as a pair of required fields. Codes 101 and 201
  // write them unconditionally, 900 only with a positive rate.
  auto credito = [&]() {
    Percentual(g, "N29", "pCredSN", 1, c.pCredSN, "Alíquota aplicável de cálculo do crédito (Simples Nacional).");
    g.appendChild(Campo(tcDe2, "N30", "vCredICMSSN", 1, 15, 1, c.vCredICMSSN,
                        "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples Nacional)"));
  };
  switch (s) {
    case csosn101: credito(); break;
    // The credit comes after both substitution blocks; 202 and 203 have the same layout without
    // it.
    case csosn201: BlocoST(g, c); BlocoFCPST(g, c); credito(); break;
    case csosn202: case csosn203: BlocoST(g, c); BlocoFCPST(g, c); break;
    case csosn500:
      BlocoRET(g, c);
      if (Desde(4.00)) {
        BlocoFCPSTRET(g, c);
        BlocoEFET(g, c);
      }
      break;
    case csosn900:
      // As with cst90, each part depends on its own amounts, so an item with none filled ends up
      // with orig and CSOSN only.
      if (Pos(c.vBC) || Pos(c.vICMS)) {
        g.appendChild(Campo(tcStr, "N13", "modBC", 1, 1, 1, DeterminacaoBaseIcmsToStr(c.modBC),
                            "Modalidade de determinação da BC do ICMS"));
        g.appendChild(Campo(tcDe2, "N15", "vBC", 1, 15, 1, c.vBC, "Valor da BC do ICMS"));
        Percentual(g, "N14", "pRedBC", 0, c.pRedBC, "Percentual da Redução de BC");
        Percentual(g, "N16", "pICMS", 1, c.pICMS, "Alíquota do imposto");
        g.appendChild(Campo(tcDe2, "N17", "vICMS", 1, 15, 1, c.vICMS, "Valor do ICMS"));
      }
      if (Pos(c.vBCST) || Pos(c.vICMSST)) BlocoST(g, c);
      // Called without a condition because it tests version and amounts itself.
      BlocoFCPST(g, c);
      if (Pos(c.pCredSN)) credito();
      break;
    // Codes 102, 103, 300 and 400 end here with nothing beyond orig and CSOSN.
    default: break;
  }
}

}  // namespace fiscal::nfe
