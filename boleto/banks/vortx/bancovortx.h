#pragma once
// TOrviBancoVortx (310): its own modulo 11 (weights 9 to 2, the remainder as
// the digit) for the nosso número and the bar code, CNAB 400 registrations
// only with the bank's checks of the title, the file name "CVX" + date +
// account + counter, and its CNAB 400 reader on Banco Inter's shared code and
// reason tables. CNAB 240 is refused both ways.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoVortx : public TOrviBancoClass {
public:
    explicit TOrviBancoVortx(TOrviBanco& owner);

    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    void DefineNossoNumeroRemessa(const TOrviTitulo& t, std::string& nossoNumero, std::string& digito) override;
    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
    std::string CalcularNomeArquivoRemessa() override;

    // Weights 9 down to 2 from the right; the remainder is the digit, 10 is "0".
    static std::string Modulo11(const std::string& digitos);
};

}  // namespace boleto
