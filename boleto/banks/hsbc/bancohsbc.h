#pragma once
// TOrviBancoHSBC: the HSBC layout (bank 399), created by the selector for
// cobHSBC. Two products named by the carteira: CSB (registered, "CSB" or 1:
// a 5-digit nosso número, check digit weights 2-7) and CNR ("CNR" or 2: 13
// digits with three check characters tied to the due date); a bar code of each
// form, a CNAB 400 remittance and both return readers. No CNAB 240 remittance.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoHSBC : public TOrviBancoClass {
public:
    explicit TOrviBancoHSBC(TOrviBanco& owner);

    enum class Produto { CSB, CNR, Invalido };
    // The product a carteira names ("CSB" or 1, "CNR" or 2, as text or number).
    static Produto ProdutoDaCarteira(const std::string& carteira);

    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    int CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                     const std::string& convenio) override;
    std::string MontarCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;

    void LerRetorno400(const TLinhasRetorno& retorno) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;

    // Day of the year (3 digits) and the last digit of the year; "0000" for no date.
    static std::string DataJuliana(TDateTime data);
    static std::string CodigoOcorrenciaRemessa(TOrviTipoOcorrencia tipo);

private:
    // While a return is read every title takes the full width (a CSB
    // return carries its number with the digit).
    bool fLendoRetorno = false;
    // The digit of the weights 2-9 (0 for remainders 0 and 1).
    std::string Digito(const std::string& documento);
};

}  // namespace boleto
