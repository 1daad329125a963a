#include "boleto/banks/sicoob/bancosicoob.h"

namespace boleto {

TOrviBancoSicoob::TOrviBancoSicoob(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 756;
    fpDigito = 0;
    fpNome = "SICOOB";
    fpTamanhoMaximoNossoNum = 9;
    fpTamanhoConta = 12;
    fpTamanhoCarteira = 1;
    fpLayoutVersaoArquivo = 81;
    fpLayoutVersaoLote = 40;
    fpCodigosMoraAceitos = "0123";
}

}  // namespace boleto
