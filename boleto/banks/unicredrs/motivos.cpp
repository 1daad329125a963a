// Unicred RS code tables: return occurrences, remittance movement codes by
// layout, and reasons by layout and kind (codes listed without a quoted text
// get the group's wording; others "NN - Outros Motivos").
#include <span>

#include "boleto/banks/unicredrs/bancounicredrs.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// Ties a return code to its type and its text. The text already starts with the two-digit code, so
// callers need not add it.
struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
    const char* texto;
};

// One table serves searches by code and by type. Both are unique here, so a code turned into a
// type and back is unchanged: 6, toRetornoLiquidado, "06". The searches stop at the first match,
// so a repeated code or type would hide the later row.
constexpr Ocorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {9, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {10, toRetornoBaixadoInstAgencia, "10-Baixado conforme instruções da Agência"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, toRetornoAcertoControleParticipante, "21-Confirma Recebimento de Instrução de Não Protestar"},
    {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada rejeitada por CEP Irregular"},
    {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {32, toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada"},
    {33, toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
};

// A code listed with a null text and a code not listed get different answers from Procura, so a
// null row is not redundant.
struct Motivo {
    int codigo;
    const char* texto;  // null: listed, the group's wording
};

// Gives the code two columns, 4 as "04", the form the texts and the returned codes use.
std::string Dois(int codigo) { return ZeroLeft(std::to_string(codigo), 2); }
std::string Outros(int codigo) { return Dois(codigo) + " - Outros Motivos"; }

// In kRecusado240, code 1 has its own text, code 4 has a null one and gives "04-Entrada rejeitada
// (motivo 04)", and code 2 is not listed and gives "02 - Outros Motivos". The null test is needed
// because a std::string cannot be built from a null pointer.
std::string Procura(std::span<const Motivo> tabela, int codigo, const char* grupo) {
    for (const Motivo& m : tabela)
        if (m.codigo == codigo) return m.texto ? m.texto : Dois(codigo) + "-" + grupo + " (motivo " + Dois(codigo) + ")";
    return Outros(codigo);
}

// ---- CNAB 240 ----
constexpr Motivo kRecusado240[] = {
    {1, "01 - Código do Banco Inválido"},
    {4, nullptr}, {5, nullptr}, {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr},
    {12, nullptr},
    {15, "15-Data de Vencimento inferior a 5 dias uteis para remessa gráfica"},
    {16, nullptr}, {17, nullptr}, {18, nullptr}, {20, nullptr}, {24, nullptr}, {25, nullptr}, {26, nullptr},
    {27, "27\u2013Valor de juros inválido"},
    {28, "28\u2013Entrada rejeitada (motivo 28)"}, {29, "29\u2013Entrada rejeitada (motivo 29)"},
    {30, nullptr}, {33, nullptr}, {34, nullptr}, {37, nullptr}, {38, nullptr}, {39, nullptr}, {40, nullptr},
    {41, nullptr},
    {45, "45-Nome Sacado nao informado"},
    {46, nullptr}, {47, nullptr}, {48, nullptr}, {52, nullptr},
    {57, "57\u2013Entrada rejeitada (motivo 57)"}, {58, "58\u2013Entrada rejeitada (motivo 58)"},
    {59, "59\u2013Entrada rejeitada (motivo 59)"},
    {60, nullptr}, {63, nullptr},
    {79, "79\u2013Entrada rejeitada (motivo 79)"}, {80, "80\u2013Entrada rejeitada (motivo 80)"},
    {86, nullptr},
};

// ---- CNAB 400 ----
constexpr Motivo kAlteracaoRejeitada400[] = {
    {1, nullptr},  {4, nullptr},  {5, nullptr},  {8, nullptr},  {15, nullptr}, {16, nullptr}, {17, nullptr},
    {18, nullptr}, {24, nullptr}, {29, nullptr}, {30, nullptr}, {31, nullptr}, {33, nullptr}, {34, nullptr},
    {38, nullptr}, {39, nullptr}, {40, nullptr}, {42, nullptr}, {60, nullptr},
    {85, "85-Título com Pagamento Vinculado."},
};
constexpr Motivo kBaixaRejeitada400[] = {
    {4, nullptr},  {7, nullptr},  {8, "08-Nosso numero invalido"}, {10, nullptr}, {15, nullptr},
    {40, nullptr}, {60, nullptr},
    {77, "70-Transferencia para desconto nao permitido para a carteira"},
    {85, nullptr},
};
// No row has a text of its own: the table only separates the codes that get the group's wording
// from those that fall to "Outros Motivos".
constexpr Motivo kInstrucaoRejeitada400[] = {
    {1, nullptr},  {2, nullptr},  {4, nullptr},  {5, nullptr},  {7, nullptr},  {8, nullptr},  {10, nullptr},
    {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr},
    {24, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr}, {31, nullptr}, {33, nullptr}, {34, nullptr},
    {36, nullptr}, {38, nullptr}, {39, nullptr}, {40, nullptr}, {41, nullptr}, {42, nullptr}, {45, nullptr},
    {46, nullptr}, {47, nullptr}, {48, nullptr}, {60, nullptr}, {85, nullptr}, {86, nullptr},
};
// Not interchangeable with kRecusado240: code 2 is listed here and not there, code 1 there and not
// here.
constexpr Motivo kRecusado400[] = {
    {2, nullptr},  {3, nullptr},  {4, nullptr},  {5, nullptr},  {7, nullptr},
    {8, "08-Nosso numero invalido"}, {9, nullptr}, {10, nullptr}, {16, nullptr}, {18, nullptr},
    {20, nullptr}, {21, nullptr}, {22, nullptr}, {24, nullptr}, {38, nullptr},
    {44, "44-Agencia cedente nao prevista"},
    {45, nullptr}, {46, nullptr}, {47, nullptr}, {48, nullptr}, {63, nullptr},
};
// This table and the two after it are searched with an empty group name. That works because each
// of their rows has a text; a null row would come out as "NN- (motivo NN)".
constexpr Motivo kBaixadoViaArquivo400[] = {{0, "00-Ocorrencia aceita"}, {10, "10=Baixa comandada pelo cliente"}};
constexpr Motivo kLiquidado400[] = {
    {0, "00-Titulo pago com dinheiro"}, {15, "15-Titulo pago com cheque"}, {42, "42-Rateio nao efetuado"}};
constexpr Motivo kLiquidadoCartorio400[] = {{0, "00-Pago com dinheiro"}, {15, "15-Pago com cheque"}};

}  // namespace

// A code without a row, such as 4, is not an error. It becomes toRetornoOutrasOcorrencias, and the
// number cannot be recovered from that type.
TOrviTipoOcorrencia TOrviBancoUnicredRS::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    return toRetornoOutrasOcorrencias;
}

// The result is empty for a type without a row, toRetornoOutrasOcorrencias among them, so callers
// must be ready for no code.
std::string TOrviBancoUnicredRS::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return Dois(o.codigo);
    return {};
}

// Goes through the code: toRetornoLiquidado gives "06", ToInt makes it 6, and the search by code
// finds the text. A type without a code gives an empty text.
std::string TOrviBancoUnicredRS::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    const std::string codigo = TipoOcorrenciaToCod(tipo);
    return codigo.empty() ? std::string() : CodOcorrenciaToDescricao(static_cast<int>(ToInt(codigo, 0)));
}

