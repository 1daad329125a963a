#pragma once
// TOrviBancoAilos: the Ailos layout (bank 085), created by the selector for
// cobBancoCECRED and cobBancoAilos. Composite nosso número (account and digit
// 8 + number 9), check digit modulo 11 weights 9-2 as the remainder itself
// (10 gives "1"), free field convênio + account + number + carteira; CNAB 400
// (detail type 7, fine record 5/99) and CNAB 240 (087/045, P, Q, R with a
// fine, S with a message) remittances and both return readers.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoAilos : public TOrviBancoClass {
public:
    explicit TOrviBancoAilos(TOrviBanco& owner);

    std::string GetLocalPagamento() override;
    std::string DefineCodigoNegativacao(const TOrviTitulo& t) override;
    void EhObrigatorioContaDV() override;
    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    int CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                     const std::string& convenio) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string MontarCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;
    std::string GerarRegistroTrailler240(TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;

    // Account and digit (8) followed by the nosso número (9), no check digit.
    std::string MontarNossoNumeroComConta(const TOrviTitulo& t);
    // The remittance code of a kind, the same in both layouts' tables.
    static std::string CodigoRemessa400(TOrviTipoOcorrencia tipo);
    static std::string CodigoRemessa240(TOrviTipoOcorrencia tipo);

private:
    // The CNAB 240 file being written: started by its header.
    std::int64_t fValorTotalCentavos = 0;
    int fCountRegR = 0;
    int fCountRegS = 0;
};

}  // namespace boleto
