#include "boleto/banks/brb/bancobrb.h"

namespace boleto {

TOrviBancoBRB::TOrviBancoBRB(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 70;
    fpDigito = 1;
    fpNome = "BRB";
    fpTamanhoMaximoNossoNum = 12;
    fpTamanhoAgencia = 3;
    fpTamanhoConta = 6;
    fpTamanhoCarteira = 3;
    fpLayoutVersaoArquivo = 75;
}

}  // namespace boleto
