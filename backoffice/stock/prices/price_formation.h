#pragma once
// The saves of the price formation: the cost, margin and six prices of one
// product, and its ICMS credit per unit. The suggested price is never
// written. On an error each rolls back and returns "Erro ao atualizar o produto".
#include <optional>
#include <string>

#include "backoffice/stock/prices/price_calc.h"
#include "platform/db/database.h"

namespace backoffice::stock::prices {

inline constexpr const char* kMsgConfirmaProduto = "Confirma a Atualização do Produto?";
inline constexpr const char* kMsgConfirmaCredito = "Confirma a Atualização do Crédito de ICMS?";

struct PrecosFormacao {
    Currency Custo, MargemLucro, PrecoVenda, PrecoOff, Promocao, Prazo, PrazoOff;
};

std::optional<std::string> GravaFormacao(platform::db::Database& db, int codPro, const PrecosFormacao& p);
// The caller keeps its previous credit when this returns a message.
std::optional<std::string> GravaCreditoIcms(platform::db::Database& db, int codPro, Currency credito);

}  // namespace backoffice::stock::prices
