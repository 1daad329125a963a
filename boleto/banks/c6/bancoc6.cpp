// C6 Bank: printed fields and the message joined (the digit, free field and
// interest per day are the 710-character detail's, detalhe710.cpp).
#include "boleto/banks/c6/bancoc6.h"

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

TOrviBancoC6::TOrviBancoC6(TOrviBanco& owner) : TOrviBancoDetalhe710(owner) {}

std::string TOrviBancoC6::MontarCampoNossoNumero(const TOrviTitulo& t) { return t.NossoNumero(); }

std::string TOrviBancoC6::MontarCampoCodigoCedente(const TOrviTitulo&) {
    return Cedente().Agencia() + " / " + std::to_string(ToInt(util::Trim(Cedente().CodigoCedente), 0));
}

std::string TOrviBancoC6::MensagemUnida(const TOrviTitulo& t) {
    std::string texto;
    for (const std::string& linha : t.Mensagem()) {
        if (!texto.empty()) texto += ' ';
        texto += util::Trim(linha);
    }
    return texto;
}

}  // namespace boleto
