#include "boleto/banks/cresol/bancocresol.h"

namespace boleto {

TOrviBancoCresol::TOrviBancoCresol(TOrviBanco& owner) : TOrviBancoCresolSCRS(owner) {
    fpNumero = 133;
    fpDigito = 3;
    fpNome = "Cresol";
    fpNumeroCorrespondente = 0;
    fpLayoutVersaoArquivo = 84;
    fpLayoutVersaoLote = 42;
    fpCodigosMoraAceitos = "012";
}

}  // namespace boleto
