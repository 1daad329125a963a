#include "boleto/banks/asaas/bancoasaas.h"

namespace boleto {

TOrviBancoAsaas::TOrviBancoAsaas(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 461;
    fpDigito = 8;
    fpNome = "ASAAS";
    fpTamanhoMaximoNossoNum = 9;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
}

}  // namespace boleto
