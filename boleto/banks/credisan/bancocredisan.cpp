#include "boleto/banks/credisan/bancocredisan.h"

namespace boleto {

TOrviBancoCredisan::TOrviBancoCredisan(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 89;
    fpDigito = 2;
    fpNome = "CREDISANCED";
    fpTamanhoMaximoNossoNum = 7;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 1;
    fpCodigosMoraAceitos = "2";
}

}  // namespace boleto
