// Unicred RS: nosso número digit, free field, printed number and the codes of
// interest, discount and fine.
#include "boleto/banks/unicredrs/bancounicredrs.h"

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

TOrviBancoUnicredRS::TOrviBancoUnicredRS(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

// Filling to three first fixes where the cut falls: "1" becomes "001" and gives "01", "21" becomes
// "021" and gives "21".
std::string TOrviBancoUnicredRS::CarteiraDoDigito(const TOrviTitulo& t) {
    return util::Copy(ZeroLeft(util::Trim(t.Carteira()), 3), 2, 2);
}

std::string TOrviBancoUnicredRS::MontarCampoCalculoDigito(const TOrviTitulo& t) {
    return CarteiraDoDigito(t) + t.NossoNumero();
}

// Reads the remainder held by fpModulo, so the calculation must have run before. Remainders 0 and
// 1 give "0" because 11 - r would be 11 or 10, two characters for a single digit; 2 gives "9" and
// 10 gives "1".
std::string TOrviBancoUnicredRS::FormatarDigitoModulo() {
    const int r = fpModulo.ModuloFinal();
    return r == 0 || r == 1 ? std::string("0") : std::to_string(11 - r);
}

std::string TOrviBancoUnicredRS::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    const std::string agencia = DigitsOnly(c.Agencia());
    // Number and check digit are joined and the last 10 characters stay, so a longer account loses
    // its leading ones. Nothing is stripped here: a hyphen among those 10 makes the check below
    // refuse the title.
    const std::string conta = detail::RightStr(c.Conta() + c.ContaDigito, 10);
    const std::string campo = ZeroLeft(agencia, static_cast<std::size_t>(fpTamanhoAgencia)) + ZeroLeft(conta, 10) +
                              t.NossoNumero() + CalcularDigitoVerificador(t);
    // Ten of the 25 digits are the account, so agency, nosso número and digit must fill the other
    // 15. A nosso número of the wrong length ends here too.
    if (campo.size() != 25 || DigitsOnly(campo) != campo)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": agência \"" + c.Agencia() + "\" e conta \"" + c.Conta() +
                          "\" não compõem o código de barras");
    return campo;
}

std::string TOrviBancoUnicredRS::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return CarteiraDoDigito(t) + "/" + t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TOrviBancoUnicredRS::DefineCodigoMoraJuros(const TOrviTitulo& t) {
    switch (t.CodigoMoraJuros) {
        case cjValorDia: return "1";
        case cjTaxaMensal: return "2";
        case cjTaxaDiaria: return "4";
        default: return "5";
    }
}

std::string TOrviBancoUnicredRS::DefineCodigoDesconto(const TOrviTitulo& t) {
    return t.CodigoDesconto == cdSemDesconto ? "0" : "1";
}

// The code also steers GerarRegistroTransacao240, which works out the fine's value from it; "3"
// leaves that value at zero.
std::string TOrviBancoUnicredRS::DefineCodigoMulta(const TOrviTitulo& t) {
    switch (t.CodigoMulta) {
        case cmValorFixo: return "1";
        case cmPercentual: return "2";
        default: return "3";
    }
}

int TOrviBancoUnicredRS::DefineTamanhoConta() { return 12; }

std::string TOrviBancoUnicredRS::DefineCodigoCedenteHeader240() { return Cedente().CodigoCedente; }

}  // namespace boleto
