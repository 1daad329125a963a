#pragma once
// TOrviBancoSicoob: bank 756 (cobBancoob and cobBancoSicoob). Nosso número
// digit by the bank's weights "3197..." over agency, payee code and number;
// layout versions 81 (digit), 810 (number taken whole) and -81 (digit over
// the first six characters); width by carteira; bar code for carteiras 1, 3
// and 9; occurrence and motive tables (code to kind and kind to code are
// deliberately not inverse); CNAB 400 and 240 remittances and readers.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoSicoob : public TOrviBancoClass {
public:
    explicit TOrviBancoSicoob(TOrviBanco& owner);

    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    // Stores the width in TamanhoMaximoNossoNum as well.
    int CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                     const std::string& convenio) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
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

    // The remittance code of the CNAB 400 detail (109-110).
    static std::string CodigoRemessa400(TOrviTipoOcorrencia tipo);
    // The movement code of every CNAB 240 segment.
    static std::string CodigoMovimento240(TOrviTipoOcorrencia tipo);


    // The 21 characters the digit weighs.
    std::string TextoDoDigito(const TOrviTitulo& t) const;

private:
    // Detail records already written in the CNAB 240 batch, and the total of
    // the titles written since the header.
    std::int64_t FNumeroSequencialRegistroNoLote = 0;
    Currency fpValorTotalDocs;
};

}  // namespace boleto
