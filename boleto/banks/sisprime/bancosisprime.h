#pragma once
// TOrviBancoSisprime: bank 084 (cobBancoSisprime and cobUniprimeNortePR).
// Nosso número digit modulo 11 with weights 2 to 7 over carteira and number
// (remainder 1 prints "P"); CNAB 400 remittance ("MX" header, detail with the
// 5-55 day protest rule, message record) and its reader; occurrence and
// motive tables. CNAB 240 is the base behaviour.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoSisprime : public TOrviBancoClass {
public:
    explicit TOrviBancoSisprime(TOrviBanco& owner);

    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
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

    static std::string CodigoRemessa(TOrviTipoOcorrencia tipo);
    // Instruction (2 digits) and days (2 digits) of detail columns 157-160.
    static std::string InstrucaoEDias(const TOrviTitulo& t);
};

}  // namespace boleto
