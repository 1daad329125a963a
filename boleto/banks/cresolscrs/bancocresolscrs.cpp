#include "boleto/banks/cresolscrs/bancocresolscrs.h"

namespace boleto {

TOrviBancoCresolSCRS::TOrviBancoCresolSCRS(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 237;
    fpDigito = 2;
    fpNome = "Bradesco";
    fpNumeroCorrespondente = 133;
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 5;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
}

}  // namespace boleto
