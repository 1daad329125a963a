/*
 * Works out markup, margin, profit and the formation statement from a cost, a price and percentage
 * rates. The functions keep no state and return an empty optional where a figure would need a
 * division by zero or a negative base, leaving the message to the caller.
 */
#include "backoffice/stock/prices/price_calc.h"

namespace backoffice::stock::prices {

namespace {
const Currency k100(100);
Currency Percent(Currency base, Currency rate) { return base * rate / 100; }
}  // namespace

std::optional<PriceLine> ComputeLine(Currency custo, Currency preco) {
    if (custo <= Currency() || preco <= Currency()) return std::nullopt;
    const Currency lucro = preco - custo;
    // With a cost of 10 and a price of 15 the profit is 5, the markup 50 % and the margin 33.3333
    // %.
    return PriceLine{lucro * k100 / custo, lucro * k100 / preco, lucro};
}

std::optional<Currency> PriceFromMarkup(Currency custo, Currency markup) {
    if (custo <= Currency()) return std::nullopt;
    return custo * markup / 100 + custo;
}

std::optional<Currency> PriceFromRealMargin(Currency custo, Currency margem) {
    if (custo <= Currency() || margem >= k100) return std::nullopt;
    // With a cost of 10 and a margin of 20 % the divisor is 0.8 and the price 12.50.
    return custo / (Currency(1) - margem / 100);
}

std::optional<Statement> ComputeStatement(Currency preco, Currency custo, const FormationRates& r) {
    if (preco <= Currency()) return std::nullopt;
    Statement s;
    // This credit is already money per unit, so it is not passed through Percent like the rates.
    s.CreditoIcms = r.CreditoIcms;
    s.CreditoPis = Percent(custo, r.Pis);
    s.CreditoCofins = Percent(custo, r.Cofins);
    s.DebitoIcms = Percent(preco, r.Icms);
    s.DebitoPis = Percent(preco, r.Pis);
    s.DebitoCofins = Percent(preco, r.Cofins);
    s.ReceitaLiquida = preco - (s.DebitoIcms + s.DebitoPis + s.DebitoCofins);
    s.CustoLiquido = custo - (s.CreditoIcms + s.CreditoPis + s.CreditoCofins);
    s.LucroBruto = s.ReceitaLiquida - s.CustoLiquido;
    s.DespOperacionais = Percent(preco, r.Despesas);
    s.LucroAntes = s.LucroBruto - s.DespOperacionais;
    s.ContribSocial = Percent(s.LucroAntes, r.Csll);
    s.ImpostoRenda = Percent(s.LucroAntes, r.Ir);
    s.LucroLiquido = s.LucroAntes - s.ContribSocial - s.ImpostoRenda;
    s.LucroLiquidoPerc = s.LucroLiquido * k100 / preco;
    return s;
}

}  // namespace backoffice::stock::prices
