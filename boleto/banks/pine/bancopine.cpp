#include "boleto/banks/pine/bancopine.h"

namespace boleto {

TOrviBancoPine::TOrviBancoPine(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 643;
    fpDigito = 2;
    fpNome = "Pine";
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 6;
    fpTamanhoCarteira = 3;
}

}  // namespace boleto
