#pragma once
// TOrviBancoNordeste: the Banco do Nordeste layout (bank 004), created by the
// selector for cobBancoDoNordeste. Modulo-11 digit with weights 2 to 8, the
// operation type by carteira, CNAB 400 remittance and return (the rejection
// flags of columns 280-356). Its motive texts are shared with Bic
// (`nordeste::MotivoRejeicao`).
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

namespace nordeste {

// The motive text of a return kind (both layouts use this one table); a
// motive without a row reads "NN - Outros Motivos".
std::string MotivoRejeicao(TOrviTipoOcorrencia tipo, int motivo);
// The command a remittance code stands for (Bic reads the same codes).
TOrviTipoOcorrencia TipoRemessa(int codigo);

}  // namespace nordeste

class TOrviBancoNordeste : public TOrviBancoClass {
public:
    explicit TOrviBancoNordeste(TOrviBanco& owner);

    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string MontarCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    std::string MontarCampoCarteira(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;

    // "01" "21", "02" "41", "04" "21", "05" "41", "06" "31", "I" "51"; any other as it is.
    static std::string CarteiraToTipoOperacao(const std::string& carteira);
    // The text of a flag column (280-356) of the CNAB 400 return; empty for any other.
    static std::string MotivoRejeicaoColuna(int coluna);
    static std::string CodigoMovimento400(TOrviTipoOcorrencia tipo);
};

}  // namespace boleto
