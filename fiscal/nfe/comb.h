/*
 * Holds the fuel details of a product as plain data, with no logic of its own. TComb contains its
 * subgroups by value, so they exist as soon as it does and need no allocation or null check; the
 * origins are the one part that can repeat.
 */
#pragma once
// Fuel group of a product.

#include "tipos.h"

namespace fiscal::nfe {

struct TCIDE : TOrviGroup<TCIDE> {
  Currency qBCProd;
  Currency vAliqProd;
  Currency vCIDE;
};

struct TICMSComb : TOrviGroup<TICMSComb> {
  Currency vBCICMS;
  Currency vICMS;
  Currency vBCICMSST;
  Currency vICMSST;
};

struct TICMSInter : TOrviGroup<TICMSInter> {
  Currency vBCICMSSTDest;
  Currency vICMSSTDest;
};

struct TICMSCons : TOrviGroup<TICMSCons> {
  Currency vBCICMSSTCons;
  Currency vICMSSTCons;
  std::string UFcons;
};

struct Tencerrante : TOrviGroup<Tencerrante> {
  int nBico = 0;
  int nBomba = 0;
  int nTanque = 0;
  Currency vEncIni;
  Currency vEncFin;
};

// One origin of the fuel. A new entry counts as national until indImport is set.
struct TorigCombCollectionItem : TOrviGroup<TorigCombCollectionItem> {
  TindImport indImport = iiNacional;
  int cUFOrig = 0;
  Currency pOrig;
};
using TorigCombCollection = TOrviCollection<TorigCombCollectionItem>;

struct TComb : TOrviGroup<TComb> {
  int cProdANP = 0;
  Currency pMixGN;
  std::string descANP;
  Currency pGLP;
  Currency pGNn;
  Currency pGNi;
  Currency vPart;
  std::string CODIF;
  Currency qTemp;
  std::string UFcons;
  TCIDE CIDE;
  TICMSComb ICMS;
  TICMSInter ICMSInter;
  TICMSCons ICMSCons;
  Tencerrante encerrante;
  Currency pBio;
  // A collection, unlike the single subgroups above: one entry for each origin.
  TorigCombCollection origComb;
};

}  // namespace fiscal::nfe
