#include "boleto/banks/safrabradesco/bancosafrabradesco.h"

namespace boleto {

TOrviBancoSafraBradesco::TOrviBancoSafraBradesco(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 237;
    fpDigito = 2;
    fpNome = "Banco Safra";
    fpNumeroCorrespondente = 422;
    fpTamanhoMaximoNossoNum = 9;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
}

}  // namespace boleto
