#include "boleto/banks/sicredi/bancosicredi.h"

namespace boleto {

TOrviBancoSicredi::TOrviBancoSicredi(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 748;
    fpDigito = 10;
    fpNome = "Sicredi";
    fpTamanhoMaximoNossoNum = 5;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 5;
    fpTamanhoCarteira = 1;
    fpLayoutVersaoArquivo = 81;
    fpLayoutVersaoLote = 40;
    fpCodigosMoraAceitos = "AB0123";
    fpCodigosGeracaoAceitos = "023456789";
}

}  // namespace boleto
