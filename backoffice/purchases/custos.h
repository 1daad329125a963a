#pragma once
// The arithmetic of a manual purchase entry: the header shares, the unit
// cost, an item's total, ICMS base and value, the cost recalculation of
// the whole entry, the entry CFOP of an item and the price-per-unit figures
// of a past purchase. Fixed point with 4 decimals, ties to even; every
// division by a total that may be 0 gives 0.
//
// The line total (VALOR_TOTAL) has one definition in the purchases, here and
// in the supplier XML import: goods less the line's discount, plus its
// surcharges and its substitution tax; IPI is kept apart (VALOR_IPI) and the
// book adds it to the accounting value.
#include <platform/sys/currency.h>

#include <string>

namespace backoffice::purchases {

using platform::sys::Currency;

// The header values the item side uses.
struct CabecalhoEntrada {
    Currency totalProdutos, acrescimo, desconto, frete, icmsSub;
    bool freteIncluso = false, icmsSubIncluso = false, custoSemDesconto = false;
};

// Percentages of TOTAL_PRODUTOS.
struct TaxasEntrada {
    Currency acrescimo, desconto, frete, subTrib;
};
TaxasEntrada BuscaTaxas(const CabecalhoEntrada& c);

// The unit cost from the unit price, the quantity and the line's values.
Currency CalculaCusto(const TaxasEntrada& taxas, bool custoSemDesconto, Currency unit, Currency quant,
                      Currency descontoValor, Currency acrescimoValor, Currency percIpi, Currency percSt,
                      Currency valorSt, Currency valorIpi);

// An item as the panel holds it.
struct ItemEntrada {
    Currency quant, unit, descontoValor, acrescimoValor;
    Currency stPerc, stValor;  // "Sub.Trib(%)", "Sub.Trib(R$)"
    Currency bcr, aliquota;    // "BCR(%)" (rate effectively charged), "ICMS(%)"
    std::string tipoGrupo;     // TIPO_GRP of the item's ICMS group
};
struct ValoresItem {
    Currency acrescimoCabecalho, st, total, base, icms;
};
// The values an item save writes (VALOR_TOTAL, BASE_CALCULO, VALOR_ICMS).
ValoresItem CalculaItem(const ItemEntrada& item, const TaxasEntrada& taxas);

// One stored item in the cost recalculation.
struct ItemRecalculo {
    Currency quant, unit, descontoValor, acrescimoValor, percIpi, bcr, aliquota;
    std::string tipoGrupo;
};
struct ResultadoRecalculo {
    Currency custo, percSt, total, base, icms, frete;
};
// The substitution share over the "ST" items: VALOR_ICMS_SUB × 100 / their
// goods value, 0 when either is not above 0.
Currency TaxaSubstituicao(Currency icmsSub, Currency mercadoriasST);
ResultadoRecalculo RecalculaItem(const ItemRecalculo& item, const CabecalhoEntrada& cabecalho,
                                 const TaxasEntrada& taxas, Currency taxaSubstituicao);

// The entry type's CFOP columns.
struct CfopsTipoES {
    int estadoTributado = 0, estadoSubstituicao = 0, foraTributado = 0, foraSubstituicao = 0;
};
int BuscaCFOP(const CfopsTipoES& cfops, bool dentroEstado, const std::string& tipoGrupo);

// A past purchase worked back to the unit price (the product's purchase
// history). Freight is spread over the invoice total, substitution,
// surcharge and discount over the goods G = total − substitution −
// surcharge + discount.
struct CompraPassada {
    Currency total, frete, icmsSub, acrescimo, desconto;
    bool freteIncluso = false, icmsSubIncluso = false;
};
struct RateioCompra {
    Currency percFrete, percSub, percAcrescimo, percDesconto, mercadorias;
};
RateioCompra CalculaRateio(const CompraPassada& c);
struct ValoresUnitarios {
    Currency frete, desconto, acrescimo, subTrib;
};
ValoresUnitarios ValoresPorUnidade(const RateioCompra& r, Currency unit, Currency descontoLinha,
                                   Currency acrescimoLinha);

}  // namespace backoffice::purchases
