#include "boleto/banks/votorantim/bancovotorantim.h"

namespace boleto {

TOrviBancoVotorantim::TOrviBancoVotorantim(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 655;
    fpDigito = 6;
    fpNome = "Banco Votorantim";
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 5;
    fpTamanhoConta = 10;
    fpTamanhoCarteira = 3;
    fpLayoutVersaoArquivo = 87;
    fpLayoutVersaoLote = 45;
}

}  // namespace boleto
