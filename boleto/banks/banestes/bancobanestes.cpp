#include "boleto/banks/banestes/bancobanestes.h"

namespace boleto {

TOrviBancoBanestes::TOrviBancoBanestes(TOrviBanco& owner) : TOrviBancoClass(owner) {}

}  // namespace boleto

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

// Key: nosso número (8), account (11), modality, bank number (3), then a
// modulo-10 digit and a modulo-11 digit; a modulo-11 remainder of 1 raises the
// first digit by one (10 wraps to 0) and both are computed again.
std::string TOrviBancoBanestes::CalcularCampoASBACE(const TOrviTitulo& titulo) {
    namespace util = platform::util;
    const TOrviCedente& c = Cedente();
    const std::string modalidade = c.Modalidade.empty() ? "4" : c.Modalidade;
    const std::string campo = util::LeftStr(titulo.NossoNumero(), 8) +
                              detail::ZeroLeft(util::LeftStr(util::Trim(c.Conta()), 11), 11) + modalidade +
                              detail::IntDigits(fpNumero, 3);
    fpModulo.FormulaDigito = frModulo10;
    fpModulo.MultiplicadorInicial = 2;
    fpModulo.MultiplicadorFinal = 1;
    fpModulo.MultiplicadorAtual = 2;
    fpModulo.Documento = campo;
    fpModulo.Calcular();
    int dv1 = fpModulo.DigitoFinal();
    for (;;) {
        fpModulo.CalculoPadrao();
        fpModulo.MultiplicadorFinal = 7;
        fpModulo.Documento = campo + std::to_string(dv1);
        fpModulo.Calcular();
        if (fpModulo.ModuloFinal() != 1) break;
        dv1 = (dv1 + 1) % 10;
    }
    const int r = fpModulo.ModuloFinal();
    return campo + std::to_string(dv1) + std::to_string(r == 0 ? 0 : 11 - r);
}

}  // namespace boleto
