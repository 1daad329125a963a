/*
 * Supplies one bank's rules through the virtual methods of TOrviBancoClass. The check digit feeds
 * the printed number, which in turn feeds both the free field and the remittance detail, so a
 * change to the digit reaches all of them. The layout version must be set before any of these run.
 * Remittance methods append to one list of lines whose size gives the sequence number, so the
 * header has to go in first.
 */
#pragma once
// TOrviBancoBS2 (218): CNAB 400 with fields switched by the file layout
// version, record 2 for carteira 41, the "BS2_REM_" file name, and Banco
// Inter's code and reason tables (inter::). CNAB 240 is refused both ways.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBS2 : public TOrviBancoClass {
public:
    explicit TOrviBancoBS2(TOrviBanco& owner);

    std::string GetLocalPagamento() override;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    // Not free of side effects: it works through the inherited fpModulo, so two threads must not
    // share one object.
    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
    std::string CalcularNomeArquivoRemessa() override;

    // Static because both depend on their argument alone; neither reads the payee or the layout
    // version.
    static std::string DefineCodigoEspecieDoc(const std::string& especie);
    static std::string DefineEspecieDocRetorno(int codigo);
};

}  // namespace boleto
