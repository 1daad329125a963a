#include "boleto/banks/bancobrasil/bancobrasil.h"

namespace boleto {

TOrviBancoBrasil::TOrviBancoBrasil(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpDigito = 9;
    fpNome = "Banco do Brasil";
    fpNumero = 1;
    fpTamanhoMaximoNossoNum = 0;
    fpTamanhoConta = 12;
    fpTamanhoAgencia = 4;
    fpTamanhoCarteira = 2;
}

}  // namespace boleto
