// HSBC: product rule, nosso número forms and check characters, bar codes.
#include "boleto/banks/hsbc/bancohsbc.h"

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

TOrviBancoHSBC::TOrviBancoHSBC(TOrviBanco& owner) : TOrviBancoClass(owner) {}

// Trims the text and matches the names in capitals only. " 002 " gives CNR by its value, while
// "csb" or "3" gives Invalido, which MontarCodigoBarras refuses.
TOrviBancoHSBC::Produto TOrviBancoHSBC::ProdutoDaCarteira(const std::string& carteira) {
    const std::string c = util::Trim(carteira);
    // A numeric carteira is stored with 3 digits ("001"): its value counts.
    if (c == "CSB" || (IsPositiveInteger(c) && ToInt(c, 0) == 1)) return Produto::CSB;
    if (c == "CNR" || (IsPositiveInteger(c) && ToInt(c, 0) == 2)) return Produto::CNR;
    return Produto::Invalido;
}

// The carteira has to be set before the nosso número, as a blank one throws here. Anything but
// CSB, an unknown carteira included, gets the full width.
int TOrviBancoHSBC::CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string&, const std::string&) {
    if (util::Trim(carteira).empty())
        throw platform::sys::Exception("Banco HSBC requer que a carteira seja informada antes do Nosso Número.");
    // Per title: a CSB title does not narrow the CNR titles after it.
    return ProdutoDaCarteira(carteira) == Produto::CSB && !fLendoRetorno ? 5 : fpTamanhoMaximoNossoNum;
}

// Modulo 11 check digit: a remainder of 2 gives "9" and 10 gives "1", while 0 and 1 would need two
// digits and give "0". CalculoPadrao must come first because MontarCampoNossoNumero leaves the
// shared fpModulo with a final weight of 7.
std::string TOrviBancoHSBC::Digito(const std::string& documento) {
    fpModulo.CalculoPadrao();
    fpModulo.Documento = documento;
    fpModulo.Calcular();
    const int r = fpModulo.ModuloFinal();
    return r <= 1 ? "0" : std::to_string(11 - r);
}

// Returns three characters: the digit of the 13-digit number, a constant "4", and a digit over a
// sum that ties in the payee code and the due date. Changing either of those after printing
// changes the last character.
std::string TOrviBancoHSBC::CalcularDigitoVerificador(const TOrviTitulo& t) {
    const std::string n = ZeroLeft(detail::RightStr(t.NossoNumero(), 13), 13);
    const std::string d1 = Digito(n);
    const std::string codigo = DigitsOnly(util::Trim(Cedente().CodigoCedente));
    // Comparing the length with and without non-digits refuses codes such as "123-4" instead of
    // silently dropping characters. The limit of 15 digits keeps the sum below within 64 bits.
    if (codigo.empty() || codigo.size() > 15 || codigo.size() != util::Trim(Cedente().CodigoCedente).size())
        throw EOrviBoleto(TituloCampo(t, "código do cedente") + ": \"" + Cedente().CodigoCedente +
                          "\" não é um número para os dígitos do nosso número");
    // Exact integers: N, D1 and "4" are 15 digits, well inside 64 bits.
    const std::int64_t a = ToInt(n + d1 + "4", 0);
    const std::int64_t b = ToInt(codigo, 0);
    // The date joins the sum as a plain number, so 4 July 2008 is 040708 and counts as 40708. With
    // number 1, a first digit of 9 and payee code 1234567, the last digit is taken over 194 +
    // 1234567 + 40708 = 1275469.
    const std::int64_t c = ToInt(sys::FormatDateTime("ddmmyy", t.Vencimento()), 0);
    return d1 + "4" + Digito(std::to_string(a + b + c));
}

std::string TOrviBancoHSBC::MontarCampoNossoNumero(const TOrviTitulo& t) {
    if (ProdutoDaCarteira(t.Carteira()) != Produto::CSB) return t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
    const std::string nosso = t.NossoNumero();
    // More than five characters means the number already carries its prefix, and the last ten are
    // used. A short one gets the Convenio in front: "123" and "00045" make "0012300045".
    const std::string k = nosso.size() > 5
                              ? detail::RightStr(nosso, 10)
                              : ZeroLeft(util::Trim(Cedente().Convenio), 5) + detail::RightStr(nosso, 5);
    fpModulo.CalculoPadrao();
    fpModulo.MultiplicadorFinal = 7;
    fpModulo.Documento = k;
    fpModulo.Calcular();
    const int r = fpModulo.ModuloFinal();
    return detail::RightStr(k, 10) + (r <= 1 ? "0" : std::to_string(11 - r));
}

std::string TOrviBancoHSBC::MontarCampoCodigoCedente(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    if (ProdutoDaCarteira(t.Carteira()) == Produto::CSB) return c.Agencia() + "-" + c.CodigoCedente;
    return c.CodigoCedente;
}

std::string TOrviBancoHSBC::DataJuliana(TDateTime data) {
    if (data == 0) return "0000";
    int ano = 0, mes = 0, dia = 0;
    sys::DecodeDate(data, ano, mes, dia);
    // The 1 is added because 1 January is day 1, not 0. For 4 July 2008 the day is 186 and the
    // result "1868".
    const int diaDoAno = WholeDays(sys::EncodeDate(ano, 1, 1), data) + 1;
    return IntDigits(diaDoAno, 3) + std::to_string(ano % 10);
}

// Builds 43 characters, namely the prefix of 4, a body of 38 and the product digit, then puts the
// check digit over them in fifth place for 44 in all.
std::string TOrviBancoHSBC::MontarCodigoBarras(const TOrviTitulo& t) {
    const Produto p = ProdutoDaCarteira(t.Carteira());
    if (p == Produto::Invalido)
        throw platform::sys::Exception("Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\"");
    const TOrviCedente& c = Cedente();
    const std::string prefixo = IntDigits(fpNumero, 3) + "9";
    std::string corpo = CalcularFatorVencimento(t.Vencimento()) + ValorDoCodigoDeBarras(t);
    std::string produto;
    if (p == Produto::CSB) {
        // The free part of 24 is 11 of number and digit, 4 of agency, 5 of account, 2 of account
        // digit and "00". Padding to 13 and dropping two leaves exactly the 11.
        corpo += ZeroLeft(detail::RightStr(MontarCampoNossoNumero(t), 11), 13).substr(2) +
                 ZeroLeft(DigitsOnly(c.Agencia()), 4) + ZeroLeft(DigitsOnly(c.Conta()), 5) +
                 ZeroLeft(DigitsOnly(c.ContaDigito), 2) + "00";
        produto = "1";
    } else {
        const std::string codigo = util::Trim(c.CodigoCedente);
        if (codigo.size() > 7) throw EOrviBoleto(TituloCampo(t, "código do cedente") + ": não cabe em 7 posições");
        // The same 24 positions are split as 7 of payee code, 13 of number and 4 of due date in
        // the DataJuliana form.
        corpo += ZeroLeft(codigo, 7) + ZeroLeft(detail::RightStr(t.NossoNumero(), 13), 13) + DataJuliana(t.Vencimento());
        produto = "2";
    }
    // Catches an agency or account longer than its slot, which would push the later fields out of
    // place. The due date factor and amount take 14 of the 38.
    if (corpo.size() != 38)
        throw EOrviBoleto(TituloCampo(t, "código de barras") + ": agência e conta não compõem o campo livre");
    const std::string codigo = prefixo + corpo + produto;
    return prefixo + CalcularDigitoCodigoBarras(codigo) + corpo + produto;
}

}  // namespace boleto
