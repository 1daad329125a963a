// Banese: nosso-número digit, printed fields, the ASBACE key and bar code.
#include "boleto/banks/banese/bancobanese.h"

#include <platform/util/text.h>

#include "boleto/banks/asbace/asbace.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

TOrviBancoBanese::TOrviBancoBanese(TOrviBanco& owner) : TOrviBancoClass(owner) {}

void TOrviBancoBanese::EhObrigatorioAgenciaDV() {}
void TOrviBancoBanese::EhObrigatorioContaDV() {}

std::string TOrviBancoBanese::CalcularDigitoVerificador(const TOrviTitulo& t) {
    fpModulo.CalculoPadrao();
    fpModulo.Documento = ZeroLeft(Cedente().Agencia(), 3) + detail::RightStr(t.NossoNumero(), 8);
    fpModulo.Calcular();
    return std::to_string(fpModulo.DigitoFinal());
}

std::string TOrviBancoBanese::MontarCampoNossoNumero(const TOrviTitulo& t) {
    const std::string nosso = util::Trim(t.NossoNumero());
    const std::string texto = nosso + util::Trim(CalcularDigitoVerificador(t));
    // Nine places for the number and its digit: a longer number has no place
    // in the key (and would not read as an integer).
    const std::int64_t valor = DigitsOnly(texto) == texto ? ToInt(texto, 0) : 0;
    return NumeroCampo(valor, 9, TituloCampo(t, "nosso número e dígito"));
}

std::string TOrviBancoBanese::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + "/" + IntDigits(ToInt(util::Trim(c.Conta()), 0), 8) + c.ContaDigito;
}

// Agency (2) + account (8) and digit + nosso número and digit (9) + "047", then
// the two ASBACE digits of the shared helper.
std::string TOrviBancoBanese::CalcularCampoASBACE(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    const std::string conta =
        util::Copy(IntDigits(ToInt(util::Trim(c.Conta()), 0), 8) + util::Trim(c.ContaDigito), 1, fpTamanhoConta);
    fASBACE = asbace::Chave(util::Trim(c.Agencia()) + conta + MontarCampoNossoNumero(t) + IntDigits(fpNumero, 3));
    return fASBACE;
}

std::string TOrviBancoBanese::ASBACE() const { return asbace::Agrupada(fASBACE); }

std::string TOrviBancoBanese::MontarCodigoBarras(const TOrviTitulo& t) {
    const std::string codigo = IntDigits(fpNumero, 3) + "9" + CalcularFatorVencimento(t.Vencimento()) +
                               IntDigits(Cents(t.ValorDocumento()), 10) + CalcularCampoASBACE(t);
    return codigo.substr(0, 4) + CalcularDigitoCodigoBarras(codigo) + codigo.substr(4);
}

std::string TOrviBancoBanese::CodigoLiquidacao_Descricao(int codigo) {
    switch (codigo) {
        case 2: return "Casa Lotérica";
        case 3: return "Agências CAIXA";
        case 4: return "Compensação Eletrônica";
        case 5: return "Compensação Convencional";
        case 6: return "Internet Banking";
        case 7: return "Correspondente Bancário";
        case 8: return "Em Cartório";
        default: return {};
    }
}

}  // namespace boleto
