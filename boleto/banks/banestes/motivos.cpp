// Banestes movement codes by layout, occurrence table (both directions) with
// its texts, motive texts by occurrence group (quoted rows as the bank writes
// them, the other listed refusal motives by number).
#include <span>
#include <string>

#include "boleto/banco.h"
#include "boleto/banks/banestes/bancobanestes.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

struct Movimento {
    TOrviTipoOcorrencia tipo;
    const char* c240;
    const char* c400;
};

constexpr Movimento kMovimentos[] = {
    {toRemessaBaixar, "02", "02"},
    {toRemessaConcederAbatimento, "04", "04"},
    {toRemessaCancelarAbatimento, "05", "05"},
    {toRemessaConcederDesconto, "07", "12"},
    {toRemessaCancelarDesconto, "08", "13"},
    {toRemessaAlterarVencimento, "06", "06"},
    {toRemessaProtestar, "09", "09"},
    {toRemessaCancelarInstrucaoProtestoBaixa, "10", "20"},
    {toRemessaCancelarInstrucaoProtesto, "11", "18"},
    {toRemessaAlterarSeuNumero, "01", "08"},
    {toRemessaAlterarUsoEmpresa, "01", "07"},
    {toRemessaNaoProtestar, "01", "10"},
    {toRemessaNaoCobrarJurosMora, "13", "11"},
    {toRemessaAlterarOutrosDados, "31", "01"},
    {toRemessaAlterarJurosMora, "12", "17"},
    {toRemessaAlterarMulta, "14", "15"},
    {toRemessaDispensarMulta, "15", "16"},
    {toRemessaAlterarDesconto, "16", "14"},
    {toRemessaAlterarValorAbatimento, "18", "19"},
    {toRemessaAlterarNumeroTituloBeneficiario, "21", "01"},
    {toRemessaAlterarDadosPagador, "23", "23"},
    {toRemessaAlterarDadosSacadorAvalista, "24", "24"},
    {toRemessaRecusaAlegacaoPagador, "30", "01"},
    {toRemessaAlterarDadosRateioCredito, "33", "01"},
    {toRemessaPedidoCancelamentoDadosRateioCredito, "34", "01"},
    {toRemessaPedidoDesagendamentoDebietoAutom, "35", "01"},
};

struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
    const char* texto;
};

