#pragma once
// TOrviBancoAsaas (461): print-only layout with its free field ("111",
// zeros, the nosso número, the carteira); every file operation raises
// EOrviBoletoAsaasException.
#include <string>

#include <platform/sys/error.h>

#include "boleto/bancoclass.h"

namespace boleto {

class EOrviBoletoAsaasException : public platform::sys::Exception {
public:
    using platform::sys::Exception::Exception;
};

class TOrviBancoAsaas : public TOrviBancoClass {
public:
    explicit TOrviBancoAsaas(TOrviBanco& owner);

    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    void EhObrigatorioAgenciaDV() override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
};

}  // namespace boleto
