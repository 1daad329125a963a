// Cresol SC/RS code tables: the occurrences of each layout before the ones
// both share, the remittance kinds and the reasons by kind (about 220 rows;
// listed codes without a quoted text get the group's wording).
#include <span>
#include <string_view>

#include "boleto/banks/cresolscrs/bancocresolscrs.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// One row ties an occurrence code to its internal type and printed text, so the three lookups
// below can share the same tables. The text already begins with its own two-digit code, and
// callers print it as it is. The tables are scanned from the top and the first match wins.
struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
    const char* texto;
};

// These rows apply when the layout is c240. The same number can mean something else in k400: 15 is
// "Franco de Pagamento" here and a settlement at the notary there, so a row must not be moved
// between the two without checking both.
constexpr Ocorrencia k240[] = {
    {4, toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
    {5, toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {15, toRetornoBaixadoFrancoPagamento, "15-Franco de Pagamento"},
    {24, toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, toRetornoComandoRecusado, "26-Instrução Rejeitada"},
    {27, toRetornoRecebimentoInstrucaoAlterarDados, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {33, toRetornoAcertoDadosRateioCredito, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, toRetornoCancelamentoDadosRateio, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {36, toRetornoConfirmacaoEmailSMS, "36-Confirmação de Envio de E-mail/SMS"},
    {37, toRetornoEmailSMSRejeitado, "37-Envio de E-mail/SMS Rejeitado"},
    {38, toRetornoAlterarPrazoLimiteRecebimento, "38-Confirmação de Alteração do Prazo Limite de Recebimento"},
    {39, toRetornoDispensarPrazoLimiteRecebimento, "39-Confirmação de Dispensa de Prazo Limite de Recebimento"},
    {40, toRetornoAlteracaoSeuNumero, "40-Confirmação da Alteração do Número do Título Dado pelo Beneficiario"},
    {41, toRetornoAcertoControleParticipante, "41-Confirmação da Alteração do Número Controle do Participante"},
    {42, toRetornoRecebimentoInstrucaoAlterarNomeSacado, "42-Confirmação da Alteração dos Dados do Pagador"},
    {43, toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Sacador/Avalista"},
    {44, toRetornoChequeDevolvido, "44-Título Pago com Cheque Devolvido"},
    {45, toRetornoChequeCompensado, "45-Título Pago com Cheque Compensado"},
    {46, toRetornoRecebimentoInstrucaoSustarProtesto, "46-Instrução para Cancelar Protesto Confirmada"},
    {47, toRetornoProtestoImediatoFalencia, "47-Instrução para Protesto para Fins Falimentares Confirmada"},
    {48, toRemessaTransferenciaCarteira,
     "48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança"},
    {49, toRetornoTipoCobrancaAlterado, "49-Alteração de Contrato de Cobrança"},
    {50, toRetornoChequePendenteCompensacao, "50-Título Pago com Cheque Pendente de Liquidação"},
    {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Pagador"},
    {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA não Reconhecido pelo Pagador"},
    {53, toRetornoTituloDDARecusadoCIP, "53-Título DDA recusado pela CIP"},
    {54, toRetornoBaixaTituloNegativadoSemProtesto,
     "54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto"},
};

// Used for every layout other than c240. None of these codes is repeated in kAmbos, so a lookup by
// code gives the same result whichever table is searched first. Keep it so when adding a row,
// because a repeated code here would hide the shared one.
constexpr Ocorrencia k400[] = {
    {10, toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Agência"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, toRetornoTituloPagoEmCheque, "16-Titulo Pago em Cheque - Vinculado"},
    {18, toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {21, toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {22, toRetornoTituloPagamentoCancelado, "22-Titulo com Pagamento Cancelado"},
    {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada por CEP Irregular"},
    {25, toRetornoProtestoImediatoFalencia, "25-Confirmação Recebimento Instrução de Protesto Falimentar"},
    {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {32, toRetornoComandoRecusado, "32-Instrução Rejeitada"},
    {33, toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
    {34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {40, toRetornoEstornoPagamento, "40-Estorno de Pagamento"},
    {55, toRetornoTituloSustadoJudicialmente, "55-Sustado Judicial"},
    {68, toRetornoAcertoDadosRateioCredito, "68-Acerto dos Dados do Rateio de Crédito"},
    {69, toRetornoCancelamentoDadosRateio, "69-Cancelamento dos Dados do Rateio"},
    {74, toRetornoConfirmacaoPedidoExclNegativacao, "74-Confirmação Pedido de Exclusão de Negatativação"},
};

// Searched after the table of the layout. A code whose meaning differs by layout belongs in k240
// and k400 instead. For lookups by type the order does matter:
// toRetornoRecebimentoInstrucaoSustarProtesto is 20 here and 46 in k240.
constexpr Ocorrencia kAmbos[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {9, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {11, toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos Pendentes"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {23, toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {28, toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {29, toRetornoOcorrenciasDoSacado, "29-Ocorrências do Pagador"},
    {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {35, toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    {73, toRetornoConfirmacaoRecebPedidoNegativacao, "73-Confirmação Recebimento Pedido de Negativação"},
};

// The span points at constant arrays with static storage, so it stays valid after the return and
// owns nothing.
std::span<const Ocorrencia> DoLayout(TOrviLayoutRemessa layout) {
    if (layout == c240) return k240;
    return k400;
}

// Gives codes the two-digit form used in files and texts, so 6 becomes "06".
std::string Dois(int codigo) { return ZeroLeft(std::to_string(codigo), 2); }

// Reason codes are either letter and digit ("A1") or plain numbers written without a leading zero
// ("0", "4"). The numeric ones are compared by value, which is why the row "4" also answers for
// "04".
struct Motivo {
    std::string_view codigo;
    const char* texto;  // null: listed, the group's wording
};

// Matched as exact text, so "a1" does not find "A1". The caller returns texto straight from the
// row, so a null text must not be put here: building a std::string from a null pointer is
// undefined behaviour.
constexpr Motivo kRejeicaoLetras[] = {
    {"A1", "A1-Rejeição da alteração do número controle do participante"},
    {"A2", "A2-Rejeição da alteração dos dados do sacado"},
    {"A3", "A3-Rejeição da alteração dos dados do sacador/avalista"},
    {"A4", "A4-Sacado DDA"},
    {"A5", "A5-Registro Rejeitado - Título já Liquidado"},
    {"A6", "A6-Código do Convenente Inválido ou Encerrado"},
    {"A7", "A7-Título se já encontra na situação Pretendida"},
    {"A8", "A8-Valor do Abatimento inválido para cancelamento"},
    {"A9", "A9-Não autoriza pagamento parcial"},
    {"B1", "B1-Autoriza recebimento parcial"},
};
// Holds the numeric rejection reasons that have a wording of their own. The other values from 0 to
// 99 are worded by the caller, so a number missing here is still treated as a known rejection. As
// in kRejeicaoLetras, the text must not be null.
constexpr Motivo kRejeicaoCitados[] = {
    {"0", "00-Ocorrência aceita, entrada confirmada"},
    {"19", "19-Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"},
    {"73", "73-Débito Não Agendado - Código de Moeda Diferente de Reao (R$)"},
    {"99", "99-Rejeição da alteração do número do título dado pelo cedente"},
};
// Reasons outside these five rows, such as "05", come out as "05 - Outros Motivos".
constexpr Motivo kBaixadoAgencia[] = {
    {"0", "00-Baixado conforme instrucoes na agencia"}, {"14", "14-Titulo protestado"},
    {"15", "15-Titulo excluido"}, {"16", "16-Titulo baixado pelo banco por decurso de prazo"},
    {"20", "20-Titulo baixado e transferido para desconto"},
};
// Shared by three occurrence types: write-off through a file, normal settlement, and settlement
// after write-off or without registration. Changing a text here changes it for all three.
constexpr Motivo kLiquidacao[] = {
    {"0", "00-Ocorrência aceita, liquidação normal"},
    {"1", "01-Por Saldo"},
    {"2", "02-Por Conta"},
    {"3", "03-Liquidação no Guichê de Caixa em Dinheiro"},
    {"4", "04-Compensação Eletrônica"},
    {"5", "05-Compensação Convencional"},
    {"6", "06-Por Meio Eletrônico"},
    {"7", "07-Após Feriado Local"},
    {"8", "08-Em Cartório"},
    {"9", "09-Comandada Banco"},
    {"10", "10-Comandada Cliente Arquivo"},
    {"11", "11-Comandada Cliente On-line"},
    {"12", "12-Decurso Prazo - Cliente"},
    {"13", "13-Decurso Prazo - Banco"},
    {"14", "14-Protestado"},
    {"15", "15-Título Excluído"},
    {"30", "30-Liquidação no Guichê de Caixa em Cheque"},
    {"31", "31-Liquidação em banco correspondente"},
    {"32", "32-Liquidação Terminal de Auto-Atendimento"},
    {"33", "33-Liquidação na Internet (Home banking)"},
    {"34", "34-Liqudado Office Banking"},
    {"35", "35-Liquidado Correspondente em Dinheiro"},
    {"36", "36-Liquidado Correspondente em Cheque"},
    {"37", "37-Liquidado por meio de Central de Atendimento (Telefone)"},
};
// A null text still marks the code as known, which separates it from an unlisted one. Reason "07"
// gives "07-Baixa rejeitada (motivo 07)", while "09", which has no row, gives "09 - Outros
// Motivos".
constexpr Motivo kBaixaRejeitada[] = {
    {"0", "00-Ocorrência aceita, baixa rejeitada"}, {"4", nullptr}, {"7", nullptr}, {"8", nullptr},
    {"10", nullptr}, {"15", nullptr}, {"40", nullptr},
    {"42", "42-Codigo para baixa/devolucao via Telebradesco invalido"}, {"60", nullptr},
    {"77", "70-Transferencia para desconto nao permitido para a carteira"}, {"85", nullptr},
};
// The rows run from 1 to 20 with no row for zero, so a "00" looked up here falls back to "00 -
// Outros Motivos".
constexpr Motivo kTarifas[] = {
    {"1", "01-Tarifa de Extrato de Posição"},
    {"2", "02-Tarifa de Manutenção de Título Vencido"},
    {"3", "03-Tarifa de Sustação"},
    {"4", "04-Tarifa de Protesto"},
    {"5", "05-Tarifa de Outras Instruções"},
    {"6", "06-Tarifa de Outras Ocorrências"},
    {"7", "07-Tarifa de Envio de Duplicata ao Sacado"},
    {"8", "08-Custas de Protesto"},
    {"9", "09-Custas de Sustação de Protesto"},
    {"10", "10-Custas de Cartório Distribuidor"},
    {"11", "11-Custas de Edital"},
    {"12", "12-Tarifa Sobre Devolução de Título Vencido"},
    {"13", "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {"14", "14-Tarifa Sobre Reapresentação Automática"},
    {"15", "15-Tarifa Sobre Rateio de Crédito"},
    {"16", "16-Tarifa Sobre Informações Via Fax"},
    {"17", "17-Tarifa Sobre Prorrogação de Vencimento"},
    {"18", "18-Tarifa Sobre Alteração de Abatimento/Desconto"},
    {"19", "19-Tarifa Sobre Arquivo mensal (Em Ser)"},
    {"20", "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
};
constexpr Motivo kDesagendamento[] = {
    {"81", "81-Tentativas esgotadas, baixado"},
    {"82", "82-Tentativas esgotadas, pendente"},
    {"83", "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
    {"84", "84-Cancelado pelo sacado e baixado, conforme negociação"},
};
// Looked up by exact text because the codes begin with a letter; a numeric search would skip each
// of these rows.
constexpr Motivo kCartorio[] = {
    {"G2", "G2-Título aceito: sem a assinatura do sacado"},
    {"G3", "G3-Título aceito: rasurado ou rasgado"},
    {"G4", "G4-Título aceito: falta título(agência cedente deverá enviá-lo)"},
    {"G6", "G6-Título aceito: sem endosso ou cedente irregular"},
    {"G7", "G7-Título aceito: valor por extenso diferente do valor numérico"},
};
// Serves two occurrence types. One accepts the whole table, the other lets through just N4 and N5
// before searching.
constexpr Motivo kNegativacaoOutros[] = {
    {"N1", "N1-Decurso de Prazo"},
    {"N2", "N2-Determinação Judicial"},
    {"N3", "N3-Solicitação de Empresa Conveniada"},
    {"N4", "N4-Devolução de Comunicado pelos Correios"},
    {"N5", "N5-Diversos"},
};

// Wording for a reason that a known group does not list, so "5" becomes "05 - Outros Motivos". The
// spaces around the dash set it apart from most table texts, which have none.
std::string FallbackA(const std::string& m) { return ZeroLeft(m, 2) + " - Outros Motivos"; }
// Wording for an occurrence type that has no reason group at all, and for unknown reasons of the
// two rejected "negativação" types.
std::string FallbackB(const std::string& m) { return ZeroLeft(m, 2) + " - Motivos não identificados"; }

// Letter codes exactly; numeric rows by their value.
const Motivo* Procura(std::span<const Motivo> tabela, const std::string& motivo, bool numerico) {
    // A reason that does not convert becomes -1, and a row that does not convert becomes -2 below,
    // so two unreadable codes cannot be taken for equal.
    const std::int64_t n = ToInt(motivo, -1);
    for (const Motivo& m : tabela) {
        // In numeric mode the row itself must consist of digits, so letter rows are passed over
        // and "03" finds the row "3". In the other mode the two texts must be identical, with no
        // padding or change of case.
        if (numerico ? (n >= 0 && ToInt(m.codigo, -2) == n && DigitsOnly(m.codigo) == m.codigo) : m.codigo == motivo)
            return &m;
    }
    // Null means the reason is not listed. A listed row with a null texto is a different result,
    // and Texto handles the two separately.
    return nullptr;
}

// Turns a lookup into one of three results: the fallback when there is no row, the row's own text,
// or a wording built from grupo when the row has none. Callers pass an empty grupo for tables
// without null texts; a null row added to such a table would need a real grupo too.
std::string Texto(std::span<const Motivo> tabela, const std::string& motivo, bool numerico, const char* grupo) {
    const Motivo* m = Procura(tabela, motivo, numerico);
    if (!m) return FallbackA(motivo);
    if (m->texto) return m->texto;
    // The number is read again from the reason, so null texts suit numeric tables. In a letter
    // table the code would not convert and would print as 00.
    return Dois(static_cast<int>(ToInt(motivo, 0))) + "-" + grupo + " (motivo " +
           Dois(static_cast<int>(ToInt(motivo, 0))) + ")";
}

}  // namespace

namespace cresolscrs {

// Takes the layout as an argument, so it works without a bank object; the member of the same name
// supplies the layout of its Boleto(). Code 15 gives toRetornoBaixadoFrancoPagamento with c240 and
// toRetornoLiquidadoEmCartorio otherwise.
TOrviTipoOcorrencia CodOcorrenciaToTipo(TOrviLayoutRemessa layout, int codigo) {
    for (const Ocorrencia& o : DoLayout(layout))
        if (o.codigo == codigo) return o.tipo;
    for (const Ocorrencia& o : kAmbos)
        if (o.codigo == codigo) return o.tipo;
    // An unknown code is not an error here: the title keeps a general type and the caller carries
    // on.
    return toRetornoOutrasOcorrencias;
}

// Reverse of the lookup by code, though not an exact mirror. With c240, code 20 maps to
// toRetornoRecebimentoInstrucaoSustarProtesto, and that type maps back to "46" because k240 is
// searched first. With the other layouts it maps back to "20".
std::string TipoOcorrenciaToCod(TOrviLayoutRemessa layout, TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : DoLayout(layout))
        if (o.tipo == tipo) return Dois(o.codigo);
    for (const Ocorrencia& o : kAmbos)
        if (o.tipo == tipo) return Dois(o.codigo);
    // Empty marks a type with no code in this layout; TipoOcorrenciaToDescricao tests for it.
    return {};
}

// Follows the same table order as the other two lookups, so type and description come from the
// same row for a given code.
std::string CodOcorrenciaToDescricao(TOrviLayoutRemessa layout, int codigo) {
    for (const Ocorrencia& o : DoLayout(layout))
        if (o.codigo == codigo) return o.texto;
    for (const Ocorrencia& o : kAmbos)
        if (o.codigo == codigo) return o.texto;
    return {};
}

}  // namespace cresolscrs

// The table is chosen by LayoutRemessa even when the code comes from a return file, so that
// setting has to match the layout of the file being read.
TOrviTipoOcorrencia TOrviBancoCresolSCRS::CodOcorrenciaToTipo(int codigo) {
    return cresolscrs::CodOcorrenciaToTipo(Boleto().LayoutRemessa, codigo);
}

std::string TOrviBancoCresolSCRS::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    return cresolscrs::TipoOcorrenciaToCod(Boleto().LayoutRemessa, tipo);
}

std::string TOrviBancoCresolSCRS::CodOcorrenciaToDescricao(int codigo) {
    return cresolscrs::CodOcorrenciaToDescricao(Boleto().LayoutRemessa, codigo);
}

// Goes from type to code and from code to text, both under the current layout: toRetornoLiquidado
// gives "06", then 6, then "06-Liquidação Normal". A type without a code gives an empty text.
std::string TOrviBancoCresolSCRS::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    const std::string codigo = TipoOcorrenciaToCod(tipo);
    return codigo.empty() ? std::string() : CodOcorrenciaToDescricao(static_cast<int>(ToInt(codigo, 0)));
}

// Remittance instructions have their own numbering, independent of the layout and of the return
// tables: 6 changes the due date here, while in a return it is a normal settlement.
TOrviTipoOcorrencia TOrviBancoCresolSCRS::CodOcorrenciaToTipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 3: return toRemessaProtestoFinsFalimentares;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        case 7: return toRemessaAlterarControleParticipante;
        case 8: return toRemessaAlterarNumeroControle;
        case 9: return toRemessaProtestar;
        case 10: return toRemessaCancelarInstrucaoProtestoBaixa;
        case 11: return toRemessaCancelarInstrucaoProtesto;
        case 22: return toRemessaTransfCessaoCreditoIDProd10;
        case 23: return toRemessaTransferenciaCarteira;
        case 24: return toRemessaDevTransferenciaCarteira;
        case 31: return toRemessaOutrasOcorrencias;
        case 68: return toRemessaAcertarRateioCredito;
        case 69: return toRemessaCancelarRateioCredito;
        // Code 1 has no case of its own and arrives here together with any unknown number, so both
        // become a registration.
        default: return toRemessaRegistrar;
    }
}

// The type picks the reason group first because numbers repeat between groups: "14" is
// "14-Protestado" for a settlement and "14-Tarifa Sobre Reapresentação Automática" for a fee. The
// type must therefore be known before any reason is described.
std::string TOrviBancoCresolSCRS::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& motivo) {
    // The default of -1 keeps text that does not convert from passing the tests for zero below,
    // while "0" and "00" both pass them.
    const std::int64_t n = ToInt(motivo, -1);
    switch (tipo) {
        case toRetornoAbatimentoCancelado:
            return n == 0 ? "00-Ocorrência aceita, abatimento cancelado" : FallbackA(motivo);
        case toRetornoAbatimentoConcedido:
            return n == 0 ? "00-Ocorrência aceita, abatimento concedido" : FallbackA(motivo);
        case toRetornoAlteracaoDadosRejeitados:
        case toRetornoAlteracaoOutrosDadosRejeitada:
        case toRetornoComandoRecusado:
        case toRetornoInstrucaoRejeitada:
        case toRetornoRegistroConfirmado:
        case toRetornoRegistroRecusado: {
            // Letter codes are tried first, because the numeric check that follows would send "A5"
            // to the fallback.
            if (const Motivo* m = Procura(kRejeicaoLetras, motivo, false)) return m->texto;
            // What remains must be plain digits from 0 to 99; a reason such as "116" leaves here
            // as "116 - Outros Motivos".
            if (n < 0 || n > 99 || DigitsOnly(motivo) != motivo) return FallbackA(motivo);
            if (const Motivo* m = Procura(kRejeicaoCitados, motivo, true)) return m->texto;
            // A number without a quoted text still reads as a rejection: "48" gives "48-Rejeição
            // (motivo 48)".
            return Dois(static_cast<int>(n)) + "-Rejeição (motivo " + Dois(static_cast<int>(n)) + ")";
        }
        case toRetornoBaixadoInstAgencia: return Texto(kBaixadoAgencia, motivo, true, "");
        case toRetornoBaixadoViaArquivo:
        case toRetornoLiquidado:
        case toRetornoLiquidadoAposBaixaOuNaoRegistro: return Texto(kLiquidacao, motivo, true, "");
        // The one call with a real group wording, needed by the null rows of kBaixaRejeitada.
        case toRetornoBaixaRejeitada: return Texto(kBaixaRejeitada, motivo, true, "Baixa rejeitada");
        case toRetornoDebitoTarifas: return Texto(kTarifas, motivo, true, "");
        case toRetornoDesagendamentoDebitoAutomatico: return Texto(kDesagendamento, motivo, true, "");
        case toRetornoEntradaEmCartorio: return Texto(kCartorio, motivo, false, "");
        case toRetornoEntradaRejeitaCEPIrregular: return n == 48 ? "48-CEP irregular" : FallbackA(motivo);
        case toRetornoLiquidadoEmCartorio:
            return n == 0 ? "00-Ocorrência aceita, liquidação em cartório" : FallbackA(motivo);
        // Mixes both kinds of code: M2 is compared as text, 78 and 116 by value.
        case toRetornoOcorrenciasDoSacado:
            if (motivo == "M2") return "M2-Não reconhecimento da dívida pelo sacado";
            if (n == 78) return "78-Sacado alega que faturamento e indevido";
            if (n == 116) return "116-Sacado aceita/reconhece o faturamento";
            return FallbackA(motivo);
        case toRetornoRecebimentoInstrucaoProtestar:
            if (motivo == "A") return "A-Aceito";
            if (motivo == "D") return "D-Desprezado";
            return FallbackA(motivo);
        case toRetornoRecebimentoInstrucaoSustarProtesto:
            return n == 0 ? "00-Ocorrência aceita, sustação de protesto" : FallbackA(motivo);
        case toRetornoVencimentoAlterado:
            return n == 0 ? "00-Ocorrência aceita, vencimento alterado" : FallbackA(motivo);
        case toRetornoEntradaNegativacaoRejeitada:
        case toRetornoExclusaoNegativacaoRejeitada:
            // The dash is written as an escape, so it does not depend on how the source file is
            // encoded.
            return motivo == "S1" ? "S1 \u2013 Rejeitado pela empresa de negativação parceira." : FallbackB(motivo);
        case toRetornoExcusaoNegativacaoOutrosMotivos: return Texto(kNegativacaoOutros, motivo, false, "");
        case toRetornoOcorrenciaInfOutrosMotivos:
            // N1 to N3 are in the table but do not belong to this type, so they are stopped before
            // the lookup.
            return motivo == "N4" || motivo == "N5" ? Texto(kNegativacaoOutros, motivo, false, "") : FallbackA(motivo);
        default: return FallbackB(motivo);
    }
}

}  // namespace boleto
