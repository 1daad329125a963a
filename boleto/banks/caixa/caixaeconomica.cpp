/*
 * Stores the bank's number, digit, name and field widths in the base class's fields at
 * construction.
 */
#include "boleto/banks/caixa/caixaeconomica.h"

namespace boleto {

TOrviCaixaEconomica::TOrviCaixaEconomica(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 104;
    fpDigito = 0;
    fpNome = "Caixa Economica Federal";
    fpTamanhoAgencia = 5;
    fpTamanhoMaximoNossoNum = 15;
    fpTamanhoCarteira = 2;
}

}  // namespace boleto
