#pragma once
// TOrviBancoCredisan: bank 089, the Credisan cooperative ("CREDISANCED").
// Nosso-número remainder digit with weights 9 to 2 ("X" for 10), its free
// field on the base bar code, file names account + digit + date [NN].REM
// under DirArqRemessa, CNAB 400 remittance (monthly interest and percentage
// fine only) and reader; CNAB 240 is refused.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoCredisan : public TOrviBancoClass {
public:
    explicit TOrviBancoCredisan(TOrviBanco& owner);

    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    std::string MontarCampoCarteira(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
    std::string CalcularNomeArquivoRemessa() override;

    static std::string CodigoRemessa(TOrviTipoOcorrencia tipo);
    // A rate in ten-thousandths, rounded, six digits: 1.5 is "015000".
    static std::string Taxa(const TOrviTitulo& t, double taxa, const char* campo);
    int NumeroRemessa() const { return fNumeroRemessa; }

private:
    int fNumeroRemessa = 0;
};

}  // namespace boleto
