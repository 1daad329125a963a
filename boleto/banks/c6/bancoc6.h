#pragma once
// TOrviBancoC6 (336): C6 Bank's CNAB 400 with the 710-character detail, the
// interest per day from CodigoMoraJuros, the message split (30 characters in
// the detail, the rest in a type 2 record; the title is not changed) and the
// four-digit reasons. CNAB 240 is refused both ways.
#include <string>

#include "boleto/banks/c6/detalhe710.h"

namespace boleto {

class TOrviBancoC6 : public TOrviBancoDetalhe710 {
public:
    explicit TOrviBancoC6(TOrviBanco& owner);

    std::string MontaInstrucoesCNAB400(const TOrviTitulo& t, int registros) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
    std::string TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void LerRetorno400(const TLinhasRetorno& retorno) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;

    // The text of a four-character return reason (the reader's own; the
    // component's reason slots keep the base's answer).
    static std::string CodMotivoRejeicaoToDescricao4(TOrviTipoOcorrencia tipo, const std::string& codigo);
    // The texts of the four-digit reasons Pefisa shares: refused entries and
    // the general list; nullptr for a code the list lacks.
    static const char* MotivoEntrada(int codigo);
    static const char* MotivoGeral(int codigo);
    // The title's message lines, trimmed and joined by single blanks.
    static std::string MensagemUnida(const TOrviTitulo& t);
};

}  // namespace boleto
