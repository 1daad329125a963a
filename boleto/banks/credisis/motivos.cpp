// CrediSIS occurrence and reason tables, by the layout in force (CNAB 240 or
// 400). A kind without a row has no code and no text. Codes of the long
// refusal tables known only by number get the group's wording.
#include <span>

#include "boleto/banks/credisis/bancocredisis.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// One row ties the file's code to the internal kind and the printed text, and is searched from
// either end. Searches stop at the first match, so row order decides whenever a code or a kind is
// repeated.
struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
    const char* texto;
};

// Code 3 has two rows on purpose of the lookup: reading 3 gives toRetornoComandoRecusado, the
// first, while both kinds translate back to "03". Swapping them would change the kind read from a
// file, and Motivo400 has refusal texts just for the first.
constexpr Ocorrencia k400[] = {
    {2, toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
    {3, toRetornoComandoRecusado, "03-Comando recusado"},
    {3, toRetornoRegistroRecusado, "03-Comando recusado"},
    {5, toRetornoLiquidadoSemRegistro, "05-Liquidado sem registro"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {7, toRetornoLiquidadoPorConta, "07-Liquidação por Conta"},
    {8, toRetornoLiquidadoSaldoRestante, "08-Liquidação por Saldo"},
    {9, toRetornoBaixaAutomatica, "09-Baixa de Título"},
    {10, toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
    {11, toRetornoTituloEmSer, "11-Titulos em Ser"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, toRetornoConfirmacaoAlteracaoJurosMora, "16-Confirmação de alteração de juros de mora"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de recebimento de instruções para protesto"},
    {20, toRetornoDebitoEmConta, "20-Débito em Conta"},
    {21, toRetornoNomeSacadoAlterado, "21-Alteração do Nome do Sacado"},
    {22, toRetornoEnderecoSacadoAlterado, "22-Alteração do Endereço do Sacado"},
    {23, toRetornoEntradaEmCartorio, "23-Indicação de encaminhamento a cartório"},
    {24, toRetornoProtestoSustado, "24-Sustar Protesto"},
    {25, toRetornoJurosDispensados, "25-Dispensar Juros"},
    {28, toRetornoManutencaoTituloVencido, "28-Manutenção de titulo vencido"},
    {31, toRetornoDescontoConcedido, "31-Conceder desconto"},
    {32, toRetornoDescontoCancelado, "32-Não conceder desconto"},
    {33, toRetornoDescontoRetificado, "33-Retificar desconto"},
    {34, toRetornoAlterarDataDesconto, "34-Alterar data para desconto"},
    {35, toRetornoRecebimentoInstrucaoAlterarJuros, "35-Cobrar multa"},
    {36, toRetornoRecebimentoInstrucaoDispensarJuros, "36-Dispensar multa"},
    {37, toRetornoDispensarIndexador, "37-Dispensar indexador"},
    {38, toRetornoDispensarPrazoLimiteRecebimento, "38-Dispensar prazo limite para recebimento"},
    {39, toRetornoAlterarPrazoLimiteRecebimento, "39-Alterar prazo limite para recebimento"},
    {44, toRetornoChequeDevolvido, "44-Título pago com cheque devolvido"},
    {46, toRetornoChequePendenteCompensacao, "46-Título pago com cheque, aguardando compensação"},
    {72, toRetornoTipoCobrancaAlterado, "72-Alteração de tipo de cobrança"},
    {96, toRetornoDespesasProtesto, "96-Despesas de Protesto"},
    {97, toRetornoDespesasSustacaoProtesto, "97-Despesas de Sustação de Protesto"},
    {98, toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"},
};

// The same number can mean something else than in k400: 5 is a settlement without registration
// there and a portfolio transfer here, and 15 and 20 differ as well. A code must therefore be
// looked up under the layout it came from.
constexpr Ocorrencia k240[] = {
    {2, toRetornoRegistroConfirmado, "02 \u2013 Entrada confirmada"},
    {3, toRetornoRegistroRecusado, "03 \u2013 Entrada Rejeitada"},
    {4, toRetornoTransferenciaCarteiraEntrada, "04 \u2013 Transferência de Carteira/Entrada"},
    {5, toRetornoTransferenciaCarteiraBaixa, "05 \u2013 Transferência de Carteira/Baixa"},
    {6, toRetornoLiquidado, "06 \u2013 Liquidação"},
    {9, toRetornoBaixaAutomatica, "09 \u2013 Baixa"},
    {11, toRetornoTituloEmSer, "11 \u2013 Títulos em Carteira (em ser)"},
    {12, toRetornoAbatimentoConcedido, "12 \u2013 Confirmação Recebimento Instrução de Abatimento"},
    {13, toRetornoAbatimentoCancelado, "13 \u2013 Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, toRetornoVencimentoAlterado, "14 \u2013 Confirmação Recebimento Instrução Alteração de Vencimento"},
    {15, toRetornoBaixadoFrancoPagamento, "15 \u2013 Franco de Pagamento"},
    {17, toRetornoLiquidadoSemRegistro, "17 \u2013 Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19 \u2013 Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto,
     "20 \u2013 Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, toRetornoEntradaEmCartorio, "23 \u2013 Remessa a Cartório"},
    {24, toRetornoRetiradoDeCartorio, "24 \u2013 Retirada de Cartório e Manutenção em Carteira"},
    {25, toRetornoBaixaPorProtesto, "25 \u2013 Protestado e Baixado"},
    {26, toRetornoInstrucaoRejeitada, "26 \u2013 Instrução Rejeitada"},
    {27, toRetornoAlteracaoUsoCedente, "27 \u2013 Confirmação do Pedido de Alteração de Outros Dados"},
    {28, toRetornoDebitoTarifas, "28 \u2013 Débito de Tarifas/Custas"},
    {29, toRetornoOcorrenciasDoSacado, "29 \u2013 Ocorrências do Sacado"},
    {30, toRetornoAlteracaoDadosRejeitados, "30 \u2013 Alteração de Dados Rejeitada"},
    {44, toRetornoChequeDevolvido, "44 \u2013 Título pago com cheque devolvido"},
    {50, toRetornoChequePendenteCompensacao, "50 \u2013 Título pago com cheque pendente de compensação"},
};

// Any layout other than c240 uses the CNAB 400 table. The span points at constant arrays that live
// as long as the program, so it may be returned freely.
std::span<const Ocorrencia> Tabela(TOrviLayoutRemessa layout) {
    if (layout == c240) return k240;
    return k400;
}

// A row of a reason table. The same number recurs from table to table with other meanings, so a
// code says nothing until the occurrence kind has chosen the table.
struct Motivo {
    int codigo;
    const char* texto;
};

// Returns null for a code without a row, so that callers can try a second table or a general
// wording. The result must be tested before it is made into a std::string.
const char* Procura(std::span<const Motivo> tabela, int codigo) {
    for (const Motivo& m : tabela)
        if (m.codigo == codigo) return m.texto;
    return nullptr;
}

// Gives the two-digit form used in the files, so 6 becomes "06".
std::string Dois(int codigo) { return ZeroLeft(std::to_string(codigo), 2); }

// ---- CNAB 400: refusals 1-77, 80-84 and 99 ----
constexpr Motivo kRecusa400[] = {
    {1, "01-Identificação inválida"},
    {9, "09-Data de vencimento inválida"},
    {33, "33-Nosso número já existente"},
    {63, "63-DV do nosso número inválido"},
    {67, "66-Título/carne rejeitado"},
    {73, "73\u2013Numero do controle do participante inválido"},
    {84, "84-Título não localizado na existencia"},
    {99, "99-Outros motivos"},
};
// Shared by the five settlement kinds of CNAB 400. Codes 6 and 8 have no row and so give an empty
// text.
constexpr Motivo kLiquidado400[] = {
    {1, "01-Liquidação normal"},
    {2, "02-Liquidação parcial"},
    {3, "03-Liquidação por saldo"},
    {4, "04-Liquidação com cheque a compensar"},
    {5, "05-Liquidação de título sem registro (carteira 7 tipo 4)"},
    {7, "07-Liquidação na apresentação"},
    {9, "09-Liquidação em cartório"},
};
// Zero is a real reason here, as it is in kBaixa and kConfirmado, and must not be treated as "no
// reason".
constexpr Motivo kTipoCobranca400[] = {
    {0, "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
    {52, "52-Reembolso de título vendor ou descontado"},
};
// Write-offs, both layouts (15 differs in CNAB 240).
constexpr Motivo kBaixa[] = {
    {0, "00-Solicitada pelo cliente"},   {14, "14-Protestado"},
    {15, "15-Protestado"},               {18, "18-Por alteração de carteira"},
    {19, "19-Débito automático"},        {31, "31-Liquidado anteriormente"},
    {32, "32-Habilitado em processo"},   {33, "33-Incobrável por nosso intermédio"},
    {34, "34-Transferido para créditos em liquidação"}, {46, "46-Por alteração da variação"},
    {47, "47-Por alteração da variação"}, {51, "51-Acerto"},
    {90, "90-Baixa automática"},
};
// Used by both layouts for confirmed entries, so a change to a text here shows in CNAB 240 and
// CNAB 400 alike.
constexpr Motivo kConfirmado[] = {
    {0, "00-Por meio magnético"},
    {11, "11-Por via convencional"},
    {16, "16-Por alteração do código do cedente"},
    {17, "17-Por alteração da variação"},
    {18, "18-Por alteração de carteira"},
};

// The table goes first, then the ranges supply a general text: 20 gives "20-Comando recusado
// (motivo 20)", while 75 takes the en dash used for 73 to 77. Codes outside the ranges, such as
// 78, give an empty string.
std::string Recusa400(int codigo) {
    if (const char* t = Procura(kRecusa400, codigo)) return t;
    if ((codigo >= 1 && codigo <= 77) || (codigo >= 80 && codigo <= 84) || codigo == 99)
        return Dois(codigo) + (codigo >= 73 && codigo <= 77 ? "\u2013" : "-") + "Comando recusado (motivo " +
               Dois(codigo) + ")";
    return {};
}

// Inside this function c240 is the bool parameter, which hides the layout constant of the same
// name. Callers pass true for CNAB 240.
std::string Baixa(int codigo, bool c240) {
    // Must come before the lookup, because kBaixa also has a row for 15 and would return
    // "15-Protestado".
    if (c240 && codigo == 15) return "15-Título Excluído";
    const char* t = Procura(kBaixa, codigo);
    // A missing row becomes an empty text; building a std::string from a null pointer is undefined
    // behaviour.
    return t ? t : "";
}

// ---- CNAB 240 ----
constexpr Motivo kLiquidacao240[] = {
    {1, "Por saldo"},
    {2, "Parcial"},
    {3, "No proprio banco"},
    {4, "Compensacao eletronica"},
    {5, "Compensacao convencional"},
    {6, "Por meio eletronico"},
    {7, "Apos feriado local"},
    {8, "Em cartorio"},
    {9, "Comandada banco"},
    {10, "Comandada cliente arquivo"},
    {11, "Comandada cliente on-line"},
    {12, "Decurso prazo - cliente"},
    {13, "Decurso prazo - banco"},
    {30, "Liquidação no Guichê de Caixa em cheque"},
};
// These texts carry their code in front, unlike those of kLiquidacao240 and kRejeicao240, so a
// caller that prints the code itself would show it twice for tariffs.
constexpr Motivo kTarifas240[] = {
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
// Rejections 1-67, 88 and 99, without code or accents as the bank sends them.
constexpr Motivo kRejeicao240[] = {
    {1, "Codigo do banco invalido"},        {8, "Nosso numero invalido"},
    {9, "Nosso numero duplicado"},          {16, "Data de vencimento invalida"},
    {48, "CEP invalido"},                   {63, "Entrada para titulo ja cadastrado"},
    {88, "Arquivo em duplicidade"},         {99, "Contrato inexistente"},
};

// Follows the same two steps as Recusa400 but puts no code in front: 8 gives "Nosso numero
// invalido", 20 gives "Rejeicao (motivo 20)", and 70 gives an empty string.
std::string Rejeicao240(int codigo) {
    if (const char* t = Procura(kRejeicao240, codigo)) return t;
    if ((codigo >= 1 && codigo <= 67) || codigo == 88 || codigo == 99)
        return "Rejeicao (motivo " + Dois(codigo) + ")";
    return {};
}

// The occurrence kind selects the table and the code is then looked up in it. Code 1 is
// "01-Identificação inválida" for a refused command but "01-Liquidação normal" for a settlement.
// Kinds without a case give an empty text.
std::string Motivo400(TOrviTipoOcorrencia tipo, int codigo) {
    const char* t = nullptr;
    switch (tipo) {
        case toRetornoComandoRecusado: return Recusa400(codigo);
        case toRetornoLiquidado:
        case toRetornoLiquidadoEmCartorio:
        case toRetornoLiquidadoPorConta:
        case toRetornoLiquidadoSaldoRestante:
        case toRetornoLiquidadoSemRegistro: t = Procura(kLiquidado400, codigo); break;
        case toRetornoTipoCobrancaAlterado:
        // No row of k400 or k240 yields toRetornoTituloPagoEmCheque, so this case serves callers
        // that pass the kind themselves.
        case toRetornoTituloPagoEmCheque: t = Procura(kTipoCobranca400, codigo); break;
        case toRetornoBaixaAutomatica:
        case toRetornoBaixaSolicitada:
        case toRetornoDebitoEmConta: return Baixa(codigo, false);
        case toRetornoRegistroConfirmado: t = Procura(kConfirmado, codigo); break;
        default: break;
    }
    // t stays null both for a kind without a case and for a code without a row; the two are not
    // told apart.
    return t ? t : "";
}

// Mirrors Motivo400 with the CNAB 240 tables. Refusals hang on toRetornoRegistroRecusado here,
// since that is the kind k240 gives for code 3, where k400 gives toRetornoComandoRecusado.
std::string Motivo240(TOrviTipoOcorrencia tipo, int codigo) {
    const char* t = nullptr;
    switch (tipo) {
        case toRetornoBaixaAutomatica:
            // Settlement and write-off tables both apply; they share no reason.
            if ((t = Procura(kLiquidacao240, codigo))) return t;
            // Reached only when the settlement table has no such code. For an automatic write-off,
            // 9 returns "Comandada banco" above, while 15 misses there and gets "15-Título
            // Excluído" here. A code added to both tables would be answered by the first.
            return Baixa(codigo, true);
        case toRetornoLiquidado:
        case toRetornoLiquidadoSemRegistro: t = Procura(kLiquidacao240, codigo); break;
        case toRetornoDebitoTarifas: t = Procura(kTarifas240, codigo); break;
        case toRetornoRegistroRecusado: return Rejeicao240(codigo);
        case toRetornoBaixaSolicitada:
        case toRetornoDebitoEmConta: return Baixa(codigo, true);
        case toRetornoRegistroConfirmado: t = Procura(kConfirmado, codigo); break;
        default: break;
    }
    return t ? t : "";
}

}  // namespace

// The table follows LayoutRemessa at the moment of the call, so the layout must be set before
// codes are translated. An unknown code is no error and becomes toRetornoOutrasOcorrencias.
TOrviTipoOcorrencia TOrviBancoCredisis::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : Tabela(Boleto().LayoutRemessa))
        if (o.codigo == codigo) return o.tipo;
    return toRetornoOutrasOcorrencias;
}

// Returns the code of the first row with this kind, such as "06" for toRetornoLiquidado in both
// layouts. A kind may exist in one layout only: toRetornoDescontoConcedido gives "31" in CNAB 400
// and an empty string in CNAB 240.
std::string TOrviBancoCredisis::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : Tabela(Boleto().LayoutRemessa))
        if (o.tipo == tipo) return Dois(o.codigo);
    return {};
}

// Goes from kind to code and from code to text. The two kinds that share code 3 in k400 both end
// at its first row, which is harmless while their texts are equal; giving the second row its own
// text would have no effect here.
std::string TOrviBancoCredisis::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    const std::string codigo = TipoOcorrenciaToCod(tipo);
    return codigo.empty() ? std::string() : CodOcorrenciaToDescricao(static_cast<int>(ToInt(codigo, 0)));
}

// Looks up by number alone and returns the first row's text, code included. An unknown code gives
// an empty string, though CodOcorrenciaToTipo still assigns it a kind.
std::string TOrviBancoCredisis::CodOcorrenciaToDescricao(int codigo) {
    for (const Ocorrencia& o : Tabela(Boleto().LayoutRemessa))
        if (o.codigo == codigo) return o.texto;
    return {};
}

// Uses the same layout test as Tabela, so occurrence and reason are read from the same layout. The
// caller must pass the kind obtained under that layout, or the code is searched in the wrong
// table.
std::string TOrviBancoCredisis::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    return Boleto().LayoutRemessa == c240 ? Motivo240(tipo, codigo) : Motivo400(tipo, codigo);
}

}  // namespace boleto
