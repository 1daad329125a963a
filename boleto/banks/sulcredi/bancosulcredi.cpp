#include "boleto/banks/sulcredi/bancosulcredi.h"

namespace boleto {

TOrviBancoSulcredi::TOrviBancoSulcredi(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 322;
    fpDigito = 0;
    fpNome = "SULCREDI";
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 5;
    fpTamanhoCarteira = 2;
    fpLayoutVersaoArquivo = 103;
    fpLayoutVersaoLote = 60;
    fpDensidadeGravacao = "";
    QtdRegsLote = 0;
    QtdRegsCobranca = 0;
}

}  // namespace boleto
