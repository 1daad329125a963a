#pragma once
// TOrviBancoBradescoMoneyPlus: the Money Plus layout (bank 274), created by
// the selector for cobMoneyPlus. Bradesco's model (digit "P", free field,
// printed nosso número, code tables) on the base class, with its own species
// codes, CNAB 400 records by layout version (2, 3, 84), CNAB 240 segments
// numbered by the title's position and numeric reason texts.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBradescoMoneyPlus : public TOrviBancoClass {
public:
    explicit TOrviBancoBradescoMoneyPlus(TOrviBanco& owner);

    std::string FormatarDigitoModulo() override;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string DefineEspecieDoc(const TOrviTitulo& t) override;
    int DefinePosicaoAgenciaRetorno() override;
    int DefinePosicaoContaRetorno() override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;

private:
    int posicao_ = -1;  // the list position of the last title written in CNAB 240
};

}  // namespace boleto
