/*
 * Fills in UY3's digit, name, number and nosso número length over Bradesco's behaviour.
 */
#include "boleto/banks/uy3/bancouy3.h"

namespace boleto {

TOrviBancoUY3::TOrviBancoUY3(TOrviBanco& owner) : TOrviBancoBradesco(owner) {
    fpDigito = 2;
    fpNome = "UY3";
    fpNumero = 457;
    fpTamanhoMaximoNossoNum = 11;
}

}  // namespace boleto
