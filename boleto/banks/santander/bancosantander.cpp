#include "boleto/banks/santander/bancosantander.h"

namespace boleto {

TOrviBancoSantander::TOrviBancoSantander(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpDigito = 7;
    fpNome = "BANCO SANTANDER";
    fpNumero = 33;
    fpTamanhoMaximoNossoNum = 12;
    fpTamanhoCarteira = 3;
    fpTamanhoConta = 11;
}

}  // namespace boleto
