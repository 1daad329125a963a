#pragma once
// TOrviBancoBradescoSICOOB: boletos under Bradesco's number 237 for payees
// whose collection goes through Sicoob (correspondent 756, "BANCOOB").
// Nosso-número base yy + convênio (3) + number (6) with Bradesco's "P"
// digit; the base due-date factor (with its rollover); CNAB 400 "SX"
// remittance with its message record and the reader; code tables.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBradescoSICOOB : public TOrviBancoClass {
public:
    explicit TOrviBancoBradescoSICOOB(TOrviBanco& owner);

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
    std::string MontarCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;

    // yy of the document date + convênio (3) + number: 11 digits.
    std::string NossoNumeroBase(const TOrviTitulo& t) const;
    static std::string CodigoRemessa(TOrviTipoOcorrencia tipo);
};

}  // namespace boleto
