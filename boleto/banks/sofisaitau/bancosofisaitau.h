#pragma once
// TOrviBancoSofisaItau: Banco Sofisa (637) on Itaú's layout, created by the
// selector for cobBancoSofisaItau. Bar codes, nosso número and the return
// reading are Itaú's (bank 341); the CNAB 400 remittance (carteira 109 only,
// a detail extended to 444 characters by the NF-e key), the return's bank
// check and the occurrence table are Sofisa's. No CNAB 240.
#include <string>

#include "boleto/banks/itau/bancoitau.h"

namespace boleto {

class TOrviBancoSofisaItau : public TOrviBancoItau {
public:
    explicit TOrviBancoSofisaItau(TOrviBanco& owner);

    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    // By Sofisa's own numbering (the codes it reads); a kind it does not read
    // has no text.
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;

    // The remittance code and document kind of the Sofisa detail.
    static std::string CodigoRemessa(TOrviTipoOcorrencia tipo);
    static std::string EspecieDoc(const std::string& especie);
};

}  // namespace boleto
