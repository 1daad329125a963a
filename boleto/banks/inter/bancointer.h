#pragma once
// TOrviBancoInter (077): two regimes by carteira — "112", numbered by the
// bank (11 digits, the last its own digit; the remittance writes zeros), and
// any other (10 digits and a module-10 digit). CNAB 400 with record 3; the
// file is "CI400_001_" + number. CNAB 240 is refused both ways. Titles and
// the layout's widths are not changed by printing or writing.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoInter : public TOrviBancoClass {
public:
    explicit TOrviBancoInter(TOrviBanco& owner);

    std::string GetLocalPagamento() override;
    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    int CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                     const std::string& convenio) override;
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
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
    std::string CalcularNomeArquivoRemessa() override;

    // The title's nosso número in the carteira's width (11 for "112", else
    // 10); a longer significant number is refused.
    std::string NossoNumeroDaCarteira(const TOrviTitulo& t);
};

}  // namespace boleto
