#include "boleto/banks/bradescosicoob/bancobradescosicoob.h"

namespace boleto {

TOrviBancoBradescoSICOOB::TOrviBancoBradescoSICOOB(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 237;
    fpDigito = 2;
    fpNome = "Bradesco";
    fpNumeroCorrespondente = 756;
    fpTamanhoMaximoNossoNum = 6;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
}

}  // namespace boleto
