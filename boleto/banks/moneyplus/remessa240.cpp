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
    int i = 0;
    while (i < lista.Count() && &lista[i] != &t) ++i;
    const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    auto inicio = [&](int n, char segmento) { return bradesco::Segmento240(*this, 3 * i + n, segmento, movimento); };
    const std::string zeros = "0" + std::string(8, '0') + std::string(15, '0');
    return bradesco::SegmentoP(*this, Cedente(), t, 3 * i + 1, movimento) + "\r\n" +
           bradesco::SegmentoQ(*this, t, 3 * i + 2, movimento, false) + "\r\n" + inicio(3, 'R') + zeros + zeros +
           bradesco::MultaSegmentoR(*this, t);
}

}  // namespace boleto
