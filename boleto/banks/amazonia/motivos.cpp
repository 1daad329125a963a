// Banco da Amazônia occurrence tables (by LayoutRemessa, then the common
// rows), occurrence texts by layout and motive texts by occurrence group
// (quoted rows as the bank writes them, the other listed refusal motives by
// number).
#include <span>
#include <string>

#include "boleto/banco.h"
#include "boleto/banks/amazonia/bancoamazonia.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// Translates between the bank's two-digit occurrence codes, the program's occurrence types and
// Portuguese texts, using constant tables searched from the top. The return readers pass a code
// through CodOcorrenciaToTipo and hand the resulting type to CodMotivoRejeicaoToDescricao, because
// a motive number has a meaning only within its occurrence group. The opposite path, type to code
// to text, serves TipoOcorrenciaToDescricao. The choice of occurrence table follows
// Boleto().LayoutRemessa at the time of the call, not the file being read, so that property has to
// match the return layout. An unknown number gives a fallback value or an empty text, not an
// exception.
struct Par {
    int codigo;
    TOrviTipoOcorrencia tipo;
};

// No code here is repeated in kComuns. Numbers do change meaning between layouts: 5 is a transfer
// between carteiras here and a settlement without registration in k400. A new row needs its text
// in kTextos240 too, or its description comes out empty.
constexpr Par k240[] = {
    {4, toRetornoTransferenciaCarteiraEntrada},        {5, toRetornoTransferenciaCarteiraBaixa},
    {9, toRetornoBaixaAutomatica},                     {15, toRetornoBaixadoFrancoPagamento},
    {17, toRetornoLiquidadoSemRegistro},               {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {24, toRetornoRetiradoDeCartorio},                 {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},                 {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas},                      {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoDadosRejeitados},           {50, toRetornoChequePendenteCompensacao},
};
// Types shared with k240 sit under other numbers: toRetornoLiquidadoSemRegistro is 5 here and 17
// there, toRetornoChequePendenteCompensacao is 46 here and 50 there. Keep each type to one row,
// since TipoOcorrenciaToCod takes the first match and would not give back a second code.
constexpr Par k400[] = {
    {5, toRetornoLiquidadoSemRegistro},
    {7, toRetornoLiquidadoPorConta},
    {8, toRetornoLiquidadoSaldoRestante},
    {10, toRetornoBaixaSolicitada},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoConfirmacaoAlteracaoJurosMora},
    {20, toRetornoDebitoEmConta},
    {21, toRetornoNomeSacadoAlterado},
    {22, toRetornoEnderecoSacadoAlterado},
    {24, toRetornoProtestoSustado},
    {25, toRetornoJurosDispensados},
    {28, toRetornoManutencaoTituloVencido},
    {31, toRetornoDescontoConcedido},
    {32, toRetornoDescontoCancelado},
    {33, toRetornoDescontoRetificado},
    {34, toRetornoAlterarDataDesconto},
    {35, toRetornoRecebimentoInstrucaoAlterarJuros},
    {36, toRetornoRecebimentoInstrucaoDispensarJuros},
    {37, toRetornoDispensarIndexador},
    {38, toRetornoDispensarPrazoLimiteRecebimento},
    {39, toRetornoAlterarPrazoLimiteRecebimento},
    {46, toRetornoChequePendenteCompensacao},
    {72, toRetornoTipoCobrancaAlterado},
    {96, toRetornoDespesasProtesto},
    {97, toRetornoDespesasSustacaoProtesto},
    {98, toRetornoDebitoCustasAntecipadas},
};
// A row belongs here only when both its number and its type hold for the two layouts. The layout
// table is searched first, so a code present in both places would be read from there.
constexpr Par kComuns[] = {
    {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado},   {6, toRetornoLiquidado},
    {11, toRetornoTituloEmSer},       {12, toRetornoAbatimentoConcedido}, {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado}, {19, toRetornoRecebimentoInstrucaoProtestar},
    {23, toRetornoEntradaEmCartorio}, {44, toRetornoChequeDevolvido},
};

struct Texto {
    int codigo;
    const char* texto;
};

