#pragma once
// One way to spread a note's amount over its items, shared by the invoice
// arithmetic and the NF-e builders so both arrive at the same shares.
#include <cstddef>
#include <vector>

#include <platform/sys/currency.h>

namespace common::notas {

// `total` (in cents) over the items in proportion to `pesos`: each share
// rounded to the cent, the last item with weight taking what is left, so the
// shares add up to the total exactly. Without weight nothing is shared.
inline std::vector<platform::sys::Currency> RateiaPorValor(const std::vector<platform::sys::Currency>& pesos,
                                                           platform::sys::Currency total) {
    using platform::sys::Currency;
    std::vector<Currency> cotas(pesos.size());
    total = total.RoundHalfEven(2);
    Currency soma;
    std::size_t ultimo = pesos.size();
    for (std::size_t k = 0; k < pesos.size(); ++k)
        if (pesos[k] > Currency()) soma += pesos[k], ultimo = k;
    if (total == Currency() || soma <= Currency()) return cotas;
    Currency dado;
    for (std::size_t k = 0; k < pesos.size(); ++k) {
        if (!(pesos[k] > Currency())) continue;
        cotas[k] = k == ultimo ? total - dado : (total * pesos[k] / soma).RoundHalfEven(2);
        dado += cotas[k];
    }
    return cotas;
}

}  // namespace common::notas
