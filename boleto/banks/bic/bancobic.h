#pragma once
// TOrviBancoBic: titles BICBANCO (320) collects through Bradesco (237),
// created by the selector for cobBicBanco. The boleto is Bradesco's ("P"
// digit, bar code under 237); the CNAB 400 remittance is BICBANCO's (header
// "01REMESSA02", two detail records per title); returns go through the base
// CNAB 400 reader with this layout's occurrence tables and Banco do
// Nordeste's motive texts.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBic : public TOrviBancoClass {
public:
    explicit TOrviBancoBic(TOrviBanco& owner);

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
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;

    // The nosso-número digit written in the remittance (weights 2 to 9 over
    // Modalidade and the number; remainder 0 "1", 1 "0").
    std::string CalcularDigitoVerificadorArquivo(const TOrviTitulo& t);
};

}  // namespace boleto
