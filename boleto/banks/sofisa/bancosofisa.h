#pragma once
// TOrviBancoSofisa (637, carteira 121): modulo-10 digit over agency, carteira
// and number, its own bar code, CNAB 400 detail extended to 444 characters
// with the first NF-e's key and the message record, and its CNAB 400 reader.
// CNAB 240 is refused both ways.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoSofisa : public TOrviBancoClass {
public:
    explicit TOrviBancoSofisa(TOrviBanco& owner);

    std::string DefineNossoNumeroRetorno(std::string_view linha) override;
    int DefinePosicaoNossoNumeroRetorno() override;
    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& codigo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string MontarCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;

    // The carteira the bank knows for a stored one: 1 is 121, 4 is 101, 5 is
    // 102, 6 is 201 (the title keeps what it holds).
    static std::string CarteiraSofisa(const std::string& carteira);
};

}  // namespace boleto
