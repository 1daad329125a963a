#pragma once
// TOrviBancoUniprime: the Uniprime layout (bank 099), created by the selector
// for cobUniprime. Bradesco's "P" digit over carteira and number and its free
// field, the printed fields and the CNAB 400 remittance (header, detail,
// message record, trailer); no CNAB 240 remittance of its own.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

namespace uniprime {
// The reason text of a numeric code by kind (Sulcredi shares it).
std::string Motivo(TOrviTipoOcorrencia tipo, int codigo);
}  // namespace uniprime

class TOrviBancoUniprime : public TOrviBancoClass {
public:
    explicit TOrviBancoUniprime(TOrviBanco& owner);

    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string MontarCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;

    static std::string CodigoMovimento400(TOrviTipoOcorrencia tipo);

    // Returns: both readers and the tables (occurrences as Cresol's).
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
};

}  // namespace boleto