// Covers the codes of k240 and of kComuns, as the wording differs by layout even for common codes:
// 6 is "06 – Liquidação" here and "06-Liquidação Normal" in kTextos400. The separator differs as
// well, so code that splits number from text cannot assume one form.
constexpr Texto kTextos240[] = {
    {2, "02 – Entrada confirmada"},
    {3, "03 – Entrada Rejeitada"},
    {4, "04 – Transferência de Carteira/Entrada"},
    {5, "05 – Transferência de Carteira/Baixa"},
    {6, "06 – Liquidação"},
    {9, "09 – Baixa"},
    {11, "11 – Títulos em Carteira (em ser)"},
    {12, "12 – Confirmação Recebimento Instrução de Abatimento"},
    {13, "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
    {15, "15 – Franco de Pagamento"},
    {17, "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, "19 – Confirmação Recebimento Instrução de Protesto"},
    {20, "20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23 – Remessa a Cartório"},
    {24, "24 – Retirada de Cartório e Manutenção em Carteira"},
    {25, "25 – Protestado e Baixado"},
    {26, "26 – Instrução Rejeitada"},
    {27, "27 – Confirmação do Pedido de Alteração de Outros Dados"},
    {28, "28 – Débito de Tarifas/Custas"},
    {29, "29 – Ocorrências do Sacado"},
    {30, "30 – Alteração de Dados Rejeitada"},
    {44, "44 – Título pago com cheque devolvido"},
    {50, "50 – Título pago com cheque pendente de compensação"},
};
// Has a row for each code of k400 and kComuns; the lookup does not fall back to another table.
constexpr Texto kTextos400[] = {
    {2, "02-Confirmação de Entrada de Título"},
    {3, "03-Comando recusado"},
    {5, "05-Liquidado sem registro"},
    {6, "06-Liquidação Normal"},
    {7, "07-Liquidação por Conta"},
    {8, "08-Liquidação por Saldo"},
    {10, "10-Baixa Solicitada"},
    {11, "11-Titulos em Ser"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Alteração de Vencimento do Titulo"},
    {15, "15-Liquidação em Cartório"},
    {16, "16-Confirmação de alteração de juros de mora"},
    {19, "19-Confirmação de recebimento de instruções para protesto"},
    {20, "20-Débito em Conta"},
    {21, "21-Alteração do Nome do Sacado"},
    {22, "22-Alteração do Endereço do Sacado"},
    {23, "23-Indicação de encaminhamento a cartório"},
    {24, "24-Sustar Protesto"},
    {25, "25-Dispensar Juros"},
    {28, "28-Manutenção de titulo vencido"},
    {31, "31-Conceder desconto"},
    {32, "32-Não conceder desconto"},
    {33, "33-Retificar desconto"},
    {34, "34-Alterar data para desconto"},
    {35, "35-Cobrar multa"},
    {36, "36-Dispensar multa"},
    {37, "37-Dispensar indexador"},
    {38, "38-Dispensar prazo limite para recebimento"},
    {39, "39-Alterar prazo limite para recebimento"},
    {44, "44-Título pago com cheque devolvido"},
    {46, "46-Título pago com cheque, aguardando compensação"},
    {72, "72-Alteração de tipo de cobrança"},
    {96, "96-Despesas de Protesto"},
    {97, "97-Despesas de Sustação de Protesto"},
    {98, "98-Débito de Custas Antecipadas"},
};

// Number 15 is left out because its text depends on the layout; CodMotivoRejeicaoToDescricao
// answers it before searching here.
constexpr Texto kBaixa[] = {
    {0, "00-Solicitada pelo cliente"}, {14, "14-Protestado"},
    {18, "18-Por alteração de carteira"}, {19, "19-Débito automático"},
    {31, "31-Liquidado anteriormente"}, {32, "32-Habilitado em processo"},
    {33, "33-Incobrável por nosso intermédio"}, {34, "34-Transferido para créditos em liquidação"},
    {46, "46-Por alteração da variação"}, {47, "47-Por alteração da variação"},
    {51, "51-Acerto"}, {90, "90-Baixa automática"},
};
// Must be searched before the general refusal text is built: 33, 60 and 63 lie within the numbered
// ranges and would lose their own wording. 99 lies outside those ranges, so this row is its only
// source.
constexpr Texto kRecusaCitados[] = {
    {1, "01-Identificação inválida"},
    {33, "33-Nosso número já existente"},
    {60, "60-Título com prazo superior a 179 dias em transferencia para carteira 51"},
    {63, "63-DV do nosso número inválido"},
    {73, "73–Numero do controle do participante inválido"},
    {99, "99-Outros motivos"},
};
// Used for toRetornoDebitoTarifas, which CodOcorrenciaToTipo gives for code 28 under c240. With
// k400 the same 28 is toRetornoManutencaoTituloVencido and does not lead here.
constexpr Texto kTarifas[] = {
    {1, "01-Tarifa de Extrato de Posição"},
    {2, "02-Tarifa de Manutenção de Título Vencido"},
    {3, "03-Tarifa de Sustação"},
    {4, "04-Tarifa de Protesto"},
    {5, "05-Tarifa de Outras Instruções"},
    {6, "06-Tarifa de Outras Ocorrências"},
    {7, "07-Tarifa de Envio de Duplicata ao Sacado"},
    {8, "08-Custas de Protesto"},
    {9, "09-Custas de Sustação de Protesto"},
    {10, "10-Custas de Cartório Distribuidor"},
    {11, "11-Custas de Edital"},
    {12, "12-Tarifa Sobre Devolução de Título Vencido"},
    {13, "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {14, "14-Tarifa Sobre Reapresentação Automática"},
    {15, "15-Tarifa Sobre Rateio de Crédito"},
    {16, "16-Tarifa Sobre Informações Via Fax"},
    {17, "17-Tarifa Sobre Prorrogação de Vencimento"},
    {18, "18-Tarifa Sobre Alteração de Abatimento/Desconto"},
    {19, "19-Tarifa Sobre Arquivo mensal (Em Ser)"},
    {20, "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
};
// Shared by six settlement types. The numbers 6 and 8 have no row and give an empty text.
constexpr Texto kLiquidacao[] = {
    {1, "01-Liquidação normal"},
    {2, "02-Liquidação parcial"},
    {3, "03-Liquidação por saldo"},
    {4, "04-Liquidação com cheque a compensar"},
    {5, "05-Liquidação de título sem registro (carteira 7 tipo 4)"},
    {7, "07-Liquidação na apresentação"},
    {9, "09-Liquidação em cartório"},
};
constexpr Texto kConfirmacao[] = {
    {0, "00-Por meio magnético"},
    {11, "11-Por via convencional"},
    {16, "16-Por alteração do código do cedente"},
    {17, "17-Por alteração da variação"},
    {18, "18-Por alteração de carteira"},
};
constexpr Texto kTipoCobranca[] = {
    {0, "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
    {52, "52-Reembolso de título vendor ou descontado"},
};

// Takes a span so that tables of different lengths share one search. An empty result means "no
// row", which the refusal branch tests for and the other callers pass on.
std::string Procurar(std::span<const Texto> tabela, int codigo) {
    for (const Texto& t : tabela)
        if (t.codigo == codigo) return t.texto;
    return {};
}

}  // namespace

TOrviTipoOcorrencia TOrviBancoAmazonia::CodOcorrenciaToTipo(int codigo) {
    // The two tables are arrays of different lengths, hence of different types, so both branches
    // become spans before the conditional can choose between them. Any layout other than c240 uses
    // k400.
    for (const Par& p : Boleto().LayoutRemessa == c240 ? std::span<const Par>(k240) : std::span<const Par>(k400))
        if (p.codigo == codigo) return p.tipo;
    for (const Par& p : kComuns)
        if (p.codigo == codigo) return p.tipo;
    // An unlisted code does not stop the reading of a file. This type has no row in the tables, so
    // the number cannot be recovered from it; the readers keep the number separately through
    // DefinirCodigoRetorno.
    return toRetornoOutrasOcorrencias;
}

std::string TOrviBancoAmazonia::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    for (const Par& p : Boleto().LayoutRemessa == c240 ? std::span<const Par>(k240) : std::span<const Par>(k400))
        if (p.tipo == tipo) return IntDigits(p.codigo, 2);
    // Row 2 is skipped because the last return already answers "02" for it.
    for (const Par& p : kComuns)
        if (p.tipo == tipo && p.codigo != 2) return IntDigits(p.codigo, 2);
    // Also the answer for a type the active layout lacks: toRetornoBaixaSolicitada is "10" with
    // k400 but "02" under c240. A caller cannot tell this fallback from a confirmed entry.
    return "02";
}

std::string TOrviBancoAmazonia::CodOcorrenciaToDescricao(int codigo) {
    return Procurar(Boleto().LayoutRemessa == c240 ? std::span<const Texto>(kTextos240)
                                                   : std::span<const Texto>(kTextos400),
                    codigo);
}

std::string TOrviBancoAmazonia::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    // Example under c240: toRetornoLiquidado gives "06", read back as 6, then "06 – Liquidação". A
    // type without a code of its own gets the text of 02.
    return CodOcorrenciaToDescricao(static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0)));
}

// The type selects the table because numbers repeat: 1 is an invalid identification for a refusal,
// a statement fee for toRetornoDebitoTarifas and a normal settlement for toRetornoLiquidado. A
// type without a case gives an empty text, which the readers still store, so motives and
// descriptions stay paired by position.
std::string TOrviBancoAmazonia::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    switch (tipo) {
        case toRetornoBaixado:
        case toRetornoBaixaSolicitada:
        case toRetornoDebitoEmConta:
            if (codigo == 15)
                return Boleto().LayoutRemessa == c400 ? "15-Protestado" : "15-Título Excluído";
            return Procurar(kBaixa, codigo);
        // A refused entry reads its motives in the refusal table too.
        case toRetornoComandoRecusado:
        case toRetornoRegistroRecusado: {
            const std::string citado = Procurar(kRecusaCitados, codigo);
            if (!citado.empty()) return citado;
            // Example: 63 was already answered by the quoted row, 64 gives "64-Comando recusado
            // (motivo 64)", and 78, 79 or 85 give an empty text.
            if ((codigo >= 1 && codigo <= 77) || (codigo >= 80 && codigo <= 84))
                return IntDigits(codigo, 2) + "-Comando recusado (motivo " + IntDigits(codigo, 2) + ")";
            return {};
        }
        case toRetornoDebitoTarifas: return Procurar(kTarifas, codigo);
        case toRetornoLiquidado:
        case toRetornoLiquidadoAposBaixaOuNaoRegistro:
        case toRetornoLiquidadoEmCartorio:
        case toRetornoLiquidadoPorConta:
        case toRetornoLiquidadoSemRegistro:
        case toRetornoTituloPagoEmCheque: return Procurar(kLiquidacao, codigo);
        case toRetornoRegistroConfirmado: return Procurar(kConfirmacao, codigo);
        case toRetornoTipoCobrancaAlterado: return Procurar(kTipoCobranca, codigo);
        default: return {};
    }
}

}  // namespace boleto
