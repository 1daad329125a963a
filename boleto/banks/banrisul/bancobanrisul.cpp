// Banrisul: the ASBACE control digits, bar code and printed fields.
#include "boleto/banks/banrisul/bancobanrisul.h"

#include <platform/util/text.h>

#include "boleto/banks/asbace/asbace.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

TOrviBanrisul::TOrviBanrisul(TOrviBanco& owner) : TOrviBancoClass(owner) {}

// Makes no check of its own: MontarCampoCodigoCedente treats the agency digit as optional.
void TOrviBanrisul::EhObrigatorioAgenciaDV() {}

std::string TOrviBanrisul::CalculaDigitosChaveASBACE(const std::string& chaveSemDigito) {
    return asbace::Digitos(chaveSemDigito);
}

// Version 103 and later: characters 5-13 of a 13-character payee code.
std::string TOrviBanrisul::CodigoBeneficiario() const {
    const std::string& codigo = Cedente().CodigoCedente;
    // Any other length passes through whole; "1234567890123" gives "567890123".
    return Versao103() && codigo.size() == 13 ? codigo.substr(4, 9) : codigo;
}

std::string TOrviBanrisul::MontarCodigoBarras(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    const std::string base = std::string(c.ResponEmissao == tbCliEmite ? "2" : "1") + "1" +
                             ZeroLeft(util::LeftStr(util::Trim(c.Agencia()), 4), 4) +
                             ZeroLeft(DigitsOnly(CodigoBeneficiario()), 7) + ZeroLeft(t.NossoNumero(), 8) + "40";
    // The widths 1+1+4+7+8+2 must give 23 digits. A longer code or a letter would shift the later
    // columns of the free field, so the title is refused before any bar code exists.
    if (base.size() != 23 || DigitsOnly(base) != base)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": agência \"" + c.Agencia() + "\" e código \"" +
                          c.CodigoCedente + "\" não compõem o código de barras");
    const std::string campo = base + CalculaDigitosChaveASBACE(base);
    // Without its check digit the code has 4+4+10+25 = 43 digits, and the digit is computed over
    // exactly these.
    const std::string codigo = "0419" + CalcularFatorVencimento(t.Vencimento()) +
                               IntDigits(Cents(t.ValorDocumento()), 10) + campo;
    std::string digito = CalcularDigitoCodigoBarras(codigo);
    // The general check digit of a boleto is never 0, so 0 or a result that is not one digit
    // becomes 1. It then goes in as the fifth character.
    if (digito.size() != 1 || digito[0] < '1' || digito[0] > '9') digito = "1";
    return codigo.substr(0, 4) + digito + codigo.substr(4);
}

std::string TOrviBanrisul::MontarCampoNossoNumero(const TOrviTitulo& t) {
    const std::string n = ZeroLeft(t.NossoNumero(), 8);
    return n + "." + CalculaDigitosChaveASBACE(n);
}

std::string TOrviBanrisul::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    const std::string& codigo = c.CodigoCedente;
    if (Versao103()) return codigo.size() == 13 ? codigo : c.Agencia() + codigo;
    // Agency 1234, digit 5 and code 123456789 print as 1234-5/1234567-89.
    std::string s = util::LeftStr(c.Agencia(), 4);
    if (!c.AgenciaDigito.empty()) s += "-" + c.AgenciaDigito;
    return s + "/" + util::Copy(codigo, 1, 7) + "-" + util::Copy(codigo, 8, 2);
}

}  // namespace boleto
