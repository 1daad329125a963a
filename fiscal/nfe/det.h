#pragma once
// Items of the document (det): product, taxes, observations and the
// referenced document item.

#include "imposto.h"
#include "prod.h"

namespace fiscal::nfe {

struct TobsItem : TOrviGroup<TobsItem> {
  std::string xCampo;
  std::string xTexto;
};

struct TDFeReferenciado : TOrviGroup<TDFeReferenciado> {
  std::string chaveAcesso;
  int nItem = 0;
};

struct TDetCollectionItem : TOrviGroup<TDetCollectionItem> {
  TProd Prod;
  TImposto Imposto;
  Currency pDevol;
  Currency vIPIDevol;
  std::string infAdProd;
  TobsItem obsCont;
  TobsItem obsFisco;
  Currency vItem;
  TDFeReferenciado DFeReferenciado;
};
using TDetCollection = TOrviCollection<TDetCollectionItem>;

}  // namespace fiscal::nfe
