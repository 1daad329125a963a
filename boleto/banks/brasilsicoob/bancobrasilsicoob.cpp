#include "boleto/banks/brasilsicoob/bancobrasilsicoob.h"

namespace boleto {

TOrviBancoBrasilSICOOB::TOrviBancoBrasilSICOOB(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 1;
    fpDigito = 9;
    fpNome = "Banco do Brasil";
    fpNumeroCorrespondente = 756;
    fpTamanhoMaximoNossoNum = 7;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 8;
    fpTamanhoCarteira = 2;
}

}  // namespace boleto
