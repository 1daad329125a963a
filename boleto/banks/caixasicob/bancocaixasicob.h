#pragma once
// TOrviCaixaEconomicaSICOB: Caixa (bank 104) under its older SICOB rules,
// created by the selector for cobCaixaSicob. Any carteira, a nosso número of
// 10 digits (15 for "SR" on a convênio 870 in the electronic carteira), an
// 11-digit payee code, a free field without a check digit of its own.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviCaixaEconomicaSICOB : public TOrviBancoClass {
public:
    explicit TOrviCaixaEconomicaSICOB(TOrviBanco& owner);

    std::string GetLocalPagamento() override;
    void EhObrigatorioAgenciaDV() override;
    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    int CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                     const std::string& convenio) override;
    std::string MontarCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    std::string GerarRegistroTrailler240(TStringList& remessa) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    // Tables of the layout in force (LayoutRemessa), not of the file read.
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    // Rejections, settlement channels and fees, the same in both layouts.
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;

    // "CS" 11, "CR" 12, "SR" 14, "DE" 41, any other 11.
    static int CodigoCarteira(const TOrviTitulo& t);
    std::string FormatarNossoNumero(const TOrviTitulo& t) const;
    std::string CalcularDVCedente(const TOrviTitulo& t, bool usaAgencia);
    // Agency as stored + the account zero-filled to 8 (headers) or 12 (segment P).
    std::string CalcularDVAgenciaCodigo(bool longo);

private:
    // Modulo 11 by remainder (weights 9 to 2, 10 as "0") or standard (weights
    // 2 to 9, 11 - r, 0 and 1 as "0").
    std::string Digito(const std::string& texto, bool resto);
    // The title's 0-based place in the component's list (segments are numbered by it).
    int PosicaoDoTitulo(const TOrviTitulo& t);
    // Digits of the printed payee code of the first title (CNAB 400 header).
    std::string CampoCodigoCedente400();
    int posicao_ = -1;
};

}  // namespace boleto
