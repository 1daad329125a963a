#pragma once
// TOrviBancoUnicredES: Unicred do Brasil (bank 136), created by the selector
// for cobUnicredES, on Unicred RS's layout. Nosso número digit over the
// number alone (weights 2-9), protest and negativation codes, the pledged
// flag, its own CNAB 240 headers and segment P and CNAB 400 detail; a batch
// version of 944 names the bank "UNICRED" and writes 044.
#include <string>
#include <string_view>

#include "boleto/banks/unicredrs/bancounicredrs.h"

namespace boleto {

class TOrviBancoUnicredES : public TOrviBancoUnicredRS {
public:
    explicit TOrviBancoUnicredES(TOrviBanco& owner);

    std::string MontarCampoCalculoDigito(const TOrviTitulo& t) override;
    std::string DefineCodigoNegativacao(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    std::string MontaInstrucoesCNAB400(const TOrviTitulo& t, int registros) override;

    // Returns (its own CNAB 400 reader; the base CNAB 240 reader at its columns).
    int DefinePosicaoNossoNumeroRetorno() override;
    TOrviTextoCurto DefineSeuNumeroRetorno240(std::string_view linha) override;
    std::string DefinerCnpjCPFRetorno240(std::string_view linha) override;
    std::string DefineNumeroDocumentoRetorno240(std::string_view linha) override;
    void DefineRejeicaoComplementoRetorno(std::string_view linha, TOrviTitulo& t) override;
    void DefineCanalLiquidacaoRetorno240(std::string_view linha, TOrviTitulo& t) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;

    // The text of a complement or reason code ("00", a number or a letter code).
    std::string CodComplementoMovimento(const std::string& codigo);
    // The settlement channel of segment U.
    static std::string CodigoLiquidacaoDescricao(int codigo);

    // "S" for a pledged title, "N" otherwise (species 31 and CC never), a blank
    // outside bank 136 with file layout 85.
    std::string DefineCaucionada(const TOrviTitulo& t);

private:
    // The bank's name and batch version in the headers (944 is the switch).
    std::string NomeNosHeaders() const;
    int VersaoDoLote() const;
    static std::string CodigoDescontoRemessa(const TOrviTitulo& t);
    static std::string CodigoMoraJurosRemessa(const TOrviTitulo& t);
    static std::string CodigoMultaRemessa(TOrviCodigoMulta codigo);
    // The fine of a percentage as an amount in cents, truncated.
    static std::int64_t MultaTruncada(const TOrviTitulo& t);
};

}  // namespace boleto
