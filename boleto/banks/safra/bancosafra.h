#pragma once
// TOrviBancoSafra: the Safra layout (bank 422), created by the selector for
// cobBancoSafra. Nosso número digit modulo 11 weights 2-9 ("1" for remainder
// 0, "0" for 1), free field "7" + agency + account + digit + nosso número +
// "2", CNAB 240 segments P, Q, R with trailers by carteira kind, CNAB 400
// with the remittance's count and total, both return readers.
#include <cstdint>
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoSafra : public TOrviBancoClass {
public:
    explicit TOrviBancoSafra(TOrviBanco& owner);

    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string MontarCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    std::string GerarRegistroTrailler240(TStringList& remessa) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;

    void LerRetorno400(const TLinhasRetorno& retorno) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;

    static std::string CodigoMovimento240(TOrviTipoOcorrencia tipo);
    static std::string CodigoMovimento400(TOrviTipoOcorrencia tipo);

private:
    // The remittance being written, per layout object: started by its header.
    int FNumeroRemessa = 0;
    int FSequencia = 0;
    std::int64_t FQuantidade[4] = {};  // simple, linked, caucionada, discounted
    std::int64_t FValorCentavos[4] = {};
    std::int64_t FQuantidade400 = 0;
    std::int64_t FValor400Centavos = 0;
};

}  // namespace boleto
