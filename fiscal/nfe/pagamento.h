#pragma once
// Billing (invoice and instalments) and payments with the change.

#include "tipos.h"

namespace fiscal::nfe {

struct TFat : TOrviGroup<TFat> {
  std::string nFat;
  Currency vOrig;
  Currency vDesc;
  Currency vLiq;
};

struct TDupCollectionItem : TOrviGroup<TDupCollectionItem> {
  std::string nDup;
  TDateTime dVenc = 0;
  Currency vDup;
};
using TDupCollection = TOrviCollection<TDupCollectionItem>;

struct TCobr : TOrviGroup<TCobr> {
  TFat Fat;
  TDupCollection Dup;
};

struct TpagCollectionItem : TOrviGroup<TpagCollectionItem> {
  TpcnIndicadorPagamento indPag = ipNenhum;
  TpcnFormaPagamento tPag = fpDinheiro;
  std::string xPag;
  Currency vPag;
  TtpIntegra tpIntegra = tiNaoInformado;
  std::string CNPJ;
  TpcnBandeiraCartao tBand = bcNaoInformado;  // no brand until one is set
  std::string cAut;
  TDateTime dPag = 0;
  std::string CNPJPag;
  std::string UFPag;
  std::string CNPJReceb;
  std::string idTermPag;
};

// The payment list carries the change given besides its entries.
class TpagCollection : public TOrviCollection<TpagCollectionItem> {
 public:
  Currency vTroco;

  // Copies the entries and vTroco.
  void Assign(const TpagCollection& source) { *this = source; }
};

}  // namespace fiscal::nfe