std::string TOrviBancoUnicredRS::CodOcorrenciaToDescricao(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto;
    return {};
}

// Both record writers take the movement from here and place it in a two-column field, so each
// result must have two characters. A type without a case is sent as "01".
std::string TOrviBancoUnicredRS::TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) {
    const bool em240 = Boleto().LayoutRemessa == c240;
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaProtestar: return "09";
        // From here on the code depends on the layout: this request is "25" in CNAB 240 and "18"
        // in CNAB 400, so LayoutRemessa must match the file being written.
        case toRemessaCancelarInstrucaoProtestoBaixa: return em240 ? "25" : "18";
        case toRemessaCancelarInstrucaoProtesto: return em240 ? "11" : "19";
        case toRemessaAlterarControleParticipante: return em240 ? "22" : "01";
        case toRemessaAlterarDadosPagador: return em240 ? "23" : "01";
        // From this case to the last before the default, only CNAB 400 has a distinct code; in
        // CNAB 240 these types share "01" with the default.
        case toRemessaAlterarNumeroControle: return em240 ? "01" : "08";
        case toRemessaOutrasOcorrencias: return em240 ? "01" : "31";
        case toRemessaNaoProtestar: return em240 ? "01" : "10";
        case toRemessaPedidoNegativacao: return em240 ? "01" : "45";
        case toRemessaExcluirNegativacaoBaixar: return em240 ? "01" : "46";
        case toRemessaExcluirNegativacaoManterEmCarteira: return em240 ? "01" : "47";
        default: return "01";
    }
}

