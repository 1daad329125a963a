#pragma once
// TOrviBanrisul: the Banrisul layout (bank 041), created by the selector for
// cobBanrisul. ASBACE control digits (the shared helper) for the free field
// and the printed nosso número, the version-103 payee code, the CNAB 400
// remittance with the remittance's running sum (per layout object) and its
// return, the occurrence and motive tables.
#include <cstdint>
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBanrisul : public TOrviBancoClass {
public:
    explicit TOrviBanrisul(TOrviBanco& owner);

    void EhObrigatorioAgenciaDV() override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string MontarCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;

    std::string CalculaDigitosChaveASBACE(const std::string& chaveSemDigito);
    static std::string CodigoMovimento400(TOrviTipoOcorrencia tipo);

private:
    bool Versao103() const { return fpLayoutVersaoArquivo >= 103; }
    std::string CodigoBeneficiario() const;
    // The CNAB 400 remittance being written (its header starts it), in cents.
    std::int64_t FSomaCentavos400 = 0;
};

}  // namespace boleto
