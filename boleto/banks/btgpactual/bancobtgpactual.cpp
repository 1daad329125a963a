#include "boleto/banks/btgpactual/bancobtgpactual.h"

namespace boleto {

TOrviBancoBTGPactual::TOrviBancoBTGPactual(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 208;
    fpDigito = 1;
    fpNome = "BTG Pactual";
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
    fpTamanhoNumeroDocumento = 20;
    fpLayoutVersaoArquivo = 103;
    fpLayoutVersaoLote = 60;
    fpModuloMultiplicadorFinal = 7;
    fpDensidadeGravacao = "01600";
}

}  // namespace boleto
