#pragma once
// TOrviBancoCora (403): print-only layout. Its bar code carries the first
// eight characters of the payee's CNPJ/CPF and the nosso número; every file
// operation raises EOrviBoletoCoraException.
#include <string>

#include <platform/sys/error.h>

#include "boleto/bancoclass.h"

namespace boleto {

class EOrviBoletoCoraException : public platform::sys::Exception {
public:
    using platform::sys::Exception::Exception;
};

class TOrviBancoCora : public TOrviBancoClass {
public:
    explicit TOrviBancoCora(TOrviBanco& owner);

    std::string MontarCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
};

}  // namespace boleto
