// Caixa return tables: occurrence codes by the layout in force (CNAB 240 or
// 400), their texts, and the settlement channels.
#include <span>

#include "boleto/banks/caixa/bancocaixa.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// One row ties a bank code to the library's kind and to the text shown for it. The same rows are
// read in both directions, code to kind and kind to code, and the first match wins. Codes and
// kinds must therefore stay unique within a table, or the later row is never found.
struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
    // Null marks a row that is recognised on reading only: its code still gives a kind, but its
    // description is empty and its kind has no code.
    const char* texto;
};

// CNAB 240 codes. A number means something else in the 400 table: 2 is a confirmed entry here and
// a manual write-off there, and settlement is 6 here but 21 there. Row 17 has no text, so 17 is
// read as its kind while that kind converts back to an empty code. Numbers without a row, such as
// 10, give toTipoOcorrenciaNenhum.
constexpr Ocorrencia k240[] = {
    {1, toRetornoSolicitacaoImpressaoTituloConfirmada, "01-Solicitação de Impressão de Títulos Confirmada"},
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {4, toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
    {5, toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
    {6, toRetornoLiquidado, "06-Liquidação"},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, toRetornoBaixado, "09-Baixa"},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento, "12-Confirmação Recebimento Instrução de Abatimento"},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento,
     "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento, "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, nullptr},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, toRetornoEncaminhadoACartorio, "23-Remessa a Cartório"},
    {24, toRetornoRetiradoDeCartorio, "24-Retirada de Cartório"},
    {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado (Baixa por ter sido protestado)"},
    {26, toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
    {27, toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
    {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Dados Rejeitada"},
    {35, toRetornoConfirmacaoInclusaoBancoSacado, "35-Confirmação de Inclusão Banco de Sacado"},
    {36, toRetornoConfirmacaoAlteracaoBancoSacado, "36-Confirmação de Alteração Banco de Sacado"},
    {37, toRetornoConfirmacaoExclusaoBancoSacado, "37-Confirmação de Exclusão Banco de Sacado"},
    {38, toRetornoEmissaoBloquetoBancoSacado, "38-Emissão de Bloquetos de Banco de Sacado"},
    {39, toRetornoManutencaoSacadoRejeitada, "39-Manutenção de Sacado Rejeitada"},
    {40, toRetornoEntradaTituloBancoSacadoRejeitada, "40-Entrada de Título via Banco de Sacado Rejeitada"},
    {41, toRetornoManutencaoBancoSacadoRejeitada, "41-Manutenção de Banco de Sacado Rejeitada"},
    {44, toRetornoBaixaOuLiquidacaoEstornada, "44-Estorno de Baixa / Liquidação"},
    {45, toRetornoRecebimentoInstrucaoAlterarDados, "45-Alteração de Dados"},
    {46, toRetornoLiquidadoOnLine, "46-Liquidação On-line"},
    {47, toRetornoEstornoLiquidacaoOnLine, "47-Estorno de Liquidação On-line"},
    {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Sacado"},
    {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA Não Reconhecido pelo Sacado"},
    {53, toRetornoTituloDDARecusadoCIP, "53-Título DDA Recusado pela CIP"},
    {61, toRetornoConfirmacaoAlteracaoValorNominal, "61-Confirmação de Alteração do Valor Nominal do Título"},
    {62, toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo,
     "62-Confirmação de Alteração do Valor/Percentual Mínimo/Máximo"},
};

// CNAB 400 codes. A refused entry is 99 here, not 3. Rows 51 to 53 carry no text, unlike their 240
// counterparts, so toRetornoTituloDDARecusadoCIP converts to "53" under 240 and to an empty string
// under 400.
constexpr Ocorrencia k400[] = {
    {1, toRetornoRegistroConfirmado, "01-Entrada Confirmada"},
    {2, toRetornoBaixaManualConfirmada, "02-Baixa Manual Confirmada"},
    {3, toRetornoAbatimentoConcedido, "03-Abatimento Concedido"},
    {4, toRetornoAbatimentoCancelado, "04-Abatimento Cancelado"},
    {5, toRetornoVencimentoAlterado, "05-Vencimento Alterado"},
    {6, toRetornoAlteracaoUsoCedente, "06-Uso da Empresa Alterado"},
    {7, toRetornoPrazoProtestoAlterado, "07-Prazo de Protesto Alterado"},
    {8, toRetornoPrazoDevolucaoAlterado, "08-Prazo de Devolução Alterado"},
    {9, toRetornoDadosAlterados, "09-Alteração Confirmada"},
    {10, toRetornoAlteracaoReemissaoBloquetoConfirmada, "10-Alteração com Reemissão de Bloqueto Confirmada"},
    {11, toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada,
     "11-Alteração da Opção de Protesto para Devolução Confirmada"},
    {12, toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada,
     "12-Alteração da Opção de Devolução para Protesto Confirmada"},
    {20, toRetornoTituloEmSer, "20-Em Ser"},
    {21, toRetornoLiquidado, "21-Liquidação"},
    {22, toRetornoLiquidadoEmCartorio, "22-Liquidação em Cartório"},
    {23, toRetornoBaixadoPorDevolucao, "23-Baixa por Devolução"},
    {25, toRetornoBaixaPorProtesto, "25-Baixa por Protesto"},
    {26, toRetornoEncaminhadoACartorio, "26-Título Enviado para Cartório"},
    {27, toRetornoProtestoSustado, "27-Sustação de Protesto"},
    {28, toRetornoEstornoProtesto, "28-Estorno de Protesto"},
    {29, toRetornoProtestoOuSustacaoEstornado, "29-Estorno de Sustação de Protesto"},
    {30, toRetornoRecebimentoInstrucaoAlterarDados, "30-Alteração de Título"},
    {31, toRetornoTarifaDeManutencaoDeTitulosVencidos, "31-Tarifa sobre Título Vencido"},
    {32, toRetornoOutrasTarifasAlteracao, "32-Outras Tarifas de Alteração"},
    {33, toRetornoEstornoBaixaLiquidacao, "33-Estorno de Baixa / Liquidação"},
    {34, toRetornoDebitoTarifas, "34-Tarifas Diversas"},
    {51, toRetornoTituloDDAReconhecidoPagador, nullptr},
    {52, toRetornoTituloDDANaoReconhecidoPagador, nullptr},
    {53, toRetornoTituloDDARecusadoCIP, nullptr},
    {99, toRetornoRegistroRecusado, "99-Rejeição do Título"},
};

// The four occurrence lookups take their rows from here, so a code, its kind and its text come
// from one table as long as LayoutRemessa does not change between calls. The span points at
// constant arrays of static duration and stays valid after the return.
std::span<const Ocorrencia> Tabela(TOrviLayoutRemessa layout) {
    if (layout == c400) return k400;
    // A layout value other than c400 gets the 240 table.
    return k240;
}

}  // namespace

// The answer depends on LayoutRemessa, which has to be set before codes are translated: 6 gives
// toRetornoLiquidado under 240 and toRetornoAlteracaoUsoCedente under 400.
TOrviTipoOcorrencia TOrviCaixaEconomica::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : Tabela(Boleto().LayoutRemessa))
        if (o.codigo == codigo) return o.tipo;
    // An unlisted code is not an error; the caller gets the "none" kind and has to test for it.
    return toTipoOcorrenciaNenhum;
}

// Reverse search by kind, with the number zero-filled to two digits: toRetornoRegistroConfirmado
// gives "02" under 240 and "01" under 400.
std::string TOrviCaixaEconomica::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    // A kind whose row has no text has no code either.
    for (const Ocorrencia& o : Tabela(Boleto().LayoutRemessa))
        if (o.tipo == tipo && o.texto) return ZeroLeft(std::to_string(o.codigo), 2);
    // Empty means that the layout in force has no code for this kind.
    return {};
}

// Works in two steps, kind to code and code to text, so it needs no search of its own. Under 400,
// toRetornoLiquidado becomes "21", then 21, then "21-Liquidação".
std::string TOrviCaixaEconomica::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    // A kind without a code reaches ToInt as an empty string with 0 as the second argument.
    // Neither table has a row 0, so a result of 0 ends in an empty description.
    return CodOcorrenciaToDescricao(static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0)));
}

