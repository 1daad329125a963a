// JSON form: the taxes of an item.
#include "jsonform.h"

#include <fiscal/dfe/pcnconversao.h>
#include <fiscal/nfe/exceptions.h>

#include <initializer_list>
#include <string_view>

namespace fiscal::nfe::js {

namespace {

const Currency kZero{};
using Chaves = std::initializer_list<const char*>;

// Strictly positive: used as a condition, it leaves members out for zero and for negative values.
bool Pos(Currency c) { return c > kZero; }

// One ICMS member by its key; every group reads and writes through here.
void CampoIcms(Form& f, TICMS& i, std::string_view k) {
  // Ties a key to the TICMS field it stands for; the pointer to member lets one loop serve all the
  // Currency members in the table.
  struct M {
    const char* k;
    Currency TICMS::*c;
  };
  // A new Currency member needs a row here and, to be read, its key in kChavesIcms. A key that
  // matches nothing in this function is passed over without an error.
  static const M kValores[] = {
      {"pRedBC", &TICMS::pRedBC},       {"vBC", &TICMS::vBC},
      {"pICMS", &TICMS::pICMS},         {"vICMS", &TICMS::vICMS},
      {"vBCFCP", &TICMS::vBCFCP},       {"pFCP", &TICMS::pFCP},
      {"vFCP", &TICMS::vFCP},           {"pMVAST", &TICMS::pMVAST},
      {"pRedBCST", &TICMS::pRedBCST},   {"vBCST", &TICMS::vBCST},
      {"pICMSST", &TICMS::pICMSST},     {"vICMSST", &TICMS::vICMSST},
      {"vBCFCPST", &TICMS::vBCFCPST},   {"pFCPST", &TICMS::pFCPST},
      {"vFCPST", &TICMS::vFCPST},       {"pBCOp", &TICMS::pBCOp},
      {"vBCSTRet", &TICMS::vBCSTRet},   {"pST", &TICMS::pST},
      {"vICMSSubstituto", &TICMS::vICMSSubstituto},
      {"vICMSSTRet", &TICMS::vICMSSTRet},
      {"vBCFCPSTRet", &TICMS::vBCFCPSTRet},
      {"pFCPSTRet", &TICMS::pFCPSTRet}, {"vFCPSTRet", &TICMS::vFCPSTRet},
      {"vBCSTDest", &TICMS::vBCSTDest}, {"vICMSSTDest", &TICMS::vICMSSTDest},
      {"pRedBCEfet", &TICMS::pRedBCEfet}, {"vBCEfet", &TICMS::vBCEfet},
      {"pICMSEfet", &TICMS::pICMSEfet}, {"vICMSEfet", &TICMS::vICMSEfet},
      {"vICMSDeson", &TICMS::vICMSDeson}, {"vICMSSTDeson", &TICMS::vICMSSTDeson},
      {"vICMSOp", &TICMS::vICMSOp},     {"pDif", &TICMS::pDif},
      {"vICMSDif", &TICMS::vICMSDif},   {"pFCPDif", &TICMS::pFCPDif},
      {"vFCPDif", &TICMS::vFCPDif},     {"vFCPEfet", &TICMS::vFCPEfet},
      {"qBCMono", &TICMS::qBCMono},     {"adRemICMS", &TICMS::adRemICMS},
      {"vICMSMono", &TICMS::vICMSMono}, {"qBCMonoReten", &TICMS::qBCMonoReten},
      {"adRemICMSReten", &TICMS::adRemICMSReten}, {"vICMSMonoReten", &TICMS::vICMSMonoReten},
      {"pRedAdRem", &TICMS::pRedAdRem}, {"vICMSMonoOp", &TICMS::vICMSMonoOp},
      {"vICMSMonoDif", &TICMS::vICMSMonoDif}, {"qBCMonoRet", &TICMS::qBCMonoRet},
      {"adRemICMSRet", &TICMS::adRemICMSRet}, {"vICMSMonoRet", &TICMS::vICMSMonoRet},
      {"pCredSN", &TICMS::pCredSN},     {"vCredICMSSN", &TICMS::vCredICMSSN},
  };
  // The string_view comparison is by characters, not by address. m.k is handed on instead of k
  // because Numero takes a null-terminated text.
  for (const M& m : kValores)
    if (k == m.k) return f.Numero(m.k, i.*m.c);
  // Members that are not Currency are matched one by one, as the enumerations need the converters
  // of their own type.
  if (k == "orig") return f.Codigo("orig", i.orig, OrigemMercadoriaToStr, StrToOrigemMercadoria);
  if (k == "CST") return f.Codigo("CST", i.CST, CSTIcmsToStr, StrToCSTIcms);
  if (k == "CSOSN") return f.Codigo("CSOSN", i.CSOSN, CSOSNIcmsToStr, StrToCSOSNIcms);
  if (k == "modBC") return f.Codigo("modBC", i.modBC, DeterminacaoBaseIcmsToStr, StrToDeterminacaoBaseIcms);
  if (k == "modBCST")
    return f.Codigo("modBCST", i.modBCST, DeterminacaoBaseIcmsSTToStr, StrToDeterminacaoBaseIcmsST);
  if (k == "motDesICMS")
    return f.Codigo("motDesICMS", i.motDesICMS, MotivoDesoneracaoICMSToStr, StrToMotivoDesoneracaoICMS);
  if (k == "motDesICMSST")
    return f.Codigo("motDesICMSST", i.motDesICMSST, MotivoDesoneracaoICMSToStr, StrToMotivoDesoneracaoICMS);
  if (k == "indDeduzDeson") return f.Codigo("indDeduzDeson", i.indDeduzDeson, IndicadorExToStr, StrToIndicadorEx);
  if (k == "UFST") return f.Texto("UFST", i.UFST);
  if (k == "cBenefRBC") return f.Texto("cBenefRBC", i.cBenefRBC);
  if (k == "motRedAdRem") {
    // On reading, the reason is kept only beside a nonzero reduction. This relies on pRedAdRem
    // standing before motRedAdRem in kChavesIcms; the other way round, the test would see the
    // value from before the read.
    if (f.Lendo() && i.pRedAdRem == kZero) return;
    return f.Codigo("motRedAdRem", i.motRedAdRem, motRedAdRemToStr, StrTomotRedAdRem);
  }
}

// The group of the item's situation: by CST for the single-phase fuel codes
// and the regular regime, by CSOSN for Simples Nacional and MEI.
std::string GrupoIcms(const TICMS& i, TpcnCRT crt) {
  // Tested before the tax regime, so cst61 from a Simples Nacional issuer gives ICMS61 whatever
  // its CSOSN.
  switch (i.CST) {
    case cst02: return "ICMS02";
    case cst15: return "ICMS15";
    case cst53: return "ICMS53";
    case cst61: return "ICMS61";
    default: break;
  }
  if (crt == crtSimplesNacional || crt == crtMEI) {
    // Several codes can share a group: csosn103 goes out in ICMSSN102, and the CSOSN member keeps
    // the exact code. From here on CST plays no part for these issuers, so a CSOSN without a case
    // gives the empty text, which Icms turns into an error.
    switch (i.CSOSN) {
      case csosn101: return "ICMSSN101";
      case csosn102: case csosn103: case csosn300: case csosn400: return "ICMSSN102";
      case csosn201: return "ICMSSN201";
      case csosn202: case csosn203: return "ICMSSN202";
      case csosn500: return "ICMSSN500";
      case csosn900: return "ICMSSN900";
      default: return {};
    }
  }
  switch (i.CST) {
    case cst00: return "ICMS00";
    case cst10: return "ICMS10";
    case cst20: return "ICMS20";
    case cst30: return "ICMS30";
    case cst40: case cst41: case cst50: return "ICMS40";
    case cst51: return "ICMS51";
    case cst60: return "ICMS60";
    case cst70: return "ICMS70";
    case cst90: return "ICMS90";
    // Icms sets these special values on reading, from the group in which the plain code was found.
    case cstPart10: case cstPart90: return "ICMSPart";
    case cstRep41: case cstRep60: return "ICMSST";
    default: return {};
  }
}

// The groups tried on reading. A name that GrupoIcms can return has to be listed here too, or a
// written group would not be read back.
constexpr const char* kGruposIcms[] = {
    "ICMS00",    "ICMS02",    "ICMS10",    "ICMS15",    "ICMS20",    "ICMS30",    "ICMS40",
    "ICMS51",    "ICMS53",    "ICMS60",    "ICMS61",    "ICMS70",    "ICMS90",    "ICMSSN101",
    "ICMSSN102", "ICMSSN201", "ICMSSN202", "ICMSSN500", "ICMSSN900", "ICMSPart",  "ICMSST"};

// The keys looked up in each ICMS group on reading, whichever group it is. A key that GravarIcms
// writes must be here to be read back. The order matters for pRedAdRem, which has to precede
// motRedAdRem.
constexpr const char* kChavesIcms[] = {
    "orig", "CST", "CSOSN", "modBC", "pRedBC", "cBenefRBC", "vBC", "pICMS", "vICMS", "vBCFCP", "pFCP",
    "vFCP", "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST", "vBCFCPST", "pFCPST",
    "vFCPST", "UFST", "pBCOp", "vBCSTRet", "pST", "vICMSSubstituto", "vICMSSTRet", "vBCFCPSTRet",
    "pFCPSTRet", "vFCPSTRet", "vBCSTDest", "vICMSSTDest", "pRedBCEfet", "vBCEfet", "pICMSEfet",
    "vICMSEfet", "vICMSDeson", "motDesICMS", "indDeduzDeson", "vICMSSTDeson", "motDesICMSST", "vICMSOp",
    "pDif", "vICMSDif", "pFCPDif", "vFCPDif", "vFCPEfet", "qBCMono", "adRemICMS", "vICMSMono",
    "qBCMonoReten", "adRemICMSReten", "vICMSMonoReten", "pRedAdRem", "motRedAdRem", "vICMSMonoOp",
    "vICMSMonoDif", "qBCMonoRet", "adRemICMSRet", "vICMSMonoRet", "pCredSN", "vCredICMSSN"};

// Writes the members of group g in the order of the K calls. The branches list what comes after
// orig and the situation code; ICMSSN102 has no branch because it consists of those two alone.
void GravarIcms(Form& f, TICMS& i, const std::string& g) {
  // Writes a whole set of members, or none when the condition is false. Zeros inside a written set
  // go out as well.
  auto K = [&](Chaves ks, bool cond = true) {
    if (cond)
      for (const char* k : ks) CampoIcms(f, i, k);
  };
  // Sets named by more than one group; a change here reaches all the groups that use the set.
  const Chaves fcp{"vBCFCP", "pFCP", "vFCP"}, fcpst{"vBCFCPST", "pFCPST", "vFCPST"};
  const Chaves st{"modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST"};
  const Chaves deson{"vICMSDeson", "motDesICMS", "indDeduzDeson"}, desonST{"vICMSSTDeson", "motDesICMSST"};
  const Chaves ret{"vBCSTRet", "pST", "vICMSSubstituto", "vICMSSTRet"};
  const Chaves fcpRet{"vBCFCPSTRet", "pFCPSTRet", "vFCPSTRet"};
  const Chaves efet{"pRedBCEfet", "vBCEfet", "pICMSEfet", "vICMSEfet"};
  // rfind at position 0 is a prefix test. ICMSSN101 matches and carries CSOSN; ICMSST and ICMSPart
  // do not match and carry CST.
  const bool sn = g.rfind("ICMSSN", 0) == 0;
  K({"orig", sn ? "CSOSN" : "CST"});
  if (g == "ICMS00") {
    K({"modBC", "vBC", "pICMS", "vICMS"});
    // This group has no vBCFCP, so the rate decides, where ICMS10 and ICMS20 test the base.
    K({"pFCP", "vFCP"}, Pos(i.pFCP));
  } else if (g == "ICMS10") {
    K({"modBC", "vBC", "pICMS", "vICMS"});
    K(fcp, Pos(i.vBCFCP));
    K(st);
    K(fcpst, Pos(i.vBCFCPST));
    K(desonST);
  } else if (g == "ICMS20") {
    K({"modBC", "pRedBC", "vBC", "pICMS", "vICMS"});
    K(fcp, Pos(i.vBCFCP));
    K(deson, Pos(i.vICMSDeson));
  } else if (g == "ICMS30") {
    K(st);
    K(fcpst, Pos(i.vBCFCPST));
    K(deson, Pos(i.vICMSDeson));
  } else if (g == "ICMS40") {
    K(deson);
  } else if (g == "ICMS51") {
    // Here vICMS comes last, after vICMSOp, pDif and vICMSDif, while in ICMS00 it follows pICMS
    // directly. The order of the list is the order in the output.
    K({"modBC", "pRedBC", "cBenefRBC", "vBC", "pICMS", "vICMSOp", "pDif", "vICMSDif", "vICMS"});
    K(fcp, Pos(i.vBCFCP));
    K({"pFCPDif", "vFCPDif", "vFCPEfet"}, Pos(i.pFCPDif));
  } else if (g == "ICMS60") {
    // One value decides for each set here: with vBCSTRet at zero none of ret is written. ICMSSN500
    // instead writes ret when any of its four values is positive.
    K(ret, Pos(i.vBCSTRet));
    K(fcpRet, Pos(i.vBCFCPSTRet));
    K(efet, Pos(i.pRedBCEfet));
  } else if (g == "ICMS70") {
    K({"modBC", "pRedBC", "vBC", "pICMS", "vICMS"});
    K(fcp, Pos(i.vBCFCP));
    K(st);
    K(fcpst, Pos(i.vBCFCPST));
    K(deson, Pos(i.vICMSDeson));
    K(desonST, Pos(i.vICMSSTDeson));
  } else if (g == "ICMS90") {
    // The tax of the operation and the substitution block are each optional. The FCP sets are
    // nested, so they go out only along with the base of their block.
    if (Pos(i.vBC)) {
      K({"modBC", "pRedBC", "vBC", "pICMS", "vICMS"});
      K(fcp, Pos(i.vBCFCP));
    }
    if (Pos(i.vBCST)) {
      K(st);
      K(fcpst, Pos(i.vFCPST));
    }
    K(deson, Pos(i.vICMSDeson));
    K(desonST, Pos(i.vICMSSTDeson));
  } else if (g == "ICMSPart") {
    // vBC stands before pRedBC here and in ICMSSN900, the reverse of ICMS20, ICMS51, ICMS70 and
    // ICMS90, so these lists cannot be merged into one shared set.
    K({"modBC", "vBC", "pRedBC", "pICMS", "vICMS"});
    K(st);
    K({"pBCOp", "UFST"});
  } else if (g == "ICMSST") {
    K(ret);
    K(fcpRet, Pos(i.vBCFCPSTRet) || Pos(i.pFCPSTRet) || Pos(i.vFCPSTRet));
    K({"vBCSTDest", "vICMSSTDest"});
    // Any filled value brings the whole set: a vICMSEfet with the other three at zero writes those
    // three as zeros.
    K(efet, Pos(i.pRedBCEfet) || Pos(i.vBCEfet) || Pos(i.pICMSEfet) || Pos(i.vICMSEfet));
  } else if (g == "ICMS02") {
    K({"qBCMono", "adRemICMS", "vICMSMono"});
  } else if (g == "ICMS15") {
    K({"qBCMono", "adRemICMS", "vICMSMono", "qBCMonoReten", "adRemICMSReten", "vICMSMonoReten"});
    // The reduction and its reason go out together, which matches the rule CampoIcms applies on
    // reading.
    K({"pRedAdRem", "motRedAdRem"}, Pos(i.pRedAdRem));
  } else if (g == "ICMS53") {
    K({"qBCMono", "adRemICMS", "vICMSMonoOp", "pDif", "vICMSMonoDif", "vICMSMono"});
  } else if (g == "ICMS61") {
    K({"qBCMonoRet", "adRemICMSRet", "vICMSMonoRet"});
  } else if (g == "ICMSSN101") {
    K({"pCredSN", "vCredICMSSN"});
  } else if (g == "ICMSSN201" || g == "ICMSSN202") {
    // The two groups differ in the credit pair, which only ICMSSN201 carries.
    K(st);
    K(fcpst, Pos(i.vBCFCPST) || Pos(i.pFCPST) || Pos(i.vFCPST));
    K({"pCredSN", "vCredICMSSN"}, g == "ICMSSN201");
  } else if (g == "ICMSSN500") {
    K(ret, Pos(i.vBCSTRet) || Pos(i.pST) || Pos(i.vICMSSubstituto) || Pos(i.vICMSSTRet));
    K(fcpRet, Pos(i.vBCFCPSTRet) || Pos(i.pFCPSTRet) || Pos(i.vFCPSTRet));
    K(efet, Pos(i.pRedBCEfet) || Pos(i.vBCEfet) || Pos(i.pICMSEfet) || Pos(i.vICMSEfet));
  } else if (g == "ICMSSN900") {
    // All parts of this group are optional; with every condition false it holds just orig and
    // CSOSN.
    K({"modBC", "vBC", "pRedBC", "pICMS", "vICMS"}, Pos(i.vBC) || Pos(i.vICMS));
    K(st, Pos(i.vBCST) || Pos(i.vICMSST));
    K(fcpst, Pos(i.vBCFCPST) || Pos(i.pFCPST) || Pos(i.vFCPST));
    K({"pCredSN", "vCredICMSSN"}, Pos(i.pCredSN));
  }
}

// Reading tries all groups and all keys. Writing takes the one group GrupoIcms names and lets
// GravarIcms choose the members.
void Icms(Form& f, TNFe& nfe, TDetCollectionItem& det) {
  TICMS& i = det.Imposto.ICMS;
  if (f.Lendo()) {
    f.Grupo("ICMS", true, [&] {
      // Grupo passes over names that are not in the tree. Inside a group that is found, a missing
      // amount becomes zero, so if two groups were present the amounts of the later one in this
      // list would stand.
      for (const char* g : kGruposIcms)
        f.Grupo(g, true, [&] {
          for (const char* k : kChavesIcms) CampoIcms(f, i, k);
          // The group tells the partition and repass members from the plain codes.
          if (std::string_view(g) == "ICMSPart") {
            // Without this step, CST 10 read from ICMSPart would go out again as ICMS10, because
            // GrupoIcms sees only the enumeration value.
            if (i.CST == cst10) i.CST = cstPart10;
            if (i.CST == cst90) i.CST = cstPart90;
          } else if (std::string_view(g) == "ICMSST") {
            // Likewise, a plain cst41 would lead back to ICMS40 and a plain cst60 to ICMS60.
            if (i.CST == cst41) i.CST = cstRep41;
            if (i.CST == cst60) i.CST = cstRep60;
          }
        });
    });
    return;
  }
  // With neither code set, the item has no ICMS key at all. One code without a matching group is
  // an error instead: cst00 with crtSimplesNacional and csosnVazio gets past this line, GrupoIcms
  // finds no case for the CSOSN, and the exception below names the item.
  if (i.CST == cstVazio && i.CSOSN == csosnVazio) return;
  const std::string g = GrupoIcms(i, nfe.Emit.CRT);
  if (g.empty())
    throw EOrviNFeException("NFe Inconsistente para gerar JSON. Item " + std::to_string(det.Prod.nItem) +
                            ": situação do ICMS sem grupo no layout (CST \"" + CSTIcmsToStr(i.CST) +
                            "\", CSOSN \"" + CSOSNIcmsToStr(i.CSOSN) + "\").");
  f.Grupo("ICMS", true, [&] { f.Grupo(g.c_str(), true, [&] { GravarIcms(f, i, g); }); });
}

// The IPI group is written for each item; the situation code only chooses between IPITrib and
// IPINT inside it.
void Ipi(Form& f, TNFe& nfe, TIPI& i) {
  f.Grupo("IPI", true, [&] {
    f.Texto("clEnq", i.clEnq, !i.clEnq.empty());
    f.Texto("CNPJProd", i.CNPJProd);
    f.Texto("cSelo", i.cSelo);
    f.Inteiro("qSelo", i.qSelo);
    f.Texto("cEnq", i.cEnq);
    auto trib = [&] {
      f.Codigo("CST", i.CST, CstIpiToStr, StrToCstIpi);
      // Quantity and unit value replace base and rate when their sum is positive: qUnid 10 with
      // vUnid 0.5 writes those two and leaves out vBC and pIPI. With both at zero, vBC and pIPI go
      // out, even as zeros. On reading, all four are taken.
      const bool porQtde = Pos(i.qUnid + i.vUnid);
      f.Numero("vBC", i.vBC, !porQtde);
      f.Numero("pIPI", i.pIPI, !porQtde);
      f.Numero("qUnid", i.qUnid, porQtde);
      f.Numero("vUnid", i.vUnid, porQtde);
      f.Numero("vIPI", i.vIPI);
    };
    auto nt = [&] { f.Codigo("CST", i.CST, CstIpiToStr, StrToCstIpi); };
    if (f.Lendo()) {
      // A default by direction of the document, which stands only if neither subgroup is present;
      // otherwise the CST read below replaces it. It needs nfe.Ide to have been read already.
      i.CST = nfe.Ide.tpNF == tnEntrada ? ipi53 : ipi03;
      if (f.Tem("IPITrib"))
        f.Grupo("IPITrib", true, trib);
      else
        f.Grupo("IPINT", true, nt);
      return;
    }
    // Only these four codes carry amounts. Any other goes out in IPINT with the code alone, so a
    // vIPI beside it is not written.
    const bool tributado = i.CST == ipi00 || i.CST == ipi49 || i.CST == ipi50 || i.CST == ipi99;
    if (tributado)
      f.Grupo("IPITrib", true, trib);
    else
      f.Grupo("IPINT", true, nt);
  });
}

// PIS and COFINS: one group by CST; the "other operations" group keeps every value.
template <class E>
void PisCofins(Form& f, const std::string& nome, E& cst, std::string (*paraTexto)(E),
               E (*deTexto)(bool&, std::string_view), const char* aliq, Currency& p, const char* valor,
               Currency& v, Currency& vBC, Currency& qBCProd, Currency& vAliqProd) {
  // One lambda for each layout of the group, used for reading and writing alike. aliq and valor
  // are the key names that differ by tax, such as pPIS and vPIS.
  auto aliquota = [&] {
    f.Codigo("CST", cst, paraTexto, deTexto);
    f.Numero("vBC", vBC);
    f.Numero(aliq, p);
    f.Numero(valor, v);
  };
  auto qtde = [&] {
    f.Codigo("CST", cst, paraTexto, deTexto);
    f.Numero("qBCProd", qBCProd);
    f.Numero("vAliqProd", vAliqProd);
    f.Numero(valor, v);
  };
  auto nt = [&] { f.Codigo("CST", cst, paraTexto, deTexto); };
  auto outr = [&] {
    f.Codigo("CST", cst, paraTexto, deTexto);
    f.Numero("vBC", vBC);
    f.Numero(aliq, p);
    f.Numero("qBCProd", qBCProd);
    f.Numero("vAliqProd", vAliqProd);
    f.Numero(valor, v);
  };
  f.Grupo(nome.c_str(), true, [&] {
    if (f.Lendo()) {
      // The subgroup names are the tax plus a suffix, such as PISAliq or COFINSQtde. All four are
      // tried, and those missing from the tree are passed over.
      f.Grupo((nome + "Aliq").c_str(), true, aliquota);
      f.Grupo((nome + "Qtde").c_str(), true, qtde);
      f.Grupo((nome + "NT").c_str(), true, nt);
      f.Grupo((nome + "Outr").c_str(), true, outr);
      return;
    }
    // The choice is made on the code's text: "01" goes to Aliq, "03" to Qtde, "06" to NT and "49"
    // to Outr. The range test works on strings because two-digit texts sort like their numbers.
    // Anything else, an empty text included, ends in Outr.
    const std::string c = paraTexto(cst);
    if (c == "01" || c == "02")
      f.Grupo((nome + "Aliq").c_str(), true, aliquota);
    else if (c == "03")
      f.Grupo((nome + "Qtde").c_str(), true, qtde);
    else if (c >= "04" && c <= "09")
      f.Grupo((nome + "NT").c_str(), true, nt);
    else
      f.Grupo((nome + "Outr").c_str(), true, outr);
  });
}

// Serves PISST and COFINSST, which differ in key names and in the enumeration E. nenhum is the
// value of E for which the indSoma key is left out.
template <class E>
void Substituicao(Form& f, const char* nome, Currency& vBC, const char* aliq, Currency& p, Currency& qBCProd,
                  Currency& vAliqProd, const char* valor, Currency& v, const char* indSoma, E& ind,
                  std::string (*paraTexto)(E), E (*deTexto)(bool&, std::string_view), E nenhum) {
  // A nonzero base or quantity opens the group; a rate alone does not.
  f.Grupo(nome, vBC != kZero || qBCProd != kZero, [&] {
    // A vBC of 100 with a rate of 2 writes base and rate; with both at zero and a qBCProd of 10,
    // the quantity pair goes out. When both pairs are filled, base and rate win, the opposite of
    // the choice in Ipi.
    const bool porAliq = Pos(vBC + p);
    f.Numero("vBC", vBC, porAliq);
    f.Numero(aliq, p, porAliq);
    f.Numero("qBCProd", qBCProd, !porAliq);
    f.Numero("vAliqProd", vAliqProd, !porAliq);
    f.Numero(valor, v);
    f.Codigo(indSoma, ind, paraTexto, deTexto, ind != nenhum);
  });
}

// These overloads give Algum a single name for fields that are called differently in each of the
// three groups. Another rate group would need both an Aliq and a Valor.
double Aliq(const TgIBSUF& g) { return g.pIBSUF; }
double Aliq(const TgIBSMun& g) { return g.pIBSMun; }
double Aliq(const TgCBS& g) { return g.pCBS; }
double Valor(const TgIBSUF& g) { return g.vIBSUF; }
double Valor(const TgIBSMun& g) { return g.vIBSMun; }
double Valor(const TgCBS& g) { return g.vCBS; }

// Body shared by gIBSUF, gIBSMun and gCBS. p and v are the key names for the rate and the value;
// the three subgroups stand between the two, each written only when it holds a nonzero value.
void Aliquota(Form& f, const char* p, double& pv, const char* v, double& vv, TgDif& d, TgDevTrib& t, TgRed& r) {
  f.Numero(p, pv);
  f.Grupo("gDif", d.pDif != 0 || d.vDif != 0, [&] {
    f.Numero("pDif", d.pDif);
    f.Numero("vDif", d.vDif);
  });
  f.Grupo("gDevTrib", t.vDevTrib != 0, [&] { f.Numero("vDevTrib", t.vDevTrib); });
  f.Grupo("gRed", r.pRedAliq != 0 || r.pAliqEfet != 0, [&] {
    f.Numero("pRedAliq", r.pRedAliq);
    f.Numero("pAliqEfet", r.pAliqEfet);
  });
  f.Numero(v, vv);
}

// A rate group is written when any of its values is set, its reduction and
// deferral included.
template <class G>
bool Algum(const G& g) {
  // A group with a zero rate but a pRedAliq of 60 still counts as filled.
  return g.gDif.pDif != 0 || g.gDif.vDif != 0 || g.gDevTrib.vDevTrib != 0 || g.gRed.pRedAliq != 0 ||
         g.gRed.pAliqEfet != 0 || Aliq(g) != 0 || Valor(g) != 0;
}

// Writes CST and cClassTrib whenever a CST is set, then the groups that this CST allows. The flags
// limit writing only: Grupo ignores its condition on reading, so a group in the tree is read
// whatever the CST or the model.
void IbsCbs(Form& f, TNFe& nfe, TIBSCBS& t) {
  const bool nfe55 = nfe.Ide.modelo == 55;
  bool grupo = false, mono = false, transf = false, zfm = false, ajuste = false;
  // A CST raises at most one flag, and some do so only for model 55: cst550 in a model 65 document
  // gives CST and cClassTrib without gIBSCBS. A CST without a case leaves every flag false.
  switch (t.CST) {
    case cst000: case cst200: case cst220: case cst510: grupo = true; break;
    case cst515: case cst550: case cst830: grupo = nfe55; break;
    case cst620: mono = true; break;
    case cst800: transf = nfe55; break;
    case cst810: zfm = nfe55 && t.gCredPresIBSZFM.tpCredPresIBSZFM != tcpNenhum; break;
    case cst811: ajuste = nfe55; break;
    default: break;
  }
  f.Grupo("IBSCBS", t.CST != cstNenhum, [&] {
    f.Estrito("CST", t.CST, CSTIBSCBSToCodigo, CodigoToCSTIBSCBS);
    f.Texto("cClassTrib", t.cClassTrib);
    f.Codigo("indDoacao", t.indDoacao, IndicadorExToStr, StrToIndicadorEx, t.indDoacao != tieNenhum);
    auto& g = t.gIBSCBS;
    // Needs both a CST that allows the group and a nonzero base. A zero base also drops everything
    // nested inside, gTribRegular and gTribCompraGov included.
    f.Grupo("gIBSCBS", grupo && g.vBC != 0, [&] {
      f.Numero("vBC", g.vBC);
      f.Numero("vIBS", g.vIBS);
      auto& u = g.gIBSUF;
      f.Grupo("gIBSUF", Algum(u), [&] { Aliquota(f, "pIBSUF", u.pIBSUF, "vIBSUF", u.vIBSUF, u.gDif, u.gDevTrib, u.gRed); });
      auto& m = g.gIBSMun;
      f.Grupo("gIBSMun", Algum(m),
              [&] { Aliquota(f, "pIBSMun", m.pIBSMun, "vIBSMun", m.vIBSMun, m.gDif, m.gDevTrib, m.gRed); });
      auto& c = g.gCBS;
      f.Grupo("gCBS", Algum(c), [&] { Aliquota(f, "pCBS", c.pCBS, "vCBS", c.vCBS, c.gDif, c.gDevTrib, c.gRed); });
      auto& r = g.gTribRegular;
      // CSTReg alone marks this group; its rates and values then go out even when zero.
      f.Grupo("gTribRegular", r.CSTReg != cstNenhum, [&] {
        f.Estrito("CSTReg", r.CSTReg, CSTIBSCBSToCodigo, CodigoToCSTIBSCBS);
        f.Texto("cClassTribReg", r.cClassTribReg);
        f.Numero("pAliqEfetRegIBSUF", r.pAliqEfetRegIBSUF);
        f.Numero("vTribRegIBSUF", r.vTribRegIBSUF);
        f.Numero("pAliqEfetRegIBSMun", r.pAliqEfetRegIBSMun);
        f.Numero("vTribRegIBSMun", r.vTribRegIBSMun);
        f.Numero("pAliqEfetRegCBS", r.pAliqEfetRegCBS);
        f.Numero("vTribRegCBS", r.vTribRegCBS);
      });
      auto& gov = g.gTribCompraGov;
      // One nonzero rate or value among the six is enough, and all six are then written.
      f.Grupo("gTribCompraGov",
              gov.pAliqIBSUF != 0 || gov.pAliqIBSMun != 0 || gov.pAliqCBS != 0 || gov.vTribIBSUF != 0 ||
                  gov.vTribIBSMun != 0 || gov.vTribCBS != 0,
              [&] {
        f.Numero("pAliqIBSUF", gov.pAliqIBSUF);
        f.Numero("vTribIBSUF", gov.vTribIBSUF);
        f.Numero("pAliqIBSMun", gov.pAliqIBSMun);
        f.Numero("vTribIBSMun", gov.vTribIBSMun);
        f.Numero("pAliqCBS", gov.pAliqCBS);
        f.Numero("vTribCBS", gov.vTribCBS);
      });
    });
    auto& m = t.gIBSCBSMono;
    // The quantities (qBCMono, qBCMonoReten, qBCMonoRet) take no part in these tests, so a
    // quantity without a rate or a value does not open its subgroup.
    const bool padrao = m.gMonoPadrao.adRemIBS > 0 || m.gMonoPadrao.adRemCBS > 0 || m.gMonoPadrao.vIBSMono > 0 ||
                        m.gMonoPadrao.vCBSMono > 0;
    const bool reten = m.gMonoReten.adRemIBSReten > 0 || m.gMonoReten.vIBSMonoReten > 0 ||
                       m.gMonoReten.adRemCBSReten > 0 || m.gMonoReten.vCBSMonoReten > 0;
    const bool retido = m.gMonoRet.adRemIBSRet > 0 || m.gMonoRet.vIBSMonoRet > 0 || m.gMonoRet.adRemCBSRet > 0 ||
                        m.gMonoRet.vCBSMonoRet > 0;
    const bool dif = m.gMonoDif.pDifIBS > 0 || m.gMonoDif.vIBSMonoDif > 0 || m.gMonoDif.pDifCBS > 0 ||
                     m.gMonoDif.vCBSMonoDif > 0;
    // Beyond the CST, a positive total or any filled part opens the group. Each part then depends
    // on its own flag, while the two totals are written in any case.
    f.Grupo("gIBSCBSMono",
            mono && (m.vTotIBSMonoItem > 0 || m.vTotCBSMonoItem > 0 || padrao || reten || retido || dif), [&] {
              f.Grupo("gMonoPadrao", padrao, [&] {
                f.Numero("qBCMono", m.gMonoPadrao.qBCMono);
                f.Numero("adRemIBS", m.gMonoPadrao.adRemIBS);
                f.Numero("adRemCBS", m.gMonoPadrao.adRemCBS);
                f.Numero("vIBSMono", m.gMonoPadrao.vIBSMono);
                f.Numero("vCBSMono", m.gMonoPadrao.vCBSMono);
              });
              f.Grupo("gMonoReten", reten, [&] {
                f.Numero("qBCMonoReten", m.gMonoReten.qBCMonoReten);
                f.Numero("adRemIBSReten", m.gMonoReten.adRemIBSReten);
                f.Numero("vIBSMonoReten", m.gMonoReten.vIBSMonoReten);
                f.Numero("adRemCBSReten", m.gMonoReten.adRemCBSReten);
                f.Numero("vCBSMonoReten", m.gMonoReten.vCBSMonoReten);
              });
              f.Grupo("gMonoRet", retido, [&] {
                f.Numero("qBCMonoRet", m.gMonoRet.qBCMonoRet);
                f.Numero("adRemIBSRet", m.gMonoRet.adRemIBSRet);
                f.Numero("vIBSMonoRet", m.gMonoRet.vIBSMonoRet);
                f.Numero("adRemCBSRet", m.gMonoRet.adRemCBSRet);
                f.Numero("vCBSMonoRet", m.gMonoRet.vCBSMonoRet);
              });
              f.Grupo("gMonoDif", dif, [&] {
                f.Numero("pDifIBS", m.gMonoDif.pDifIBS);
                f.Numero("vIBSMonoDif", m.gMonoDif.vIBSMonoDif);
                f.Numero("pDifCBS", m.gMonoDif.pDifCBS);
                f.Numero("vCBSMonoDif", m.gMonoDif.vCBSMonoDif);
              });
              f.Numero("vTotIBSMonoItem", m.vTotIBSMonoItem);
              f.Numero("vTotCBSMonoItem", m.vTotCBSMonoItem);
            });
    // Written for cst800 on model 55, and only with a nonzero value.
    f.Grupo("gTransfCred", transf && (t.gTransfCred.vIBS != 0 || t.gTransfCred.vCBS != 0), [&] {
      f.Numero("vIBS", t.gTransfCred.vIBS);
      f.Numero("vCBS", t.gTransfCred.vCBS);
    });
    // The layout's groups the form carries besides: adjustment, reversal, presumed credit.
    f.Grupo("gAjusteCompet", ajuste, [&] {
      // The flag alone opens this group, so zeros are written and a missing date goes out as an
      // empty text.
      f.Data("competApur", t.gAjusteCompet.competApur);
      f.Numero("vIBS", t.gAjusteCompet.vIBS);
      f.Numero("vCBS", t.gAjusteCompet.vCBS);
    });
    auto& e = t.gEstornoCred;
    // No CST flag takes part here or in gCredPresOper, so both can accompany any CST other than
    // cstNenhum.
    f.Grupo("gEstornoCred", e.vIBSEstCred > 0 || e.vCBSEstCred > 0, [&] {
      f.Numero("vIBSEstCred", e.vIBSEstCred);
      f.Numero("vCBSEstCred", e.vCBSEstCred);
    });
    auto& o = t.gCredPresOper;
    f.Grupo("gCredPresOper", o.cCredPres != cpNenhum, [&] {
      f.Numero("vBCCredPres", o.vBCCredPres);
      f.Estrito("cCredPres", o.cCredPres, cCredPresToCodigo, CodigoTocCredPres);
      // Both groups have the same members, so one body handles them, and the address of the
      // element tells which key to use. The order of the list is the order in the output.
      for (auto* par : {&o.gIBSCredPres, &o.gCBSCredPres}) {
        auto& c = *par;
        f.Grupo(par == &o.gIBSCredPres ? "gIBSCredPres" : "gCBSCredPres", c.pCredPres > 0, [&] {
          f.Numero("pCredPres", c.pCredPres);
          f.Numero("vCredPres", c.vCredPres);
          f.Numero("vCredPresCondSus", c.vCredPresCondSus);
        });
      }
    });
    auto& z = t.gCredPresIBSZFM;
    // zfm already covers cst810, model 55 and a credit type other than tcpNenhum; the value must
    // be nonzero as well.
    f.Grupo("gCredPresIBSZFM", zfm && z.vCredPresIBSZFM != 0, [&] {
      // A missing date leaves the key out here, whereas gAjusteCompet writes it as an empty text.
      f.Data("competApur", z.competApur, z.competApur > 0);
      f.Estrito("tpCredPresIBSZFM", z.tpCredPresIBSZFM, TpCredPresIBSZFMToStr, StrToTpCredPresIBSZFM);
      f.Numero("vCredPresIBSZFM", z.vCredPresIBSZFM);
    });
  });
}

}  // namespace

// Handles the taxes of one item in output order. On reading, nfe.Ide must be loaded beforehand, as
// Ipi uses tpNF. On writing, the issuer's CRT and the document model must be set, as Icms and
// IbsCbs choose groups by them.
void GrupoImposto(Form& f, TNFe& nfe, TDetCollectionItem& det) {
  TImposto& im = det.Imposto;
  f.Numero("vTotTrib", im.vTotTrib);
  Icms(f, nfe, det);
  auto& u = im.ICMSUFDest;
  // The base alone opens this group, and the same holds for II, ISSQN and IS below: values beside
  // a zero base are not written.
  f.Grupo("ICMSUFDest", u.vBCUFDest != kZero, [&] {
    f.Numero("vBCUFDest", u.vBCUFDest);
    f.Numero("vBCFCPUFDest", u.vBCFCPUFDest);
    f.Numero("pFCPUFDest", u.pFCPUFDest);
    f.Numero("pICMSUFDest", u.pICMSUFDest);
    f.Numero("pICMSInter", u.pICMSInter);
    f.Numero("pICMSInterPart", u.pICMSInterPart);
    f.Numero("vFCPUFDest", u.vFCPUFDest);
    f.Numero("vICMSUFDest", u.vICMSUFDest);
    f.Numero("vICMSUFRemet", u.vICMSUFRemet);
  });
  Ipi(f, nfe, im.IPI);
  f.Grupo("II", im.II.vBc != kZero, [&] {
    f.Numero("vBC", im.II.vBc);
    f.Numero("vDespAdu", im.II.vDespAdu);
    f.Numero("vII", im.II.vII);
    f.Numero("vIOF", im.II.vIOF);
  });
  auto& pis = im.PIS;
  // The fields go in by reference, so reading fills them directly. The last three are all
  // Currency, and the compiler cannot notice if they are swapped: base, quantity, then value per
  // unit.
  PisCofins(f, "PIS", pis.CST, CSTPisToStr, StrToCSTPis, "pPIS", pis.pPIS, "vPIS", pis.vPIS, pis.vBC,
            pis.qBCProd, pis.vAliqProd);
  auto& pst = im.PISST;
  // ispNenhum, like iscNenhum for COFINSST below, is the value that leaves the indSoma key out.
  Substituicao(f, "PISST", pst.vBc, "pPIS", pst.pPis, pst.qBCProd, pst.vAliqProd, "vPIS", pst.vPIS, "indSomaPISST",
               pst.indSomaPISST, IndSomaPISSTToStr, StrToIndSomaPISST, ispNenhum);
  auto& cof = im.COFINS;
  PisCofins(f, "COFINS", cof.CST, CSTCofinsToStr, StrToCSTCofins, "pCOFINS", cof.pCOFINS, "vCOFINS",
            cof.vCOFINS, cof.vBC, cof.qBCProd, cof.vAliqProd);
  auto& cst = im.COFINSST;
  Substituicao(f, "COFINSST", cst.vBC, "pCOFINS", cst.pCOFINS, cst.qBCProd, cst.vAliqProd, "vCOFINS", cst.vCOFINS,
               "indSomaCOFINSST", cst.indSomaCOFINSST, IndSomaCOFINSSTToStr, StrToIndSomaCOFINSST, iscNenhum);
  auto& s = im.ISSQN;
  f.Grupo("ISSQN", s.vBC != kZero, [&] {
    f.Numero("vBC", s.vBC);
    f.Numero("vAliq", s.vAliq);
    f.Numero("vISSQN", s.vISSQN);
    f.Inteiro("cMunFG", s.cMunFG);
    f.Texto("cListServ", s.cListServ);
    f.Codigo("cSitTrib", s.cSitTrib, ISSQNcSitTribToStr, StrToISSQNcSitTrib);
    f.Numero("vDeducao", s.vDeducao);
    f.Numero("vOutro", s.vOutro);
    f.Numero("vDescIncond", s.vDescIncond);
    f.Numero("vDescCond", s.vDescCond);
    f.Numero("vISSRet", s.vISSRet);
    f.Codigo("indISS", s.indISS, indISSToStr, StrToindISS);
    f.Texto("cServico", s.cServico);
    f.Inteiro("cMun", s.cMun);
    f.Inteiro("cPais", s.cPais);
    f.Texto("nProcesso", s.nProcesso);
    f.Codigo("indIncentivo", s.indIncentivo, indIncentivoToStr, StrToindIncentivo);
  });
  auto& is = im.ISel;
  f.Grupo("IS", is.vBCIS != 0, [&] {
    f.Texto("CSTIS", is.CSTIS);
    f.Texto("cClassTribIS", is.cClassTribIS);
    f.Numero("vBCIS", is.vBCIS);
    f.Numero("pIS", is.pIS);
    f.Numero("pISEspec", is.pISEspec);
    f.Texto("uTrib", is.uTrib);
    f.Numero("qTrib", is.qTrib);
    f.Numero("vIS", is.vIS);
  });
  IbsCbs(f, nfe, im.IBSCBS);
}

}  // namespace fiscal::nfe::js
