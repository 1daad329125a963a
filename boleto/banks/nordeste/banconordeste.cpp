// Banco do Nordeste: nosso-número digit, operation type, printed fields, bar code.
#include "boleto/banks/nordeste/banconordeste.h"

#include <platform/sys/error.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
using namespace detail;

// Builds the bank's check digit, printed fields and bar code from the title and the beneficiary's
// account. The digit and the operation type feed both the printed fields and the bar code, so a
// change to either alters both.
TOrviBancoNordeste::TOrviBancoNordeste(TOrviBanco& owner) : TOrviBancoClass(owner) {}

std::string TOrviBancoNordeste::CalcularDigitoVerificador(const TOrviTitulo& t) {
    fpModulo.CalculoPadrao();
    // Set after CalculoPadrao so that the standard setup does not replace the weight limit.
    // fpModulo is a shared member, set up anew on each call.
    fpModulo.MultiplicadorFinal = 8;
    fpModulo.Documento = t.NossoNumero();
    fpModulo.Calcular();
    return std::to_string(fpModulo.DigitoFinal());
}

// An unknown carteira passes through unchanged; MontarCodigoBarras then refuses it unless it
// happens to be two digits.
std::string TOrviBancoNordeste::CarteiraToTipoOperacao(const std::string& carteira) {
    if (carteira == "01" || carteira == "04") return "21";
    if (carteira == "02" || carteira == "05") return "41";
    if (carteira == "06") return "31";
    if (carteira == "I") return "51";
    return carteira;
}

std::string TOrviBancoNordeste::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TOrviBancoNordeste::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + " / " + c.Conta() + "-" + c.ContaDigito;
}

std::string TOrviBancoNordeste::MontarCampoCarteira(const TOrviTitulo& t) {
    return CarteiraToTipoOperacao(t.Carteira());
}

std::string TOrviBancoNordeste::MontarCodigoBarras(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    // The free field adds up to 4 + 7 + 1 + 7 + 1 + 2 + 3 = 25 digits.
    const std::string campo = ZeroLeft(DigitsOnly(c.Agencia()), 4) + ZeroLeft(DigitsOnly(c.Conta()), 7) +
                              ZeroLeft(c.ContaDigito, 1) + ZeroLeft(t.NossoNumero(), 7) +
                              CalcularDigitoVerificador(t) + CarteiraToTipoOperacao(t.Carteira()) + "000";
    // A carteira without an operation type of two digits has no bar code.
    if (campo.size() != 25 || DigitsOnly(campo) != campo)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": a carteira \"" + t.Carteira() +
                          "\" não tem tipo de operação no código de barras");
    // Holds 43 digits, still without the general check digit: 4 + 4 + 10 + 25. A value of 123.45
    // becomes 0000012345.
    const std::string codigo =
        "0049" + CalcularFatorVencimento(t.Vencimento()) + IntDigits(Cents(t.ValorDocumento()), 10) + campo;
    // The check digit is computed over the 43 digits and inserted as the fifth, which gives the 44
    // of a bar code.
    return codigo.substr(0, 4) + CalcularDigitoCodigoBarras(codigo) + codigo.substr(4);
}

}  // namespace boleto
