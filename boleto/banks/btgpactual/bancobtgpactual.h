#pragma once
// TOrviBancoBTGPactual (208): CNAB 240 only — segments P, Q, and R and S when
// the title has a fine or messages, lot and file trailers; the return through
// the base class's CNAB 240 reader with its positions. The lot's record count
// and total belong to the remittance being written: its header starts them.
#include <cstdint>
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBTGPactual : public TOrviBancoClass {
public:
    explicit TOrviBancoBTGPactual(TOrviBanco& owner);

    std::string FormatarDigitoModulo() override;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    int DefinePosicaoNossoNumeroRetorno() override;
    int DefinePosicaoCarteiraRetorno() override;
    std::string DefineDataOcorrencia(std::string_view linha) override;
    void EhObrigatorioAgenciaDV() override;
    void EhObrigatorioContaDV() override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    std::string GerarRegistroTrailler240(TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;

    // The message block of segment R (part 1: lines 1-2) or S (part 2: 3-7).
    static std::string MontarCampoMensagem(const TOrviTitulo& t, int parte);
    static std::string CodigoEspecie(const std::string& especie);

private:
    // The remittance being written: started by its header.
    std::int64_t FRegistrosLote = 0;
    std::int64_t FValorTitulosCentavos = 0;
};

}  // namespace boleto
