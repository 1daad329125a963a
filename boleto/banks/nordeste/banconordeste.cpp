#include "boleto/banks/nordeste/banconordeste.h"

namespace boleto {

TOrviBancoNordeste::TOrviBancoNordeste(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 4;
    fpDigito = 3;
    fpNome = "Banco do Nordeste";
    fpTamanhoMaximoNossoNum = 7;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
}

}  // namespace boleto
