#pragma once
// TOrviBancoPine (643): Pine's own collection, module-10 digit over agency,
// carteira and nosso número. TOrviBancoPineBradesco: titles Pine collects
// through Bradesco (bank 237 on the boleto, Bradesco's "P" digit and bar code)
// while the CNAB 400 remittance and return stay Pine's. No CNAB 240 of their own.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoPine : public TOrviBancoClass {
public:
    explicit TOrviBancoPine(TOrviBanco& owner);

    std::string GetLocalPagamento() override;
    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;

    // The 27 characters of the detail's nosso-número block (63-89).
    virtual std::string MontarCampoNossoNumeroRemessa(const TOrviTitulo& t);
    // Who issues the boleto, detail position 108.
    virtual std::string DefineIdentificacaoEmissao(const TOrviTitulo& t);
    // The nosso número of a return detail line.
    virtual void LerNossoNumeroRetorno(std::string_view linha, TOrviTitulo& t);

    // Remittance command of the detail (109-110).
    static std::string DefineCodigoOcorrencia(TOrviTipoOcorrencia tipo);
    // Document kind code (148-149); an unlisted kind is written as itself.
    static std::string DefineCodigoEspecieDoc(const std::string& especie);
    static std::string DefineEspecieDocRetorno(int codigo);

protected:
    bool fCorrespondente = false;

private:
    std::string DefineMensagemSacadorAvalista(const TOrviTitulo& t, bool mensagem94);
    void MontarRegistroMensagem(const TOrviTitulo& t, bool mensagem94, TStringList& remessa);
    void MontarRegistroSacadorAvalista(const TOrviTitulo& t, TStringList& remessa);
    void GerarRegistrosNFe(const TOrviTitulo& t, TStringList& remessa);
};

class TOrviBancoPineBradesco : public TOrviBancoPine {
public:
    explicit TOrviBancoPineBradesco(TOrviBanco& owner);

    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumeroRemessa(const TOrviTitulo& t) override;
    std::string DefineIdentificacaoEmissao(const TOrviTitulo& t) override;
    void LerNossoNumeroRetorno(std::string_view linha, TOrviTitulo& t) override;
};

}  // namespace boleto