// The layout is not consulted here. Codes 8, 18, 19 and 31 go back to the types that CNAB 400
// writes them for, and a code without a case, 1 included, counts as a registration.
TOrviTipoOcorrencia TOrviBancoUnicredRS::CodOcorrenciaToTipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 3: return toRemessaProtestoFinsFalimentares;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        case 7: return toRemessaAlterarControleParticipante;
        case 8: return toRemessaAlterarNumeroControle;
        case 9: return toRemessaProtestar;
        case 18: return toRemessaCancelarInstrucaoProtestoBaixa;
        case 19: return toRemessaCancelarInstrucaoProtesto;
        case 22: return toRemessaTransfCessaoCreditoIDProd10;
        case 23: return toRemessaTransferenciaCarteira;
        case 24: return toRemessaDevTransferenciaCarteira;
        case 31: return toRemessaOutrasOcorrencias;
        case 68: return toRemessaAcertarRateioCredito;
        case 69: return toRemessaCancelarRateioCredito;
        default: return toRemessaRegistrar;
    }
}

// A reason code has no meaning alone; layout and occurrence type choose the table. Code 8 of a
// refused entry is "08-Entrada rejeitada (motivo 08)" in CNAB 240 and "08-Nosso numero invalido"
// in CNAB 400.
std::string TOrviBancoUnicredRS::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    if (Boleto().LayoutRemessa == c240) {
        // Only two types have reasons in this layout and the others give an empty text, whereas
        // the CNAB 400 switch below answers a type without a case with "NN - Outros Motivos".
        switch (tipo) {
            case toRetornoRegistroConfirmado: return codigo == 0 ? "00-Ocorrencia aceita" : Outros(codigo);
            case toRetornoRegistroRecusado: return Procura(kRecusado240, codigo, "Entrada rejeitada");
            default: return {};
        }
    }
    switch (tipo) {
        case toRetornoAlteracaoOutrosDadosRejeitada:
            return Procura(kAlteracaoRejeitada400, codigo, "Alteração rejeitada");
        case toRetornoBaixadoInstAgencia: return codigo == 0 ? "00-Baixado comandada" : Outros(codigo);
        case toRetornoBaixadoViaArquivo: return Procura(kBaixadoViaArquivo400, codigo, "");
        case toRetornoBaixaRejeitada: return Procura(kBaixaRejeitada400, codigo, "Baixa rejeitada");
        case toRetornoEntradaRejeitaCEPIrregular: return codigo == 0 ? "00-CEP invalido" : Outros(codigo);
        case toRetornoInstrucaoRejeitada: return Procura(kInstrucaoRejeitada400, codigo, "Instrução rejeitada");
        case toRetornoLiquidado: return Procura(kLiquidado400, codigo, "");
        case toRetornoLiquidadoEmCartorio: return Procura(kLiquidadoCartorio400, codigo, "");
        case toRetornoRegistroConfirmado: return codigo == 0 ? "00-Ocorrencia aceita" : Outros(codigo);
        case toRetornoRegistroRecusado: return Procura(kRecusado400, codigo, "Entrada rejeitada");
        default: return Outros(codigo);
    }
}

}  // namespace boleto
