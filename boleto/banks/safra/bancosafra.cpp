// Safra: nosso número digit, printed fields and bar code.
#include "boleto/banks/safra/bancosafra.h"

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

TOrviBancoSafra::TOrviBancoSafra(TOrviBanco& owner) : TOrviBancoClass(owner) {}

// The modulus object is a member and keeps its settings between calls, so the standard setup runs
// before each calculation. Remainders 0 and 1 need their own answers because 11 - r would have two
// digits; from 2 up it fits, as 11 - 4 = 7.
std::string TOrviBancoSafra::CalcularDigitoVerificador(const TOrviTitulo& t) {
    fpModulo.CalculoPadrao();
    fpModulo.Documento = t.NossoNumero();
    fpModulo.Calcular();
    const int r = fpModulo.ModuloFinal();
    if (r == 0) return "1";
    if (r == 1) return "0";
    return std::to_string(11 - r);
}

std::string TOrviBancoSafra::MontarCampoNossoNumero(const TOrviTitulo& t) {
    // Keeps the last nine characters and zero-fills shorter numbers: "12345" prints as
    // "000012345".
    return ZeroLeft(detail::RightStr(t.NossoNumero(), 9), 9);
}

std::string TOrviBancoSafra::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return ZeroLeft(detail::RightStr(c.Agencia(), 5), 5) + " / " + ZeroLeft(c.Conta(), 8) + ZeroLeft(c.ContaDigito, 1);
}

std::string TOrviBancoSafra::MontarCodigoBarras(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    const std::string conta = util::Trim(ZeroLeft(c.Conta(), 8));
    // The widths add up to the 25 columns of the free field: 1 + 5 + 8 + 1 + 9 + 1.
    const std::string campo = "7" + ZeroLeft(detail::RightStr(c.Agencia(), 5), 5) + conta + ZeroLeft(c.ContaDigito, 1) +
                              ZeroLeft(detail::RightStr(t.NossoNumero(), 9), 9) + "2";
    // Stops a letter in the account or its digit, or a part of the wrong length, before it can
    // shift the bar code.
    if (campo.size() != 25 || DigitsOnly(campo) != campo)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": agência \"" + c.Agencia() + "\" e conta \"" + c.Conta() +
                          "\" não compõem o código de barras");
    // Built without the general check digit, which is computed over this text and then inserted as
    // the fifth character, right after bank and currency.
    const std::string codigo = IntDigits(fpNumero, 3) + "9" + CalcularFatorVencimento(t.Vencimento()) +
                               ValorDoCodigoDeBarras(t) + campo;
    return codigo.substr(0, 4) + CalcularDigitoCodigoBarras(codigo) + codigo.substr(4);
}

}  // namespace boleto
