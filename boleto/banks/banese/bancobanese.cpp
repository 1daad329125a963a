#include "boleto/banks/banese/bancobanese.h"

namespace boleto {

TOrviBancoBanese::TOrviBancoBanese(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 47;
    fpDigito = 7;
    fpNome = "Banese";
    fpTamanhoMaximoNossoNum = 9;
    fpTamanhoAgencia = 2;
    fpTamanhoConta = 9;
    fpTamanhoCarteira = 2;
}

}  // namespace boleto
