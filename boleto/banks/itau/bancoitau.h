#pragma once
// TOrviBancoItau: the Itaú layout (bank 341), created by the selector for
// cobItau. Nosso número digit modulo 10 (weights 2, 1), with or without the
// payee's agency and account by carteira; printed nosso número
// "ccc/nnnnnnnn-d"; free field carteira + number + digit + agency, account,
// digit + "000"; species tables by layout; protest and negativation data
// shared by both remittance writers.
#include <string>
#include <string_view>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoItau : public TOrviBancoClass {
public:
    explicit TOrviBancoItau(TOrviBanco& owner);

    std::string MontarCampoCalculoDigito(const TOrviTitulo& t) override;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    std::string DefineEspecieDoc(const TOrviTitulo& t) override;
    std::string DefineTipoSacado(const TOrviTitulo& t) override;
    // The first instruction the CNAB 400 writer puts in the title's copy: the
    // protest code ("81", "82", "66") when Instrucao1 reads "00", else
    // Instrucao1 as it is (an instruction given is never overwritten).
    std::string DefineInstrucoesProtesto(const TOrviTitulo& t) override;
    std::string DefineNossoNumeroRetorno(std::string_view linha) override;
    int DefinePosicaoNossoNumeroRetorno() override;
    int DefinePosicaoCarteiraRetorno() override;
    std::string DefineCodigoConvenio(int width) override;
    std::string DefineAgenciaDigito() override;
    std::string DefineContaDigito() override;
    std::string DefineDigitoAgenciaConta() override;
    std::string DefineComplementoHeader240() override;
    void EhObrigatorioAgenciaDV() override;
    void EhObrigatorioIndicadorSituacao() override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;

    // Fills DataProtestoNegativacao and DiasProtestoNegativacao for the title
    // about to be written.
    void DefineDataProtestoNegativacao(const TOrviTitulo& t);
    // The protest-days field: the day count when the date is after the due
    // date, else "00".
    std::string DiasProtestoNegativacaoCampo(const TOrviTitulo& t) const;

    // Carteiras whose digit leaves out the agency and the account.
    static bool CarteiraSemAgenciaConta(std::string_view carteira);

    std::string TipoOcorrenciaRemessa = "01";
    TDateTime DataProtestoNegativacao = 0;
    std::string DiasProtestoNegativacao;

protected:
    // Carteira + the number left-filled to the layout's width.
    std::string CarteiraNossoNumero(const TOrviTitulo& t) const;
};

}  // namespace boleto
