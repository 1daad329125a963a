#include "boleto/banks/vortx/bancovortx.h"

namespace boleto {

TOrviBancoVortx::TOrviBancoVortx(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 310;
    fpDigito = 0;
    fpNome = "VORTX";
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 9;
    fpTamanhoCarteira = 3;
    fpCodigosMoraAceitos = "012";
}

}  // namespace boleto
