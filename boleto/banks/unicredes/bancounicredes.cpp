#include "boleto/banks/unicredes/bancounicredes.h"

namespace boleto {

TOrviBancoUnicredES::TOrviBancoUnicredES(TOrviBanco& owner) : TOrviBancoUnicredRS(owner) {
    fpNumero = 136;
    fpDigito = 8;
    fpNome = "UNICRED DO BRASIL";
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 10;
    fpTamanhoCarteira = 2;
    fpLayoutVersaoArquivo = 85;
    fpLayoutVersaoLote = 44;
    fpCodigosMoraAceitos = "125";
    fpCodParametroMovimento = "000";
    fpModuloMultiplicadorFinal = 9;
}

}  // namespace boleto
