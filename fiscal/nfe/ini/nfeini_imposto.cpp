// INI form: the tax sections of one item.
#include "iniform.h"

#include <fiscal/dfe/pcnconversao.h>

namespace fiscal::nfe::ini {

namespace {

const Currency kZero{};

// The partition, repass and other-state members share the plain code in the
// layout; the INI keeps them apart with the codes the reading table knows.
std::string CSTIcmsIni(TCSTIcms v) {
  switch (v) {
    case cstPart10: return "10part";
    case cstPart90: return "90part";
    case cstPart20: return "20part";
    case cstRep41: return "41rep";
    case cstRep60: return "60rep";
    case cstICMSOutraUF: return "91";
    default: return CSTIcmsToStr(v);
  }
}

void Icms(Form& f, TICMS& i, const std::string& nnn) {
  f.Secao("ICMS" + nnn);
  if (f.Lendo() && !Informado(f.Valor(K{"CST"})) && !Informado(f.Valor(K{"CSOSN"}))) return;
  f.Codigo(K{"orig", {"Origem"}}, i.orig, OrigemMercadoriaToStr, StrToOrigemMercadoria, "0");
  f.Codigo(K{"CST"}, i.CST, CSTIcmsIni, StrToCSTIcms, "00");
  f.Codigo(K{"CSOSN"}, i.CSOSN, CSOSNIcmsToStr, StrToCSOSNIcms, "");
  f.Codigo(K{"modBC", {"Modalidade"}}, i.modBC, DeterminacaoBaseIcmsToStr, StrToDeterminacaoBaseIcms, "0");
  f.Decimal(K{"pRedBC", {"PercentualReducao"}}, i.pRedBC);
  f.Texto(K{"cBenefRBC"}, i.cBenefRBC);
  f.Decimal(K{"vBC", {"ValorBase"}}, i.vBC);
  f.Decimal(K{"pICMS", {"Aliquota"}}, i.pICMS);
  f.Decimal(K{"vICMS", {"Valor"}}, i.vICMS);
  f.Decimal(K{"vBCFCP", {"ValorBaseFCP"}}, i.vBCFCP);
  f.Decimal(K{"pFCP", {"PercentualFCP"}}, i.pFCP);
  f.Decimal(K{"vFCP", {"ValorFCP"}}, i.vFCP);
  f.Codigo(K{"modBCST", {"ModalidadeST"}}, i.modBCST, DeterminacaoBaseIcmsSTToStr, StrToDeterminacaoBaseIcmsST, "0");
  f.Decimal(K{"pMVAST", {"PercentualMargemST"}}, i.pMVAST);
  f.Decimal(K{"pRedBCST", {"PercentualReducaoST"}}, i.pRedBCST);
  f.Decimal(K{"vBCST", {"ValorBaseST"}}, i.vBCST);
  f.Decimal(K{"pICMSST", {"AliquotaST"}}, i.pICMSST);
  f.Decimal(K{"vICMSST", {"ValorST"}}, i.vICMSST);
  f.Decimal(K{"vBCFCPST", {"ValorBaseFCPST"}}, i.vBCFCPST);
  f.Decimal(K{"pFCPST", {"PercentualFCPST"}}, i.pFCPST);
  f.Decimal(K{"vFCPST", {"ValorFCPST"}}, i.vFCPST);
  f.Texto(K{"UFST"}, i.UFST);
  f.Decimal(K{"pBCOp"}, i.pBCOp);
  f.Decimal(K{"vBCSTRet"}, i.vBCSTRet);
  f.Decimal(K{"pST"}, i.pST);
  f.Decimal(K{"vICMSSTRet"}, i.vICMSSTRet);
  f.Decimal(K{"vBCFCPSTRet", {"ValorBaseFCPSTRes"}}, i.vBCFCPSTRet);
  f.Decimal(K{"pFCPSTRet", {"PercentualFCPSTRet"}}, i.pFCPSTRet);
  f.Decimal(K{"vFCPSTRet", {"ValorFCPSTRet"}}, i.vFCPSTRet);
  f.Codigo(K{"motDesICMS"}, i.motDesICMS, MotivoDesoneracaoICMSToStr, StrToMotivoDesoneracaoICMS, "0");
  f.Decimal(K{"pCredSN"}, i.pCredSN);
  f.Decimal(K{"vCredICMSSN"}, i.vCredICMSSN);
  f.Decimal(K{"vBCSTDest"}, i.vBCSTDest);
  f.Decimal(K{"vICMSSTDest"}, i.vICMSSTDest);
  f.Decimal(K{"vICMSDeson"}, i.vICMSDeson);
  f.Decimal(K{"vICMSOp"}, i.vICMSOp);
  f.Decimal(K{"pDif"}, i.pDif);
  f.Decimal(K{"vICMSDif"}, i.vICMSDif);
  f.Decimal(K{"pRedBCEfet"}, i.pRedBCEfet);
  f.Decimal(K{"vBCEfet"}, i.vBCEfet);
  f.Decimal(K{"pICMSEfet"}, i.pICMSEfet);
  f.Decimal(K{"vICMSEfet"}, i.vICMSEfet);
  f.Decimal(K{"vICMSSubstituto"}, i.vICMSSubstituto);
  f.Decimal(K{"vICMSSTDeson"}, i.vICMSSTDeson);
  f.Codigo(K{"motDesICMSST"}, i.motDesICMSST, MotivoDesoneracaoICMSToStr, StrToMotivoDesoneracaoICMS, "0");
  f.Decimal(K{"pFCPDif"}, i.pFCPDif);
  f.Decimal(K{"vFCPDif"}, i.vFCPDif);
  f.Decimal(K{"vFCPEfet"}, i.vFCPEfet);
  f.Decimal(K{"adRemICMS"}, i.adRemICMS);
  f.Decimal(K{"vICMSMono"}, i.vICMSMono);
  f.Decimal(K{"adRemICMSReten"}, i.adRemICMSReten);
  f.Decimal(K{"vICMSMonoReten"}, i.vICMSMonoReten);
  f.Decimal(K{"vICMSMonoDif"}, i.vICMSMonoDif);
  f.Decimal(K{"adRemICMSRet"}, i.adRemICMSRet);
  f.Decimal(K{"vICMSMonoRet"}, i.vICMSMonoRet);
  f.Decimal(K{"qBCMono"}, i.qBCMono);
  f.Decimal(K{"qBCMonoReten"}, i.qBCMonoReten);
  f.Decimal(K{"pRedAdRem"}, i.pRedAdRem);
  f.Codigo(K{"motRedAdRem"}, i.motRedAdRem, motRedAdRemToStr, StrTomotRedAdRem, "0");
  f.Decimal(K{"qBCMonoRet"}, i.qBCMonoRet);
  f.Decimal(K{"vICMSMonoOp"}, i.vICMSMonoOp);
  f.Codigo(K{"indDeduzDeson"}, i.indDeduzDeson, IndicadorExToStr, StrToIndicadorEx, "");
}

void IcmsUFDest(Form& f, TICMSUFDest& u, const std::string& nnn) {
  f.Secao("ICMSUFDest" + nnn, "ICMSUFDEST" + nnn);
  if (f.Lendo() && !Informado(f.Valor(K{"vBCUFDest"}))) return;
  f.Decimal(K{"vBCUFDest"}, u.vBCUFDest);
  f.Decimal(K{"vBCFCPUFDest"}, u.vBCFCPUFDest);
  f.Decimal(K{"pICMSUFDest"}, u.pICMSUFDest);
  f.Decimal(K{"pICMSInter"}, u.pICMSInter);
  f.Decimal(K{"pICMSInterPart"}, u.pICMSInterPart);
  f.Decimal(K{"vICMSUFDest"}, u.vICMSUFDest);
  f.Decimal(K{"vICMSUFRemet"}, u.vICMSUFRemet);
  f.Decimal(K{"pFCPUFDest"}, u.pFCPUFDest);
  f.Decimal(K{"vFCPUFDest"}, u.vFCPUFDest);
}

void Ipi(Form& f, TIPI& i, const std::string& nnn) {
  f.Secao("IPI" + nnn);
  if (f.Lendo()) {
    auto cst = f.Valor(K{"CST"});
    if (!Informado(cst)) return;
    bool ok = false;
    i.CST = StrToCstIpi(ok, *cst);
    if (!ok) return;  // an unknown situation keeps the first CST and nothing else
  } else {
    if (i.cEnq.empty()) return;
    f.Gravar(K{"CST"}, CstIpiToStr(i.CST));
  }
  f.Texto(K{"cEnq", {"CodigoEnquadramento"}}, i.cEnq);
  f.Texto(K{"clEnq", {"ClasseEnquadramento"}}, i.clEnq);
  f.Texto(K{"CNPJProd", {"CNPJProdutor"}}, i.CNPJProd);
  f.Texto(K{"cSelo", {"CodigoSeloIPI"}}, i.cSelo);
  f.Inteiro(K{"qSelo", {"QuantidadeSelos"}}, i.qSelo);
  f.Decimal(K{"vBC", {"ValorBase"}}, i.vBC);
  f.Decimal(K{"qUnid", {"Quantidade"}}, i.qUnid);
  f.Decimal(K{"vUnid", {"ValorUnidade"}}, i.vUnid);
  f.Decimal(K{"pIPI", {"Aliquota"}}, i.pIPI);
  f.Decimal(K{"vIPI", {"Valor"}}, i.vIPI);
}

// PIS and COFINS: every value is written whatever the CST, so that the
// values of the "other operations" situations come back too.
template <class E>
void PisCofins(Form& f, const std::string& sec, E& cst, std::string (*paraTexto)(E),
               E (*deTexto)(bool&, std::string_view), Currency& vBC, const char* aliq, Currency& p,
               Currency& qBCProd, Currency& vAliqProd, const char* valor, Currency& v) {
  f.Secao(sec);
  if (f.Lendo()) {
    auto c = f.Valor(K{"CST"});
    if (!Informado(c)) return;
    bool ok = false;
    cst = deTexto(ok, *c);
    if (!ok) return;
  } else {
    f.Gravar(K{"CST"}, paraTexto(cst));
  }
  f.Decimal(K{"vBC", {"ValorBase"}}, vBC);
  f.Decimal(K{aliq, {"Aliquota"}}, p);
  f.Decimal(K{"qBCProd", {"Quantidade"}}, qBCProd);
  f.Decimal(K{"vAliqProd", {"ValorAliquota"}}, vAliqProd);
  f.Decimal(K{valor, {"Valor"}}, v);
}

// PISST and COFINSST; written when they carry a base by value or by quantity.
template <class E>
void Substituicao(Form& f, const std::string& sec, const char* baseEscrita, Currency& vBC, const char* aliq,
                  Currency& p, Currency& qBCProd, Currency& vAliqProd, const char* valor, const char* valorAlt,
                  Currency& v, const char* indSoma, E& ind, std::string (*paraTexto)(E),
                  E (*deTexto)(bool&, std::string_view)) {
  f.Secao(sec);
  if (f.Lendo()) {
    std::string j = f.TextoEm(sec, K{"ValorBase"}, "F") + f.TextoEm(sec, K{"Quantidade"}, "IM");
    if (j == "FIM") j = f.TextoEm(sec, K{"vBC"}, "F") + f.TextoEm(sec, K{"qBCProd"}, "IM");
    if (j == "FIM" || j.empty()) return;
  } else if (vBC <= kZero && qBCProd <= kZero) {
    return;
  }
  f.Decimal(K{"vBC", {"ValorBase"}, baseEscrita}, vBC);
  f.Decimal(K{aliq, {"AliquotaPerc"}}, p);
  f.Decimal(K{"qBCProd", {"Quantidade"}}, qBCProd);
  f.Decimal(K{"vAliqProd", {"AliquotaValor"}}, vAliqProd);
  f.Decimal(K{valor, {valorAlt}}, v);
  f.Codigo(K{indSoma}, ind, paraTexto, deTexto, "");
}

void Issqn(Form& f, TISSQN& i, const std::string& nnn) {
  f.Secao("ISSQN" + nnn);
  if (f.Lendo()) {
    auto b = f.Valor(K{"ValorBase", {"vBC"}});
    if (!Informado(b) || LerDecimal(*b, 0) <= 0) return;
  } else if (i.vBC <= kZero) {
    return;
  }
  f.Decimal(K{"ValorBase", {"vBC"}, "vBC"}, i.vBC);
  f.Decimal(K{"vAliq", {"Aliquota"}}, i.vAliq);
  f.Decimal(K{"vISSQN", {"ValorISSQN"}}, i.vISSQN);
  f.InteiroEstrito(K{"cMunFG", {"MunicipioFatoGerador"}}, i.cMunFG);
  f.Texto(K{"cListServ", {"CodigoServico"}}, i.cListServ);
  f.Codigo(K{"cSitTrib"}, i.cSitTrib, ISSQNcSitTribToStr, StrToISSQNcSitTrib, "");
  f.Decimal(K{"vDeducao", {"ValorDeducao"}}, i.vDeducao);
  f.Decimal(K{"vOutro", {"ValorOutro"}}, i.vOutro);
  f.Decimal(K{"vDescIncond", {"ValorDescontoIncondicional"}}, i.vDescIncond);
  f.Decimal(K{"vDescCond", {"vDescontoCondicional"}}, i.vDescCond);
  f.Decimal(K{"vISSRet", {"ValorISSRetido"}}, i.vISSRet);
  f.Codigo(K{"indISS"}, i.indISS, indISSToStr, StrToindISS, "");
  f.Texto(K{"cServico"}, i.cServico);
  f.Inteiro(K{"cMun"}, i.cMun);
  f.Inteiro(K{"cPais"}, i.cPais, 1058);
  f.Texto(K{"nProcesso"}, i.nProcesso);
  f.Codigo(K{"indIncentivo"}, i.indIncentivo, indIncentivoToStr, StrToindIncentivo, "");
}

void Seletivo(Form& f, TgIS& s, const std::string& nnn) {
  f.Secao("IS" + nnn);
  if (f.Lendo() ? !f.Presente("IS" + nnn) : s.CSTIS.empty()) return;
  f.Texto(K{"CSTIS"}, s.CSTIS);
  f.Texto(K{"cClassTribIS"}, s.cClassTribIS);
  f.Decimal(K{"vBCIS"}, s.vBCIS);
  f.Decimal(K{"pIS"}, s.pIS);
  f.Decimal(K{"pISEspec"}, s.pISEspec);
  f.Texto(K{"uTrib"}, s.uTrib);
  f.Decimal(K{"qTrib"}, s.qTrib);
  f.Decimal(K{"vIS"}, s.vIS);
}

// A sub-section of IBSCBS: read when present, written when `grava`.
bool Sub(Form& f, const std::string& nome, const std::string& nnn, bool grava) {
  f.Secao(nome + nnn);
  return f.Lendo() ? f.Presente(nome + nnn) : grava;
}

template <class G>
void Aliquota(Form& f, const char* p, const char* v, double& pv, double& vv, G& g) {
  f.Decimal(K{p}, pv);
  f.Decimal(K{v}, vv);
  f.Decimal(K{"pDif"}, g.gDif.pDif);
  f.Decimal(K{"vDif"}, g.gDif.vDif);
  f.Decimal(K{"vDevTrib"}, g.gDevTrib.vDevTrib);
  f.Decimal(K{"pRedAliq"}, g.gRed.pRedAliq);
  f.Decimal(K{"pAliqEfet"}, g.gRed.pAliqEfet);
}

void CredPres(Form& f, const char* nome, const std::string& nnn, TgIBSCBSCredPres& c) {
  if (!Sub(f, nome, nnn, c.pCredPres > 0)) return;
  f.Decimal(K{"pCredPres"}, c.pCredPres);
  f.Decimal(K{"vCredPres", {}, nullptr, f.Lendo() || c.vCredPres > 0}, c.vCredPres);
  f.Decimal(K{"vCredPresCondSus", {}, nullptr, f.Lendo() || c.vCredPres <= 0}, c.vCredPresCondSus);
}

void IbsCbs(Form& f, TIBSCBS& t, bool nfe55, const std::string& nnn) {
  if (!Sub(f, "IBSCBS", nnn, t.CST != cstNenhum && !t.cClassTrib.empty())) return;
  f.Estrito(K{"CST"}, t.CST, CSTIBSCBSToCodigo, CodigoToCSTIBSCBS, "");
  f.Texto(K{"cClassTrib"}, t.cClassTrib);
  f.Codigo(K{"indDoacao"}, t.indDoacao, IndicadorExToStr, StrToIndicadorEx, "");

  bool grupo = false, mono = false, transf = false, ajuste = false;
  switch (t.CST) {
    case cst000: case cst200: case cst220: case cst510: grupo = true; break;
    case cst515: case cst550: case cst830: grupo = nfe55; break;
    case cst620: mono = true; break;
    case cst800: transf = nfe55; break;
    case cst811: ajuste = nfe55; break;
    default: break;
  }
  auto& g = t.gIBSCBS;
  if (Sub(f, "gIBSCBS", nnn, grupo)) {
    f.Decimal(K{"vBC"}, g.vBC);
    f.Decimal(K{"vIBS"}, g.vIBS);
    if (Sub(f, "gIBSUF", nnn, true)) Aliquota(f, "pIBSUF", "vIBSUF", g.gIBSUF.pIBSUF, g.gIBSUF.vIBSUF, g.gIBSUF);
    if (Sub(f, "gIBSMun", nnn, true))
      Aliquota(f, "pIBSMun", "vIBSMun", g.gIBSMun.pIBSMun, g.gIBSMun.vIBSMun, g.gIBSMun);
    if (Sub(f, "gCBS", nnn, true)) Aliquota(f, "pCBS", "vCBS", g.gCBS.pCBS, g.gCBS.vCBS, g.gCBS);
    auto& r = g.gTribRegular;
    if (Sub(f, "gTribRegular", nnn, r.pAliqEfetRegIBSUF > 0)) {
      f.Estrito(K{"CSTReg"}, r.CSTReg, CSTIBSCBSToCodigo, CodigoToCSTIBSCBS, "");
      f.Texto(K{"cClassTribReg"}, r.cClassTribReg);
      f.Decimal(K{"pAliqEfetRegIBSUF"}, r.pAliqEfetRegIBSUF);
      f.Decimal(K{"vTribRegIBSUF"}, r.vTribRegIBSUF);
      f.Decimal(K{"pAliqEfetRegIBSMun"}, r.pAliqEfetRegIBSMun);
      f.Decimal(K{"vTribRegIBSMun"}, r.vTribRegIBSMun);
      f.Decimal(K{"pAliqEfetRegCBS"}, r.pAliqEfetRegCBS);
      f.Decimal(K{"vTribRegCBS"}, r.vTribRegCBS);
    }
    auto& c = g.gTribCompraGov;
    if (Sub(f, "gTribCompraGov", nnn, c.pAliqIBSUF > 0 || c.pAliqIBSMun > 0 || c.pAliqCBS > 0)) {
      f.Decimal(K{"pAliqIBSUF"}, c.pAliqIBSUF);
      f.Decimal(K{"vTribIBSUF"}, c.vTribIBSUF);
      f.Decimal(K{"pAliqIBSMun"}, c.pAliqIBSMun);
      f.Decimal(K{"vTribIBSMun"}, c.vTribIBSMun);
      f.Decimal(K{"pAliqCBS"}, c.pAliqCBS);
      f.Decimal(K{"vTribCBS"}, c.vTribCBS);
    }
  }
  auto& m = t.gIBSCBSMono;
  if (Sub(f, "gIBSCBSMono", nnn, mono)) {
    f.Decimal(K{"vTotIBSMonoItem"}, m.vTotIBSMonoItem);
    f.Decimal(K{"vTotCBSMonoItem"}, m.vTotCBSMonoItem);
    if (Sub(f, "gMonoPadrao", nnn, true)) {
      f.Decimal(K{"qBCMono"}, m.gMonoPadrao.qBCMono);
      f.Decimal(K{"adRemIBS"}, m.gMonoPadrao.adRemIBS);
      f.Decimal(K{"adRemCBS"}, m.gMonoPadrao.adRemCBS);
      f.Decimal(K{"vIBSMono"}, m.gMonoPadrao.vIBSMono);
      f.Decimal(K{"vCBSMono"}, m.gMonoPadrao.vCBSMono);
    }
    if (Sub(f, "gMonoReten", nnn, true)) {
      f.Decimal(K{"qBCMonoReten"}, m.gMonoReten.qBCMonoReten);
      f.Decimal(K{"adRemIBSReten"}, m.gMonoReten.adRemIBSReten);
      f.Decimal(K{"vIBSMonoReten"}, m.gMonoReten.vIBSMonoReten);
      f.Decimal(K{"adRemCBSReten"}, m.gMonoReten.adRemCBSReten);
      f.Decimal(K{"vCBSMonoReten"}, m.gMonoReten.vCBSMonoReten);
    }
    if (Sub(f, "gMonoRet", nnn, true)) {
      f.Decimal(K{"qBCMonoRet"}, m.gMonoRet.qBCMonoRet);
      f.Decimal(K{"adRemIBSRet"}, m.gMonoRet.adRemIBSRet);
      f.Decimal(K{"vIBSMonoRet"}, m.gMonoRet.vIBSMonoRet);
      f.Decimal(K{"adRemCBSRet"}, m.gMonoRet.adRemCBSRet);
      f.Decimal(K{"vCBSMonoRet"}, m.gMonoRet.vCBSMonoRet);
    }
    if (Sub(f, "gMonoDif", nnn, true)) {
      f.Decimal(K{"pDifIBS"}, m.gMonoDif.pDifIBS);
      f.Decimal(K{"vIBSMonoDif"}, m.gMonoDif.vIBSMonoDif);
      f.Decimal(K{"pDifCBS"}, m.gMonoDif.pDifCBS);
      f.Decimal(K{"vCBSMonoDif"}, m.gMonoDif.vCBSMonoDif);
    }
  }
  if (Sub(f, "gTransfCred", nnn, transf)) {
    f.Decimal(K{"vIBS"}, t.gTransfCred.vIBS);
    f.Decimal(K{"vCBS"}, t.gTransfCred.vCBS);
  }
  if (Sub(f, "gAjusteCompet", nnn, ajuste)) {
    f.Data(K{"competApur"}, t.gAjusteCompet.competApur);
    f.Decimal(K{"vIBS"}, t.gAjusteCompet.vIBS);
    f.Decimal(K{"vCBS"}, t.gAjusteCompet.vCBS);
  }
  auto& e = t.gEstornoCred;
  if (Sub(f, "gEstornoCred", nnn, e.vIBSEstCred > 0 || e.vCBSEstCred > 0)) {
    f.Decimal(K{"vIBSEstCred"}, e.vIBSEstCred);
    f.Decimal(K{"vCBSEstCred"}, e.vCBSEstCred);
  }
  auto& o = t.gCredPresOper;
  const bool credPres = o.cCredPres != cpNenhum;
  if (Sub(f, "gCredPresOper", nnn, credPres)) {
    f.Decimal(K{"vBCCredPres"}, o.vBCCredPres);
    f.Estrito(K{"cCredPres"}, o.cCredPres, cCredPresToCodigo, CodigoTocCredPres, "");
    CredPres(f, "gIBSCredPres", nnn, o.gIBSCredPres);
    CredPres(f, "gCBSCredPres", nnn, o.gCBSCredPres);
  }
  auto& z = t.gCredPresIBSZFM;
  if (Sub(f, "gCredPresIBSZFM", nnn, !credPres)) {
    f.Data(K{"competApur"}, z.competApur);
    f.Estrito(K{"tpCredPresIBSZFM"}, z.tpCredPresIBSZFM, TpCredPresIBSZFMToStr, StrToTpCredPresIBSZFM, "");
    f.Decimal(K{"vCredPresIBSZFM"}, z.vCredPresIBSZFM);
  }
}

}  // namespace

void SecoesImposto(Form& f, TNFe& nfe, TDetCollectionItem& det, const std::string& nnn) {
  TImposto& im = det.Imposto;
  Icms(f, im.ICMS, nnn);
  IcmsUFDest(f, im.ICMSUFDest, nnn);
  Ipi(f, im.IPI, nnn);

  f.Secao("II" + nnn);
  if (f.Lendo() ? Informado(f.Valor(K{"vBC", {"ValorBase"}})) : im.II.vBc > kZero) {
    f.Decimal(K{"vBC", {"ValorBase"}, "vBc"}, im.II.vBc);
    f.Decimal(K{"vDespAdu", {"ValorDespAduaneiras"}}, im.II.vDespAdu);
    f.Decimal(K{"vII", {"ValorII"}}, im.II.vII);
    f.Decimal(K{"vIOF", {"ValorIOF"}}, im.II.vIOF);
  }

  auto& pis = im.PIS;
  PisCofins(f, "PIS" + nnn, pis.CST, CSTPisToStr, StrToCSTPis, pis.vBC, "pPIS", pis.pPIS, pis.qBCProd,
            pis.vAliqProd, "vPIS", pis.vPIS);
  auto& pst = im.PISST;
  Substituicao(f, "PISST" + nnn, "vBc", pst.vBc, "pPis", pst.pPis, pst.qBCProd, pst.vAliqProd, "vPIS", "ValorPISST",
               pst.vPIS, "indSomaPISST", pst.indSomaPISST, IndSomaPISSTToStr, StrToIndSomaPISST);
  auto& cof = im.COFINS;
  PisCofins(f, "COFINS" + nnn, cof.CST, CSTCofinsToStr, StrToCSTCofins, cof.vBC, "pCOFINS", cof.pCOFINS,
            cof.qBCProd, cof.vAliqProd, "vCOFINS", cof.vCOFINS);
  auto& cst = im.COFINSST;
  Substituicao(f, "COFINSST" + nnn, "vBC", cst.vBC, "pCOFINS", cst.pCOFINS, cst.qBCProd, cst.vAliqProd, "vCOFINS",
               "ValorCOFINSST", cst.vCOFINS, "indSomaCOFINSST", cst.indSomaCOFINSST, IndSomaCOFINSSTToStr,
               StrToIndSomaCOFINSST);
  Issqn(f, im.ISSQN, nnn);
  Seletivo(f, im.ISel, nnn);
  IbsCbs(f, im.IBSCBS, nfe.Ide.modelo == 55, nnn);
}

}  // namespace fiscal::nfe::ini
