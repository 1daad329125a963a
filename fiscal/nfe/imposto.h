/*
 * Keeps the tax data of one item, gathered under TImposto, which embeds one object per tax. Since
 * the objects are values and not pointers, an item without a given tax still carries its group,
 * and presence must be read from the contents, as ISel does through CSTIS. Amounts and rates here
 * are Currency, whereas ISel and IBSCBS hold doubles, so moving a figure between them needs a
 * conversion.
 */
#pragma once
// Taxes of one item. One class per tax holds the fields of every situation
// code; the writer picks those the item's code requires.

#include "ibscbs.h"

namespace fiscal::nfe {

// CST and CSOSN stand side by side, each with its own empty value, and the type does not stop both
// from being set.
struct TICMS : TOrviGroup<TICMS> {
  TOrigemMercadoria orig = oeNacional;
  TCSTIcms CST = cstVazio;
  TCSOSNIcms CSOSN = csosnVazio;
  // Starts at a real method, not at an empty one, so the member alone cannot tell whether a method
  // was given. The same holds for modBCST.
  TpcnDeterminacaoBaseIcms modBC = dbiMargemValorAgregado;
  Currency pRedBC;
  Currency vBC;
  Currency pICMS;
  Currency vICMS;
  TpcnDeterminacaoBaseIcmsST modBCST = dbisPrecoTabelado;
  Currency pMVAST;
  Currency pRedBCST;
  Currency vBCST;
  Currency pICMSST;
  Currency vICMSST;
  std::string UFST;
  Currency pBCOp;
  Currency vBCSTRet;
  Currency vICMSSTRet;
  // The default is an actual reason: an item that never had one also shows mdiTaxi here.
  // motDesICMSST and motRedAdRem likewise start at real reasons, unlike indDeduzDeson, which has
  // tieNenhum.
  TpcnMotivoDesoneracaoICMS motDesICMS = mdiTaxi;
  Currency pCredSN;
  Currency vCredICMSSN;
  Currency vBCSTDest;
  Currency vICMSSTDest;
  Currency vICMSDeson;
  Currency vICMSOp;
  Currency pDif;
  Currency vICMSDif;
  Currency vBCFCP;
  Currency pFCP;
  Currency vFCP;
  Currency vBCFCPST;
  Currency pFCPST;
  Currency vFCPST;
  Currency vBCFCPSTRet;
  Currency pFCPSTRet;
  Currency vFCPSTRet;
  Currency pST;
  Currency pRedBCEfet;
  Currency vBCEfet;
  Currency pICMSEfet;
  Currency vICMSEfet;
  Currency vICMSSubstituto;
  Currency vICMSSTDeson;
  TpcnMotivoDesoneracaoICMS motDesICMSST = mdiTaxi;
  Currency pFCPDif;
  Currency vFCPDif;
  Currency vFCPEfet;
  Currency adRemICMS;
  Currency vICMSMono;
  Currency qBCMono;
  Currency adRemICMSReten;
  Currency vICMSMonoReten;
  Currency qBCMonoReten;
  Currency pRedAdRem;
  TmotRedAdRem motRedAdRem = motTranspColetivo;
  Currency vICMSMonoOp;
  Currency vICMSMonoDif;
  Currency adRemICMSRet;
  Currency vICMSMonoRet;
  Currency qBCMonoRet;
  TIndicadorEx indDeduzDeson = tieNenhum;
  std::string cBenefRBC;
};

struct TIPI : TOrviGroup<TIPI> {
  std::string clEnq;
  std::string CNPJProd;
  std::string cSelo;
  int qSelo = 0;
  std::string cEnq;
  TpcnCstIpi CST = ipi00;
  Currency vBC;
  Currency qUnid;
  Currency vUnid;
  Currency pIPI;
  Currency vIPI;
};

struct TII : TOrviGroup<TII> {
  Currency vBc;
  Currency vDespAdu;
  Currency vII;
  Currency vIOF;
};

struct TPIS : TOrviGroup<TPIS> {
  // Starts at a real code, as do the CST members of TIPI and TCOFINS, so an untouched group looks
  // like one set to pis01.
  TCSTPis CST = pis01;
  Currency vBC;
  Currency pPIS;
  Currency vPIS;
  Currency qBCProd;
  Currency vAliqProd;
};

// Spelled vBc and pPis, as the layout's group is.
struct TPISST : TOrviGroup<TPISST> {
  Currency vBc;
  Currency pPis;
  Currency qBCProd;
  Currency vAliqProd;
  Currency vPIS;
  TIndSomaPISST indSomaPISST = ispNenhum;
};

struct TCOFINS : TOrviGroup<TCOFINS> {
  TCSTCofins CST = cof01;
  Currency vBC;
  Currency pCOFINS;
  Currency vCOFINS;
  Currency vBCProd;
  Currency vAliqProd;
  Currency qBCProd;
};

// The base and rate are spelled vBC and pCOFINS, unlike vBc and pPis in TPISST, so code shared by
// both groups cannot use one base name.
struct TCOFINSST : TOrviGroup<TCOFINSST> {
  Currency vBC;
  Currency pCOFINS;
  Currency qBCProd;
  Currency vAliqProd;
  Currency vCOFINS;
  TIndSomaCOFINSST indSomaCOFINSST = iscNenhum;
};

struct TISSQN : TOrviGroup<TISSQN> {
  Currency vBC;
  Currency vAliq;
  Currency vISSQN;
  int cMunFG = 0;
  std::string cListServ;
  TpcnISSQNcSitTrib cSitTrib = ISSQNcSitTribVazio;
  Currency vDeducao;
  Currency vOutro;
  Currency vDescIncond;
  Currency vDescCond;
  // Defaults to yes, as indIncentivo does; whoever fills the group must set both members when the
  // answer is no.
  TpcnindISSRet indISSRet = iirSim;
  Currency vISSRet;
  TpcnindISS indISS = iiExigivel;
  std::string cServico;
  int cMun = 0;
  int cPais = 0;
  std::string nProcesso;
  TindIncentivo indIncentivo = iiSim;
};

struct TICMSUFDest : TOrviGroup<TICMSUFDest> {
  Currency vBCUFDest;
  Currency vBCFCPUFDest;
  Currency pFCPUFDest;
  Currency pICMSUFDest;
  Currency pICMSInter;
  Currency pICMSInterPart;
  Currency vFCPUFDest;
  Currency vICMSUFDest;
  Currency vICMSUFRemet;
};

struct TImposto : TOrviGroup<TImposto> {
  // A stored figure: changing a tax below does not update it.
  Currency vTotTrib;
  TICMS ICMS;
  TIPI IPI;
  TII II;
  TPIS PIS;
  TPISST PISST;
  TCOFINS COFINS;
  TCOFINSST COFINSST;
  TISSQN ISSQN;
  TICMSUFDest ICMSUFDest;
  TgIS ISel;  // group IS, written when CSTIS is not empty
  TIBSCBS IBSCBS;
};

}  // namespace fiscal::nfe
