/*
 * Fills the base class fields for bank 041 once, at construction: number and check digit, name,
 * field widths, layout versions, accepted mora codes and contact lines.
 */
#include "boleto/banks/banrisul/banrisul.h"

namespace boleto {

TOrviBanrisul::TOrviBanrisul(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpNumero = 41;
    fpDigito = 8;
    fpNome = "Banrisul";
    fpTamanhoMaximoNossoNum = 8;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 12;
    fpTamanhoCarteira = 1;
    fpLayoutVersaoArquivo = 40;
    fpLayoutVersaoLote = 20;
    fpCodigosMoraAceitos = "0123";
    fpOrientacoesBanco = {"SAC       BANRISUL - 0800 646 1515\r\nOUVIDORIA BANRISUL - 0800 644 2200"};
}

}  // namespace boleto
