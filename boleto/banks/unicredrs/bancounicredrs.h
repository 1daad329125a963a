#pragma once
// TOrviBancoUnicredRS: the Unicred layout of bank 091, created by the
// selector for cobUnicredRS and the parent of Unicred ES and SC. Nosso
// número digit modulo 11 weights 2-7 over carteira (2) + number, free field
// agency + account and digit + number + digit; CNAB 240 segments P, Q and R
// (with a fine) and the CNAB 400 detail between the base headers and
// trailers; the base readers with its code tables.
#include <cstdint>
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoUnicredRS : public TOrviBancoClass {
public:
    explicit TOrviBancoUnicredRS(TOrviBanco& owner);

    std::string MontarCampoCalculoDigito(const TOrviTitulo& t) override;
    std::string FormatarDigitoModulo() override;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    std::string MontaInstrucoesCNAB400(const TOrviTitulo& t, int registros) override;
    std::string DefineCodigoMoraJuros(const TOrviTitulo& t) override;
    std::string DefineCodigoDesconto(const TOrviTitulo& t) override;
    std::string DefineCodigoMulta(const TOrviTitulo& t) override;
    int DefineTamanhoConta() override;
    std::string DefineCodigoCedenteHeader240() override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;

protected:
    // Characters 2 and 3 of the carteira zero-filled to 3.
    static std::string CarteiraDoDigito(const TOrviTitulo& t);
    // Segments Q and R of a title at the batch record given (shared by the
    // layouts derived from this one).
    std::string SegmentoQ240(const TOrviTitulo& t, int registro, const std::string& movimento);
    std::string SegmentoR240(const TOrviTitulo& t, int registro, const std::string& movimento,
                             std::int64_t valorMulta);
};

}  // namespace boleto
