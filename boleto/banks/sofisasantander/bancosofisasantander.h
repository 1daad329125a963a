#pragma once
// TOrviBancoSofisaSantander: Banco Sofisa (637) on Santander's bar code (033),
// created by the selector for cobBancoSofisaSantander. Nosso número digit over
// the whole number, Santander's free field, a CNAB 400 remittance of Sofisa's
// (the NF-e key after column 400) and its own return reader and tables. No
// CNAB 240. Writers work on copies: the title keeps its instructions.
#include <string>
#include <string_view>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoSofisaSantander : public TOrviBancoClass {
public:
    explicit TOrviBancoSofisaSantander(TOrviBanco& owner);

    std::string MontarCampoCalculoDigito(const TOrviTitulo& t) override;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    // The carteira as the boleto shows it: 4 is 101, 5 is 102, 6 is 201.
    std::string MontarCampoCarteira(const TOrviTitulo& t) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    // Empty for a kind the table lacks.
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    // The reason text of a code as read (two characters).
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& codigo) override;

    static std::string CodigoMovimento(TOrviTipoOcorrencia tipo);
    // The one-digit carteira code of the detail (101, 102, 201 as 4, 5, 6);
    // a carteira of more digits is refused.
    static int CodigoCarteira(const TOrviTitulo& t);
};

}  // namespace boleto
