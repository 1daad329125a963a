#include "boleto/banks/qitechscd/bancoqitechscd.h"

namespace boleto {

TOrviBancoQITechSCD::TOrviBancoQITechSCD(TOrviBanco& owner) : TOrviBancoBradesco(owner) {
    fpNome = "QI SCD";
    fpNumero = 329;
    fpDigito = 2;
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
    fpModuloMultiplicadorInicial = 0;
    fpModuloMultiplicadorFinal = 7;
    fpCodParametroMovimento = "MX";
}

}  // namespace boleto
