/*
 * Computes the figures of a purchase entry without touching the database. BuscaTaxas turns the
 * header amounts into percentages, which CalculaItem and RecalculaItem then apply to each line;
 * the latter also calls CalculaCusto for the unit cost. CalculaRateio and ValoresPorUnidade do the
 * same in two steps for a past purchase. Callers must therefore compute the shares before the
 * items.
 */
#include "backoffice/purchases/custos.h"

#include "backoffice/purchases/reducao_icms.h"

#include <platform/util/text.h>

namespace backoffice::purchases {

namespace {

const Currency kZero;
const Currency kCem(100);

// a × 100 / b, 0 when b is not above 0.
Currency Percentual(Currency a, Currency b) { return b > kZero ? a * kCem / b : kZero; }
// Unlike Percentual, this accepts a negative divisor; only zero gives 0.
Currency Divide(Currency a, Currency b) { return b > kZero || b < kZero ? a / b : kZero; }
// Multiplying first keeps precision with 4 decimals: 10 × 3.3333 / 100 gives 0.3333, while
// dividing first would give 0.333.
Currency PorCento(Currency v, Currency perc) { return v * perc / kCem; }

}  // namespace

// Freight and substitution count only when flagged as included. Freight of 50 over goods of 1000
// gives 5.
TaxasEntrada BuscaTaxas(const CabecalhoEntrada& c) {
    TaxasEntrada t;
    if (c.freteIncluso && c.frete > kZero) t.frete = Percentual(c.frete, c.totalProdutos);
    if (c.icmsSubIncluso && c.icmsSub > kZero) t.subTrib = Percentual(c.icmsSub, c.totalProdutos);
    if (c.acrescimo > kZero) t.acrescimo = Percentual(c.acrescimo, c.totalProdutos);
    if (c.desconto > kZero) t.desconto = Percentual(c.desconto, c.totalProdutos);
    return t;
}

// With unit 10, quantity 5, line discount 5, IPI 10%, freight 5% and header surcharge 2%, the
// discount is 1 per unit and the IPI 0.9, so the cost is 10 + 0.9 - 1 + 0.2 + 0.5 = 10.6.
Currency CalculaCusto(const TaxasEntrada& taxas, bool custoSemDesconto, Currency unit, Currency quant,
                      Currency descontoValor, Currency acrescimoValor, Currency percIpi, Currency percSt,
                      Currency valorSt, Currency valorIpi) {
    const Currency desc = custoSemDesconto ? kZero : Divide(descontoValor, quant);
    const Currency acres = Divide(acrescimoValor, quant);
    const Currency acresCab = PorCento(unit, taxas.acrescimo);
    const Currency frete = PorCento(unit, taxas.frete);
    // A positive amount wins over the percentage, which applies to the price after discount;
    // substitution follows the same rule.
    const Currency ipi = valorIpi > kZero ? Divide(valorIpi, quant) : PorCento(unit - desc, percIpi);
    Currency st;
    if (valorSt > kZero) st = Divide(valorSt, quant);
    else if (percSt > kZero) st = PorCento(unit - desc, percSt);
    return unit + ipi - desc + acres + acresCab + frete + st;
}

namespace {

void BaseEIcms(const std::string& tipoGrupo, Currency total, Currency st, Currency bcr, Currency aliquota,
               Currency& base, Currency& icms) {
    base = icms = kZero;
    if (platform::util::Trim(tipoGrupo) == "SN") return;
    // Substitution tax is part of the line total but not of the ICMS base, so it is taken out
    // first.
    const auto r = CalculaIcmsReduzido(LeituraReducaoIcms::AliquotaEfetiva, total - st, bcr, aliquota);
    base = r.base;
    icms = r.valor;
}

}  // namespace

// Goods of 50, discount 5, header surcharge 2% and substitution 10% of the goods give 50 - 5 + 1 +
// 5 = 51, and ICMS starts from 46.
ValoresItem CalculaItem(const ItemEntrada& i, const TaxasEntrada& taxas) {
    ValoresItem v;
    const Currency bruto = i.quant * i.unit;
    v.acrescimoCabecalho = PorCento(bruto, taxas.acrescimo);
    v.st = i.stValor > kZero ? i.stValor : PorCento(bruto, i.stPerc);
    v.total = bruto - i.descontoValor + i.acrescimoValor + v.acrescimoCabecalho + v.st;
    BaseEIcms(i.tipoGrupo, v.total, v.st, i.bcr, i.aliquota, v.base, v.icms);
    return v;
}

Currency TaxaSubstituicao(Currency icmsSub, Currency mercadoriasST) {
    if (icmsSub <= kZero || mercadoriasST <= kZero) return kZero;
    return icmsSub * kCem / mercadoriasST;
}

ResultadoRecalculo RecalculaItem(const ItemRecalculo& i, const CabecalhoEntrada& c, const TaxasEntrada& taxas,
                                 Currency taxaSub) {
    ResultadoRecalculo r;
    const bool st = platform::util::Trim(i.tipoGrupo) == "ST";
    const Currency bruto = i.quant * i.unit;
    const Currency acresCab = PorCento(bruto, taxas.acrescimo);
    const Currency valorSt = st ? PorCento(bruto, taxaSub) : kZero;
    const Currency ipi = PorCento(bruto, i.percIpi);
    r.total = bruto - i.descontoValor + i.acrescimoValor + acresCab + valorSt;
    BaseEIcms(i.tipoGrupo, r.total, valorSt, i.bcr, i.aliquota, r.base, r.icms);
    // Substitution goes in as an amount, so its percentage is passed as zero.
    r.custo = CalculaCusto(taxas, c.custoSemDesconto, i.unit, i.quant, i.descontoValor, i.acrescimoValor, i.percIpi,
                           kZero, valorSt, ipi);
    r.percSt = st ? taxaSub : kZero;
    // The freight share is filled even when freight is not flagged as included; the cost takes
    // freight from taxas instead.
    r.frete = c.totalProdutos > kZero ? c.frete / c.totalProdutos * bruto : kZero;
    return r;
}

int BuscaCFOP(const CfopsTipoES& c, bool dentroEstado, const std::string& tipoGrupo) {
    const bool st = platform::util::Trim(tipoGrupo) == "ST";
    if (dentroEstado) return st ? c.estadoSubstituicao : c.estadoTributado;
    return st ? c.foraSubstituicao : c.foraTributado;
}

RateioCompra CalculaRateio(const CompraPassada& c) {
    RateioCompra r;
    // Computed first, as the shares below divide by it: 1060 - 50 - 30 + 20 = 1000 makes
    // substitution 5%, surcharge 3% and discount 2%.
    r.mercadorias = c.total - c.icmsSub - c.acrescimo + c.desconto;
    if (c.freteIncluso && c.frete > kZero) r.percFrete = Percentual(c.frete, c.total);
    if (c.icmsSubIncluso && c.icmsSub > kZero) r.percSub = Percentual(c.icmsSub, r.mercadorias);
    if (c.acrescimo > kZero) r.percAcrescimo = Percentual(c.acrescimo, r.mercadorias);
    if (c.desconto > kZero) r.percDesconto = Percentual(c.desconto, r.mercadorias);
    return r;
}

ValoresUnitarios ValoresPorUnidade(const RateioCompra& r, Currency unit, Currency descontoLinha,
                                   Currency acrescimoLinha) {
    // The line values must already be per unit. The order must match ValoresUnitarios, whose
    // fields share one type.
    return {PorCento(unit, r.percFrete), PorCento(unit, r.percDesconto) + descontoLinha,
            PorCento(unit, r.percAcrescimo) + acrescimoLinha, PorCento(unit, r.percSub)};
}

}  // namespace backoffice::purchases
