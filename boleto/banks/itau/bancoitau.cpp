#include "boleto/banks/itau/bancoitau.h"

namespace boleto {

TOrviBancoItau::TOrviBancoItau(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpDigito = 7;
    fpNome = "BANCO ITAU SA";
    fpNumero = 341;
    fpTamanhoMaximoNossoNum = 8;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 5;
    fpTamanhoCarteira = 3;
}

}  // namespace boleto
