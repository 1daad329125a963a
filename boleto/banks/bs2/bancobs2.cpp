#include "boleto/banks/bs2/bancobs2.h"

namespace boleto {

TOrviBancoBS2::TOrviBancoBS2(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 218;
    fpDigito = 6;
    fpNome = "Banco Bs2";
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 8;
    fpTamanhoCarteira = 2;
    fpLayoutVersaoArquivo = 1;
    fpCodigosMoraAceitos = "012";
}

}  // namespace boleto
