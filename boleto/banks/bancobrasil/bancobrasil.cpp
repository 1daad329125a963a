/*
 * Builds the Banco do Brasil nosso número and what derives from it: its check digit, its printed
 * form and the barcode. The length of the payee's convênio, together with the carteira and the
 * length of the title's number, picks the composition. ComporNossoNumero validates the convênio
 * first and then composes, and the digit, the printed field and the barcode all start from its
 * result. Nothing is stored between calls: the payee and the billing kind are read again each
 * time.
 */
#include "boleto/banks/bancobrasil/bancobrasil.h"

#include <algorithm>

#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

TOrviBancoBrasil::TOrviBancoBrasil(TOrviBanco& owner) : TOrviBancoClass(owner) {}

// The width returned counts only the digits that the title supplies, except for 17, where the
// title brings the whole number. ComporNossoNumero and DigitoOmitido compare against these exact
// values, so a new width needs a branch there too.
int TOrviBancoBrasil::CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                                  const std::string&) {
    const std::string& convenio = Cedente().Convenio;
    if (convenio.empty()) throw EOrviBoleto(fpNome + " requer que o Convênio do Cedente " + "seja informado.");
    if (carteira.empty()) throw EOrviBoleto(fpNome + " requer que a carteira seja " + "informada antes do Nosso Número.");
    const std::string_view c = TrimView(carteira);
    const std::size_t l = Length(TrimView(convenio));
    const std::size_t n = Length(TrimView(nossoNumero));
    // The length is taken before leading zeros go, so an 11-character number already selects the
    // 17-digit form, even if it starts with zeros.
    if (n > 10 && l == 6 && (c == "16" || c == "18")) return 17;
    if (n > 10 && l == 7 && (c == "17" || c == "18")) return 17;
    if (l <= 4) return 7;
    // A 6-digit convênio numbers its titles in 5 digits on every carteira (the
    // 17-digit free number above aside): a wider field would cut the number off.
    if (l <= 6) return 5;
    return 10;
}

void TOrviBancoBrasil::ChecarConvenio() {
    const std::string_view convenio = TrimView(Cedente().Convenio);
    if (convenio.empty()) throw EOrviBoleto(fpNome + " requer que o Convênio do Cedente " + "seja informado.");
    if (!std::all_of(convenio.begin(), convenio.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        throw EOrviBoleto(fpNome + ": o convênio \"" + std::string(convenio) + "\" deve conter apenas dígitos.");
    const std::size_t l = Length(convenio);
    // The bank publishes the nosso número and the free field for these sizes only.
    if (l == 5 || l > 7)
        throw EOrviBoleto(fpNome + ": convênio de " + std::to_string(l) +
                          " dígitos não tem composição de nosso número e código de barras publicada pelo banco "
                          "(convênios de 4, 6 ou 7 dígitos).");
    if (OrviBanco().TipoCobranca() == cobBancoDoBrasilAPI && l != 7)
        throw EOrviBoleto(fpNome + ": convênio de " + std::to_string(l) +
                          " dígitos não tem composição publicada para a cobrança pela API (convênio de 7 dígitos).");
}

namespace {

// The number in w digits; leading zeros beyond w go, a longer number is refused.
std::string Sequencial(std::string_view numero, std::size_t w) {
    const std::size_t primeiro = numero.find_first_not_of('0');
    // A number made only of zeros, or an empty one, becomes an empty view here and comes out as w
    // zeros. With w = 5, "0000012" gives "00012".
    const std::string_view n = primeiro == std::string_view::npos ? std::string_view() : numero.substr(primeiro);
    if (n.size() > w) throw EOrviBoleto("Tamanho Máximo do Nosso Número é: " + std::to_string(w));
    return ZeroLeft(n, w);
}

}  // namespace

// The result has 11 digits (4 + 7 or 6 + 5) or 17 (7 + 10, or the whole number), and the free
// field relies on these sizes. Convênio "1234567" with number "89" gives "12345670000000089".
std::string TOrviBancoBrasil::ComporNossoNumero(const TOrviTitulo& t) {
    ChecarConvenio();
    const std::string convenio(TrimView(Cedente().Convenio));
    const std::size_t l = Length(convenio);
    const std::string numero = t.NossoNumero();
    const int w = CalcularTamMaximoNossoNumero(t.Carteira(), numero, "");
    std::string c;
    // Tested before the plain 6-digit case, which would otherwise put the convênio in front and
    // refuse numbers above 5 digits.
    if (w == 17 && l == 6) {
        c = Sequencial(numero, 17);
    } else if (l <= 4) {
        c = ZeroLeft(convenio, 4) + Sequencial(numero, 7);
    } else if (l == 6) {
        c = convenio + Sequencial(numero, 5);
    } else if (w == 17) {
        // The whole 17-digit number: it must be the convênio's own.
        c = Sequencial(numero, 17);
        // The number is padded to 17 before this comparison, so one of 11 to 16 digits starts with
        // zeros and is refused, unless the convênio starts with zeros too.
        if (c.compare(0, 7, convenio) != 0)
            throw EOrviBoleto(fpNome + ": com convênio de 7 dígitos o nosso número de 17 dígitos deve começar pelo "
                              "convênio " + convenio + ".");
    } else {
        c = convenio + Sequencial(numero, 10);
    }
    if (OrviBanco().TipoCobranca() == cobBancoDoBrasilAPI) c = "000" + c;
    return c;
}

// The API prefix does not alter the digit: its zeros stand at the left end, adding nothing to the
// sum and shifting no weight.
std::string TOrviBancoBrasil::CalcularDigitoVerificador(const TOrviTitulo& t) {
    return DigitoDoNossoNumero(ComporNossoNumero(t));
}

std::string TOrviBancoBrasil::DigitoDoNossoNumero(std::string_view c) {
    // Weights 9 down to 2 from the right, repeating; the remainder itself is the digit.
    int soma = 0, peso = 9;
    // For "12" the sum is 2 * 9 + 1 * 8 = 26 and the digit 4; for "6" it is 54, remainder 10,
    // hence "X".
    for (auto it = c.rbegin(); it != c.rend(); ++it) {
        // A skipped character uses up no weight, so punctuation inside the number leaves the digit
        // unchanged.
        if (*it < '0' || *it > '9') continue;
        soma += (*it - '0') * peso;
        peso = peso == 2 ? 9 : peso - 1;
    }
    const int r = soma % 11;
    return r == 10 ? "X" : std::to_string(r);
}

// True for the 17-digit compositions; those of 11 digits are printed with their digit.
bool TOrviBancoBrasil::DigitoOmitido(const TOrviTitulo& t) {
    const std::size_t l = Length(TrimView(Cedente().Convenio));
    const int w = CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), "");
    return l == 7 || (l == 6 && w == 17);
}

