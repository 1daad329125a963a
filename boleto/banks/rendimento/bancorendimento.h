#pragma once
// TOrviBancoRendimento (633): Bradesco's boleto rules under Rendimento's
// number; its CNAB 400 remittance (payee code in place of agency and
// account, fine as a percentage with four decimals, 7-digit detail sequence,
// record "20") and return. No CNAB 240 of its own.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoRendimento : public TOrviBancoClass {
public:
    explicit TOrviBancoRendimento(TOrviBanco& owner);

    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;

    // The detail's command (109-110); a command it has no code for is
    // refused rather than sent as a new registration.
    static std::string ComandoRemessa(const TOrviTitulo& t);

private:
    void MontarRegistroMensagemRendimento(const TOrviTitulo& t, TStringList& remessa);
};

}  // namespace boleto
