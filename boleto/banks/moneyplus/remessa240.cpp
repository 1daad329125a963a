// Money Plus CNAB 240 details: segments P, Q and R for every title, numbered
// by the title's position in the list (the base trailer counts three each).
#include "boleto/banks/bradesco/bradescocomum.h"
#include "boleto/banks/moneyplus/bancobradescomoneyplus.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

std::string TOrviBancoBradescoMoneyPlus::GerarRegistroTransacao240(TOrviTitulo& t) {
    TListadeBoletos& lista = Boleto().ListadeBoletos();
    // Titles come in list order: the one after the last is tried first (a
    // scan from the start for each would make a long file quadratic).
    int i = posicao_ + 1;
    if (i <= 0 || i >= lista.Count() || &lista[i] != &t) {
        i = 0;
        while (i < lista.Count() && &lista[i] != &t) ++i;
    }
    posicao_ = i;
    const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    return bradesco::SegmentoP(*this, Cedente(), t, 3 * i + 1, movimento) + "\r\n" +
           bradesco::SegmentoQ(*this, t, 3 * i + 2, movimento, false) + "\r\n" +
           bradesco::SegmentoR(*this, t, 3 * i + 3, movimento, false);
}

}  // namespace boleto
