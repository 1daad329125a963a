// Banco Fibra occurrence and command tables. The texts are by return code:
// a kind's description is the text of the code the table reads as that kind
// (empty when that code has none).
#include "boleto/banks/fibra/bancofibra.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// One return code and the kind it is read as. The lookups scan this table from the top and stop at
// the first match, so a code or kind listed twice would answer with its earlier row.
struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
};

// Codes and kinds are paired one to one here, which lets TipoOcorrenciaToDescricao go back from a
// kind to its code. A second code for a kind already listed would be read correctly, but the
// kind's description would still come from the first row.
constexpr Ocorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoAlteracaoDadosNovaEntrada},
    {5, toRetornoAlteracaoDadosBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {8, toRetornoLiquidadoEmCartorio},
    {9, toRetornoBaixaSimples},
    {10, toRetornoBaixadoViaArquivo},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoBaixaRejeitada},
    {16, toRetornoInstrucaoRejeitada},
    {17, toRetornoAlteracaoDadosRejeitados},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoConfInstrucaoNaoProtestar},
    {23, toRetornoEncaminhadoACartorio},
    {32, toRetornoBaixaPorProtesto},
    {35, toRetornoAlegacaoDoSacado},
    {36, toRetornoCustasEdital},
    {37, toRetornoCustasSustacaoJudicial},
    {38, toRetornoSustadoJudicial},
    {65, toRetornoChequePendenteCompensacao},
    {69, toRetornoChequeDevolvido},
    {71, toRetornoEstornoProtesto},
    {72, toRetornoBaixaAutomatica},
    {74, toRetornoConfirmacaoCancelamentoBaixaAutomatica},
    {75, toRetornoLiquidadoParcialmente},
    {90, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {95, toRetornoAlteracaoUsoCedente},
    {96, toRetornoTarifaExtratoPosicao},
    {97, toRetornoCustasSustacao},
    {98, toRetornoTarifaInstrucao},
    {99, toRetornoCustasProtesto},
};

// Texts are kept apart from the kinds because the two code sets differ. Codes 22, 24, 28, 40 and
// 43 have a text and no kind of their own, while 4, 7 and 17, among others, have a kind and no
// text.
struct Texto {
    int codigo;
    const char* texto;
};

constexpr Texto kTextos[] = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {5, "05-Campo Livre Alterado"},
    {6, "06-Liquidação Normal"},
    {8, "08-Liquidação em Cartório"},
    {9, "09-Baixa Automática"},
    {10, "10-Baixa por ter sido liquidado"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Vencimento Alterado"},
    {15, "15-Baixa Rejeitada"},
    {16, "16-Instrução Rejeitada"},
    {19, "19-Confirma instrução de protesto"},
    {20, "20-Confirma instruão de sustação de protesto"},
    {22, "22-Confirma recebimento de ordem de não protestar"},
    {23, "23-Protesto enviado a cartório"},
    {24, "24-Confirma recebimento de ordem de não protestar"},
    {28, "28-Débito de Tarifas/Custas – Correspondentes"},
    {40, "40-Tarifa de Entrada (debitada na Liquidação)"},
    {43, "43-Baixado por ter sido protestado"},
    {96, "96-Tarifa Sobre Instruções - Mês Anterior"},
    {97, "97-Tarifa de Baixas - Mês Anterior"},
    {98, "98-Tarifa de Entradas - Mês Anterior"},
    {99, "99-Custas de protesto - Mês Anterior"},
};

struct Comando {
    int codigo;
    TOrviTipoOcorrencia tipo;
};

// Read in both directions: code to kind for an incoming command, kind to code for an outgoing one.
// Code 1 is left out because it is the fallback of both lookups.
constexpr Comando kComandos[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
};

}  // namespace

TOrviTipoOcorrencia TOrviBancoFibra::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    // Reached for codes with a text but no kind as well: 22 comes back as this kind, yet
    // CodOcorrenciaToDescricao still describes it.
    return toRetornoOutrasOcorrencias;
}

std::string TOrviBancoFibra::CodOcorrenciaToDescricao(int codigo) {
    for (const Texto& t : kTextos)
        if (t.codigo == codigo) return t.texto;
    return {};
}

// Goes from the kind to its code and then to that code's text. toRetornoBaixaSimples finds 9 and
// gives "09-Baixa Automática"; toRetornoOutrasOcorrencias is in no row and gives an empty string.
std::string TOrviBancoFibra::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return CodOcorrenciaToDescricao(o.codigo);
    return {};
}

TOrviTipoOcorrencia TOrviBancoFibra::CodOcorrenciaToTipoRemessa(int codigo) {
    for (const Comando& c : kComandos)
        if (c.codigo == codigo) return c.tipo;
    return toRemessaRegistrar;
}

std::string TOrviBancoFibra::TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) {
    for (const Comando& c : kComandos)
        if (c.tipo == tipo) return IntDigits(c.codigo, 2);
    // A kind without a command of its own is sent as a registration, the mirror of the
    // toRemessaRegistrar default above.
    return "01";
}

}  // namespace boleto
