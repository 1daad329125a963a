#include "boleto/banks/sisprime/bancosisprime.h"

namespace boleto {

TOrviBancoSisprime::TOrviBancoSisprime(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 84;
    fpDigito = 1;
    fpNome = "SISPRIME";
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
}

}  // namespace boleto
