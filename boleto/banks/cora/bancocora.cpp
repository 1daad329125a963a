#include "boleto/banks/cora/bancocora.h"

namespace boleto {

TOrviBancoCora::TOrviBancoCora(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 403;
    fpDigito = 9;
    fpNome = "CORA";
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoCarteira = 2;
}

}  // namespace boleto
