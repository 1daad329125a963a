#include "boleto/banks/unicredrs/bancounicredrs.h"

namespace boleto {

TOrviBancoUnicredRS::TOrviBancoUnicredRS(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 91;
    fpDigito = 4;
    fpNome = "UNICRED";
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 3;
    fpCodParametroMovimento = "113";
    fpModuloMultiplicadorInicial = 0;
    fpModuloMultiplicadorFinal = 7;
}

}  // namespace boleto
