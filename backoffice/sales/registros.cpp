/*
 * Splits a sale amount into dated instalments in whole cents, so that the parts add up to the
 * amount exactly.
 */
#include "backoffice/sales/registros.h"

#include <common/cadastro_cliente.h>

#include <cmath>

namespace backoffice::sales {

using C = common::Conversao;

std::vector<Parcela> Parcelamento(std::int64_t centavos, const PlanoVenda& plano, platform::sys::TDateTime data) {
    std::vector<Parcela> r;
    std::int64_t entrada = 0;
    if (plano.entrada) {
        entrada = std::llround(static_cast<double>(centavos) * plano.percentualEntrada / 100.0);
        r.push_back({1, entrada, data, true});
    }
    const int n = plano.parcelas;
    // Without shares, just the entry comes back, or an empty list.
    if (n <= 0) return r;
    const std::int64_t resto = centavos - entrada;
    const std::int64_t cota = std::llround(static_cast<double>(resto) / n);
    // 10000 in 3 gives shares of 3333 and a difference of 1, so the first is 3334; 200 in 3 gives
    // 67 and -1, so the last is 66.
    const std::int64_t diferenca = resto - cota * n;
    const std::size_t primeira = r.size();
    for (int k = 1; k <= n; ++k)
        r.push_back({static_cast<int>(primeira) + k, cota,
                     data + plano.diasPrimeira + static_cast<double>(k - 1) * plano.diasEntre, false});
    if (diferenca > 0) r[primeira].centavos += diferenca;
    if (diferenca < 0) r.back().centavos += diferenca;
    return r;
}

const std::vector<std::string>& EstadosConvenio() { return common::clientes::UnidadesFederacao(); }

}  // namespace backoffice::sales
