#pragma once
// The payment row of a sale: checkout makes it, the sale's records write it.
#include <platform/sys/currency.h>

#include <string>

namespace pos::checkout {

// One VENDAS_FORMAS_PAGAMENTO row; the change row has no card columns.
struct TLinhaFormaPagamento {
    int COD_FORMA = 0;
    platform::sys::Currency VALOR;
    bool Troco = false;
    std::string TEF_BANDEIRA, TEF_AUT;
    bool operator==(const TLinhaFormaPagamento&) const = default;
};

}  // namespace pos::checkout
