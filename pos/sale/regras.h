#pragma once
// The sale screen's item rules without windows or database: the prefixes
// typed before a code, the zero filling, scale labels, item totals and
// adjustments, and the lines of the screen coupon.
#include <common/nota_calculo.h>
#include <platform/sys/currency.h>

#include <optional>
#include <string>
#include <vector>

namespace pos::venda {

using platform::sys::Currency;

struct CodigoDigitado {
    std::string codigo;  // the text without any "P" or "Q"
    bool pedirPreco = false;
    bool pedirQuantidade = false;
};

// A first "P" asks the price, a first or second "Q" the quantity (either
// case); every "P" and "Q" is then removed. pqSempre asks both always.
CodigoDigitado Prefixos(const std::string& texto, bool pqSempre);

// The text filled on the left with "0" to n characters (a longer text stays).
std::string CompletaZeros(const std::string& texto, int n);

struct EtiquetaBalanca {
    std::string codigo;    // product code without leading zeros (zero-filled when asked)
    bool peso = true;      // true: `valor` is a weight in kg, false: a price
    Currency valor;
};

// A scale label: 13 characters beginning with "2". tamanhoCodigo is
// TAMANHO_CODIGO_BALANCA, tipoBalanca PRECO_PESO_BALANCA (not 0: weight).
// Nothing for any other text or a label whose fields are not digits.
std::optional<EtiquetaBalanca> LeEtiquetaBalanca(const std::string& texto, int tamanhoCodigo, int tipoBalanca,
                                                 bool colocaZeros, int numZeros);
// The label format as the sale screen explains it to the cashier ("" when
// the register reads no labels).
std::string FormatoEtiquetaBalanca(int tamanhoCodigo, int tipoBalanca);

// The quantity a price label stands for: price / unit price, to the
// quantity's decimals (the register's CASAS_DECIMAIS), so that the coupon,
// the item row and the NFC-e all work out the item total from one quantity.
Currency QuantidadeDaEtiqueta(Currency preco, Currency unitario, int casas = 4);

// The typed discount as an amount: a value for "$", a percentage of
// quantity x price otherwise (an empty type is a percentage); 0 for 0.
Currency DescontoDigitado(Currency quantidade, Currency unitario, Currency desconto, const std::string& tipoDesc);

// The item total of the item fields (EdtTotalItem): two decimals.
Currency TotalItemEdicao(Currency quantidade, Currency unitario, Currency desconto, const std::string& tipoDesc);

// The refusal of an item's discount, before the printer: the whole discount
// (typed and promotional) reaching the item's amount, or the typed one above
// the settings' maximum percentage (maximo 0: no maximum).
std::optional<std::string> RecusaDesconto(Currency bruto, Currency digitado, Currency total, Currency maximo);

// The item total of the screen coupon (the one rule the tax files read it by).
using common::notas::TotalItemCupom;

// The item's promotional reduction, per unit times the final quantity.
Currency ReducaoPromocional(Currency porUnidade, Currency quantidade);

// Screen coupon lines.
std::vector<std::string> CabecalhoCupom();
struct LinhaItem {
    int ordem = 0;
    std::string codigoBarra;  // "" prints "00000000000000"
    std::string descricao, unidade;
    bool promocao = false;
    Currency quantidade, unitario, total;
};
std::vector<std::string> LinhasItemCupom(const LinhaItem& item);
// "Desconto Item" for a positive adjustment, "Acréscimo Item" for a
// negative one, nothing for zero.
std::optional<std::string> LinhaAjusteItem(Currency ajuste);
std::string LinhaCancelamentoItem(int ordem);

// The sale's discount over its items: the one rule the document and the tax files share.
using common::notas::RateiaDesconto;

}  // namespace pos::venda