constexpr Ocorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {4, toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira - Entrada"},
    {5, toRetornoTransferenciaCarteiraBaixa, "05-Transferencia Carteira - Baixa"},
    {6, toRetornoLiquidado, "06-Liquidação"},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, toRetornoBaixado, "09-Baixa"},
    {11, toRetornoTituloEmSer, "11-Título em Carteira(Em Ser)"},
    {12, toRetornoAbatimentoConcedido, "12-Confirmação do Recebimento de Instruções de Abatimento"},
    {13, toRetornoAbatimentoCancelado,
     "13-Confirmação do Recebimento de Instrução de Cancelamento de Abatimento"},
    {14, toRetornoVencimentoAlterado, "14-Confirmação do Recebimento de Instrução de Alteração de Vencimento"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após Baixa ou Liquidação de Título não Registrado"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de Recebimento de Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação de Recebimento de Instrução de Sustação/Cancelamento de Protesto"},
    {21, toRetornoSegundaViaInstrumentoProtesto, "21-Solicitação de Segunda Via de Instrumento de Protesto"},
    {22, toRetornoSegundaViaInstrumentoProtestoCartorio,
     "22-Segunda Via de Instrumento de Protesto Emitida pelo Cartório"},
    {23, toRetornoEncaminhadoACartorio, "23-Remessa a Cartório"},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
    {27, toRetornoDadosAlterados, "27-Confirmação do Pedido de Alteração Outros Dados"},
    {28, toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
    {29, toRetornoOcorrenciasDoSacado, "29-Ocorrência do Sacado"},
    {30, toRetornoAlteracaoDadosRejeitados, "30-Alteração de Outros Dados Rejeitada"},
    {33, toRetornoAcertoDadosRateioCredito, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, toRetornoCancelamentoDadosRateio, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {35, toRetornoDesagendamentoDebitoAutomatico, "35-Confirmação do Cancelamento do Débito Automático Agendado"},
    {40, toRetornoAlteracaoSeuNumero, "40-Confirmação da Alteração do Número do Título Dado pelo Cedente"},
    {42, toRetornoRecebimentoInstrucaoAlterarDados, "42-Confirmação da Alteração dos Dados do Sacado"},
    {43, toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Sacador Avalista"},
    {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Sacado"},
    {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA Não Reconhecido pelo Sacado"},
    {53, toRetornoTituloDDARecusadoCIP, "53-Título DDA Recusado pela CIP"},
    {98, toRetornoProtestado, "98-Instrução de Protesto Processada"},
    {99, toRetornoRemessaRejeitada, "99-Remessa Rejeitada"},
};

struct Texto {
    int codigo;
    const char* texto;
};

constexpr Texto kRejeicoesCitadas[] = {
    {1, "CODIGO DO BANCO INVALIDO"},
    {8, "NOSSO NUMERO INVALIDO"},
    {9, "NOSSO NUMERO DUPLICADO"},
    {19, "TITULOS A CARGO DE BANCOS CORRESPODENTES COM VENCIMENTO INFERIOR A XX DIAS"},
    {60, "MOVIMENTO PARA TITULO NAO CADASTRADO"},
    {63, "ENTRADA TITULO JA CADASTRADO"},
    {86, "SEU NÚMERO INVÁLIDO"},
    {92, "SACADO ELETRÔNICO - DDA"},
    {98, "ERRO NA FORMAÇÃO DO CARNÊ"},
};
constexpr Texto kLiquidacao[] = {
    {1, "POR SALDO"},          {2, "POR CONTA"},
    {3, "NO PROPRIO BANCO"},   {4, "COMPENSAÇÃO ELETRONICA"},
    {5, "COMPENSAÇÃO CONVENCIONAL"}, {6, "POR MEIO ELETRÔNICO"},
    {7, "DEPOIS DE FERIADO LOCAL"},  {8, "EM CARTÓRIO"},
    {9, "COMANDADA BANCO"},    {10, "COMANDADA CLIENTE ARQUIVO"},
    {11, "COMANDADA CLIENTE ONLINE"}, {12, "DECURSO PRAZO CLIENTE"},
    {13, "DECURSO PRAZO BANCO"}, {14, "PROTESTADO"},
    {15, "TITULO EXCLUIDO"},
};
constexpr Texto kTarifas[] = {
    {1, "TARIFAS DE EXTRATO DE POSIÇÃO"},
    {2, "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"},
    {3, "TARIFA DE SUSTAÇÃO"},
    {4, "TARIFA DE PROTESTO"},
    {5, "TARIFA DE OUTRAS INSTRUÇOES"},
    {6, "TARIFA DE OUTRAS OCORRENCIAS"},
    {7, "TARIFA DE ENVIO DE DUPLICATA AO SACADO"},
    {8, "CUSTAS DE PROTESTO"},
    {9, "CUSTAS DE SUSTAÇÃO DE PROTESTO"},
    {10, "CUSTAS DE CARTÓRIO DISTRIBUIDOR"},
    {11, "CUSTAS DE EDITAL"},
    {12, "TARIFA SOBRE DEVOLUCAO E TITULO VENCIDO"},
    {13, "TARIFA SOBRE REGISTRO COBRADO NA BAIXA"},
    {14, "TARIFA SOBRE REAPRESENTAÇÃO AUTOMATICA"},
    {15, "TARIFA SOBRE RATEIO DE CRÉDITO"},
    {16, "TARIFA SOBRE INFORMAÇÃO VIA FAX"},
    {17, "TARIFA SOBRE PRORROGAÇÃO DE VENCIMENTO"},
    {18, "TARIFA SOBRE ALTERAÇÃO DE ABATIMENTO/DESCONTO"},
    {19, "TARIFA SOBRE ARQUIVO MENSAL"},
    {20, "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"},
};
constexpr Texto kOutras[] = {
    {1, "REMESSA EM DUPLICIDADE"},
    {2, "ERRO NA SEQUÊNCIA DO REGISTRO"},
    {3, "CÓDIGO DO BANCO INVÁLIDO"},
    {4, "CEDENTE NÃO CADASTRADO"},
    {5, "REGISTRO NÃO É HEADER"},
    {6, "ARQUIVO NAO É REMESSA"},
    {7, "SERVIÇO NÃO É COBRANCA"},
    {8, "CONTA CORRENTE DIFERENTE DO REGISTRO HEADER"},
    {9, "CÓDIGO DE OCORRÊNCIA INVÁLIDO"},
    {10, "ERRO NA SEQUÊNCIA DO LOTE"},
    {11, "NÚMERO DO LOTE DO REGISTRO DETALHES DIFERE DO REGISTRO DE HEADER"},
    {12, "FALTA REGISTRO DE TRAILLER DO ARQUIVO"},
    {13, "NÚMERO DO LOTE DO REGISTRO TRAILLER DIFERE DO REGISTRO DE HEADER"},
    {14, "ERRO NA QUANTIDADE DE REGISTRO DO LOTE"},
    {15, "NÚMERO DO LOTE DO REGISTRO TRAILLER INVÁLIDO"},
    {16, "ERRO NA QUANTIDADE DE LOTES DO ARQUIVO"},
    {17, "CÓDIGO DO SEGMENTO FORA DE ORDEM"},
    {18, "CÓDIGO DO REGISTRO FORA DE ORDEM"},
    {19, "CÓDIGO DO REGISTRO INVÁLIDO"},
    {99, "OUTROS MOTIVOS"},
};

std::string Procurar(std::span<const Texto> tabela, int codigo) {
    for (const Texto& t : tabela)
        if (t.codigo == codigo) return t.texto;
    return {};
}

std::string Outros(int codigo) { return IntDigits(codigo, 2) + " - Outros Motivos"; }

}  // namespace

std::string TOrviBancoBanestes::TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) {
    const bool c240Layout = Boleto().LayoutRemessa == c240;
    for (const Movimento& m : kMovimentos)
        if (m.tipo == tipo) return c240Layout ? m.c240 : m.c400;
    return "01";
}

TOrviTipoOcorrencia TOrviBancoBanestes::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    return toRetornoOutrasOcorrencias;
}

std::string TOrviBancoBanestes::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return IntDigits(o.codigo, 2);
    return "02";
}

