#include "boleto/banks/bic/bancobic.h"

namespace boleto {

TOrviBancoBic::TOrviBancoBic(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 237;
    fpDigito = 2;
    fpNome = "Bradesco";
    fpTamanhoMaximoNossoNum = 6;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
}

}  // namespace boleto
