#pragma once
// TOrviBancoSantander: the Santander layout (bank 033), created by the
// selector for cobSantander. Nosso número digit modulo 11 weights 2-9 over the
// whole number (CNAB 240) or its last 7 characters (CNAB 400); free field "9"
// + payee code + nosso número and digit + "0" + modality; species, protest and
// movement codes by layout; the CNAB 240 segments P, Q, R, Y-03 and S and the
// CNAB 400 types 1, 8 and 2. Writers never change the title.
#include <cstdint>
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoSantander : public TOrviBancoClass {
public:
    explicit TOrviBancoSantander(TOrviBanco& owner);

    std::string MontarCampoCalculoDigito(const TOrviTitulo& t) override;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    std::string DefineEspecieDoc(const TOrviTitulo& t) override;
    std::string DefineTipoSacado(const TOrviTitulo& t) override;
    // CNAB 240: instruction 1, days and instruction 2 (4 characters); CNAB
    // 400: the protest day count. Worked out on copies of the instructions.
    std::string DefineInstrucoesProtesto(const TOrviTitulo& t) override;
    std::string DefineCaracTitulo(const TOrviTitulo& t) override;
    std::string DefineTipoDiasProtesto(const TOrviTitulo& t) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    // The carteira as the boleto shows it: 4 is 102, 5 is 101, 6 is 201.
    std::string MontarCampoCarteira(const TOrviTitulo& t) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    std::string GerarRegistroTrailler240(TStringList& remessa) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;
    std::string DefineNossoNumeroRetorno(std::string_view linha) override;
    int DefinePosicaoNossoNumeroRetorno() override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    detail::Retorno400DoBanco Retorno400DoArquivo(std::string_view header) const override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    // The species of a CNAB 400 return code; empty when unknown.
    static std::string CodEspecieDocToTipo(std::string_view codigo);

    // The instructions of a title after the protest and write-off rules of
    // the layout in force, with the text the record carries.
    struct Instrucoes {
        std::string instrucao1, instrucao2, texto;
    };
    Instrucoes InstrucoesProtesto(const TOrviTitulo& t);
    // The carteira code of the CNAB 400 detail.
    std::string DefineCodigoCarteira(const TOrviTitulo& t);

private:
    // The kind of a CNAB 240 occurrence, with its reasons for the codes that carry them.
    void DefineOcorrenciaRetorno240(std::string_view linha, TOrviTitulo& t);

    // The batch (CNAB 240) or file (CNAB 400) being written: started by its
    // header, read by its trailer.
    int fRegistrosLote = 0;
    std::int64_t FvTotalTitulosCentavos = 0;
};

namespace santander {
// The bar code's free field of Santander's carteiras: "9", payee code (7),
// number with its digit (13), "0" and the modality: the payee's, else the one
// `carteiraImpressa` gives the title's carteira; with neither it is refused,
// never written as 000.
std::string CampoLivre(const TOrviTitulo& t, const std::string& codigoCedente, const std::string& nosso,
                       const std::string& modalidadeCedente, const std::string& carteiraImpressa);
}  // namespace santander

}  // namespace boleto
