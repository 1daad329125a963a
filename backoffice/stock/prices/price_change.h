#pragma once
// The single-product price change (Simples Nacional): cost and three price
// lines (sale, promotion, scheduled), each with markup, real margin and
// profit, recomputed as the clerk leaves an input; saving writes the cost
// and the prices only.
#include <array>
#include <optional>
#include <string>

#include "backoffice/stock/prices/price_calc.h"
#include "platform/db/database.h"

namespace backoffice::stock::prices {

enum Linha { lnVenda, lnPromocao, lnProgramado };

class TAltPrecoModel {
public:
    Currency Custo;
    std::array<Currency, 3> Preco{};
    // Empty = the input is cleared.
    std::array<std::optional<Currency>, 3> Markup, MargemReal, Lucro;

    // Opening: the sale, scheduled and promotion lines, in that order.
    void Abrir();
    void SaiPreco(Linha l);
    void SaiMarkup(Linha l, Currency markup);
    // A margin of 100 or more has no price: the message, nothing changed.
    std::optional<std::string> SaiMargemReal(Linha l, Currency margem);

    // Writes VALOR_PRO, PROMOCAO_PRO, PRECO_PROGRAMADO and PRECO_CUSTO of the
    // product; on an error rolls back and returns "Erro ao Atualizar o Preço do Produto".
    std::optional<std::string> Gravar(platform::db::Database& db, int codPro) const;
};

}  // namespace backoffice::stock::prices
