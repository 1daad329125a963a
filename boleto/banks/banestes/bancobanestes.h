#pragma once
// TOrviBancoBanestes: bank layout created by the selector for cobBanestes.
// Its identity is its row in bancos.cpp. Two-digit nosso-número check
// (weights 2-13), the ASBACE key the printer shows (on the shared helper) as
// the bar code's free field, CNAB 400 remittance and return, movement,
// occurrence and motive tables, and its CNAB 240 remittance and return.
#include <cstdint>
#include <string>

#include "boleto/titulo.h"

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBanestes : public TOrviBancoClass {
public:
    explicit TOrviBancoBanestes(TOrviBanco& owner);

    void EhObrigatorioAgenciaDV() override;
    void EhObrigatorioContaDV() override;
    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    std::string TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) override;
    std::string MontarCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    std::string GerarRegistroTrailler240(TStringList& remessa) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;

    // 25-digit ASBACE key printed on the boleto (kept for ASBACE).
    std::string CalcularCampoASBACE(const TOrviTitulo& titulo);
    // The last key made, grouped for display.
    std::string ASBACE() const;

private:
    std::string fASBACE;
    // The CNAB 240 remittance being written, started by its header: the last
    // record of the batch, and titles and totals (cents) of the simple,
    // caucionada and discounted carteiras.
    int fSequencialRegistro = 0;
    std::int64_t fQuantidade[3] = {};
    std::int64_t fTotalCentavos[3] = {};
};

}  // namespace boleto
