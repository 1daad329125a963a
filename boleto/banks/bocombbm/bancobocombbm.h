#pragma once
// TOrviBancoBocomBBM: Banco Bocom BBM (correspondent 107) collected through
// Bradesco, created by the selector for cobBancoBocomBBM. CNAB 400 only: its
// own header, detail line and code tables; returns must carry 107.
#include <string>

#include "boleto/banks/bradesco/bancobradesco.h"

namespace boleto {

class TOrviBancoBocomBBM : public TOrviBancoBradesco {
public:
    explicit TOrviBancoBocomBBM(TOrviBanco& owner);

    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    std::string MontaInstrucoesCNAB400(const TOrviTitulo& t, int registros) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& codigo) override;
    using TOrviBancoBradesco::CodMotivoRejeicaoToDescricao;
    std::string MontarRegistroDetalhe400(const TOrviTitulo& t, const TStringList& remessa) override;
    // The fine percentage in hundredths, rounded.
    std::int64_t CalcularPercentualMulta(const TOrviTitulo& t) const;
};

}  // namespace boleto
