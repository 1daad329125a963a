/*
 * Pure functions behind the sale screen: they decode what was typed or scanned, work out
 * quantities, discounts and totals, and lay out the coupon's text lines. They keep no state and
 * touch no window or database, so the caller supplies the register's settings as arguments.
 * Percentages are held as plain numbers, 10 meaning 10 %, and are divided by a Currency of 100
 * built from kScale.
 */
#include "pos/sale/regras.h"

#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <cctype>

namespace pos::venda {

namespace util = platform::util;
namespace sys = platform::sys;

namespace {

// The unsigned type matters: isdigit is undefined for the negative values that accented bytes can
// have as plain char. An empty text does not count as digits.
bool SoDigitos(const std::string& s) {
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (!std::isdigit(c)) return false;
    return true;
}

std::string Dinheiro(Currency v) { return sys::FormatCurr(",0.00", v); }

}  // namespace

// The flags depend on position, the removal does not: "PQ123" asks for both and leaves "123",
// while "QP5" asks only for the quantity and leaves "5".
CodigoDigitado Prefixos(const std::string& texto, bool pqSempre) {
    CodigoDigitado r;
    if (!texto.empty()) {
        const char c1 = static_cast<char>(std::toupper(static_cast<unsigned char>(texto[0])));
        if (c1 == 'P') r.pedirPreco = true;
        if (c1 == 'Q') r.pedirQuantidade = true;
        if (texto.size() >= 2 && std::toupper(static_cast<unsigned char>(texto[1])) == 'Q') r.pedirQuantidade = true;
    }
    for (char c : texto)
        if (c != 'p' && c != 'P' && c != 'q' && c != 'Q') r.codigo += c;
    if (pqSempre) r.pedirPreco = r.pedirQuantidade = true;
    return r;
}

std::string CompletaZeros(const std::string& texto, int n) {
    if (n <= 0 || static_cast<int>(util::Length(texto)) >= n) return texto;
    return util::PadLeft(texto, static_cast<std::size_t>(n), '0');
}

std::optional<EtiquetaBalanca> LeEtiquetaBalanca(const std::string& texto, int tamanhoCodigo, int tipoBalanca,
                                                 bool colocaZeros, int numZeros) {
    // The limit of 11 keeps the code clear of the last digit, and the digits test ensures that the
    // conversions below cannot fail.
    if (texto.size() != 13 || texto[0] != '2' || !SoDigitos(texto) || tamanhoCodigo <= 0 || tamanhoCodigo > 11)
        return std::nullopt;
    EtiquetaBalanca e;
    const std::string codigo = texto.substr(1, static_cast<std::size_t>(tamanhoCodigo));
    // Going through a number drops the leading zeros, "001234" becoming "1234"; zeros are then
    // filled in again only to the register's own width.
    e.codigo = std::to_string(std::stoll(codigo));
    if (colocaZeros) e.codigo = CompletaZeros(e.codigo, numZeros);
    e.peso = tipoBalanca != 0;
    // Positions 8-12 (1-based): weight 99,999 kg or price 999,99.
    const std::string valor = e.peso ? texto.substr(7, 2) + "," + texto.substr(9, 3)
                                     : texto.substr(7, 3) + "," + texto.substr(10, 2);
    // With a six-digit code, "2001234012505" gives code 1234 and either the weight "01,250" or the
    // price "012,50".
    e.valor = Currency::FromString(valor);
    return e;
}

std::string FormatoEtiquetaBalanca(int tamanhoCodigo, int tipoBalanca) {
    if (tamanhoCodigo <= 0 || tamanhoCodigo > 11) return {};
    return "Etiqueta de balança (13 dígitos): 2 + código do produto (" + std::to_string(tamanhoCodigo) +
           " dígitos), a partir da 8ª posição " +
           (tipoBalanca != 0 ? std::string("o peso em kg (5 dígitos: 99,999)") : std::string("o preço (5 dígitos: 999,99)")) +
           ", último dígito verificador";
}

Currency QuantidadeDaEtiqueta(Currency preco, Currency unitario, int casas) {
    // An item without a unit price yields quantity 0 instead of a division by zero.
    if (unitario.Raw() == 0) return Currency{};
    return (preco / unitario).RoundHalfEven(casas);
}

Currency DescontoDigitado(Currency quantidade, Currency unitario, Currency desconto, const std::string& tipoDesc) {
    if (desconto.Raw() == 0) return Currency{};
    if (util::Trim(tipoDesc) == "$") return desconto;
    // 2 x 10.00 with 5 typed gives 1.00; no rounding to cents happens here.
    return quantidade * unitario * desconto / Currency::FromRaw(100 * Currency::kScale);
}

Currency TotalItemEdicao(Currency quantidade, Currency unitario, Currency desconto, const std::string& tipoDesc) {
    const Currency bruto = quantidade * unitario;
    // A zero or negative discount leaves the gross amount, so this total never rises above it.
    // Rounding is done once, at the end: 3 x 2.50 less 10 % is 6.75.
    if (desconto.Raw() <= 0) return bruto.RoundHalfEven(2);
    if (tipoDesc != "$")
        return (bruto * (Currency::FromRaw(Currency::kScale) - desconto / Currency::FromRaw(100 * Currency::kScale)))
            .RoundHalfEven(2);
    return (bruto - desconto).RoundHalfEven(2);
}

std::optional<std::string> RecusaDesconto(Currency bruto, Currency digitado, Currency total, Currency maximo) {
    // The printer's own rule and words: 100 % or more is refused.
    if (total.Raw() > 0 && total >= bruto) return std::string("DESCONTO maior do que 99,99%");
    // Both sides are multiplied out, so no division can round the comparison. For a gross of 50.00
    // and a maximum of 10, a discount of 5.00 compares 500 with 500 and passes, while 5.01 is
    // refused.
    if (digitado.Raw() > 0 && maximo.Raw() > 0 &&
        digitado * Currency::FromRaw(100 * Currency::kScale) > bruto * maximo)
        return "Desconto Máximo: " + Dinheiro(maximo) + "%";  // the limit is a percentage, whatever the discount's kind
    return std::nullopt;
}

Currency ReducaoPromocional(Currency porUnidade, Currency quantidade) { return porUnidade * quantidade; }

std::vector<std::string> CabecalhoCupom() {
    return {"                C U P O M  F I S C A L", "", "ITEM CÓDIGO            DESCRIÇÃO",
            "QTD.  UND.   VL.UNIT(  R$)      ST      VL.ITEM(  R$)", std::string(54, '-')};
}

std::vector<std::string> LinhasItemCupom(const LinhaItem& item) {
    std::string codigo = "00000000000000";
    const std::string barra = util::Trim(item.codigoBarra);
    // Only a numeric barcode of up to 14 digits is zero-filled; another one is printed as it
    // stands, and a blank one leaves the zeros.
    if (SoDigitos(barra) && barra.size() <= 14)
        codigo = util::PadLeft(barra, 14, '0');
    else if (!barra.empty())
        codigo = barra;
    const std::string descricao = (item.promocao ? "Pp " : "") + item.descricao;
    std::string l1 = util::PadRight(std::to_string(item.ordem), 4) + util::PadRight(codigo, 14) + " " +
                     util::PadRight(descricao, 27);
    // A text as wide as its field or wider is returned whole, so a large amount lengthens the line
    // instead of losing digits.
    auto esquerda = [](const std::string& s, std::size_t n) {
        return util::Length(s) >= n ? s : util::PadLeft(s, n);
    };
    std::string l2 = "    " + esquerda(sys::FormatCurr(",0.000", item.quantidade), 7) + esquerda(item.unidade, 3) +
                     " X       " + esquerda(Dinheiro(item.unitario), 8) + std::string(12, ' ') +
                     esquerda(Dinheiro(item.total), 9);
    return {l1, l2};
}

std::optional<std::string> LinhaAjusteItem(Currency ajuste) {
    // The widths 30 and 22 add up to 52, the column where the item's total ends on its second
    // line. A surcharge arrives negative and is printed without its sign.
    if (ajuste.Raw() > 0) return util::PadRight("Desconto Item", 30) + util::PadLeft(Dinheiro(ajuste), 22);
    if (ajuste.Raw() < 0) return util::PadRight("Acréscimo Item", 30) + util::PadLeft(Dinheiro(-ajuste), 22);
    return std::nullopt;
}

std::string LinhaCancelamentoItem(int ordem) { return "     Cancelamento do Item: " + std::to_string(ordem); }

}  // namespace pos::venda
