#include "boleto/banks/sofisa/bancosofisa.h"

namespace boleto {

TOrviBancoSofisa::TOrviBancoSofisa(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 637;
    fpDigito = 9;
    fpNome = "Banco Sofisa";
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoConta = 10;
    fpTamanhoCarteira = 3;
}

}  // namespace boleto
