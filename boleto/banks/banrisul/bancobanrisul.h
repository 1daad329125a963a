#pragma once
// TOrviBanrisul: the Banrisul layout (bank 041), created by the selector for
// cobBanrisul. ASBACE control digits (the shared helper) for the free field
// and the printed nosso número, the version-103 payee code, the CNAB 400
// remittance with the remittance's running sum (per layout object) and its
// return, the CNAB 240 remittance (P, Q, R, Y-04 PIX, Y-52 NF-e) and return,
// the occurrence and motive tables of both layouts.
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
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    std::string GerarRegistroTrailler240(TStringList& remessa) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
    static std::string CodigoMovimento240(TOrviTipoOcorrencia tipo);

    std::string CalculaDigitosChaveASBACE(const std::string& chaveSemDigito);
    static std::string CodigoMovimento400(TOrviTipoOcorrencia tipo);

private:
    bool Versao103() const { return fpLayoutVersaoArquivo >= 103; }
    std::string CodigoBeneficiario() const;
    // The CNAB 400 remittance being written (its header starts it), in cents.
    std::int64_t FSomaCentavos400 = 0;
    // The CNAB 240 remittance being written (its header starts it): segments R
    // and Y written, the last segment number, titles and their sum in cents.
    int FiQtdSegmentoR = 0;
    int FiQtdSegmentoY = 0;
    int FSequencia240 = 0;
    std::int64_t FTitulos240 = 0;
    std::int64_t FSomaCentavos240 = 0;
};

}  // namespace boleto
