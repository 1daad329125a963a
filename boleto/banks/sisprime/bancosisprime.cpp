/*
 * Builds the number forms of a Sisprime title: the nosso número digit, the printed nosso número
 * and payee code, and the bar code. The digit goes into the printed number but not into the bar
 * code, which has its own.
 */
#include "boleto/banks/sisprime/bancosisprime.h"

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

TOrviBancoSisprime::TOrviBancoSisprime(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

std::string TOrviBancoSisprime::CalcularDigitoVerificador(const TOrviTitulo& t) {
    // fpModulo is shared, so the defaults are set again before the changes for this sum.
    fpModulo.CalculoPadrao();
    fpModulo.MultiplicadorFinal = 7;
    fpModulo.Documento = t.Carteira() + t.NossoNumero();
    fpModulo.Calcular();
    if (fpModulo.ModuloFinal() == 1) return "P";
    return std::to_string(fpModulo.DigitoFinal());
}

std::string TOrviBancoSisprime::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return t.Carteira() + "/" + t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TOrviBancoSisprime::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

std::string TOrviBancoSisprime::MontarCodigoBarras(const TOrviTitulo& t) {
    // Agency 4, carteira 2, number 11, account 7 and the final "0" make 25.
    const std::string livre = ZeroLeft(DigitsOnly(Cedente().Agencia()), static_cast<std::size_t>(fpTamanhoAgencia)) +
                              t.Carteira() + t.NossoNumero() +
                              ZeroLeft(detail::RightStr(Cedente().Conta(), 7), 7) + "0";
    // The free field is published for a carteira of 2 and a number of 11 digits only.
    if (livre.size() != 25 || DigitsOnly(livre) != livre)
        throw EOrviBoleto(TituloCampo(t, "campo livre do código de barras") + ": carteira \"" + t.Carteira() +
                          "\" e nosso número \"" + t.NossoNumero() + "\" não formam 25 dígitos");
    const std::string codigo = IntDigits(fpNumero, 3) + "9" + CalcularFatorVencimento(t.Vencimento()) +
                               IntDigits(Cents(t.ValorDocumento()), 10) + livre;
    // The 43 digits, 3 + 1 + 4 + 10 + 25, become 44 with the check digit placed fifth.
    return codigo.substr(0, 4) + CalcularDigitoCodigoBarras(codigo) + codigo.substr(4);
}

}  // namespace boleto
