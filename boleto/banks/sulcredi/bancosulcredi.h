#pragma once
// TOrviBancoSulcredi: the Sulcredi layout (bank 322), created by the selector
// for cobBancoSulcredi, CNAB 240 only. Nosso número digit modulo 10 over
// convênio (7) + "9" + number (11), free field "01" + that number and digit,
// CNAB 240 103/060 with P, Q and R for every title, its reader; the reasons
// are Uniprime's with four texts of its own.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoSulcredi : public TOrviBancoClass {
public:
    explicit TOrviBancoSulcredi(TOrviBanco& owner);

    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) override;
    std::string MontarCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    std::string GerarRegistroTrailler240(TStringList& remessa) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
    // CNAB 240 only: a CNAB 400 return is refused as its remittance is.
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;

    std::string DefineTipoCarteira(const TOrviTitulo& t);

private:
    // Convênio (7) + "9" + number (11), without the digit.
    std::string NossoNumeroComConvenio(const TOrviTitulo& t);
};

}  // namespace boleto
