#include "boleto/banks/moneyplus/bancobradescomoneyplus.h"

namespace boleto {

TOrviBancoBradescoMoneyPlus::TOrviBancoBradescoMoneyPlus(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 274;
    fpDigito = 7;
    fpNome = "MONEYPLUS";
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
    fpLayoutVersaoArquivo = 84;
    fpLayoutVersaoLote = 42;
    fpDensidadeGravacao = "06250";
    fpModuloMultiplicadorInicial = 2;
    fpModuloMultiplicadorFinal = 7;
    fpCodParametroMovimento = "MX";
    FDigitosSequencialArquivoRemessa = 7;
}

}  // namespace boleto
