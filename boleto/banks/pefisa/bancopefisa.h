#pragma once
// TOrviBancoPefisa (174): Banco Pefisa's CNAB 400 on C6 Bank's 710-character
// detail (banks/c6/detalhe710.h) with its own departures, the message record
// of message lines 2 to 5, the return reader with up to five reasons or the
// accept/discard flag of occurrence 19, and the four-digit reason lists by
// kind. CNAB 240 remittances are refused.
#include <cstdint>
#include <string>

#include "boleto/banks/c6/detalhe710.h"

namespace boleto {

class TOrviBancoPefisa : public TOrviBancoDetalhe710 {
public:
    explicit TOrviBancoPefisa(TOrviBanco& owner);

    std::string GetLocalPagamento() override;
    std::string MontaInstrucoesCNAB400(const TOrviTitulo& t, int registros) override;
    std::string DefineEspecieDoc(const TOrviTitulo& t) override;
    void EhObrigatorioAgenciaDV() override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    using TOrviBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;

    // The fine as a whole percentage (an amount with MultaValorFixo taken as
    // a share of the face value), for 383-384.
    static std::int64_t CalcularPercentualMulta(const TOrviTitulo& t);
};

}  // namespace boleto
