#include "boleto/banks/athenabradesco/bancoathenabradesco.h"

#include <platform/sys/datetime.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnab400registros.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

void TOrviBancoAthenaBradesco::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    // The day of generation, whatever DataArquivo holds.
    // The common header with the bank's own number and name fields.
    remessa.push_back(UpperAscii(Escrever(cnab400::kHeader,
                                          {ZeroLeft(c.CodigoCedente, 20), c.Nome, "000", "ATHENABANCO",
                                           platform::sys::Now(), fpCodParametroMovimento, numeroRemessa})));
}

void TOrviBancoAthenaBradesco::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    std::string linha = MontarRegistroDetalhe400(t, remessa);
    PorNaColuna(linha, 21, std::string(17, '0'));  // carteira, agency, account and digit of the payee
    remessa.push_back(UpperAscii(linha));
}

}  // namespace boleto
