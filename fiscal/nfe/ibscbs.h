/*
 * Holds the IBS, CBS and IS amounts of one item as stored values; these structs neither calculate
 * nor check anything. TIBSCBS is the root, with its CST and class code beside the ordinary group,
 * the Mono group and the credit groups. All of these are embedded by value, so each exists even
 * when the item does not use it. Numbers start at 0 and codes at their "Nenhum" value, so a reader
 * of the model has to judge from the contents whether a group was filled.
 */
#pragma once
// IBS/CBS groups of an item (tax reform), with the selective tax IS.

#include "tipos.h"

namespace fiscal::nfe {

struct TgIS : TOrviGroup<TgIS> {
  std::string CSTIS;
  std::string cClassTribIS;
  double vBCIS = 0;
  double pIS = 0;
  double pISEspec = 0;
  std::string uTrib;
  double qTrib = 0;
  double vIS = 0;
};

struct TgDif : TOrviGroup<TgDif> {
  double pDif = 0;
  double vDif = 0;
};

struct TgDevTrib : TOrviGroup<TgDevTrib> {
  double vDevTrib = 0;
};

struct TgRed : TOrviGroup<TgRed> {
  double pRedAliq = 0;
  double pAliqEfet = 0;
};

// Same shape as TgIBSMun and TgCBS: a rate and a value around gDif, gDevTrib and gRed. Changing
// one of those nested types therefore changes all three groups.
struct TgIBSUF : TOrviGroup<TgIBSUF> {
  double pIBSUF = 0;
  TgDif gDif;
  TgDevTrib gDevTrib;
  TgRed gRed;
  double vIBSUF = 0;
};

struct TgIBSMun : TOrviGroup<TgIBSMun> {
  double pIBSMun = 0;
  TgDif gDif;
  TgDevTrib gDevTrib;
  TgRed gRed;
  double vIBSMun = 0;
};

struct TgCBS : TOrviGroup<TgCBS> {
  double pCBS = 0;
  TgDif gDif;
  TgDevTrib gDevTrib;
  TgRed gRed;
  double vCBS = 0;
};

struct TgTribRegular : TOrviGroup<TgTribRegular> {
  TCSTIBSCBS CSTReg = cstNenhum;
  std::string cClassTribReg;
  double pAliqEfetRegIBSUF = 0;
  double vTribRegIBSUF = 0;
  double pAliqEfetRegIBSMun = 0;
  double vTribRegIBSMun = 0;
  double pAliqEfetRegCBS = 0;
  double vTribRegCBS = 0;
};

struct TgTribCompraGov : TOrviGroup<TgTribCompraGov> {
  double pAliqIBSUF = 0;
  double vTribIBSUF = 0;
  double pAliqIBSMun = 0;
  double vTribIBSMun = 0;
  double pAliqCBS = 0;
  double vTribCBS = 0;
};

struct TgIBSCBS : TOrviGroup<TgIBSCBS> {
  double vBC = 0;
  double vIBS = 0;
  TgIBSUF gIBSUF;
  TgIBSMun gIBSMun;
  TgCBS gCBS;
  TgTribRegular gTribRegular;
  TgTribCompraGov gTribCompraGov;
};

// Both rates stand before both values here, while TgMonoReten and TgMonoRet alternate rate and
// value per tax. Every member is a double, so code that relied on position would mix them without
// a compile error.
struct TgMonoPadrao : TOrviGroup<TgMonoPadrao> {
  double qBCMono = 0;
  double adRemIBS = 0;
  double adRemCBS = 0;
  double vIBSMono = 0;
  double vCBSMono = 0;
};

struct TgMonoReten : TOrviGroup<TgMonoReten> {
  double qBCMonoReten = 0;
  double adRemIBSReten = 0;
  double vIBSMonoReten = 0;
  double adRemCBSReten = 0;
  double vCBSMonoReten = 0;
};

struct TgMonoRet : TOrviGroup<TgMonoRet> {
  double qBCMonoRet = 0;
  double adRemIBSRet = 0;
  double vIBSMonoRet = 0;
  double adRemCBSRet = 0;
  double vCBSMonoRet = 0;
};

struct TgMonoDif : TOrviGroup<TgMonoDif> {
  double pDifIBS = 0;
  double vIBSMonoDif = 0;
  double pDifCBS = 0;
  double vCBSMonoDif = 0;
};

struct TgIBSCBSMono : TOrviGroup<TgIBSCBSMono> {
  TgMonoPadrao gMonoPadrao;
  TgMonoReten gMonoReten;
  TgMonoRet gMonoRet;
  TgMonoDif gMonoDif;
  double vTotIBSMonoItem = 0;
  double vTotCBSMonoItem = 0;
};

struct TgTransfCred : TOrviGroup<TgTransfCred> {
  double vIBS = 0;
  double vCBS = 0;
};

struct TgAjusteCompet : TOrviGroup<TgAjusteCompet> {
  TDateTime competApur = 0;
  double vIBS = 0;
  double vCBS = 0;
};

// Also the reversal totals of the document.
struct TgEstornoCred : TOrviGroup<TgEstornoCred> {
  double vIBSEstCred = 0;
  double vCBSEstCred = 0;
};

struct TgIBSCBSCredPres : TOrviGroup<TgIBSCBSCredPres> {
  double pCredPres = 0;
  double vCredPres = 0;
  double vCredPresCondSus = 0;
};

// One base and one code serve both taxes; only the rate and the two credit values are kept per
// tax.
struct TgCredPresOper : TOrviGroup<TgCredPresOper> {
  double vBCCredPres = 0;
  TcCredPres cCredPres = cpNenhum;
  TgIBSCBSCredPres gIBSCredPres;
  TgIBSCBSCredPres gCBSCredPres;
};

struct TCredPresIBSZFM : TOrviGroup<TCredPresIBSZFM> {
  // Separate from the competApur of TgAjusteCompet; setting one does not set the other.
  TDateTime competApur = 0;
  TTpCredPresIBSZFM tpCredPresIBSZFM = tcpNenhum;
  double vCredPresIBSZFM = 0;
};

struct TIBSCBS : TOrviGroup<TIBSCBS> {
  TCSTIBSCBS CST = cstNenhum;
  std::string cClassTrib;
  TIndicadorEx indDoacao = tieNenhum;
  // vIBS and vCBS also occur in gTransfCred and gAjusteCompet, and vCBS inside gCBS, each as a
  // member of its own.
  TgIBSCBS gIBSCBS;
  TgIBSCBSMono gIBSCBSMono;
  TgTransfCred gTransfCred;
  TgAjusteCompet gAjusteCompet;
  TgEstornoCred gEstornoCred;
  TgCredPresOper gCredPresOper;
  TCredPresIBSZFM gCredPresIBSZFM;
};

}  // namespace fiscal::nfe
