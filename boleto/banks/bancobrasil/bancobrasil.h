#pragma once
// TOrviBancoBrasil: the Banco do Brasil layout (bank 001), created by the
// selector for cobBancoDoBrasil, cobBancoDoBrasilAPI and cobBancoDoBrasilWS.
// The payee's convênio length (4, 6 or 7 digits; other sizes are refused)
// decides the nosso número width, its prefix, its check digit ("X" for
// remainder 10) and the free field;
// CNAB 240 (segments P, Q, R and S for e-mail delivery) and CNAB 400 (records
// "1"/"7", fine "599", negativation "508") remittances; 240 and 400 returns
// (convênio up to 6 and 7 digits) with occurrence and reason tables.
#include <string>
#include <string_view>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBrasil : public TOrviBancoClass {
public:
    explicit TOrviBancoBrasil(TOrviBanco& owner);

    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    int CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                     const std::string& convenio) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string MontarCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    std::string MontarCampoCarteira(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;
    std::string GerarRegistroTrailler240(TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    detail::Retorno400DoBanco Retorno400DoArquivo(std::string_view header) const override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;

    // Convênio prefix plus number, without check digit.
    std::string ComporNossoNumero(const TOrviTitulo& t);
    // Refuses a convênio the bank publishes no composition for (5 or 8+ digits,
    // the API kind off 7 digits), naming its size.
    void ChecarConvenio();
    std::string ExtrairNossoNumeroRetorno240(const std::string& convenio, std::string_view linha);
    void LerRetorno400Convenio6(const TLinhasRetorno& retorno);
    void LerRetorno400Convenio7(const TLinhasRetorno& retorno);

protected:
    // The printed number without the Pense Bank prefix.
    std::string CampoNossoNumeroBB(const TOrviTitulo& t);
    int fQtMsg = 0;

private:
    // The check digit of a composed number (CalcularDigitoVerificador's).
    static std::string DigitoDoNossoNumero(std::string_view composto);
    bool DigitoOmitido(const TOrviTitulo& t);
    void LerRetorno400Convenio(const TLinhasRetorno& retorno, bool sete);
    int fSequencia240 = 0;
};

}  // namespace boleto
