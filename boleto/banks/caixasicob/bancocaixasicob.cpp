/*
 * Builds the numbers printed on a Caixa SICOB slip: the bank's number for the title, its check
 * digits, the payee's code and the bar code. FormatarNossoNumero is the centre, as the printed
 * field, its check digit and the bar code all start from its result, whose length also selects the
 * bar code's layout. The modulo 11 digits of the number and the payee go through Digito, which
 * sets up the shared fpModulo anew on each call. Agency and payee code come from Cedente(), so
 * they must be filled in before any of this is called.
 */
#include "boleto/banks/caixasicob/bancocaixasicob.h"

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

// The last n characters, or all of a shorter text.
std::string Ultimos(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(s.size() - n) : s; }

// Only the first three characters count. An empty or non-numeric agreement becomes -1 and so gives
// false.
bool Convenio870(const std::string& convenio) { return ToInt(convenio.substr(0, 3), -1) == 870; }

}  // namespace

TOrviCaixaEconomicaSICOB::TOrviCaixaEconomicaSICOB(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

std::string TOrviCaixaEconomicaSICOB::GetLocalPagamento() {
    return "Preferencialmente nas Casas Lotéricas até o valor limite";
}

void TOrviCaixaEconomicaSICOB::EhObrigatorioAgenciaDV() {}

// Any carteira not named here, "CS" and an empty one included, gives 11.
int TOrviCaixaEconomicaSICOB::CodigoCarteira(const TOrviTitulo& t) {
    const std::string& c = t.Carteira();
    if (c == "CR") return 12;
    if (c == "SR") return 14;
    if (c == "DE") return 41;
    return 11;
}

int TOrviCaixaEconomicaSICOB::CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string&,
                                                           const std::string& convenio) {
    return carteira == "SR" && Convenio870(convenio) ? 15 : 10;
}

// The number is cut from the right, then filled and prefixed: "123" gives "0000000123" for CS and
// "9000000123" for a carteira other than SR or CS. The result has 15 characters in the first SR
// form and 10 in the others, and MontarCodigoBarras depends on those lengths.
std::string TOrviCaixaEconomicaSICOB::FormatarNossoNumero(const TOrviTitulo& t) const {
    const std::string d = DigitsOnly(t.NossoNumero());
    const TOrviCedente& c = Cedente();
    if (t.Carteira() == "SR") {
        if (Convenio870(c.Convenio) && c.TipoCarteira == tctEletronica) return "8" + BlankLeft(Ultimos(d, 14), 14);
        return "82" + BlankLeft(Ultimos(d, 8), 8);
    }
    if (t.Carteira() == "CS") return ZeroLeft(Ultimos(d, 10), 10);
    return "9" + ZeroLeft(Ultimos(d, 9), 9);
}

// With resto the weights run from 9 to 2 and the remainder itself is the digit, 10 becoming "0".
// Without it they run from 2 to 9 and the digit is 11 less the remainder, "0" for 0 and 1. A
// remainder of 4 thus gives "4" or "7". CalculoPadrao must come first, or it could undo the
// settings that follow.
std::string TOrviCaixaEconomicaSICOB::Digito(const std::string& texto, bool resto) {
    fpModulo.CalculoPadrao();
    fpModulo.MultiplicadorInicial = resto ? 9 : 2;
    fpModulo.MultiplicadorFinal = resto ? 2 : 9;
    fpModulo.MultiplicadorAtual = 0;
    fpModulo.FormulaDigito = frModulo11;
    fpModulo.Documento = DigitsOnly(texto);
    fpModulo.Calcular();
    const int r = fpModulo.ModuloFinal();
    if (resto) return r == 10 ? "0" : std::to_string(r);
    return r <= 1 ? "0" : std::to_string(11 - r);
}

std::string TOrviCaixaEconomicaSICOB::CalcularDigitoVerificador(const TOrviTitulo& t) {
    return Digito(FormatarNossoNumero(t), true);
}

std::string TOrviCaixaEconomicaSICOB::CalcularDVCedente(const TOrviTitulo&, bool usaAgencia) {
    const TOrviCedente& c = Cedente();
    return Digito(usaAgencia ? detail::RightStr(c.Agencia(), 4) + Ultimos(c.CodigoCedente, 11) : Ultimos(c.CodigoCedente, 8),
                  false);
}

std::string TOrviCaixaEconomicaSICOB::CalcularDVAgenciaCodigo(bool longo) {
    const TOrviCedente& c = Cedente();
    // The longer zero fill shifts the weights over the digits, so the two widths can give
    // different results for the same payee.
    return Digito(c.Agencia() + ZeroLeft(Ultimos(c.CodigoCedente, 8), longo ? 12 : 8), false);
}

std::string TOrviCaixaEconomicaSICOB::MontarCodigoBarras(const TOrviTitulo& t) {
    const std::string n = FormatarNossoNumero(t);
    const std::string k = ZeroLeft(Ultimos(Cedente().CodigoCedente, 11), 11);
    const std::string a = detail::RightStr(Cedente().Agencia(), 4);
    // Both layouts make 25 digits: 10 + 4 + 11 for the short number, 5 + 4 + 2 + 14 for the long
    // one, which loses its first character. The agency is cut but not filled, so it needs at least
    // four digits.
    const std::string livre = n.size() < 12 ? n + a + k : Ultimos(k, 5) + a + "87" + Ultimos(n, 14);
    const std::string codigo = IntDigits(fpNumero, 3) + "9" + CalcularFatorVencimento(t.Vencimento()) +
                               ValorDoCodigoDeBarras(t) + livre;
    // The check digit is calculated over the 43 digits without it and then put in as the fifth,
    // making 44.
    return codigo.substr(0, 4) + CalcularDigitoCodigoBarras(codigo) + codigo.substr(4);
}

std::string TOrviCaixaEconomicaSICOB::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return FormatarNossoNumero(t) + "-" + CalcularDigitoVerificador(t);
}

std::string TOrviCaixaEconomicaSICOB::MontarCampoCodigoCedente(const TOrviTitulo& t) {
    const std::string& k = Cedente().CodigoCedente;
    // The three digits before the last eight are the operation: "87000000123" prints as "870" and
    // "00000123". A code shorter than 11 leaves nothing between the two dots.
    const std::string operacao = k.size() >= 11 ? k.substr(k.size() - 11, 3) : std::string();
    return detail::RightStr(Cedente().Agencia(), 4) + "." + operacao + "." + Ultimos(k, 8) + "-" +
           CalcularDVCedente(t, true);
}

}  // namespace boleto
