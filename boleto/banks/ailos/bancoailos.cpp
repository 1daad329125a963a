// Ailos: composite nosso número, check digit, printed fields and bar code.
#include "boleto/banks/ailos/bancoailos.h"

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

// Digits read as a number and written back without leading zeros: a text
// with no digits is refused, naming the title and the field.
std::string NumeroSemZeros(const TOrviTitulo& t, std::string_view texto, std::size_t largura, const char* campo) {
    // Keeping just the digits lets punctuated input through, so "1.234-5" reads as 12345.
    const std::string d = DigitsOnly(texto);
    if (d.empty())
        throw EOrviBoleto(TituloCampo(t, campo) + ": \"" + std::string(texto) + "\" não é um número");
    // A text made only of zeros has no first non-zero digit. It is kept as "0", so "000" with a
    // width of 8 comes out as "00000000" and is not refused.
    const std::size_t primeiro = d.find_first_not_of('0');
    const std::string semZeros = primeiro == std::string::npos ? std::string("0") : d.substr(primeiro);
    // The width is tested after the leading zeros are gone, so "0000000012" fits in 8 positions
    // while "123456789" is refused.
    if (semZeros.size() > largura)
        throw EOrviBoleto(TituloCampo(t, campo) + ": o valor " + semZeros + " não cabe em " + std::to_string(largura) +
                          " posições");
    return ZeroLeft(semZeros, largura);
}

}  // namespace

TOrviBancoAilos::TOrviBancoAilos(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

std::string TOrviBancoAilos::GetLocalPagamento() {
    return "Pagar preferencialmente nas cooperativas do Sistema Ailos.";
}

std::string TOrviBancoAilos::DefineCodigoNegativacao(const TOrviTitulo& t) {
    // Both protest kinds share "1", and a kind outside the three cases gives "3", so the answer is
    // never empty.
    switch (t.CodigoNegativacao) {
        case cnProtestarCorrido:
        case cnProtestarUteis: return "1";
        case cnNegativar: return "2";
        default: return "3";
    }
}

// The account digit is not required.
void TOrviBancoAilos::EhObrigatorioContaDV() {}

int TOrviBancoAilos::CalcularTamMaximoNossoNumero(const std::string&, const std::string&, const std::string&) {
    // The composite starts with the account, so without one there is no number to measure. The 17
    // is 8 positions of account and digit plus 9 of number.
    if (Cedente().Conta().empty()) throw EOrviBoleto("Banco Cecred requer que a Conta seja informada.");
    return 17;
}

std::string TOrviBancoAilos::MontarNossoNumeroComConta(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    // Account "12345" with digit "6" and number "789" gives "00123456" followed by "000000789".
    return NumeroSemZeros(t, c.Conta() + c.ContaDigito, 8, "conta") + NumeroSemZeros(t, t.NossoNumero(), 9, "nosso número");
}

std::string TOrviBancoAilos::CalcularDigitoVerificador(const TOrviTitulo& t) {
    fpModulo.CalculoPadrao();
    fpModulo.MultiplicadorInicial = 9;
    fpModulo.MultiplicadorFinal = 2;
    // fpModulo is a member that keeps its values between calls, so the weights and the document
    // are set before Calcular and the remainder is read after it.
    fpModulo.Documento = MontarNossoNumeroComConta(t);
    fpModulo.Calcular();
    const int r = fpModulo.ModuloFinal();
    return r == 10 ? std::string("1") : std::to_string(r);
}

std::string TOrviBancoAilos::MontarCampoNossoNumero(const TOrviTitulo& t) { return MontarNossoNumeroComConta(t); }

std::string TOrviBancoAilos::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    // Passing the account through a number drops its leading zeros, so "00012345" prints as 12345.
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + std::to_string(ToInt(c.Conta(), 0)) + "-" + c.ContaDigito;
}

std::string TOrviBancoAilos::MontarCodigoBarras(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    std::string carteira = t.Carteira();
    if (carteira.size() < 2) carteira += std::string(2 - carteira.size(), '0');
    // The widths 6 + 8 + 9 + 2 make the 25 digits of the free field. A convênio without digits is
    // passed as "0", because NumeroSemZeros would refuse it, and becomes "000000".
    const std::string campo = NumeroSemZeros(t, DigitsOnly(c.Convenio).empty() ? "0" : c.Convenio, 6, "convênio") +
                              NumeroSemZeros(t, c.Conta() + c.ContaDigito, 8, "conta") +
                              NumeroSemZeros(t, t.NossoNumero(), 9, "nosso número") + carteira;
    // The first three parts are already digits of fixed width, so only a carteira longer than two
    // characters or with a non-digit can fail here, which is why the message names it.
    if (campo.size() != 25 || DigitsOnly(campo) != campo)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": a carteira \"" + t.Carteira() +
                          "\" não compõe o código de barras");
    const std::string codigo = IntDigits(fpAOwner->Numero(), 3) + "9" + CalcularFatorVencimento(t.Vencimento()) +
                               NumeroCampo(Cents(t.ValorDocumento()), 10, TituloCampo(t, "valor do documento")) +
                               campo;
    // The check digit is calculated over the code without it and then goes in as the fifth digit,
    // after the three of the bank and the "9".
    return codigo.substr(0, 4) + CalcularDigitoCodigoBarras(codigo) + codigo.substr(4);
}

}  // namespace boleto
