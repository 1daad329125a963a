#include "boleto/banks/banestes/bancobanestes.h"

namespace boleto {

TOrviBancoBanestes::TOrviBancoBanestes(TOrviBanco& owner) : TOrviBancoClass(owner) {}

// The agency and account digits are not required for this bank.
void TOrviBancoBanestes::EhObrigatorioAgenciaDV() {}
void TOrviBancoBanestes::EhObrigatorioContaDV() {}

}  // namespace boleto

#include <platform/util/text.h>

#include "boleto/banks/asbace/asbace.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

// Key: nosso número (8), account (11), modality ("4" when empty), bank
// number (3), then the two ASBACE digits of the shared helper.
std::string TOrviBancoBanestes::CalcularCampoASBACE(const TOrviTitulo& titulo) {
    namespace util = platform::util;
    const TOrviCedente& c = Cedente();
    const std::string modalidade = c.Modalidade.empty() ? "4" : c.Modalidade;
    const std::string base = util::LeftStr(titulo.NossoNumero(), 8) +
                             detail::ZeroLeft(util::LeftStr(util::Trim(c.Conta()), 11), 11) + modalidade +
                             detail::IntDigits(fpNumero, 3);
    fASBACE = asbace::Chave(base);
    return fASBACE;
}

std::string TOrviBancoBanestes::ASBACE() const { return asbace::Agrupada(fASBACE); }

std::string TOrviBancoBanestes::CalcularDigitoVerificador(const TOrviTitulo& t) {
    auto digito = [this](const std::string& documento) {
        fpModulo.CalculoPadrao();
        fpModulo.MultiplicadorFinal = 13;
        fpModulo.Documento = documento;
        fpModulo.Calcular();
        return std::to_string(fpModulo.DigitoFinal());
    };
    const std::string primeiro = digito(t.NossoNumero());
    return primeiro + digito(t.NossoNumero() + primeiro);
}

std::string TOrviBancoBanestes::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TOrviBancoBanestes::MontarCampoCodigoCedente(const TOrviTitulo&) {
    return Cedente().Agencia() + "/" + Cedente().Conta();
}

std::string TOrviBancoBanestes::MontarCodigoBarras(const TOrviTitulo& t) {
    const std::string codigo = detail::IntDigits(fpNumero, 3) + "9" + CalcularFatorVencimento(t.Vencimento()) +
                               detail::IntDigits(detail::Cents(t.ValorDocumento()), 10) + CalcularCampoASBACE(t);
    return codigo.substr(0, 4) + CalcularDigitoCodigoBarras(codigo) + codigo.substr(4);
}

}  // namespace boleto
