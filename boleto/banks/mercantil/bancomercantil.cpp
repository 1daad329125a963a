#include "boleto/banks/mercantil/bancomercantil.h"

namespace boleto {

TOrviBancoMercantil::TOrviBancoMercantil(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 389;
    fpDigito = 1;
    fpNome = "Banco Mercantil";
    fpTamanhoMaximoNossoNum = 6;
    fpTamanhoCarteira = 2;
}

}  // namespace boleto
