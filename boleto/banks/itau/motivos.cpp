// Itaú return tables: occurrence codes and their kinds (CNAB 400 and 240
// rows first, then the common table), their texts, the settlement channels
// and the document kinds of the CNAB 400 return.
#include <span>
#include <string_view>

#include <platform/util/text.h>

#include "boleto/banks/itau/bancoitau.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
    const char* texto;
    bool semVolta = false;  // read as this kind, but the kind answers "02"
};

constexpr Ocorrencia k400[] = {
    {7, toRetornoLiquidadoParcialmente, "07-Liquidação Parcial – Cobrança Inteligente"},
    {59, toRetornoBaixaCreditoCCAtravesSispag, "59-Baixa Por Crédito em C/C Através do Sispag"},
    {64, toRetornoEntradaConfirmadaRateioCredito, "64-Entrada Confirmada com Rateio de Crédito"},
    {65, toRetornoChequePendenteCompensacao, "65-Pagamento com Cheque – Aguardando Compensação"},
    {69, toRetornoChequeDevolvido, "69-Cheque Devolvido"},
    {71, toRetornoEntradaRegistradaAguardandoAvaliacao, "71-Entrada Registrada Aguardando Avaliação"},
    {72, toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp,
     "72-Baixa Por Crédito em C/C Através do Sispag Sem Título Correspondente"},
    {73, toRetornoConfirmacaoEntradaCobrancaSimples,
     "73-Confirmação de Entrada na Cobrança Simples – Entrada não Aceita na Cobrança Contratual"},
    // Kinds without a code of their own on the way back (they answer "02").
    {74, toRetornoConfRecPedidoNegativacao, "74-Confirmação de Recebimento do Pedido de Negativação", true},
    {75, toRetornoConfEntradaNegativacao, "75-Confirmação de Entrada em Negativação", true},
    {76, toRetornoChequeCompensado, "76-Cheque Compensado"},
};

constexpr Ocorrencia k240[] = {
    {94, toRetornoConfirmaRecebimentoInstrucaoNaoNegativar, "94-Confirma Recebimento de Instrução de não Negativar"},
};

