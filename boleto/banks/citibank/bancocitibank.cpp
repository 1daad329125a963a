// Citibank: nosso número digit, free field and printed fields.
#include "boleto/banks/citibank/bancocitibank.h"

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

TOrviBancoCitiBank::TOrviBancoCitiBank(TOrviBanco& owner) : TOrviBancoClass(owner) {}

// The payee's agency and account digits may be empty.
void TOrviBancoCitiBank::EhObrigatorioAgenciaDV() {}
void TOrviBancoCitiBank::EhObrigatorioContaDV() {}

std::string TOrviBancoCitiBank::CalcularDigitoVerificador(const TOrviTitulo& t) {
    fpModulo.CalculoPadrao();
    fpModulo.Documento = t.NossoNumero();
    fpModulo.Calcular();
    const int r = fpModulo.ModuloFinal();
    return r <= 1 ? "0" : std::to_string(11 - r);
}

std::string TOrviBancoCitiBank::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    const std::string conta = DigitsOnly(c.Conta() + c.ContaDigito);
    const std::string nosso = t.NossoNumero() + CalcularDigitoVerificador(t);
    // A carteira or account that does not fill its place would give a bar
    // code of another length: refused, never printed.
    if (t.Carteira().size() > 3 || conta.size() < 10 || nosso.size() < 12)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": carteira \"" + t.Carteira() + "\" e conta \"" + c.Conta() +
                          "\" não compõem o código de barras");
    return "3" + ZeroLeft(t.Carteira(), 3) + conta.substr(1, 9) + nosso.substr(0, 12);
}

std::string TOrviBancoCitiBank::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TOrviBancoCitiBank::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return detail::RightStr(c.Agencia(), 5) + (util::Trim(c.AgenciaDigito).empty() ? "" : "-") + c.AgenciaDigito + "/" +
           c.Conta() + (util::Trim(c.ContaDigito).empty() ? "" : "-") + c.ContaDigito;
}

}  // namespace boleto
