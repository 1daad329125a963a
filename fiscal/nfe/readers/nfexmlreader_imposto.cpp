// Taxes of an item in the NF-e reader.
#include "nfexmlreader.h"

#include "campos.h"

#include <fiscal/dfe/pcnconversao.h>

namespace fiscal::nfe {

using namespace detail;

namespace {

// Fills one item's TImposto from its tax XML, with LerImposto testing which child groups exist and
// passing them to the readers. Amounts are copied as the document states them, never recalculated,
// and an absent group leaves its part of the struct as it was. The older taxes go into Currency
// members through Moeda, while IS, IBS and CBS go into doubles through Real. ICMS takes two steps:
// this list finds the variant element, then the CST is adjusted for the variant that held it.
// LerIPI looks at NFe->Ide.tpNF, so the note's identification must be loaded before its items.
constexpr const char* kVariantesICMS[] = {
    "ICMS00",    "ICMS02",    "ICMS10",    "ICMS15",    "ICMS20",    "ICMS30",    "ICMS40",
    "ICMS51",    "ICMS53",    "ICMS60",    "ICMS61",    "ICMS70",    "ICMS90",    "ICMSSN101",
    "ICMSSN102", "ICMSSN201", "ICMSSN202", "ICMSSN500", "ICMSSN900", "ICMSPart",  "ICMSST"};

void LerValoresICMS(const Node& g, TICMS& i) {
  // Pairs each tag with the member that receives it, so a further Currency field needs just one
  // more row. The strings are not checked against the members: a misspelt tag still compiles.
  static constexpr std::pair<const char*, Currency TICMS::*> kDecimais[] = {
      {"pRedBC", &TICMS::pRedBC},
      {"vBC", &TICMS::vBC},
      {"pICMS", &TICMS::pICMS},
      {"vICMSOp", &TICMS::vICMSOp},
      {"pDif", &TICMS::pDif},
      {"vICMSDif", &TICMS::vICMSDif},
      {"vICMS", &TICMS::vICMS},
      {"vBCFCP", &TICMS::vBCFCP},
      {"pFCP", &TICMS::pFCP},
      {"vFCP", &TICMS::vFCP},
      {"pMVAST", &TICMS::pMVAST},
      {"pRedBCST", &TICMS::pRedBCST},
      {"vBCST", &TICMS::vBCST},
      {"pICMSST", &TICMS::pICMSST},
      {"vICMSST", &TICMS::vICMSST},
      {"vBCFCPST", &TICMS::vBCFCPST},
      {"pFCPST", &TICMS::pFCPST},
      {"vFCPST", &TICMS::vFCPST},
      {"pBCOp", &TICMS::pBCOp},
      {"vBCSTRet", &TICMS::vBCSTRet},
      {"vICMSSTRet", &TICMS::vICMSSTRet},
      {"vICMSDeson", &TICMS::vICMSDeson},
      {"vBCFCPSTRet", &TICMS::vBCFCPSTRet},
      {"pFCPSTRet", &TICMS::pFCPSTRet},
      {"vFCPSTRet", &TICMS::vFCPSTRet},
      {"pST", &TICMS::pST},
      {"pCredSN", &TICMS::pCredSN},
      {"vCredICMSSN", &TICMS::vCredICMSSN},
      {"vBCSTDest", &TICMS::vBCSTDest},
      {"vICMSSTDest", &TICMS::vICMSSTDest},
      {"pRedBCEfet", &TICMS::pRedBCEfet},
      {"vBCEfet", &TICMS::vBCEfet},
      {"pICMSEfet", &TICMS::pICMSEfet},
      {"vICMSEfet", &TICMS::vICMSEfet},
      {"vICMSSubstituto", &TICMS::vICMSSubstituto},
      {"vICMSSTDeson", &TICMS::vICMSSTDeson},
      {"pFCPDif", &TICMS::pFCPDif},
      {"vFCPDif", &TICMS::vFCPDif},
      {"vFCPEfet", &TICMS::vFCPEfet},
      {"adRemICMS", &TICMS::adRemICMS},
      {"vICMSMono", &TICMS::vICMSMono},
      {"adRemICMSReten", &TICMS::adRemICMSReten},
      {"vICMSMonoReten", &TICMS::vICMSMonoReten},
      {"vICMSMonoDif", &TICMS::vICMSMonoDif},
      {"adRemICMSRet", &TICMS::adRemICMSRet},
      {"vICMSMonoRet", &TICMS::vICMSMonoRet},
      {"qBCMono", &TICMS::qBCMono},
      {"qBCMonoReten", &TICMS::qBCMonoReten},
      {"pRedAdRem", &TICMS::pRedAdRem},
      {"qBCMonoRet", &TICMS::qBCMonoRet},
      {"vICMSMonoOp", &TICMS::vICMSMonoOp}};
  // Runs over the whole table whichever variant g is, so members whose tags the variant lacks are
  // assigned too, with whatever Moeda returns for them.
  for (const auto& [tag, campo] : kDecimais) i.*campo = Moeda(g, tag);
}

// The gIBSUF, gIBSMun and gCBS groups share one shape.
template <class Grupo>
void LerAliquotaIBSCBS(const Node& g, Grupo& out, const char* pTag, double Grupo::*p,
                       const char* vTag, double Grupo::*v) {
  // Callers pass the result of child() unchecked, so an absent group arrives as a null node and
  // leaves out untouched.
  if (g.isNull()) return;
  // Rate and amount have a different member name in each group, hence the member pointers: for
  // gIBSMun, p is &TgIBSMun::pIBSMun and pTag is "pIBSMun". The nested gDif, gDevTrib and gRed are
  // named alike in all three groups, so they are reached directly.
  out.*p = Real(g, pTag);
  if (Node dif = g.child("gDif")) {
    out.gDif.pDif = Real(dif, "pDif");
    out.gDif.vDif = Real(dif, "vDif");
  }
  if (Node dev = g.child("gDevTrib")) out.gDevTrib.vDevTrib = Real(dev, "vDevTrib");
  if (Node red = g.child("gRed")) {
    out.gRed.pRedAliq = Real(red, "pRedAliq");
    out.gRed.pAliqEfet = Real(red, "pAliqEfet");
  }
  out.*v = Real(g, vTag);
}

// Serves both the IBS and the CBS half of gCredPresOper, whose children are handed over without a
// test; the null check here stands in for it.
void LerCredPres(const Node& g, TgIBSCBSCredPres& out) {
  if (g.isNull()) return;
  out.pCredPres = Real(g, "pCredPres");
  out.vCredPres = Real(g, "vCredPres");
  out.vCredPresCondSus = Real(g, "vCredPresCondSus");
}

}  // namespace

// The groups may be read in any order, except that inside ICMS the CST adjustment has to follow
// LerICMS, which would otherwise overwrite it with the plain code.
void TNFeXmlReader::LerImposto(const Node& g, TImposto& imp) {
  if (g.isNull()) return;
  imp.vTotTrib = Moeda(g, "vTotTrib");
  if (Node icms = g.child("ICMS")) {
    // Tries every variant name, as the element's name is what tells the variants apart. A valid
    // document has one; if two were present, the later in kVariantesICMS would win, because
    // LerICMS assigns almost every member again.
    for (const char* variante : kVariantesICMS)
      if (Node v = icms.child(variante)) LerICMS(v, imp.ICMS);
    // The partition and repass groups carry the plain CST code.
    TCSTIcms& cst = imp.ICMS.CST;
    // CST 10 inside ICMSPart becomes cstPart10, while the same code inside ICMS10 stays cst10;
    // without this step the CST alone could not tell the two apart.
    if (icms.child("ICMSPart")) {
      if (cst == dfe::cst10) cst = dfe::cstPart10;
      if (cst == dfe::cst90) cst = dfe::cstPart90;
    } else if (icms.child("ICMSST")) {
      // Here 41 becomes cstRep41 and 60 becomes cstRep60; another code stays as LerICMS stored it.
      if (cst == dfe::cst41) cst = dfe::cstRep41;
      if (cst == dfe::cst60) cst = dfe::cstRep60;
    }
  }
  if (Node u = g.child("ICMSUFDest")) {
    TICMSUFDest& d = imp.ICMSUFDest;
    d.vBCUFDest = Moeda(u, "vBCUFDest");
    d.vBCFCPUFDest = Moeda(u, "vBCFCPUFDest");
    d.pFCPUFDest = Moeda(u, "pFCPUFDest");
    d.pICMSUFDest = Moeda(u, "pICMSUFDest");
    d.pICMSInter = Moeda(u, "pICMSInter");
    d.pICMSInterPart = Moeda(u, "pICMSInterPart");
    d.vFCPUFDest = Moeda(u, "vFCPUFDest");
    d.vICMSUFDest = Moeda(u, "vICMSUFDest");
    d.vICMSUFRemet = Moeda(u, "vICMSUFRemet");
  }
  if (Node ipi = g.child("IPI")) LerIPI(ipi, imp.IPI);
  if (Node ii = g.child("II")) {
    // The member is vBc but the tag is vBC. The string decides what is read, so it must keep the
    // capital C.
    imp.II.vBc = Moeda(ii, "vBC");
    imp.II.vDespAdu = Moeda(ii, "vDespAdu");
    imp.II.vII = Moeda(ii, "vII");
    imp.II.vIOF = Moeda(ii, "vIOF");
  }
  // Gets the whole tax node rather than a child, because PIS, PISST, COFINS and COFINSST are
  // siblings directly under it and each may be missing.
  LerPISCOFINS(g, imp);
  if (Node iss = g.child("ISSQN")) LerISSQN(iss, imp.ISSQN);
  if (Node is = g.child("IS")) {
    TgIS& s = imp.ISel;
    s.CSTIS = Texto(is, "CSTIS");
    s.cClassTribIS = Texto(is, "cClassTribIS");
    s.uTrib = Texto(is, "uTrib");
    s.vBCIS = Real(is, "vBCIS");
    s.pIS = Real(is, "pIS");
    s.pISEspec = Real(is, "pISEspec");
    s.qTrib = Real(is, "qTrib");
    s.vIS = Real(is, "vIS");
  }
  if (Node ibs = g.child("IBSCBS")) LerIBSCBS(ibs, imp.IBSCBS);
}

// Here g is the variant element itself, not its ICMS parent. CST and CSOSN are both looked up
// because the variant's name is not passed in: ICMS00 carries the first, ICMSSN101 the second.
void TNFeXmlReader::LerICMS(const Node& g, TICMS& i) {
  i.orig = Tabela(dfe::StrToOrigemMercadoria, g, "orig");
  i.CST = Tabela(dfe::StrToCSTIcms, g, "CST");
  i.CSOSN = Tabela(dfe::StrToCSOSNIcms, g, "CSOSN");
  i.modBC = Tabela(StrToDeterminacaoBaseIcms, g, "modBC");
  i.modBCST = Tabela(StrToDeterminacaoBaseIcmsST, g, "modBCST");
  i.motDesICMS = Tabela(StrToMotivoDesoneracaoICMS, g, "motDesICMS");
  i.motDesICMSST = Tabela(StrToMotivoDesoneracaoICMS, g, "motDesICMSST");
  LerValoresICMS(g, i);
  i.UFST = Texto(g, "UFST");
  i.cBenefRBC = Texto(g, "cBenefRBC");
  // Needs the pRedAdRem that LerValoresICMS has just stored, so it must stay below that call. With
  // a reduction of zero the reason is not looked up and motRedAdRem keeps its earlier value.
  if (i.pRedAdRem != Currency()) i.motRedAdRem = Tabela(StrTomotRedAdRem, g, "motRedAdRem");
  std::string deduz = Texto(g, "indDeduzDeson");
  // "1" gives tieSim, "0" gives tieNao and any other text, an empty one included, gives tieNenhum,
  // which keeps an explicit no distinct from no answer.
  i.indDeduzDeson = deduz == "1" ? dfe::tieSim : deduz == "0" ? dfe::tieNao : dfe::tieNenhum;
}

// CST starts from the note's direction, ipi53 for tnEntrada and ipi03 otherwise, so a group with
// neither IPITrib nor IPINT still ends with a defined code.
void TNFeXmlReader::LerIPI(const Node& g, TIPI& ipi) {
  ipi.clEnq = Texto(g, "clEnq");
  ipi.CNPJProd = Texto(g, "CNPJProd");
  ipi.cSelo = Texto(g, "cSelo");
  ipi.qSelo = Inteiro(g, "qSelo");
  ipi.cEnq = Texto(g, "cEnq");
  // A valid document replaces this with the CST of IPITrib or IPINT.
  ipi.CST = NFe->Ide.tpNF == dfe::tnEntrada ? ipi53 : ipi03;
  // Both ways of charging are read: vBC with pIPI for a percentage, qUnid with vUnid for an amount
  // per unit.
  if (Node t = g.child("IPITrib")) {
    ipi.CST = Tabela(StrToCstIpi, t, "CST");
    ipi.vBC = Moeda(t, "vBC");
    ipi.qUnid = Moeda(t, "qUnid");
    ipi.vUnid = Moeda(t, "vUnid");
    ipi.pIPI = Moeda(t, "pIPI");
    ipi.vIPI = Moeda(t, "vIPI");
  }
  // Tested last, so its CST prevails if both groups are present; amounts already taken from
  // IPITrib would remain.
  if (Node nt = g.child("IPINT")) ipi.CST = Tabela(StrToCstIpi, nt, "CST");
}

// PIS and COFINS follow one pattern: find the variant, read its CST, then the amounts that variant
// carries. The two halves are written out separately, so a change to the pattern has to be made in
// both.
void TNFeXmlReader::LerPISCOFINS(const Node& imposto, TImposto& out) {
  if (Node pis = imposto.child("PIS")) {
    TPIS& p = out.PIS;
    for (const char* sub : {"PISAliq", "PISQtde", "PISNT", "PISOutr"}) {
      Node s = pis.child(sub);
      if (s.isNull()) continue;
      // The string_view makes the tests below compare characters; == between sub and a literal
      // would compare pointers.
      std::string_view n = sub;
      p.CST = Tabela(dfe::StrToCSTPis, s, "CST");
      // PISAliq charges a percentage of vBC, PISQtde an amount per unit, and PISOutr may use
      // either, so it enters both blocks. A PISQtde sets CST, qBCProd, vAliqProd and vPIS and
      // leaves vBC and pPIS alone.
      if (n == "PISAliq" || n == "PISOutr") {
        p.vBC = Moeda(s, "vBC");
        p.pPIS = Moeda(s, "pPIS");
      }
      if (n == "PISQtde" || n == "PISOutr") {
        p.qBCProd = Moeda(s, "qBCProd");
        p.vAliqProd = Moeda(s, "vAliqProd");
      }
      // PISNT is the untaxed variant and gives a CST alone, so vPIS is not touched for it.
      if (n != "PISNT") p.vPIS = Moeda(s, "vPIS");
    }
  }
  // Substitution has no variant elements: percentage and per-unit members are all read straight
  // from PISST.
  if (Node st = imposto.child("PISST")) {
    TPISST& p = out.PISST;
    p.vBc = Moeda(st, "vBC");
    p.pPis = Moeda(st, "pPIS");
    p.qBCProd = Moeda(st, "qBCProd");
    p.vAliqProd = Moeda(st, "vAliqProd");
    p.vPIS = Moeda(st, "vPIS");
    p.indSomaPISST = Tabela(StrToIndSomaPISST, st, "indSomaPISST");
  }
  if (Node cof = imposto.child("COFINS")) {
    TCOFINS& c = out.COFINS;
    for (const char* sub : {"COFINSAliq", "COFINSQtde", "COFINSNT", "COFINSOutr"}) {
      Node s = cof.child(sub);
      if (s.isNull()) continue;
      std::string_view n = sub;
      c.CST = Tabela(dfe::StrToCSTCofins, s, "CST");
      // Same split as for PIS: COFINSAliq enters this block, COFINSQtde the next one and
      // COFINSOutr both.
      if (n == "COFINSAliq" || n == "COFINSOutr") {
        c.vBC = Moeda(s, "vBC");
        c.pCOFINS = Moeda(s, "pCOFINS");
      }
      if (n == "COFINSQtde" || n == "COFINSOutr") {
        c.qBCProd = Moeda(s, "qBCProd");
        c.vAliqProd = Moeda(s, "vAliqProd");
      }
      if (n != "COFINSNT") c.vCOFINS = Moeda(s, "vCOFINS");
    }
  }
  if (Node st = imposto.child("COFINSST")) {
    TCOFINSST& c = out.COFINSST;
    c.vBC = Moeda(st, "vBC");
    c.pCOFINS = Moeda(st, "pCOFINS");
    c.qBCProd = Moeda(st, "qBCProd");
    c.vAliqProd = Moeda(st, "vAliqProd");
    c.vCOFINS = Moeda(st, "vCOFINS");
    c.indSomaCOFINSST = Tabela(StrToIndSomaCOFINSST, st, "indSomaCOFINSST");
  }
}

// Has no null check of its own and relies on LerImposto having tested the node. vISSQN is taken as
// declared, not worked out from vBC and vAliq.
void TNFeXmlReader::LerISSQN(const Node& g, TISSQN& s) {
  s.vBC = Moeda(g, "vBC");
  s.vAliq = Moeda(g, "vAliq");
  s.vISSQN = Moeda(g, "vISSQN");
  s.cMunFG = Inteiro(g, "cMunFG");
  s.cListServ = Texto(g, "cListServ");
  s.cSitTrib = Tabela(StrToISSQNcSitTrib, g, "cSitTrib");
  s.vDeducao = Moeda(g, "vDeducao");
  s.vOutro = Moeda(g, "vOutro");
  s.vDescIncond = Moeda(g, "vDescIncond");
  s.vDescCond = Moeda(g, "vDescCond");
  s.vISSRet = Moeda(g, "vISSRet");
  s.indISS = Tabela(StrToindISS, g, "indISS");
  s.cServico = Texto(g, "cServico");
  s.cMun = Inteiro(g, "cMun");
  s.cPais = Inteiro(g, "cPais");
  s.nProcesso = Texto(g, "nProcesso");
  s.indIncentivo = Tabela(dfe::StrToindIncentivo, g, "indIncentivo");
}

// The subgroups are tested one by one, not as alternatives, so one item can fill several of them.
void TNFeXmlReader::LerIBSCBS(const Node& g, TIBSCBS& t) {
  t.CST = dfe::CodigoToCSTIBSCBS(Texto(g, "CST"));
  t.cClassTrib = Texto(g, "cClassTrib");
  t.indDoacao = Tabela(dfe::StrToIndicadorEx, g, "indDoacao");
  if (Node s = g.child("gIBSCBS")) LerGIBSCBS(s, t.gIBSCBS);
  if (Node m = g.child("gIBSCBSMono")) {
    TgIBSCBSMono& o = t.gIBSCBSMono;
    if (Node p = m.child("gMonoPadrao")) {
      o.gMonoPadrao.qBCMono = Real(p, "qBCMono");
      o.gMonoPadrao.adRemIBS = Real(p, "adRemIBS");
      o.gMonoPadrao.adRemCBS = Real(p, "adRemCBS");
      o.gMonoPadrao.vIBSMono = Real(p, "vIBSMono");
      o.gMonoPadrao.vCBSMono = Real(p, "vCBSMono");
    }
    if (Node r = m.child("gMonoReten")) {
      o.gMonoReten.qBCMonoReten = Real(r, "qBCMonoReten");
      o.gMonoReten.adRemIBSReten = Real(r, "adRemIBSReten");
      o.gMonoReten.vIBSMonoReten = Real(r, "vIBSMonoReten");
      o.gMonoReten.adRemCBSReten = Real(r, "adRemCBSReten");
      o.gMonoReten.vCBSMonoReten = Real(r, "vCBSMonoReten");
    }
    if (Node r = m.child("gMonoRet")) {
      o.gMonoRet.qBCMonoRet = Real(r, "qBCMonoRet");
      o.gMonoRet.adRemIBSRet = Real(r, "adRemIBSRet");
      o.gMonoRet.vIBSMonoRet = Real(r, "vIBSMonoRet");
      o.gMonoRet.adRemCBSRet = Real(r, "adRemCBSRet");
      o.gMonoRet.vCBSMonoRet = Real(r, "vCBSMonoRet");
    }
    if (Node d = m.child("gMonoDif")) {
      o.gMonoDif.pDifIBS = Real(d, "pDifIBS");
      o.gMonoDif.vIBSMonoDif = Real(d, "vIBSMonoDif");
      o.gMonoDif.pDifCBS = Real(d, "pDifCBS");
      o.gMonoDif.vCBSMonoDif = Real(d, "vCBSMonoDif");
    }
    // The item's totals stand beside the four subgroups, directly under gIBSCBSMono, so they are
    // read from m even when no subgroup is present.
    o.vTotIBSMonoItem = Real(m, "vTotIBSMonoItem");
    o.vTotCBSMonoItem = Real(m, "vTotCBSMonoItem");
  }
  if (Node c = g.child("gTransfCred")) {
    t.gTransfCred.vIBS = Real(c, "vIBS");
    t.gTransfCred.vCBS = Real(c, "vCBS");
  }
  if (Node a = g.child("gAjusteCompet")) {
    // competApur is a month of assessment, not a full date, so it goes through Competencia instead
    // of Data.
    t.gAjusteCompet.competApur = Competencia(a, "competApur");
    t.gAjusteCompet.vIBS = Real(a, "vIBS");
    t.gAjusteCompet.vCBS = Real(a, "vCBS");
  }
  if (Node e = g.child("gEstornoCred")) {
    t.gEstornoCred.vIBSEstCred = Real(e, "vIBSEstCred");
    t.gEstornoCred.vCBSEstCred = Real(e, "vCBSEstCred");
  }
  if (Node c = g.child("gCredPresOper")) {
    t.gCredPresOper.vBCCredPres = Real(c, "vBCCredPres");
    t.gCredPresOper.cCredPres = dfe::CodigoTocCredPres(Texto(c, "cCredPres"));
    LerCredPres(c.child("gIBSCredPres"), t.gCredPresOper.gIBSCredPres);
    LerCredPres(c.child("gCBSCredPres"), t.gCredPresOper.gCBSCredPres);
  }
  if (Node z = g.child("gCredPresIBSZFM")) {
    t.gCredPresIBSZFM.competApur = Competencia(z, "competApur");
    t.gCredPresIBSZFM.tpCredPresIBSZFM = StrToTpCredPresIBSZFM(Texto(z, "tpCredPresIBSZFM"));
    t.gCredPresIBSZFM.vCredPresIBSZFM = Real(z, "vCredPresIBSZFM");
  }
}

void TNFeXmlReader::LerGIBSCBS(const Node& g, TgIBSCBS& o) {
  o.vBC = Real(g, "vBC");
  // The group type is deduced from the destination and from both member pointers, so pairing
  // o.gIBSUF with a TgIBSMun pointer does not compile. The tag strings have no such guard.
  LerAliquotaIBSCBS(g.child("gIBSUF"), o.gIBSUF, "pIBSUF", &TgIBSUF::pIBSUF, "vIBSUF", &TgIBSUF::vIBSUF);
  LerAliquotaIBSCBS(g.child("gIBSMun"), o.gIBSMun, "pIBSMun", &TgIBSMun::pIBSMun, "vIBSMun",
                    &TgIBSMun::vIBSMun);
  // Read from g, not added up from vIBSUF and vIBSMun, so a rounding difference in the document is
  // kept.
  o.vIBS = Real(g, "vIBS");
  LerAliquotaIBSCBS(g.child("gCBS"), o.gCBS, "pCBS", &TgCBS::pCBS, "vCBS", &TgCBS::vCBS);
  if (Node r = g.child("gTribRegular")) {
    // This group has a CST and class of its own, CSTReg and cClassTribReg, which must stay apart
    // from the ones LerIBSCBS stores for the item.
    TgTribRegular& t = o.gTribRegular;
    t.CSTReg = dfe::CodigoToCSTIBSCBS(Texto(r, "CSTReg"));
    t.cClassTribReg = Texto(r, "cClassTribReg");
    t.pAliqEfetRegIBSUF = Real(r, "pAliqEfetRegIBSUF");
    t.vTribRegIBSUF = Real(r, "vTribRegIBSUF");
    t.pAliqEfetRegIBSMun = Real(r, "pAliqEfetRegIBSMun");
    t.vTribRegIBSMun = Real(r, "vTribRegIBSMun");
    t.pAliqEfetRegCBS = Real(r, "pAliqEfetRegCBS");
    t.vTribRegCBS = Real(r, "vTribRegCBS");
  }
  if (Node c = g.child("gTribCompraGov")) {
    TgTribCompraGov& t = o.gTribCompraGov;
    t.pAliqIBSUF = Real(c, "pAliqIBSUF");
    t.vTribIBSUF = Real(c, "vTribIBSUF");
    t.pAliqIBSMun = Real(c, "pAliqIBSMun");
    t.vTribIBSMun = Real(c, "vTribIBSMun");
    t.pAliqCBS = Real(c, "pAliqCBS");
    t.vTribCBS = Real(c, "vTribCBS");
  }
}

}  // namespace fiscal::nfe
