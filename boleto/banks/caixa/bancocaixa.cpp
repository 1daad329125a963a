/*
 * Builds the Caixa numbers printed on a boleto and coded in its barcode. Most of them start from a
 * two-digit modality, chosen by Carteira and by who issues the boleto, which is put before the
 * 15-digit nosso número. The check digits for title, payee and free field all come from one
 * routine, DigitoResto, so a change there alters every one of them.
 */
#include "boleto/banks/caixa/bancocaixa.h"

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

// Marked noreturn so that CodigoModalidade can end with this call and no return value.
[[noreturn]] void CarteiraInvalida() {
    throw platform::sys::Exception("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"");
}

}  // namespace

TOrviCaixaEconomica::TOrviCaixaEconomica(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

std::string TOrviCaixaEconomica::GetLocalPagamento() { return "Preferencialmente nas Casas Lotéricas até o valor limite"; }

std::string TOrviCaixaEconomica::DefineAceiteImpressao(const TOrviTitulo& t) { return t.Aceite == atSim ? "A" : "N"; }

void TOrviCaixaEconomica::EhObrigatorioAgenciaDV() {}

// The first digit follows the Carteira (1 for RG, 2 for SR) and the second the issuer (4 for the
// payee, 1 otherwise).
std::string TOrviCaixaEconomica::CodigoModalidade(const TOrviTitulo& t) const {
    const bool cedente = t.CarteiraEnvio == tceCedente;
    if (t.Carteira() == "RG") return cedente ? "14" : "11";
    if (t.Carteira() == "SR") return cedente ? "24" : "21";
    CarteiraInvalida();
}

int TOrviCaixaEconomica::CodigoModalidadeNumerico(const TOrviTitulo& t) const {
    return static_cast<int>(ToInt(CodigoModalidade(t), 0));
}

// Reverses CodigoModalidade for the Carteira only: 11 and 14 both give RG, so the issuer is not
// recovered.
std::string TOrviCaixaEconomica::CarteiraDaModalidade(int modalidade) {
    switch (modalidade) {
        case 11:
        case 14: return "RG";
        case 21:
        case 24: return "SR";
        default: throw platform::sys::Exception("Código de Modalidade Inválido para Carteira \"RG\" ou \"SR\"");
    }
}

std::string TOrviCaixaEconomica::FormatarCodigoCedente() const {
    return ZeroLeft(Cedente().CodigoCedente, CodigoDeSete() ? 7 : 6);
}

std::string TOrviCaixaEconomica::NossoNumeroComModalidade(const TOrviTitulo& t) const {
    return CodigoModalidade(t) + ZeroLeft(DigitsOnly(t.NossoNumero()), 15);
}

std::string TOrviCaixaEconomica::DigitoResto(const std::string& texto) {
    // Goes first so that the settings below are the ones in force; fpModulo is shared by every
    // digit calculation of this object.
    fpModulo.CalculoPadrao();
    fpModulo.MultiplicadorInicial = 9;
    fpModulo.MultiplicadorFinal = 2;
    fpModulo.MultiplicadorAtual = 0;
    fpModulo.FormulaDigito = frModulo11;
    fpModulo.Documento = texto;
    fpModulo.Calcular();
    const int resto = fpModulo.ModuloFinal();
    // A result of 10 would take two characters, so it becomes "0".
    return resto == 10 ? "0" : std::to_string(resto);
}

std::string TOrviCaixaEconomica::CalcularDigitoVerificador(const TOrviTitulo& t) {
    return DigitoResto(NossoNumeroComModalidade(t));
}

std::string TOrviCaixaEconomica::CalcularDVCedente(const TOrviTitulo&) { return DigitoResto(FormatarCodigoCedente()); }

std::string TOrviCaixaEconomica::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    const std::string codigo = FormatarCodigoCedente();
    // Seven characters either way: a seven-digit code alone, or six digits and their check digit.
    const std::string cedente = codigo.size() == 7 ? codigo : codigo + CalcularDVCedente(t);
    const std::string n = NossoNumeroComModalidade(t);
    // Takes the 17 digits apart: 14000000000000123 becomes 000, 1, 000, 4, 000000123. With the
    // payee's 7 that makes 24, and the final digit, calculated over all of them, makes 25.
    const std::string campo = cedente + n.substr(2, 3) + n.substr(0, 1) + n.substr(5, 3) + n.substr(1, 1) + n.substr(8, 9);
    return campo + DigitoResto(campo);
}

std::string TOrviCaixaEconomica::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return NossoNumeroComModalidade(t) + "-" + CalcularDigitoVerificador(t);
}

std::string TOrviCaixaEconomica::MontarCampoCodigoCedente(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    return detail::RightStr(c.Agencia(), 4) + "/" + c.CodigoCedente + "-" + CalcularDVCedente(t);
}

}  // namespace boleto
