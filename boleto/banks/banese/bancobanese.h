#pragma once
// TOrviBancoBanese: the Banese layout (bank 047), created by the selector for
// cobBanese. Nosso-número digit (weights 2-9 over agency and number), the
// ASBACE key on the shared helper as the bar code's free field, CNAB 400
// remittance and return, the occurrence and motive tables of both layouts
// and the settlement channels; its CNAB 240 remittance and return.
#include <cstdint>
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBanese : public TOrviBancoClass {
public:
    explicit TOrviBancoBanese(TOrviBanco& owner);

    void EhObrigatorioAgenciaDV() override;
    void EhObrigatorioContaDV() override;
    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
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

    // The 25-digit ASBACE key of the title (kept for ASBACE()).
    std::string CalcularCampoASBACE(const TOrviTitulo& t);
    // The last key made, in groups of four.
    std::string ASBACE() const;
    void SetASBACE(const std::string& v) { fASBACE = v; }
    static std::string CodigoLiquidacao_Descricao(int codigo);
    // The CNAB 240 movement of a command; a command without one is refused
    // (it would go out as a second entry).
    static std::string CodigoMovimento240(TOrviTipoOcorrencia tipo);

private:
    std::string fASBACE;
    // The CNAB 240 remittance being written (started by its header, ended by
    // its trailer): records written, titles, and their total in cents.
    int fQtRegLote = 0;
    int fRegLote = 0;
    std::int64_t fValorTotalDocs = 0;
};

}  // namespace boleto
