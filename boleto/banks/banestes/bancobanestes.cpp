#include "boleto/banks/banestes/bancobanestes.h"

namespace boleto {

TOrviBancoBanestes::TOrviBancoBanestes(TOrviBanco& owner) : TOrviBancoClass(owner) {}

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

}  // namespace boleto
