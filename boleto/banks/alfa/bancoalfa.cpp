#include "boleto/banks/alfa/bancoalfa.h"

namespace boleto {

TOrviBancoAlfa::TOrviBancoAlfa(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 25;
    fpDigito = 2;
    fpNome = "BANCO ALFA S.A.";
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 5;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
    fpCodParametroMovimento = "32";
    fpModuloMultiplicadorInicial = 0;
    fpModuloMultiplicadorFinal = 7;
}

}  // namespace boleto
