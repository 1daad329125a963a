#include "boleto/banks/fibra/bancofibra.h"

namespace boleto {

TOrviBancoFibra::TOrviBancoFibra(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 224;
    fpDigito = 0;
    fpNome = "FIBRA";
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 9;
    fpTamanhoCarteira = 3;
    fpLayoutVersaoArquivo = 22;
    fpLayoutVersaoLote = 0;
    fpCodParametroMovimento = "";
    fpDensidadeGravacao = "";
    fpOrientacoesBanco.push_back("TÍTULO CEDIDO AO BANCO FIBRA SA A SER PAGO APENAS POR ESTE BOLETO.");
}

}  // namespace boleto
