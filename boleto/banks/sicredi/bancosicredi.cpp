/*
 * Builds the values of a Sicredi boleto: nosso número, payee code, barcode, discount, interest and
 * fine figures, and the remittance file name. Ano, Geracao and Sequencia supply the parts of the
 * nosso número, CalcularDigitoVerificador closes it with a digit, and MontarCodigoBarras strips
 * the printed form back to digits for the barcode's free field. The nosso número digit and the
 * free field digit share fpModulo, so each calculation resets it, sets Documento, runs Calcular
 * and only then reads DigitoFinal.
 */
#include "boleto/banks/sicredi/bancosicredi.h"

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

TOrviBancoSicredi::TOrviBancoSicredi(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

std::string TOrviBancoSicredi::GetLocalPagamento() {
    return "Pagável preferencialmente nas cooperativas de crédito do " + fpNome;
}

std::string TOrviBancoSicredi::DefineAgenciaDigitoCalculo() const {
    const std::string& d = Cedente().AgenciaDigito;
    for (char ch : d)
        if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) return "00";
    return d;
}

std::string TOrviBancoSicredi::Ano(const TOrviTitulo& t) const {
    // When the bank issues the title, a three-character code holds both parts: "252" gives year
    // "25" here and "2" in Geracao. Otherwise the year comes from the document date. Geracao
    // repeats this test, and the two must stay alike or the parts would come from different
    // sources.
    const std::string& g = t.CodigoGeracao();
    if (Cedente().ResponEmissao == tbBancoEmite && g.size() == 3) return g.substr(0, 2);
    return sys::FormatDateTime("yy", t.DataDocumento);
}

std::string TOrviBancoSicredi::Geracao(const TOrviTitulo& t) const {
    const std::string& g = t.CodigoGeracao();
    if (Cedente().ResponEmissao == tbBancoEmite && g.size() == 3) return g.substr(2, 1);
    return g;
}

std::string TOrviBancoSicredi::Sequencia(const TOrviTitulo& t) { return detail::RightStr(t.NossoNumero(), 5); }

std::string TOrviBancoSicredi::CalcularDigitoVerificador(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    fpModulo.CalculoPadrao();
    fpModulo.Documento = c.Agencia() + ZeroLeft(DigitsOnly(DefineAgenciaDigitoCalculo()), 2) +
                         ZeroLeft(c.CodigoCedente, 5) + Ano(t) + Geracao(t) + Sequencia(t);
    fpModulo.Calcular();
    return std::to_string(fpModulo.DigitoFinal());
}

std::string TOrviBancoSicredi::MontarCampoNossoNumero(const TOrviTitulo& t) {
    const std::string nosso = util::Trim(t.NossoNumero());
    if (Cedente().ResponEmissao == tbBancoEmite && (nosso.empty() || nosso == "00000")) return {};
    // Year "25", generation "2", sequence "00123" and digit 7 print as "25/200123-7".
    return Ano(t) + "/" + Geracao(t) + Sequencia(t) + "-" + CalcularDigitoVerificador(t);
}

std::string TOrviBancoSicredi::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + "." + ZeroLeft(DigitsOnly(c.AgenciaDigito), 2) + "." + ZeroLeft(c.CodigoCedente, 5);
}

std::string TOrviBancoSicredi::MontarCodigoBarras(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    const std::string modalidade = util::Trim(c.Modalidade);
    const std::string tipo = modalidade.empty() ? std::string("1") : modalidade.substr(0, 1);
    // A bank-issued title without its number has no printed one: its place stays zeros.
    std::string livre = tipo + "1" + ZeroLeft(DigitsOnly(MontarCampoNossoNumero(t)), 9) +
                        ZeroLeft(DigitsOnly(c.Agencia()), 4) + ZeroLeft(DigitsOnly(DefineAgenciaDigitoCalculo()), 2) +
                        ZeroLeft(DigitsOnly(c.CodigoCedente), 5) + "1" + "0";
    // This reset must follow the building of livre, because MontarCampoNossoNumero runs its own
    // digit through the same fpModulo. The 24 characters in livre gain their digit below and
    // become the 25 of the free field.
    fpModulo.CalculoPadrao();
    fpModulo.MultiplicadorFinal = 9;
    fpModulo.Documento = livre;
    fpModulo.Calcular();
    livre += std::to_string(fpModulo.DigitoFinal());
    // Bank 3, currency 1, due factor 4, value 10 and free field 25 make 43 digits; the general
    // digit goes in as the fifth, for 44.
    const std::string codigo = std::to_string(fpNumero) + "9" + CalcularFatorVencimento(t.Vencimento()) +
                               IntDigits(Cents(t.ValorDocumento()), 10) + livre;
    std::string digito = CalcularDigitoCodigoBarras(codigo);
    // The general digit of a barcode is never 0, so a result outside 1 to 9 becomes 1.
    if (digito.size() != 1 || digito[0] < '1' || digito[0] > '9') digito = "1";
    return codigo.substr(0, 4) + digito + codigo.substr(4);
}

