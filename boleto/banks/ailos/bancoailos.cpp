#include "boleto/banks/ailos/bancoailos.h"

namespace boleto {

TOrviBancoAilos::TOrviBancoAilos(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 85;
    fpDigito = 0;
    fpNome = "AILOS";
    fpTamanhoMaximoNossoNum = 17;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 8;
    fpTamanhoCarteira = 2;
    fpLayoutVersaoArquivo = 87;
    fpLayoutVersaoLote = 45;
}

}  // namespace boleto
