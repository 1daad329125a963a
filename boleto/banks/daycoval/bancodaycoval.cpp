// Banco Daycoval: nosso-número digit, printed fields, bar code, file name.
#include "boleto/banks/daycoval/bancodaycoval.h"

#include <platform/sys/datetime.h>
#include <platform/sys/error.h>
#include <platform/sys/paths.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
using namespace detail;

TOrviBancoDaycoval::TOrviBancoDaycoval(TOrviBanco& owner) : TOrviBancoClass(owner) {}

std::string TOrviBancoDaycoval::GetLocalPagamento() { return "Pagavel em toda rede bancaria"; }

// Builds the digits that the check digit is computed from. The listed carteiras leave the agency
// out: "116" gives "116" plus the padded number, while "121" with agency "0019" gives "0019121"
// plus the number. The match is on exact text.
std::string TOrviBancoDaycoval::MontarCampoCalculoDigito(const TOrviTitulo& t) {
    static constexpr std::string_view kSemAgencia[] = {"116", "117", "119", "134", "135", "136", "104", "147", "105",
                                                       "212", "166", "113", "126", "131", "145", "150", "168"};
    const std::string n = ZeroLeft(t.NossoNumero(), static_cast<std::size_t>(fpTamanhoMaximoNossoNum));
    for (std::string_view c : kSemAgencia)
        if (t.Carteira() == c) return t.Carteira() + n;
    return Cedente().Agencia() + t.Carteira() + n;
}

// fpModulo is a shared member that keeps its settings between uses, so all of them are set again
// before Calcular, and the digit is read right after it.
std::string TOrviBancoDaycoval::CalcularDigitoVerificador(const TOrviTitulo& t) {
    fpModulo.MultiplicadorInicial = 1;
    fpModulo.MultiplicadorFinal = 2;
    fpModulo.MultiplicadorAtual = 2;
    fpModulo.FormulaDigito = frModulo10;
    fpModulo.Documento = MontarCampoCalculoDigito(t);
    fpModulo.Calcular();
    return std::to_string(fpModulo.DigitoFinal());
}

std::string TOrviBancoDaycoval::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return t.Carteira() + "/" + ZeroLeft(t.NossoNumero(), 10) + "-" + CalcularDigitoVerificador(t);
}

// The separators are written even when a digit is empty: agency 0001 and account 1234 without
// digits give "0001-/1234-".
std::string TOrviBancoDaycoval::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

std::string TOrviBancoDaycoval::MontarCodigoBarras(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    const std::string campo =
        c.Agencia() + t.Carteira() + c.Operacao + ZeroLeft(t.NossoNumero(), 10) + CalcularDigitoVerificador(t);
    // The free field has 25 digits only with an agency of 4, a carteira of 3 and an operation of 7.
    if (campo.size() != 25 || DigitsOnly(campo) != campo)
        throw sys::Exception(TituloCampo(t, "campo livre") + ": agência \"" + c.Agencia() + "\", carteira \"" +
                             t.Carteira() + "\" e operação \"" + c.Operacao + "\" não compõem o código de barras");
    // The amount goes in as cents over ten digits, so 1234.56 becomes 0000123456.
    const std::string codigo = "7079" + CalcularFatorVencimento(t.Vencimento()) +
                               IntDigits(Cents(t.ValorDocumento()), 10) + campo;
    // The check digit is computed over the code without it and then inserted as the fifth digit.
    // With a four-digit due factor, 4 + 4 + 10 + 25 makes 43 digits, and the inserted one
    // completes the 44 of a boleto.
    return codigo.substr(0, 4) + CalcularDigitoCodigoBarras(codigo) + codigo.substr(4);
}

std::string TOrviBancoDaycoval::CalcularNomeArquivoRemessa() {
    TOrviBoleto& b = Boleto();
    const std::string dir = sys::IncludeTrailingPathDelimiter(sys::MapWindowsPath(b.DirArqRemessa));
    // A name chosen by the caller is used as given, without looking for an existing file.
    if (!b.NomeArqRemessa.empty()) return dir + b.NomeArqRemessa;
    const std::string stem =
        dir + (b.PrefixArqRemessa.empty() ? std::string("2HQ") : b.PrefixArqRemessa) + sys::FormatDateTime("ddmm", sys::Now());
    // Bounded: a thousand names a day.
    for (int i = 1; i <= 999; ++i) {
        const std::string candidato = stem + std::to_string(i) + ".txt";
        // Takes the lowest free number: on 5 March with the default prefix, 2HQ05031.txt, then
        // 2HQ05032.txt. Nothing is created here, so a second call before the file is written
        // returns the same name.
        if (!sys::FileExists(candidato)) return candidato;
    }
    throw EOrviBoleto("Todos os nomes de arquivo de remessa do dia já existem em: " + dir);
}

}  // namespace boleto
