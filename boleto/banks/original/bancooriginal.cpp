#include "boleto/banks/original/bancooriginal.h"

namespace boleto {

TOrviBancoOriginal::TOrviBancoOriginal(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 212;
    fpDigito = 7;
    fpNome = "ORIGINAL";
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 3;
}

}  // namespace boleto
