#pragma once
// TOrviBancoUnicredSC: Unicred boletos issued under Bradesco's number (237),
// created by the selector for cobUnicredSC, on Unicred RS's layout. Its own
// free field (agency, carteira, number, account, "0"), species codes and
// CNAB 400 detail; everything else is Unicred RS's.
#include <string>

#include "boleto/banks/unicredrs/bancounicredrs.h"

namespace boleto {

class TOrviBancoUnicredSC : public TOrviBancoUnicredRS {
public:
    explicit TOrviBancoUnicredSC(TOrviBanco& owner);

    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    std::string DefineEspecieDoc(const TOrviTitulo& t) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
};

}  // namespace boleto
