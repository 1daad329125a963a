#include "boleto/banks/credisis/bancocredisis.h"

namespace boleto {

TOrviBancoCredisis::TOrviBancoCredisis(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 97;
    fpDigito = 3;
    fpNome = "CrediSIS";
    fpTamanhoMaximoNossoNum = 6;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 12;
    fpTamanhoCarteira = 2;
    fpCodigosMoraAceitos = "123";
}

}  // namespace boleto
