#pragma once
// TOrviBancoCresolSCRS: Cresol boletos issued under Bradesco's number (237)
// with Cresol (133) as correspondent, created by the selector for
// cobBancoCresolSCRS. Bradesco's "P" digit over carteira and number, the
// free field agency + carteira + number + account + "0", and its CNAB 400
// remittance (header, detail, message record, trailer); no CNAB 240.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

// The occurrence tables Cresol publishes for its own files and Uniprime's:
// the rows of the layout in force before the common ones.
namespace cresolscrs {
TOrviTipoOcorrencia CodOcorrenciaToTipo(TOrviLayoutRemessa layout, int codigo);
std::string TipoOcorrenciaToCod(TOrviLayoutRemessa layout, TOrviTipoOcorrencia tipo);
std::string CodOcorrenciaToDescricao(TOrviLayoutRemessa layout, int codigo);
}  // namespace cresolscrs

class TOrviBancoCresolSCRS : public TOrviBancoClass {
public:
    explicit TOrviBancoCresolSCRS(TOrviBanco& owner);

    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string MontarCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;

    static std::string CodigoMovimento400(TOrviTipoOcorrencia tipo);

    // Returns: the CNAB 400 reader; CNAB 240 goes through the base reader.
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& motivo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
};

}  // namespace boleto
