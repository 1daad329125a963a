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

// What the form shows of a product: the row joined to its ICMS group
// (ICMS_CF_EST); none when the product or the group is missing. Database
// errors propagate.
struct DadosFormacao {
    PrecosFormacao Precos;
    FormationRates Taxas;  // with CREDITO_ICMS
    std::string NomeGrupo, IsentoPisCofins;
};
std::optional<DadosFormacao> LeFormacao(platform::db::Database& db, int codPro);

std::optional<std::string> GravaFormacao(platform::db::Database& db, int codPro, const PrecosFormacao& p);
// The caller keeps its previous credit when this returns a message.
std::optional<std::string> GravaCreditoIcms(platform::db::Database& db, int codPro, Currency credito);

}  // namespace backoffice::stock::prices
