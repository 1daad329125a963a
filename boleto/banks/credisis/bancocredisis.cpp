// CrediSIS: nosso número digit, the 20-character field, printed fields and
// bar code.
#include "boleto/banks/credisis/bancocredisis.h"

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace credisis {

// The digits read as a number, zero-filled to n; a value with no digits or
// longer than n is refused, naming the title (or the remittance) and field.
std::string Valor(const TOrviTitulo* t, std::string_view texto, std::size_t n, const char* campo) {
    // With no title, as for a value belonging to the whole file, t is null and the error starts
    // with "Remessa, " instead of the title's name.
    const std::string onde = t ? TituloCampo(*t, campo) : std::string("Remessa, ") + campo;
    const std::string d = DigitsOnly(texto);
    if (d.empty()) throw EOrviBoleto(onde + ": \"" + std::string(texto) + "\" não é um número");
    // Leading zeros are removed before the width is tested, so they never cause a refusal: for n =
    // 4, "000123" becomes "123" and returns "0123", while "12345" is refused. A value of only
    // zeros keeps one.
    const std::size_t p = d.find_first_not_of('0');
    const std::string v = p == std::string::npos ? std::string("0") : d.substr(p);
    if (v.size() > n)
        throw EOrviBoleto(onde + ": o valor " + v + " não cabe em " + std::to_string(n) + " posições");
    return ZeroLeft(v, n);
}

}  // namespace credisis

TOrviBancoCredisis::TOrviBancoCredisis(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

// The convênio is trimmed first, so surrounding blanks do not select the long variant: 6
// characters give false, 7 give true.
bool TOrviBancoCredisis::ConvenioLongo() const { return util::Trim(Cedente().Convenio).size() > 6; }

// fpModulo is shared by the object's calculations, so its standard settings are restored first,
// and the remainder can be read only after Calcular. Remainders 2 to 10 give 11 - r, one digit
// from 9 down to 1; r = 4 gives "7".
std::string TOrviBancoCredisis::CalcularDigitoVerificador(const TOrviTitulo& t) {
    fpModulo.CalculoPadrao();
    fpModulo.Documento = t.NossoNumero();
    fpModulo.Calcular();
    const int r = fpModulo.ModuloFinal();
    if (r == 0) return "1";
    if (r == 1) return "0";
    return std::to_string(11 - r);
}

// The parts add up to 3 + 1 + 4 + 6 + 6 = 20 characters. An empty convênio is passed as "0",
// because Valor refuses text without digits.
std::string TOrviBancoCredisis::MontarCampoNossoNumero(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    return IntDigits(fpAOwner->Numero(), 3) + CalcularDigitoVerificador(t) +
           credisis::Valor(&t, c.Agencia(), 4, "agência") +
           credisis::Valor(&t, c.Convenio.empty() ? std::string("0") : c.Convenio, 6, "convênio") +
           credisis::Valor(&t, t.NossoNumero(), 6, "nosso número");
}

// The code is first built without its own digit: 3 + 1 + 4 + 10 + 5 + 20 = 43 characters. The
// digit is computed over those and inserted after the fourth, making the 44 of the bar code.
std::string TOrviBancoCredisis::MontarCodigoBarras(const TOrviTitulo& t) {
    const std::string codigo = IntDigits(fpAOwner->Numero(), 3) + "9" + CalcularFatorVencimento(t.Vencimento()) +
                               NumeroCampo(Cents(t.ValorDocumento()), 10, TituloCampo(t, "valor do documento")) +
                               "00000" + MontarCampoNossoNumero(t);
    return codigo.substr(0, 4) + CalcularDigitoCodigoBarras(codigo) + codigo.substr(4);
}

// The account passes through a number, which drops its leading zeros: "00012345" prints as
// "12345". The branch is printed as stored.
std::string TOrviBancoCredisis::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + std::to_string(ToInt(c.Conta(), 0)) + "-" + c.ContaDigito;
}

std::string TOrviBancoCredisis::MontarCampoCarteira(const TOrviTitulo& t) {
    const std::string& m = Cedente().Modalidade;
    return m.empty() ? t.Carteira() : t.Carteira() + "/" + m;
}

// Order matters: the 17-digit case must be tested before the general one for up to 6 characters,
// which would otherwise catch it.
std::string TOrviBancoCredisis::MontarNossoNumeroConvenio(const TOrviTitulo& t) {
    const std::string nn = t.NossoNumero();
    const std::string& c = Cedente().Convenio;
    if ((t.Carteira() == "16" || t.Carteira() == "18") && c.size() == 6 && fpAOwner->TamanhoMaximoNossoNum() == 17)
        return credisis::Valor(&t, nn, 17, "nosso número");
    // Short convênios make 11 digits in all, either 4 + 7 or, in the next branch, 6 + 5. An empty
    // convênio counts as "0" and yields "0000".
    if (c.size() <= 4) return credisis::Valor(&t, c.empty() ? "0" : c, 4, "convênio") +
                              credisis::Valor(&t, nn, 7, "nosso número");
    if (c.size() <= 6) return credisis::Valor(&t, c, 6, "convênio") + credisis::Valor(&t, nn, 5, "nosso número");
    // Seven digits of convênio are followed by the last ten characters of the number; anything
    // before those ten is left out. Convênios longer than 7 return the number unchanged.
    if (c.size() == 7) return credisis::Valor(&t, c, 7, "convênio") + detail::RightStr(nn, 10);
    return nn;
}

}  // namespace boleto
