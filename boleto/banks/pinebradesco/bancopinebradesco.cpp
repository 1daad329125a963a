/*
 * Presents Pine's layout as Bradesco 237, with 643 as correspondent; these assignments run after
 * the base constructor and so prevail.
 */
#include "boleto/banks/pinebradesco/bancopinebradesco.h"

namespace boleto {

TOrviBancoPineBradesco::TOrviBancoPineBradesco(TOrviBanco& owner) : TOrviBancoPine(owner) {
    fpNumero = 237;
    fpNome = "Bradesco";
    fpNumeroCorrespondente = 643;
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 6;
    fpTamanhoCarteira = 2;
}

}  // namespace boleto
