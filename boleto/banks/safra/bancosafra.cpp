#include "boleto/banks/safra/bancosafra.h"

namespace boleto {

TOrviBancoSafra::TOrviBancoSafra(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpDigito = 7;
    fpNome = "Banco Safra";
    fpNumero = 422;
    fpTamanhoAgencia = 5;
    fpTamanhoConta = 8;
    fpTamanhoCarteira = 1;
    fpTamanhoMaximoNossoNum = 9;
}

}  // namespace boleto