constexpr Ocorrencia kComum[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {4, toRetornoAlteracaoDadosNovaEntrada, "04-Alteração de Dados - Nova Entrada ou Alteração/Exclusão de Dados Acatada"},
    {5, toRetornoAlteracaoDadosBaixa, "05-Alteração de Dados - Baixa"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {8, toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
    {9, toRetornoBaixaSimples, "09-Baixa Simples"},
    {10, toRetornoBaixaPorTerSidoLiquidado, "10-Baixa por ter sido Liquidado"},
    {11, toRetornoTituloEmSer, "11-Em Ser"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, toRetornoBaixaRejeitada, "15-Baixas Rejeitadas"},
    {16, toRetornoInstrucaoRejeitada, "16-Instruções Rejeitadas"},
    {17, toRetornoAlteracaoDadosRejeitados, "17-Alteração/Exclusão de Dados Rejeitados"},
    {18, toRetornoCobrancaContratual, "18-Cobrança Contratual - Instruções/Alterações Rejeitadas/Pendentes"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirma Recebimento de Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma Recebimento de Instrução de Sustação de Protesto"},
    {21, toRetornoRecebimentoInstrucaoNaoProtestar, "21-Confirma Recebimento de Instrução de Não Protestar"},
    {23, toRetornoEncaminhadoACartorio, "23-Título Enviado a Cartório"},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "24-Instrução de Protesto Rejeitada / Sustada / Pendente"},
    {25, toRetornoAlegacaoDoSacado, "25-Alegações do Pagador"},
    {26, toRetornoTarifaAvisoCobranca, "26-Tarifa de Aviso de Cobrança"},
    {27, toRetornoTarifaExtratoPosicao, "27-Tarifa de Extrato Posição"},
    {28, toRetornoTarifaDeRelacaoDasLiquidacoes, "28-Tarifa de Relação das Liquidações"},
    {29, toRetornoTarifaDeManutencaoDeTitulosVencidos, "29-Tarifa de Manutenção de Títulos Vencidos"},
    {30, toRetornoDebitoTarifas, "30-Débito Mensal de Tarifas"},
    {32, toRetornoBaixaPorProtesto, "32-Baixa por ter sido Protestado"},
    {33, toRetornoCustasProtesto, "33-Custas de Protesto"},
    {34, toRetornoCustasSustacao, "34-Custas de Sustação"},
    {35, toRetornoCustasCartorioDistribuidor, "35-Custas de Cartório Distribuidor"},
    {36, toRetornoCustasEdital, "36-Custas de Edital"},
    {37, toRetornoTarifaEmissaoBoletoEnvioDuplicata, "37-Tarifa de Emissão de Boleto/Tarifa de Envio de Duplicata"},
    {38, toRetornoTarifaInstrucao, "38-Tarifa de Instrução"},
    {39, toRetornoTarifaOcorrencias, "39-Tarifa de Ocorrências"},
    {40, toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata,
     "40-Tarifa Mensal de Emissão de Boleto/Tarifa Mensal de Envio de Duplicata"},
    {41, toRetornoDebitoMensalTarifasExtradoPosicao, "41-Débito Mensal de Tarifas - Extrato de Posição"},
    {42, toRetornoDebitoMensalTarifasOutrasInstrucoes, "42-Débito Mensal de Tarifas - Outras Instruções"},
    {43, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos,
     "43-Débito Mensal de Tarifas - Manutenção de Títulos Vencidos"},
    {44, toRetornoDebitoMensalTarifasOutrasOcorrencias, "44-Débito Mensal de Tarifas - Outras Ocorrências"},
    {45, toRetornoDebitoMensalTarifasProtestos, "45-Débito Mensal de Tarifas - Protesto"},
    {46, toRetornoDebitoMensalTarifasSustacaoProtestos, "46-Débito Mensal de Tarifas - Sustação de Protesto"},
    {47, toRetornoBaixaTransferenciaParaDesconto, "47-Baixa com Transferência para Desconto"},
    {48, toRetornoCustasSustacaoJudicial, "48-Custas de Sustação Judicial"},
    {51, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira,
     "51-Tarifa Mensal Referente a Entradas Bancos Correspondentes na Carteira"},
    {52, toRetornoTarifaMensalBaixasCarteira, "52-Tarifa Mensal Baixas na Carteira"},
    {53, toRetornoTarifaMensalBaixasBancosCorrespCarteira, "53-Tarifa Mensal Baixas Bancos Correspondentes na Carteira"},
    {54, toRetornoTarifaMensalLiquidacoesCarteira, "54-Tarifa Mensal de Liquidações na Carteira"},
    {55, toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira,
     "55-Tarifa Mensal de Liquidações Bancos Correspondentes na Carteira"},
    {56, toRetornoCustasIrregularidade, "56-Custas de Irregularidade"},
    {57, toRetornoInstrucaoCancelada, "57-Instrução Cancelada"},
    {60, toRetornoEntradaRejeitadaCarne, "60-Entrada Rejeitada Carnê"},
    {61, toRetornoTarifaEmissaoAvisoMovimentacaoTitulos, "61-Tarifa Emissão Aviso de Movimentação de Títulos"},
    {62, toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos,
     "62-Débito Mensal de Tarifa - Aviso de Movimentação de Títulos"},
    {63, toRetornoTituloSustadoJudicialmente, "63-Título Sustado Judicialmente"},
    {74, toRetornoInstrucaoNegativacaoExpressaRejeitada, "74-Instrução de Negativação Expressa Rejeitada"},
    {75, toRetornoConfRecebimentoInstEntradaNegativacaoExpressa,
     "75-Confirma Recebimento de Instrução de Entrada em Negativação Expressa"},
    {77, toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa,
     "77-Confirma Recebimento de Instrução de Exclusão de Entrada em Negativação Expressa"},
    {78, toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa,
     "78-Confirma Recebimento de Instrução de Cancelamento da Negativação Expressa"},
    {79, toRetornoNegativacaoExpressaInformacional, "79-Negativação Expressa Informacional"},
    {80, toRetornoConfEntradaNegativacaoExpressaTarifa, "80-Confirmação de Entrada em Negativação Expressa - Tarifa"},
    {82, toRetornoConfCancelamentoNegativacaoExpressaTarifa,
     "82-Confirmação do Cancelamento da Negativação Expressa - Tarifa"},
    {83, toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa,
     "83-Confirmação da Exclusão/Cancelamento da Negativação Expressa por Liquidação - Tarifa"},
    {85, toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica,
     "85-Tarifa por Boleto (até 03 Envios) Cobrança Ativa Eletrônica"},
    {86, toRetornoTarifaEmailCobrancaAtivaEletronica, "86-Tarifa E-mail Cobrança Ativa Eletrônica"},
    {87, toRetornoTarifaSMSCobrancaAtivaEletronica, "87-Tarifa SMS Cobrança Ativa Eletrônica"},
    {88, toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica,
     "88-Tarifa Mensal por Boleto (até 03 Envios) Cobrança Ativa Eletrônica"},
    {89, toRetornoTarifaMensalEmailCobrancaAtivaEletronica, "89-Tarifa Mensal E-mail Cobrança Ativa Eletrônica"},
    {90, toRetornoTarifaMensalSMSCobrancaAtivaEletronica, "90-Tarifa Mensal SMS Cobrança Ativa Eletrônica"},
    {91, toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa,
     "91-Tarifa Mensal de Exclusão de Entrada em Negativação Expressa"},
    {92, toRetornoTarifaMensalCancelamentoNegativacaoExpressa,
     "92-Tarifa Mensal de Cancelamento de Negativação Expressa"},
    {93, toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao,
     "93-Tarifa Mensal de Exclusão/Cancelamento de Negativação Expressa por Liquidação"},
};

std::span<const Ocorrencia> DoLayout(TOrviLayoutRemessa layout) {
    if (layout == c400) return k400;
    return k240;
}

const Ocorrencia* PorCodigo(std::span<const Ocorrencia> tabela, int codigo) {
    for (const Ocorrencia& o : tabela)
        if (o.codigo == codigo) return &o;
    return nullptr;
}

const Ocorrencia* PorTipo(std::span<const Ocorrencia> tabela, TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : tabela)
        if (o.tipo == tipo && !o.semVolta) return &o;
    return nullptr;
}

std::string DoisDigitos(int codigo) { return ZeroLeft(std::to_string(codigo), 2); }

}  // namespace

