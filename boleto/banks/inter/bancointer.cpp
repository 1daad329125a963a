#include "boleto/banks/inter/bancointer.h"

namespace boleto {

TOrviBancoInter::TOrviBancoInter(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 77;
    fpDigito = 9;
    fpNome = "INTER";
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 9;
    fpTamanhoCarteira = 3;
    fpCodigosMoraAceitos = "012";
}

}  // namespace boleto
