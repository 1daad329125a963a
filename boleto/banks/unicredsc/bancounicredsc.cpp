#include "boleto/banks/unicredsc/bancounicredsc.h"

namespace boleto {

TOrviBancoUnicredSC::TOrviBancoUnicredSC(TOrviBanco& owner) : TOrviBancoUnicredRS(owner) {
    fpNumero = 237;
    fpDigito = 2;
    fpNome = "BRADESCO";
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 3;
    fpCodParametroMovimento = "MX";
    fpModuloMultiplicadorFinal = 7;
}

}  // namespace boleto
