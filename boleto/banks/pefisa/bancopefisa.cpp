#include "boleto/banks/pefisa/bancopefisa.h"

namespace boleto {

TOrviBancoPefisa::TOrviBancoPefisa(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 174;
    fpDigito = 0;
    fpNome = "PEFISA";
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 12;
    fpTamanhoCarteira = 2;
    fpLayoutVersaoArquivo = 22;
    fpLayoutVersaoLote = 0;
    fpCodParametroMovimento = "";
    fpModuloMultiplicadorInicial = 2;
    fpModuloMultiplicadorFinal = 7;
    fpDensidadeGravacao = "";
}

}  // namespace boleto