std::string TOrviBancoBrasil::CampoNossoNumeroBB(const TOrviTitulo& t) {
    const std::string c = ComporNossoNumero(t);
    if (DigitoOmitido(t) || OrviBanco().TipoCobranca() == cobBancoDoBrasilAPI) return c;
    return c + "-" + CalcularDigitoVerificador(t);
}

std::string TOrviBancoBrasil::MontarCampoNossoNumero(const TOrviTitulo& t) { return CampoNossoNumeroBB(t); }

std::string TOrviBancoBrasil::MontarCodigoBarras(const TOrviTitulo& t) {
    // The API kind's "000" prefix is not part of the barcode.
    std::string c = ComporNossoNumero(t);
    // ComporNossoNumero puts the three zeros there for this same kind, so the cut never reaches
    // the number. The two conditions must change together.
    if (OrviBanco().TipoCobranca() == cobBancoDoBrasilAPI) c = c.substr(3);
    const std::string convenio = util::Trim(Cedente().Convenio);
    const std::size_t l = Length(convenio);
    const int w = CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), "");
    const std::string carteira = util::Trim(t.Carteira());
    if (carteira.size() != 2 || DigitsOnly(carteira) != carteira)
        throw EOrviBoleto(fpNome + ": a carteira \"" + t.Carteira() + "\" deve ter 2 dígitos.");
    // Each branch must fill exactly 25 positions: 6 + 17 + 2, again 6 + 17 + 2, and 11 + 4 + 8 + 2
    // in the last.
    std::string livre;
    if (l == 6 && w == 17) {
        livre = convenio + c + "21";
    } else if (l == 7) {
        livre = "000000" + c + carteira;
    } else {
        const std::string agencia = DigitsOnly(Cedente().Agencia());
        const std::string conta = DigitsOnly(Cedente().Conta());
        int numero = 0;
        if (!platform::sys::TryStrToInt(conta, numero)) numero = 0;
        // The account is limited by value and not by length, so leading zeros do not count:
        // "0000012345" is written as "00012345".
        if (agencia.size() > 4 || numero > 99999999)
            throw EOrviBoleto(fpNome + ": agência de até 4 e conta de até 8 dígitos no código de barras do convênio de " +
                              std::to_string(l) + " dígitos.");
        livre = c + ZeroLeft(agencia, 4) + IntDigits(numero, 8) + carteira;
    }
    const std::string corpo = IntDigits(fpNumero, 3) + "9" + CalcularFatorVencimento(t.Vencimento()) +
                              ValorDoCodigoDeBarras(t) + livre;
    // The general check digit is computed over the body without it and then inserted as the fifth
    // position, where the FEBRABAN barcode expects it.
    return corpo.substr(0, 4) + CalcularDigitoCodigoBarras(corpo) + corpo.substr(4);
}

std::string TOrviBancoBrasil::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    // Going through a number drops the leading zeros of the account: "00012345" prints as "12345".
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + std::to_string(ToInt(c.Conta(), 0)) + "-" + c.ContaDigito;
}

std::string TOrviBancoBrasil::MontarCampoCarteira(const TOrviTitulo& t) {
    // Carteira "17" with Modalidade "019" prints as "17/019".
    return Cedente().Modalidade.empty() ? t.Carteira() : t.Carteira() + "/" + Cedente().Modalidade;
}

}  // namespace boleto
