#include "boleto/banks/abcbrasil/bancoabcbrasil.h"

namespace boleto {

TOrviBancoABCBrasil::TOrviBancoABCBrasil(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 246;
    fpDigito = 2;
    fpNome = "ABC Brasil";
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 8;
    fpTamanhoCarteira = 3;
}

}  // namespace boleto
