/*
 * Builds the layout by filling the base class's identity and width fields for bank 104.
 */
#include "boleto/banks/caixasicob/caixaeconomicasicob.h"

namespace boleto {

TOrviCaixaEconomicaSICOB::TOrviCaixaEconomicaSICOB(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 104;
    fpDigito = 0;
    fpNome = "Caixa Economica Federal";
    fpTamanhoMaximoNossoNum = 0;
    fpTamanhoAgencia = 5;
    fpTamanhoConta = 8;
}

}  // namespace boleto
