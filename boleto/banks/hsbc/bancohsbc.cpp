#include "boleto/banks/hsbc/bancohsbc.h"

namespace boleto {

TOrviBancoHSBC::TOrviBancoHSBC(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpDigito = 9;
    fpNome = "HSBC";
    fpNumero = 399;
    fpTamanhoMaximoNossoNum = 13;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 5;
    fpTamanhoCarteira = 3;
}

}  // namespace boleto