// The texts already start with their two-digit code, so a caller that adds the code itself would
// print it twice.
std::string TOrviCaixaEconomica::CodOcorrenciaToDescricao(int codigo) {
    // A null text is turned into "" before the std::string is built, because constructing one from
    // a null pointer is undefined behaviour.
    for (const Ocorrencia& o : Tabela(Boleto().LayoutRemessa))
        if (o.codigo == codigo) return o.texto ? o.texto : "";
    return {};
}

// Does not look at the layout, and being static it needs no object. The names come without their
// number, unlike the channel texts that CodMotivoRejeicaoToDescricao returns: 8 gives "Em
// Cartório" here.
std::string TOrviCaixaEconomica::CodigoLiquidacao_Descricao(int codigo) {
    // The position in the array is the code. The two nulls hold places 0 and 1 so that "Casa
    // Lotérica" falls on 2 and "Protestado" on 14; a row put in or taken out in the middle
    // renumbers those after it.
    static constexpr const char* k[] = {nullptr,
                                        nullptr,
                                        "Casa Lotérica",
                                        "Agências CAIXA",
                                        "Compensação Eletrônica",
                                        "Compensação Convencional",
                                        "Internet Banking",
                                        "Correspondente Bancário",
                                        "Em Cartório",
                                        "Comandada Banco",
                                        "Comandada Cliente via Arquivo",
                                        "Comandada Cliente On-line",
                                        "Decurso Prazo - Cliente",
                                        "Decurso Prazo - Banco",
                                        "Protestado"};
    // The range is tested before the array is read, and the size is cast to int so that the
    // comparison stays signed. 14 passes; -1, 15 and the null places 0 and 1 give an empty string.
    if (codigo < 0 || codigo >= static_cast<int>(std::size(k)) || !k[codigo]) return {};
    return k[codigo];
}

}  // namespace boleto
