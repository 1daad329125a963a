#include "boleto/banks/bradesco/bancobradesco.h"

namespace boleto {

TOrviBancoBradesco::TOrviBancoBradesco(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 237;
    fpDigito = 2;
    fpNome = "BRADESCO";
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
}

}  // namespace boleto
