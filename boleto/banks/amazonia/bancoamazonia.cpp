// Banco da Amazônia: nosso número width and digit, printed fields, bar code,
// remittance file name.
#include "boleto/banks/amazonia/bancoamazonia.h"

#include <platform/sys/datetime.h>
#include <platform/sys/error.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

TOrviBancoAmazonia::TOrviBancoAmazonia(TOrviBanco& owner) : TOrviBancoClass(owner) {}

// Per title: a carteira "001" title does not widen the titles after it.
int TOrviBancoAmazonia::CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string&,
                                                     const std::string&) {
    // A width set for reading comes before the other rules and also skips the convênio check
    // below.
    if (FLarguraLeitura > 0) return FLarguraLeitura;
    const int largura = carteira == "001" ? 20 : 10;
    const std::string& convenio = Cedente().Convenio;
    if (convenio.empty())
        throw sys::Exception("Banco da Amazonia requer que o número do convênio seja informado.");
    // With carteira "002", convênio "1234" gives 16 and "123456" gives 10. Carteira "001" keeps 20
    // either way.
    if (util::Trim(convenio).size() <= 4 && largura != 20) return 16;
    return largura;
}

// Carteira "001" is filled with blanks on the right, the others with zeros on the left, to the
// width for this title.
std::string TOrviBancoAmazonia::FormatarNossoNumero(const TOrviTitulo& t) {
    const auto n = static_cast<std::size_t>(CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), ""));
    return t.Carteira() != "001" ? ZeroLeft(t.NossoNumero(), n) : BlankRight(t.NossoNumero(), n);
}

// Weights the first 11 characters and returns the remainder by 11. "0000012345" gives 1*4 + 2*5 +
// 3*6 + 4*7 + 5*8 = 100, remainder 1. A blank adds nothing but still uses up its weight.
int TOrviBancoAmazonia::CalcularRestoModulo11(const std::string& texto) {
    static constexpr int kPesos[] = {7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    int soma = 0;
    for (std::size_t i = 0; i < 11 && i < texto.size(); ++i)
        if (texto[i] >= '0' && texto[i] <= '9') soma += (texto[i] - '0') * kPesos[i];
    return soma % 11;
}

std::string TOrviBancoAmazonia::CalcularDigitoVerificador(const TOrviTitulo& t) {
    const auto n = static_cast<std::size_t>(CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), ""));
    const std::string digitos = DigitsOnly(t.NossoNumero());
    const int r = CalcularRestoModulo11(t.Carteira() != "001" ? ZeroLeft(digitos, n) : BlankRight(digitos, n));
    if (r == 0) return "0";
    // 11 - 1 would be two characters, so "X" takes its place. Remainders 2 to 10 give the digits 9
    // down to 1.
    if (r == 1) return "X";
    return std::to_string(11 - r);
}

std::string TOrviBancoAmazonia::MontarCampoNossoNumero(const TOrviTitulo& t) {
    std::string s = FormatarNossoNumero(t);
    // The digit is printed only with a convênio of exactly four characters, counted without
    // trimming, and not for carteira "001".
    if (Cedente().Convenio.size() == 4 && t.Carteira() != "001") s += "." + CalcularDigitoVerificador(t);
    return s;
}

std::string TOrviBancoAmazonia::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    // The conversion to a number drops the leading zeros of the account: "0012345" prints as
    // 12345.
    return c.Agencia() + "-" + c.AgenciaDigito + " / " + std::to_string(ToInt(c.Conta(), 0)) + "-" + c.ContaDigito;
}

// Joins 18 leading digits and a free field of 25, then inserts the check digit, for 44 in all. The
// free field has two forms, chosen by the carteira.
std::string TOrviBancoAmazonia::MontarCodigoBarras(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    std::string campo;
    if (t.Carteira() != "001") {
        // The free field has four places for the convênio: a longer one has no bar code.
        if (DigitsOnly(c.Convenio).size() > 4)
            throw sys::Exception(TituloCampo(t, "campo livre") + ": o convênio \"" + c.Convenio +
                                 "\" tem mais de 4 dígitos e não cabe no código de barras");
        // 3 + 1 + 4 + 16 places and the closing "8" make 25.
        campo = ZeroLeft(DigitsOnly(c.Agencia()), 3) + ZeroLeft(DigitsOnly(c.AgenciaDigito), 1) +
                ZeroLeft(DigitsOnly(c.Convenio), 4) + ZeroLeft(DigitsOnly(t.NossoNumero()), 16) + "8";
    } else {
        // The last three parts take 7 + 6 + 8 = 21 places, so the agency and its digit must fill
        // exactly four. They are not padded here; the check below refuses other lengths.
        campo = c.Agencia() + c.AgenciaDigito + detail::RightStr(DigitsOnly(t.NossoNumero()), 7) +
                sys::FormatDateTime("ddmmyy", t.Vencimento()) + "00000000";
    }
    // Checks both forms at once, since one wrong width would shift the digits that follow.
    if (campo.size() != 25 || DigitsOnly(campo) != campo)
        throw sys::Exception(TituloCampo(t, "campo livre") + ": agência \"" + c.Agencia() + "\", dígito \"" +
                             c.AgenciaDigito + "\" e nosso número \"" + t.NossoNumero() +
                             "\" não compõem o código de barras");
    const std::string codigo = IntDigits(fpNumero, 3) + "9" + ZeroLeft(CalcularFatorVencimento(t.Vencimento()), 4) +
                               IntDigits(Cents(t.ValorDocumento()), 10) + campo;
    // The check digit is computed over the 43 digits without it and then goes in as the fifth.
    return codigo.substr(0, 4) + CalcularDigitoCodigoBarras(codigo) + codigo.substr(4);
}

std::string TOrviBancoAmazonia::CalcularNomeArquivoRemessa() {
    TOrviBoleto& b = Boleto();
    const std::string dir = sys::IncludeTrailingPathDelimiter(sys::MapWindowsPath(b.DirArqRemessa));
    // A configured name is returned without looking whether the file exists; the numbering below
    // applies to generated names only.
    if (!b.NomeArqRemessa.empty()) return dir + b.NomeArqRemessa;
    const std::string stem = dir + "VAN_AMZ" + sys::FormatDateTime("yyyymmdd", sys::Now()) +
                             ZeroLeft(Cedente().CodigoCedente, 10) +
                             (b.LayoutRemessa == c400 ? "_CNAB400REM" : "_CNAB240REM");
    // Bounded: three digits give 999 names a day.
    for (int i = 1; i <= 999; ++i) {
        const std::string candidato = stem + "." + IntDigits(i, 3);
        // Takes the first free number but does not create the file, so a second call before
        // writing can return the same name.
        if (!sys::FileExists(candidato)) return candidato;
    }
    throw EOrviBoleto("Todos os nomes de arquivo de remessa do dia já existem em: " + dir);
}

}  // namespace boleto