std::string TOrviBancoSicredi::TipoDescontoToString(TOrviTipoDesconto tipo) {
    if (Boleto().LayoutRemessa != c400) return TOrviBancoClass::TipoDescontoToString(tipo);
    switch (tipo) {
        case tdPercentualAteDataInformada:
        case tdPercentualSobreValorNominalDiaCorrido:
        case tdPercentualSobreValorNominalDiaUtil: return "B";
        default: return "A";
    }
}

std::string TOrviBancoSicredi::DefineDataDesconto(const TOrviTitulo& t, const std::string& fmt) {
    if (t.ValorDesconto > Currency() && detail::DataDoDesconto(t) > 0 &&
        (t.TipoDesconto == tdValorFixoAteDataInformada || t.TipoDesconto == tdPercentualAteDataInformada))
        return sys::FormatDateTime(fmt, detail::DataDoDesconto(t));
    // The zeros take the width of the format, so "ddmmyyyy" yields eight and the fixed-width
    // record keeps its columns.
    return std::string(fmt.size(), '0');
}

int TOrviBancoSicredi::DefinePosicaoNossoNumeroRetorno() { return 48; }

std::string TOrviBancoSicredi::DefineNossoNumeroRetorno(std::string_view linha) {
    const int n = fpAOwner->TamanhoMaximoNossoNum();
    return Copy(linha, 48, Boleto().LerNossoNumeroCompleto ? n : n - 1);
}

std::string TOrviBancoSicredi::NormalizarCodigoMora(const TOrviTitulo& t) {
    std::string c = t.CodigoMora();
    if (c == "1") c = "A";
    if (c == "2") c = "B";
    if (c == "A" || c == "B") return c;
    // Codes other than 1, 2, A and B fall back on the interest kind: "3" with a monthly rate gives
    // "B", with a daily value "A".
    return t.CodigoMoraJuros == cjTaxaMensal || t.CodigoMoraJuros == cjTaxaDiaria ? "B" : "A";
}

double TOrviBancoSicredi::CalcularJurosDia(const TOrviTitulo& t) {
    switch (t.CodigoMoraJuros) {
        case cjValorDia:
        case cjTaxaDiaria: return t.ValorMoraJuros;
        case cjTaxaMensal:
        // Monthly figures are spread over 30 days: 3.00 a month gives 0.10 a day. A rate stays a
        // percentage and a value stays money.
        case cjValorMensal: return t.ValorMoraJuros / 30.0;
        default: return 0;
    }
}

double TOrviBancoSicredi::CalcularPercentualMulta(const TOrviTitulo& t) {
    if (!t.MultaValorFixo) return t.PercentualMulta;
    const double valor = t.ValorDocumento().ToDouble();
    // A fixed fine is turned into a percentage of the title: 10.00 on 500.00 gives 2. A title
    // without value gives 0 instead of a division by zero.
    return valor > 0 ? t.PercentualMulta / valor * 100.0 : 0;
}

std::string TOrviBancoSicredi::EspecieLetra(const std::string& especie) {
    static constexpr std::string_view k[][2] = {{"DMI", "A"}, {"DR", "B"}, {"NP", "C"}, {"NR", "D"},
                                                {"NS", "E"},  {"RC", "G"}, {"LC", "H"}, {"ND", "I"},
                                                {"DSI", "J"}, {"OS", "K"}};
    for (const auto& row : k)
        if (especie == row[0]) return std::string(row[1]);
    return "A";
}

std::string TOrviBancoSicredi::CalcularNomeArquivoRemessa() {
    TOrviBoleto& b = Boleto();
    const std::string dir = sys::IncludeTrailingPathDelimiter(sys::MapWindowsPath(b.DirArqRemessa));
    if (!b.NomeArqRemessa.empty()) return dir + b.NomeArqRemessa;
    const TDateTime hoje = sys::Now();
    const int mes = static_cast<int>(ToInt(sys::FormatDateTime("m", hoje), 1));
    // October to December become letters so that the month takes one character: payee 12345 on 7
    // October gives "12345O07".
    const std::string codigoMes = mes == 10 ? "O" : mes == 11 ? "N" : mes == 12 ? "D" : std::to_string(mes);
    const std::string stem =
        dir + ZeroLeft(Cedente().CodigoCedente, 5).substr(0, 5) + codigoMes + sys::FormatDateTime("dd", hoje);
    std::string candidato = stem + ".crm";
    // Bounded like the base: a day's names end long before the counter does.
    for (int n = 1; sys::FileExists(candidato); ++n) {
        if (n > 99999) throw EOrviBoleto("Todos os nomes de arquivo de remessa do dia já existem em: " + dir);
        // The suffix keeps three characters up to the 999th retry: ".rm1", then ".m10", then
        // ".100".
        candidato = stem + (n <= 9 ? ".rm" : n <= 99 ? ".m" : ".") + std::to_string(n);
    }
    return candidato;
}

}  // namespace boleto
