#include "boleto/banks/c6/bancoc6.h"

namespace boleto {

TOrviBancoC6::TOrviBancoC6(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 336;
    fpDigito = 0;
    fpNome = "C6BANK";
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 11;
    fpTamanhoCarteira = 2;
    fpLayoutVersaoArquivo = 22;
    fpLayoutVersaoLote = 0;
    fpCodigosMoraAceitos = "01";
    fpCodParametroMovimento = "";
    fpModuloMultiplicadorInicial = 2;
    fpModuloMultiplicadorFinal = 7;
    fpDensidadeGravacao = "";
}

}  // namespace boleto
