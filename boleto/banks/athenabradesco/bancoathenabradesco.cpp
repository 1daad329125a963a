#include "boleto/banks/athenabradesco/bancoathenabradesco.h"

#include <platform/sys/datetime.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

void TOrviBancoAthenaBradesco::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    // The day of generation, whatever DataArquivo holds.
    const std::string linha = "01REMESSA01" + BlankRight("COBRANCA", 15) + ZeroLeft(c.CodigoCedente, 20) +
                              BlankRight(c.Nome, 30) + "000" + BlankRight("ATHENABANCO", 15) +
                              platform::sys::FormatDateTime("ddmmyy", platform::sys::Now()) + std::string(7, ' ') +
                              BlankLeft(fpCodParametroMovimento, 3) +
                              NumeroCampo(numeroRemessa, 7, "Remessa, número do arquivo") + std::string(277, ' ') +
                              "000001";
    remessa.push_back(UpperAscii(linha));
}

void TOrviBancoAthenaBradesco::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    std::string linha = MontarRegistroDetalhe400(t, remessa);
    PorNaColuna(linha, 21, std::string(17, '0'));  // carteira, agency, account and digit of the payee
    remessa.push_back(UpperAscii(linha));
}

}  // namespace boleto
