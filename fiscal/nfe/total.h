#pragma once
// Totals of the document: ICMS and products, ISSQN, withheld taxes, IS and IBS/CBS.

#include "ibscbs.h"

namespace fiscal::nfe {

struct TICMSTot : TOrviGroup<TICMSTot> {
  Currency vBC;
  Currency vICMS;
  Currency vICMSDeson;
  Currency vFCPUFDest;
  Currency vICMSUFDest;
  Currency vICMSUFRemet;
  Currency vFCP;
  Currency vBCST;
  Currency vST;
  Currency vFCPST;
  Currency vFCPSTRet;
  Currency vProd;
  Currency vFrete;
  Currency vSeg;
  Currency vDesc;
  Currency vII;
  Currency vIPI;
  Currency vIPIDevol;
  Currency vPIS;
  Currency vCOFINS;
  Currency vOutro;
  Currency vNF;
  Currency vTotTrib;
  Currency vICMSMono;
  Currency vICMSMonoReten;
  Currency vICMSMonoRet;
  Currency qBCMono;
  Currency qBCMonoReten;
  Currency qBCMonoRet;
};

struct TISSQNtot : TOrviGroup<TISSQNtot> {
  Currency vServ;
  Currency vBC;
  Currency vISS;
  Currency vPIS;
  Currency vCOFINS;
  TDateTime dCompet = 0;
  Currency vDeducao;
  Currency vOutro;
  Currency vDescIncond;
  Currency vDescCond;
  Currency vISSRet;
  // No special regime until one is set: the first member (micro-enterprise,
  // code 1) would claim a regime on every service total nobody chose.
  TRegTribISSQN cRegTrib = RTISSNenhum;
};

struct TretTrib : TOrviGroup<TretTrib> {
  Currency vRetPIS;
  Currency vRetCOFINS;
  Currency vRetCSLL;
  Currency vBCIRRF;
  Currency vIRRF;
  Currency vBCRetPrev;
  Currency vRetPrev;
};

// Written when vIS is not 0 or an item has an IS group.
struct TISTot : TOrviGroup<TISTot> {
  double vIS = 0;
};

struct TgIBSUFTot : TOrviGroup<TgIBSUFTot> {
  double vDif = 0;
  double vDevTrib = 0;
  double vIBSUF = 0;
};

struct TgIBSMunTot : TOrviGroup<TgIBSMunTot> {
  double vDif = 0;
  double vDevTrib = 0;
  double vIBSMun = 0;
};

struct TgIBSTot : TOrviGroup<TgIBSTot> {
  TgIBSUFTot gIBSUFTot;
  TgIBSMunTot gIBSMunTot;
  double vIBS = 0;
  double vCredPres = 0;
  double vCredPresCondSus = 0;
};

struct TgCBSTot : TOrviGroup<TgCBSTot> {
  double vDif = 0;
  double vDevTrib = 0;
  double vCBS = 0;
  double vCredPres = 0;
  double vCredPresCondSus = 0;
};

struct TgMono : TOrviGroup<TgMono> {
  double vIBSMono = 0;
  double vCBSMono = 0;
  double vIBSMonoReten = 0;
  double vCBSMonoReten = 0;
  double vIBSMonoRet = 0;
  double vCBSMonoRet = 0;
};

struct TIBSCBSTot : TOrviGroup<TIBSCBSTot> {
  double vBCIBSCBS = 0;
  TgIBSTot gIBS;
  TgCBSTot gCBS;
  TgMono gMono;
  TgEstornoCred gEstornoCred;
};

struct TTotal : TOrviGroup<TTotal> {
  TICMSTot ICMSTot;
  TISSQNtot ISSQNtot;
  TretTrib retTrib;
  TISTot ISTot;
  TIBSCBSTot IBSCBSTot;
  double vNFTot = 0;
};

}  // namespace fiscal::nfe
