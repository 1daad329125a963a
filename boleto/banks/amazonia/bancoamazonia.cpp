#include "boleto/banks/amazonia/bancoamazonia.h"

namespace boleto {

TOrviBancoAmazonia::TOrviBancoAmazonia(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 3;
    fpDigito = 5;
    fpNome = "Banco da Amazônia";
    fpTamanhoMaximoNossoNum = 16;
    fpTamanhoAgencia = 3;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 3;
    fpCodigosMoraAceitos = "123";
}

}  // namespace boleto