TOrviTipoOcorrencia TOrviBancoItau::CodOcorrenciaToTipo(int codigo) {
    if (const Ocorrencia* o = PorCodigo(DoLayout(Boleto().LayoutRemessa), codigo)) return o->tipo;
    if (const Ocorrencia* o = PorCodigo(kComum, codigo)) return o->tipo;
    return toRetornoOutrasOcorrencias;
}

std::string TOrviBancoItau::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    if (const Ocorrencia* o = PorTipo(DoLayout(Boleto().LayoutRemessa), tipo)) return DoisDigitos(o->codigo);
    if (const Ocorrencia* o = PorTipo(kComum, tipo)) return DoisDigitos(o->codigo);
    return "02";
}

std::string TOrviBancoItau::CodOcorrenciaToDescricao(int codigo) {
    const Ocorrencia* o = PorCodigo(DoLayout(Boleto().LayoutRemessa), codigo);
    if (!o) o = PorCodigo(kComum, codigo);
    return o ? o->texto : std::string();
}

std::string TOrviBancoItau::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    // By the kind's code: a kind without one is described as "02".
    const int codigo = static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0));
    const Ocorrencia* o = PorTipo(DoLayout(Boleto().LayoutRemessa), tipo);
    if (!o) o = PorCodigo(kComum, codigo);
    return o ? o->texto : std::string(PorCodigo(kComum, 2)->texto);
}

std::string TOrviBancoItau::CodigoLiquidacao_Descricao(std::string_view codigo) {
    static constexpr std::string_view kCanais[][2] = {
        {"AA", "CAIXA ELETRÔNICO BANCO ITAÚ"},
        {"AC", "PAGAMENTO EM CARTÓRIO AUTOMATIZADO"},
        {"AO", "ACERTO ONLINE"},
        {"BC", "BANCOS CORRESPONDENTES"},
        {"BF", "ITAÚ BANKFONE"},
        {"BL", "ITAÚ BANKLINE"},
        {"B0", "OUTROS BANCOS – RECEBIMENTO OFF-LINE"},
        {"B1", "OUTROS BANCOS – PELO CÓDIGO DE BARRAS"},
        {"B2", "OUTROS BANCOS – PELA LINHA DIGITÁVEL"},
        {"B3", "OUTROS BANCOS – PELO AUTO ATENDIMENTO"},
        {"B4", "OUTROS BANCOS – RECEBIMENTO EM CASA LOTÉRICA"},
        {"B5", "OUTROS BANCOS – CORRESPONDENTE"},
        {"B6", "OUTROS BANCOS – TELEFONE"},
        {"B7", "OUTROS BANCOS – ARQUIVO ELETRÔNICO"},
        {"CC", "AGÊNCIA ITAÚ – COM CHEQUE DE OUTRO BANCO ou (CHEQUE ITAÚ)"},
        {"CI", "CORRESPONDENTE ITAÚ"},
        {"CK", "SISPAG – SISTEMA DE CONTAS A PAGAR ITAÚ"},
        {"CP", "AGÊNCIA ITAÚ – POR DÉBITO EM CONTA CORRENTE, CHEQUE ITAÚ OU DINHEIRO"},
        {"DG", "AGÊNCIA ITAÚ – CAPTURADO EM OFF-LINE"},
        {"LC", "PAGAMENTO EM CARTÓRIO DE PROTESTO COM CHEQUE"},
        {"EA", "TERMINAL DE CAIXA"},
        {"Q0", "AGENDAMENTO – PAGAMENTO AGENDADO VIA BANKLINE OU OUTRO CANAL ELETRÔNICO E LIQUIDADO NA DATA INDICADA"},
        {"RA", "DIGITAÇÃO – REALIMENTAÇÃO AUTOMÁTICA"},
        {"ST", "PAGAMENTO VIA SELTEC"},
    };
    const std::string c = UpperAscii(util::Trim(codigo));
    for (const auto& row : kCanais)
        if (c == row[0]) return std::string(row[1]);
    return {};
}

std::string TOrviBancoItau::CodToEspecieDoc(int codigo) {
    switch (codigo) {
        case 0: return "99";
        case 1: return "DM";
        case 2: return "NP";
        case 3: return "NS";
        case 4: return "ME";
        case 5: return "RC";
        case 6: return "CT";
        case 7: return "CS";
        case 8: return "DS";
        case 9: return "LC";
        case 13: return "ND";
        case 15: return "DD";
        case 16: return "EC";
        case 17: return "PS";
        default: return "DV";
    }
}

}  // namespace boleto
