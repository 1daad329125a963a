#pragma once
// TOrviBancoSafraBradesco: Banco Safra titles collected through Bradesco,
// created by the selector for cobSafraBradesco only. The boleto is Bradesco's
// (bank 237, its "P" digit over carteira, year and nosso número); the CNAB 400
// remittance and return are Safra's (bank 422). No CNAB 240 of its own.
#include <cstdint>
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoSafraBradesco : public TOrviBancoClass {
public:
    explicit TOrviBancoSafraBradesco(TOrviBanco& owner);

    std::string MontarCampoCalculoDigito(const TOrviTitulo& t) override;
    std::string FormatarDigitoModulo() override;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    // Safra publishes no CNAB 240 return for these titles: refused, not read
    // at the generic positions.
    void LerRetorno240(const TLinhasRetorno& retorno) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;

    // The movement code of the detail (positions 109-110).
    static std::string CodigoMovimento(TOrviTipoOcorrencia tipo);

private:
    // The remittance being written: started by its header, read by its
    // trailer (each layout object keeps its own).
    int FNumeroRemessa = 0;
    std::int64_t FQuantidadeTitulos = 0;
    std::int64_t FValorTitulosCentavos = 0;
};

}  // namespace boleto
