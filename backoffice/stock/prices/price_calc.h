#pragma once
// Price arithmetic of the price forms, on four-decimal fixed point: every
// result is rounded to four places, halves to even (Currency's own rule).
// A percentage is multiplied by 100 before the division, so 5 / 15 is
// 33.3333 % and not 0.3333 * 100.
#include <optional>

#include "platform/sys/currency.h"

namespace backoffice::stock::prices {

using platform::sys::Currency;

// Shown instead of saving when a division has no finite positive result.
inline constexpr const char* kMsgCustoZero = "Informe o preço de custo do produto!";
inline constexpr const char* kMsgPrecoZero = "Informe o preço de venda do produto!";
inline constexpr const char* kMsgMargem100 = "A margem de lucro deve ser menor que 100%!";

// One price line: markup over cost, margin on the price, profit in money.
struct PriceLine {
    Currency Markup, MargemReal, Lucro;
};

// Empty when the cost or the price is 0 or less.
std::optional<PriceLine> ComputeLine(Currency custo, Currency preco);
// P = C * M / 100 + C; empty for a cost of 0 or less.
std::optional<Currency> PriceFromMarkup(Currency custo, Currency markup);
// P = C / (1 - R / 100); empty for a cost of 0 or less and for R >= 100.
std::optional<Currency> PriceFromRealMargin(Currency custo, Currency margem);

// Tax rates in percent and the ICMS credit per unit of the price formation.
struct FormationRates {
    Currency Icms, Pis, Cofins, Despesas, Csll, Ir;
    Currency CreditoIcms;
};

// The fifteen figures of the formation statement.
struct Statement {
    Currency CreditoIcms, CreditoPis, CreditoCofins;
    Currency DebitoIcms, DebitoPis, DebitoCofins;
    Currency ReceitaLiquida, CustoLiquido, LucroBruto, DespOperacionais, LucroAntes;
    Currency ContribSocial, ImpostoRenda, LucroLiquido, LucroLiquidoPerc;
};

// Empty (every figure cleared) when the price is 0 or less.
std::optional<Statement> ComputeStatement(Currency preco, Currency custo, const FormationRates& r);

}  // namespace backoffice::stock::prices
