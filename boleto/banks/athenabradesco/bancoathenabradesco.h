#pragma once
// TOrviBancoAthenaBradesco: created by the selector for cobBancoAthenaBradesco.
// Bradesco's layout and identity, with its own CNAB 400 header and one
// detail line per title (no message or guarantor records).
#include <string>

#include "boleto/banks/bradesco/bancobradesco.h"

namespace boleto {

class TOrviBancoAthenaBradesco : public TOrviBancoBradesco {
public:
    using TOrviBancoBradesco::TOrviBancoBradesco;

    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
};

}  // namespace boleto
