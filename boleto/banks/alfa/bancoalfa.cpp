// Banco Alfa: nosso número and its digit, free field and printed fields.
#include "boleto/banks/alfa/bancoalfa.h"

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

// A value taken as its number: its digits, without the leading zeros.
std::int64_t ComoNumero(std::string_view s) { return ToInt(DigitsOnly(s), 0); }

}  // namespace

TOrviBancoAlfa::TOrviBancoAlfa(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

std::string TOrviBancoAlfa::GetLocalPagamento() { return "Pagável em qualquer Banco, mesmo após o vencimento."; }

// Builds the text for the check digit: carteira, then the number in 11 places. Carteiras 11, 21,
// 31 and 41 count as "00", so "21" with number 123 gives "0000000000123". The match is on exact
// text.
std::string TOrviBancoAlfa::MontarCampoCalculoDigito(const TOrviTitulo& t) {
    const std::string& c = t.Carteira();
    const bool semCarteira = c == "11" || c == "21" || c == "31" || c == "41";
    return (semCarteira ? std::string("00") : c) + ZeroLeft(t.NossoNumero(), 11);
}

// Gives number and digit as they go into the remittance. When the bank issues the title, both are
// zeros, because no number of the title's own is sent; otherwise the number is filled to 11 places
// and its digit calculated.
void TOrviBancoAlfa::DefineNossoNumeroRemessa(const TOrviTitulo& t, std::string& nossoNumero, std::string& digito) {
    if (Cedente().ResponEmissao == tbBancoEmite) {
        nossoNumero = std::string(static_cast<std::size_t>(
                                      CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), Cedente().Convenio)),
                                  '0');
        digito = "0";
        return;
    }
    nossoNumero = ZeroLeft(t.NossoNumero(), 11);
    digito = CalcularDigitoVerificador(t);
}

// The bar code and the printed number have 10 places: an eleventh
// significant digit is refused, never cut.
std::string TOrviBancoAlfa::NossoNumeroDez(const TOrviTitulo& t) {
    std::string numero, digito;
    DefineNossoNumeroRemessa(t, numero, digito);
    // Turning the text into a number drops the filling zeros: "00000012345" becomes 12345 and
    // returns as "0000012345" plus the digit. With all zeros one "0" remains, which is filled up
    // to ten again.
    const std::string significativos = std::to_string(ComoNumero(numero));
    if (significativos.size() > 10)
        throw EOrviBoleto(TituloCampo(t, "nosso número") + ": o valor " + numero + " não cabe em 10 posições");
    return ZeroLeft(significativos, 10) + digito;
}

std::string TOrviBancoAlfa::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    // The parts are 4 for the branch, 2 for the carteira, 11 for number and digit, 7 for the
    // account with its digit and a closing "0": 25 together. Account 4567 with digit 8 gives
    // "0045678".
    const std::string campo = ZeroLeft(std::to_string(ComoNumero(c.Agencia())), 4) +
                              ZeroLeft(std::to_string(ComoNumero(t.Carteira())), 2) +
                              NossoNumeroDez(t) + ZeroLeft(detail::RightStr(c.Conta() + c.ContaDigito, 7), 7) + "0";
    // Catches parts that break this sum and characters that a bar code of digits cannot hold, such
    // as an "X" as account digit.
    if (campo.size() != 25 || DigitsOnly(campo) != campo)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": agência \"" + c.Agencia() + "\", carteira \"" +
                          t.Carteira() + "\" e conta \"" + c.Conta() + "\" não compõem o código de barras");
    return campo;
}

std::string TOrviBancoAlfa::MontarCampoNossoNumero(const TOrviTitulo& t) {
    const std::string n = NossoNumeroDez(t);
    // The first ten characters are the number and the rest is the digit, as NossoNumeroDez joins
    // them.
    return n.substr(0, 10) + "-" + n.substr(10);
}

std::string TOrviBancoAlfa::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    // Here the account fills seven places without its digit, which follows after them: branch 123,
    // account 4567 and digit 8 print as "0123/00045678". In the free field the digit is one of the
    // seven.
    return ZeroLeft(std::to_string(ComoNumero(c.Agencia())), 4) + "/" + ZeroLeft(std::to_string(ComoNumero(c.Conta())), 7) +
           c.ContaDigito;
}

std::string TOrviBancoAlfa::DefineEspecieDoc(const TOrviTitulo& t) {
    static constexpr std::string_view k[][2] = {{"DM", "01"}, {"NP", "02"}, {"RC", "03"}, {"NS", "04"}, {"CH", "05"}};
    // Spaces around the species do not matter, but case does; anything not in the table becomes
    // "99".
    const std::string e = util::Trim(t.EspecieDoc);
    for (const auto& row : k)
        if (e == row[0]) return std::string(row[1]);
    return "99";
}

int TOrviBancoAlfa::DefineTamanhoAgencia() {
    // Stores the width as well as returning it, so the call changes the object. The free field and
    // the printed code still use four places for the branch.
    fpTamanhoAgencia = 5;
    return 5;
}

}  // namespace boleto
