// Banco Inter: nosso número by carteira, digit, free field, printed fields
// and the remittance file name.
#include "boleto/banks/inter/bancointer.h"

#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// The single test for the bank-numbered regime in the field builders; blanks around the carteira
// are ignored.
bool Carteira112(const TOrviTitulo& t) { return util::Trim(t.Carteira()) == "112"; }

}  // namespace

TOrviBancoInter::TOrviBancoInter(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

std::string TOrviBancoInter::GetLocalPagamento() { return "Pagavel em qualquer banco até o vencimento."; }

// The width is answered per carteira and never kept on the layout: a title
// of one carteira does not change the next one's.
int TOrviBancoInter::CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string&,
                                                  const std::string&) {
    return util::Trim(carteira) == "112" ? 11 : 10;
}

// Brings the number to exact width without losing significant digits. For width 10, "00000000123"
// loses one zero and "123" gains seven, and both end as "0000000123"; "12345678901" has no zero to
// drop and is refused.
std::string TOrviBancoInter::NossoNumeroDaCarteira(const TOrviTitulo& t) {
    const std::size_t n =
        static_cast<std::size_t>(CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), Cedente().Convenio));
    std::string numero = t.NossoNumero();
    while (numero.size() > n && numero.front() == '0') numero.erase(0, 1);
    if (numero.size() > n)
        throw EOrviBoleto(TituloCampo(t, "nosso número") + ": o valor " + t.NossoNumero() + " não cabe em " +
                          std::to_string(n) + " posições");
    return ZeroLeft(numero, n);
}

std::string TOrviBancoInter::CalcularDigitoVerificador(const TOrviTitulo& t) {
    // The calculator is a member reused between calls, so formula, multipliers and document are
    // all set again before Calcular, and the digit is read only afterwards.
    fpModulo.FormulaDigito = frModulo10;
    fpModulo.MultiplicadorInicial = 2;
    fpModulo.MultiplicadorFinal = 1;
    fpModulo.MultiplicadorAtual = 0;
    fpModulo.Documento = Cedente().Agencia() + t.Carteira() + NossoNumeroDaCarteira(t);
    fpModulo.Calcular();
    return std::to_string(fpModulo.DigitoFinal());
}

std::string TOrviBancoInter::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    // Stops blank, zero or non-numeric numbers before padding would turn an empty one into
    // valid-looking zeros.
    if (ToInt(t.NossoNumero(), 0) == 0) throw sys::Exception("Banco " + fpNome + " Nosso Número não Informado");
    const std::string numero = NossoNumeroDaCarteira(t);
    // Both regimes must reach 25 digits: 7 for agência and carteira together, 7 for the payee
    // code, then either 11 for "112" or 10 plus the computed digit.
    const std::string campo = Cedente().Agencia() + t.Carteira() + ZeroLeft(Cedente().CodigoCedente, 7) + numero +
                              (Carteira112(t) ? std::string() : CalcularDigitoVerificador(t));
    // The pieces are not checked one by one, so a wrong length or a stray character in any of them
    // shows up here.
    if (campo.size() != 25 || DigitsOnly(campo) != campo)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": agência \"" + Cedente().Agencia() + "\", carteira \"" +
                          t.Carteira() + "\" e código do cedente \"" + Cedente().CodigoCedente +
                          "\" não compõem o código de barras");
    return campo;
}

std::string TOrviBancoInter::MontarCampoNossoNumero(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    const std::string numero = NossoNumeroDaCarteira(t);
    const std::string inicio = c.Agencia() + c.AgenciaDigito + "/" + t.Carteira() + "/";
    // The eleventh digit is already the check digit and is only split off: "12345678901" prints as
    // "1234567890-1".
    if (Carteira112(t)) return inicio + numero.substr(0, 10) + "-" + numero.substr(10);
    return inicio + numero + "-" + CalcularDigitoVerificador(t);
}

std::string TOrviBancoInter::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + c.AgenciaDigito + "/" + c.Conta();
}

// "CI400_001_" + the file number in 7 digits; a file of that name already
// there is a remittance made before: refused, not overwritten.
std::string TOrviBancoInter::CalcularNomeArquivoRemessa() {
    TOrviBoleto& b = Boleto();
    // Outside this range the number would not fit the 7 digits of the name or of the header field.
    if (b.NumeroArquivo < 0 || b.NumeroArquivo > 9999999)
        throw EOrviBoleto("Remessa, número do arquivo: o valor " + std::to_string(b.NumeroArquivo) +
                          " não cabe em 7 posições");
    // Number 42 gives "CI400_001_0000042.rem". The name is also stored on the boleto, so the call
    // changes state besides returning the path.
    b.NomeArqRemessa = "CI400_001_" + IntDigits(b.NumeroArquivo, 7) + ".rem";
    const std::string path = sys::IncludeTrailingPathDelimiter(sys::MapWindowsPath(b.DirArqRemessa)) + b.NomeArqRemessa;
    // Only looks for the file and does not create it, so calling twice before writing gives the
    // same path.
    if (sys::FileExists(path)) throw EOrviBoleto("O arquivo de remessa já existe: " + path);
    return path;
}

}  // namespace boleto
