// Safra-Bradesco: Bradesco's bar code and digit, Safra's printed fields.
#include "boleto/banks/safrabradesco/bancosafrabradesco.h"

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/banks/bradesco/bradescocomum.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Two-digit year of the document date: a title issued in 2024 gives "24". The check digit, the bar
// code and the printed number all use it, so changing DataDocumento after printing changes all
// three.
std::string AnoDoDocumento(const TOrviTitulo& t) { return sys::FormatDateTime("yy", t.DataDocumento); }

}  // namespace

TOrviBancoSafraBradesco::TOrviBancoSafraBradesco(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpLeRetorno = true;
}

// Bradesco's rule over carteira, year of issue and nosso número.
std::string TOrviBancoSafraBradesco::MontarCampoCalculoDigito(const TOrviTitulo& t) {
    // Carteira "09", year "24" and number "000000123" give "0924000000123".
    return t.Carteira() + AnoDoDocumento(t) + t.NossoNumero();
}

// Reads what the modulus calculation left in fpModulo, so it has a meaning only after that
// calculation has run for the title at hand.
std::string TOrviBancoSafraBradesco::FormatarDigitoModulo() { return bradesco::DigitoP(fpModulo); }

// The widths are 4 + 2 + 2 + 9 + 7 + 1 = 25. Checking the total is not enough: a carteira of 1
// with a number of 10 also makes 25, but moves the year, so both sizes are tested too.
std::string TOrviBancoSafraBradesco::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    const std::string agencia = ZeroLeft(LettersDigitsUpper(Cedente().Agencia()), 4);
    const std::string campo = agencia + t.Carteira() + AnoDoDocumento(t) + t.NossoNumero() +
                              ZeroLeft(detail::RightStr(Cedente().Conta(), 7), 7) + "0";
    // Carteira of 2 and nosso número of 9: any other size has no place in it.
    if (t.Carteira().size() != 2 || t.NossoNumero().size() != 9 || campo.size() != 25)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": carteira \"" + t.Carteira() + "\" e nosso número \"" +
                          t.NossoNumero() + "\" não compõem o código de barras");
    return campo;
}

// Prints, for example, "09/24 000000123-" followed by the check digit, which is computed afresh at
// each call.
std::string TOrviBancoSafraBradesco::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return t.Carteira() + "/" + AnoDoDocumento(t) + " " + t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

// Agency and account are printed as the payee holds them, without the padding or cutting done for
// the bar code.
std::string TOrviBancoSafraBradesco::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

}  // namespace boleto
