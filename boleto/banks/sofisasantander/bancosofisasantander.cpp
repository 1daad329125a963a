#include "boleto/banks/sofisasantander/bancosofisasantander.h"

namespace boleto {

TOrviBancoSofisaSantander::TOrviBancoSofisaSantander(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpDigito = 7;
    fpNome = "Banco Sofisa";
    fpNumero = 33;
    fpTamanhoMaximoNossoNum = 12;
    fpTamanhoCarteira = 4;
    fpTamanhoConta = 10;
    fpNumeroCorrespondente = 637;
}

}  // namespace boleto
