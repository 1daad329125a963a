#pragma once
// TOrviBancoBrasilSICOOB: boletos under Banco do Brasil's number 001 for
// payees whose collection goes through Sicoob (correspondent 756). Nosso
// número convênio (10) + number (7), remainder digit with weights 9 to 2;
// CNAB 240 of one header, segments P and Q per title and one trailer, and
// its T/U reader; code tables. CNAB 400 is the base behaviour.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoBrasilSICOOB : public TOrviBancoClass {
public:
    explicit TOrviBancoBrasilSICOOB(TOrviBanco& owner);

    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    // Its returns are one batch: the batch trailer ends the file.
    bool Retorno240SemTrailerDoArquivo() const override { return true; }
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
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    std::string GerarRegistroTrailler240(TStringList& remessa) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;

    // Convênio zero-filled to 10 + the number: 17 characters.
    std::string TextoNossoNumero(const TOrviTitulo& t) const;
    static std::string CodigoMovimento(TOrviTipoOcorrencia tipo);
};

}  // namespace boleto
