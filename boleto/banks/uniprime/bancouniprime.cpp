#include "boleto/banks/uniprime/bancouniprime.h"

namespace boleto {

TOrviBancoUniprime::TOrviBancoUniprime(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 99;
    fpDigito = 10;
    fpNome = "Uniprime";
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
}

}  // namespace boleto
