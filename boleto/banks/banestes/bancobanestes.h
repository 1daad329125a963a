#pragma once
// TOrviBancoBanestes: bank layout created by the selector for cobBanestes.
// Its identity is its row in bancos.cpp. Two-digit nosso-número check
// (weights 2-13), the ASBACE key the printer shows (on the shared helper) as
// the bar code's free field, CNAB 400 remittance and return, movement,
// occurrence and motive tables; CNAB 240 keeps the base answer.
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

    // 25-digit ASBACE key printed on the boleto (kept for ASBACE).
    std::string CalcularCampoASBACE(const TOrviTitulo& titulo);
    // The last key made, grouped for display.
    std::string ASBACE() const;

private:
    std::string fASBACE;
};

}  // namespace boleto
