#pragma once
// TOrviBancoAlfa (025): Banco Alfa's CNAB 400 on the base class's header,
// trailer, bar code, check digit and return reader; its own nosso número,
// free field, detail and message records, and occurrence and reason tables.
// No CNAB 240 of its own.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoAlfa : public TOrviBancoClass {
public:
    explicit TOrviBancoAlfa(TOrviBanco& owner);

    std::string GetLocalPagamento() override;
    std::string MontarCampoCalculoDigito(const TOrviTitulo& t) override;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    void DefineNossoNumeroRemessa(const TOrviTitulo& t, std::string& nossoNumero, std::string& digito) override;
    std::string MontaInstrucoesCNAB400(const TOrviTitulo& t, int registros) override;
    std::string DefineEspecieDoc(const TOrviTitulo& t) override;
    int DefineTamanhoAgencia() override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;

private:
    // The nosso número of the free field and the printed number: 10 digits.
    std::string NossoNumeroDez(const TOrviTitulo& t);
};

}  // namespace boleto
