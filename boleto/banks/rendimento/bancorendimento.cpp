#include "boleto/banks/rendimento/bancorendimento.h"

namespace boleto {

TOrviBancoRendimento::TOrviBancoRendimento(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 633;
    fpDigito = 2;
    fpNome = "RENDIMENTO";
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
}

}  // namespace boleto
