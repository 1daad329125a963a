/*
 * Builds the number-related texts of a Sicoob boleto: the nosso número digit, its printed form,
 * the payee code and the bar code. TextoDoDigito lays out the 21 characters that
 * CalcularDigitoVerificador weighs, and both the bar code and the printed number append that
 * digit. fpLayoutVersaoArquivo steers the results, so it must be set before any of them is asked
 * for.
 */
#include "boleto/banks/sicoob/bancosicoob.h"

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

// Leading zeros removed, keeping at least the last character.
std::string SemZerosAEsquerda(const std::string& s) {
    const std::size_t i = s.find_first_not_of('0');
    if (i == std::string::npos) return s.empty() ? s : s.substr(s.size() - 1);
    return s.substr(i);
}

}  // namespace

TOrviBancoSicoob::TOrviBancoSicoob(TOrviBanco& owner) : TOrviBancoClass(owner) {}

// Always padded to at least 4 + 10 + 7 = 21 characters, one per weight. Agency 1, code 12345 and
// number 7 give "000100000123450000007".
std::string TOrviBancoSicoob::TextoDoDigito(const TOrviTitulo& t) const {
    const std::string& nosso = t.NossoNumero();
    const std::string parte = fpLayoutVersaoArquivo == -81 ? ZeroLeft(nosso.substr(0, 6), 7)
                                                           : ZeroLeft(util::Trim(SemZerosAEsquerda(nosso)), 7);
    return ZeroLeft(Cedente().Agencia(), 4) + ZeroLeft(Cedente().CodigoCedente, 10) + parte;
}

std::string TOrviBancoSicoob::CalcularDigitoVerificador(const TOrviTitulo& t) {
    if (fpLayoutVersaoArquivo == 810) return {};
    const std::string texto = TextoDoDigito(t);
    static constexpr char kPesos[] = "319731973197319731973";
    int soma = 0;
    for (std::size_t i = 0; i < texto.size() && i < 21; ++i) {
        const char c = texto[i];
        // The bank's weights are for digits only: anything else would weigh nothing and pass unseen.
        if (c < '0' || c > '9')
            throw EOrviBoleto(TituloCampo(t, "dígito do nosso número") + ": \"" + texto + "\" não é numérico");
        soma += (c - '0') * (kPesos[i] - '0');
    }
    // Remainders 0 and 1 would give 11 and 10, which do not fit one digit, so both become 0. For
    // the text "000100000123450000007" the sum is 85, 85 % 11 is 8 and the digit is 3.
    const int digito = 11 - soma % 11;
    return std::to_string(digito > 9 ? 0 : digito);
}

int TOrviBancoSicoob::CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string&,
                                                    const std::string&) {
    const std::int64_t c = ToInt(carteira, 0);
    int n = 7;
    if (c >= 1 && c <= 5) n = fpLayoutVersaoArquivo == 810 ? 8 : 7;
    else if (c == 9) n = 9;
    fpTamanhoMaximoNossoNum = n;
    return n;
}

std::string TOrviBancoSicoob::MontarCodigoBarras(const TOrviTitulo& t) {
    const std::string& carteira = t.Carteira();
    if (carteira != "1" && carteira != "3" && carteira != "9")
        throw EOrviBoleto("Carteira Inválida.\r\nUtilize \"1\" ou \"3\" ou \"9\".");
    const TOrviCedente& c = Cedente();
    const std::string nosso = SemZerosAEsquerda(t.NossoNumero()) + CalcularDigitoVerificador(t);
    std::string parte;
    // Both layouts fill 20 positions: 9 + 9 + 2 for carteira 9, and 2 + 7 + 8 + 3 for 1 and 3. The
    // number here already ends in its check digit, except in layout 810, where that digit is
    // empty.
    if (carteira == "9") {
        const std::string codigo = c.CodigoTransmissao.empty() ? c.CodigoCedente : c.CodigoTransmissao;
        parte = ZeroLeft(util::Trim(codigo), 9) + ZeroLeft(nosso.substr(0, 9), 9) + ZeroLeft(util::Trim(c.Modalidade), 2);
    } else {
        parte = ZeroLeft(util::Trim(c.Modalidade), 2) + ZeroLeft(util::Trim(c.CodigoCedente), 7) +
                ZeroLeft(nosso.substr(0, 8), 8) + IntDigits(t.Parcela() < 1 ? 1 : t.Parcela(), 3);
    }
    const std::string codigo = IntDigits(fpAOwner->Numero(), 3) + "9" + CalcularFatorVencimento(t.Vencimento()) +
                               IntDigits(Cents(t.ValorDocumento()), 10) + ZeroLeft(carteira, 1) +
                               ZeroLeft(DigitsOnly(c.Agencia()), 4) + parte;
    // The check digit is computed over the code without it and then inserted as the fifth
    // character, after bank and currency.
    return codigo.substr(0, 4) + CalcularDigitoCodigoBarras(codigo) + codigo.substr(4);
}

std::string TOrviBancoSicoob::MontarCampoNossoNumero(const TOrviTitulo& t) {
    if (fpLayoutVersaoArquivo == 810) return t.NossoNumero();
    // This call also stores the width in fpTamanhoMaximoNossoNum, so formatting a number changes
    // the bank's state.
    const int largura = CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), Cedente().Convenio);
    return ZeroLeft(SemZerosAEsquerda(t.NossoNumero()), static_cast<std::size_t>(largura)) + "-" +
           CalcularDigitoVerificador(t);
}

std::string TOrviBancoSicoob::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    const std::string& k = c.CodigoCedente;
    // The last character is taken as the check digit: "12345" prints as "1234-5". The empty test
    // keeps size() - 1 from wrapping around.
    const std::string inicio = k.empty() ? std::string() : k.substr(0, k.size() - 1);
    const std::string ultimo = k.empty() ? std::string() : k.substr(k.size() - 1);
    return c.Agencia() + "/" + inicio + "-" + ultimo;
}

}  // namespace boleto
