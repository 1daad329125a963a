#pragma once
// TOrviBancoAmazonia: the Banco da Amazônia layout (bank 003), created by the
// selector for cobBancoDaAmazonia. Nosso número width by carteira and
// convênio (20, 16 or 10, answered per title), its own modulo 11 digit ("X"
// for remainder 1), two bar-code forms, the "VAN_AMZ" file name and the CNAB
// 240 remittance (segments P, Q, R); CNAB 400 is refused; the CNAB 240 and
// two CNAB 400 return readers with their code tables.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoAmazonia : public TOrviBancoClass {
public:
    explicit TOrviBancoAmazonia(TOrviBanco& owner);

    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    int CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                     const std::string& convenio) override;
    std::string MontarCodigoBarras(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;
    std::string GerarRegistroTrailler240(TStringList& remessa) override;
    std::string CalcularNomeArquivoRemessa() override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    detail::Retorno400DoBanco Retorno400DoArquivo(std::string_view header) const override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;

    static std::string CodigoMovimento240(TOrviTipoOcorrencia tipo);
    // The sum of the first 11 characters, weights 7, 8, 9, 2, ..., 9, modulo 11.
    static int CalcularRestoModulo11(const std::string& texto);

private:
    std::string FormatarNossoNumero(const TOrviTitulo& t);
    // The CNAB 240 remittance being written, started by its header.
    int FTitulos = 0;
    bool FLargura20 = false;
    // The width a return reader reads with (0: the width by carteira); put
    // back when the reader ends, also on failure.
    int FLarguraLeitura = 0;
};

}  // namespace boleto
