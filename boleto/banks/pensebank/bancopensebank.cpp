#include "boleto/banks/pensebank/bancopensebank.h"

namespace boleto {

TOrviBancoPenseBank::TOrviBancoPenseBank(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpDigito = 9;
    fpNome = "Pense Bank";
    fpNumero = 1;
    fpTamanhoMaximoNossoNum = 0;
    fpTamanhoConta = 12;
    fpTamanhoAgencia = 4;
    fpTamanhoCarteira = 2;
}

}  // namespace boleto
