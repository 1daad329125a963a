#pragma once
// TOrviBancoFibra (224): modulo-10 digit over agency, carteira code and
// number, the carteira aliases "D" (110) and "6" (121), CNAB 400 detail with
// NF-e records (type 4, three a line) and the guarantor record (type 5), and
// its CNAB 400 reader; CNAB 240 remittances are refused, CNAB 240 returns go
// through the generic reader.
#include <cstdint>
#include <string>
#include <vector>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoFibra : public TOrviBancoClass {
public:
    explicit TOrviBancoFibra(TOrviBanco& owner);

    std::string GetLocalPagamento() override;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    std::string DefineEspecieDoc(const TOrviTitulo& t) override;
    int DefinePosicaoNossoNumeroRetorno() override;
    void EhObrigatorioAgenciaDV() override;
    void EhObrigatorioContaDV() override;
    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;

    // "0" without a fine, "2" a fixed amount, "1" a percentage.
    static std::string DefineTipoMulta(const TOrviTitulo& t);
    // The carteira as the digit and bar code use it: "D" is 110, "6" is 121.
    static std::string CarteiraCodigo(const std::string& carteira);
    // The one-character carteira of the remittance: 110 "D", 121 "6", else
    // the first character.
    static std::string CarteiraRemessa(const std::string& carteira);
    // The type 4 records of a title's NF-e, three a line, numbered from
    // `sequencia` (Banco Industrial do Brasil writes the same records).
    static std::vector<std::string> RegistrosNFe(const TOrviTitulo& t, std::int64_t sequencia);
};

}  // namespace boleto
