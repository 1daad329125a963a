#include "boleto/banks/pensebank/bancopensebank.h"

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

TOrviBancoPenseBank::TOrviBancoPenseBank(TOrviBanco& owner) : TOrviBancoBrasil(owner) {}

// The barcode is Banco do Brasil's: this kind is never cobBancoDoBrasilAPI,
// so the composition never takes the API form.

std::string TOrviBancoPenseBank::MontarCampoNossoNumero(const TOrviTitulo& t) { return "000" + CampoNossoNumeroBB(t); }

std::string TOrviBancoPenseBank::MontarCampoCodigoCedente(const TOrviTitulo&) {
    return platform::util::Trim(Cedente().Agencia()) + "/" + std::to_string(detail::ToInt(Cedente().Conta(), 0));
}

std::string TOrviBancoPenseBank::MontarCampoCarteira(const TOrviTitulo& t) { return t.Carteira(); }

}  // namespace boleto
