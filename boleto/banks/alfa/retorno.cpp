// Banco Alfa CNAB 400 return: the base class's reader with the agency read
// in 4 places; the layout's width of 5 comes back afterwards, also when the
// file is refused.
#include "boleto/banks/alfa/bancoalfa.h"

namespace boleto {

void TOrviBancoAlfa::LerRetorno400(const TLinhasRetorno& retorno) {
    struct Largura {
        TOrviBancoAlfa& l;
        ~Largura() { l.DefineTamanhoAgencia(); }
    } volta{*this};
    fpTamanhoAgencia = 4;
    TOrviBancoClass::LerRetorno400(retorno);
}

}  // namespace boleto
