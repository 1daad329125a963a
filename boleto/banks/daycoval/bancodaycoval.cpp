#include "boleto/banks/daycoval/bancodaycoval.h"

namespace boleto {

TOrviBancoDaycoval::TOrviBancoDaycoval(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 707;
    fpDigito = 2;
    fpNome = "Banco Daycoval";
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 3;
    fpTamanhoNumeroDocumento = 10;
}

}  // namespace boleto