std::string TOrviBancoBanestes::CodOcorrenciaToDescricao(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto;
    return {};
}

std::string TOrviBancoBanestes::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    return CodOcorrenciaToDescricao(static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0)));
}

std::string TOrviBancoBanestes::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    switch (tipo) {
        case toRetornoAlteracaoDadosRejeitados:
        case toRetornoInstrucaoRejeitada:
        case toRetornoRegistroConfirmado:
        case toRetornoRegistroRecusado: {
            const std::string citado = Procurar(kRejeicoesCitadas, codigo);
            if (!citado.empty()) return citado;
            if ((codigo >= 1 && codigo <= 86) || codigo == 92 || codigo == 98)
                return "REJEIÇÃO (MOTIVO " + IntDigits(codigo, 2) + ")";
            return Outros(codigo);
        }
        case toRetornoBaixado:
        case toRetornoLiquidado:
        case toRetornoLiquidadoAposBaixaOuNaoRegistro: {
            const std::string s = Procurar(kLiquidacao, codigo);
            return s.empty() ? Outros(codigo) : s;
        }
        case toRetornoDebitoTarifas:
        case toRetornoTarifaOcorrencias: {
            const std::string s = Procurar(kTarifas, codigo);
            return s.empty() ? Outros(codigo) : s;
        }
        case toRetornoOutrasOcorrencias: return Procurar(kOutras, codigo);
        default: return {};
    }
}

}  // namespace boleto
