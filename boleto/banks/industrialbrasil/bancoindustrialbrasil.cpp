#include "boleto/banks/industrialbrasil/bancoindustrialbrasil.h"

namespace boleto {

TOrviBancoIndustrialBrasil::TOrviBancoIndustrialBrasil(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 604;
    fpDigito = 1;
    fpNome = "BCO INDUSTRIAL";
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 3;
}

}  // namespace boleto
