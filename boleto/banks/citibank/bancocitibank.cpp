#include "boleto/banks/citibank/bancocitibank.h"

namespace boleto {

TOrviBancoCitiBank::TOrviBancoCitiBank(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpDigito = 5;
    fpNome = "CITIBANK";
    fpNumero = 745;
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 5;
    fpTamanhoConta = 12;
    fpTamanhoCarteira = 3;
}

}  // namespace boleto
