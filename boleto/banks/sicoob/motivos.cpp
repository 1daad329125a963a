// Sicoob code tables. Code to kind and kind to code are two tables of their
// own (the bank's, not inverse of each other); descriptions go by the code
// the kind gives. Rejection motives the bank lists without a published text
// get "Rejeição (motivo NN)".
#include <span>

#include "boleto/banks/sicoob/bancosicoob.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// One row shape for two directions: kLeitura is searched by codigo and kEscrita by tipo.
struct Leitura {
    int codigo;
    TOrviTipoOcorrencia tipo;
};

// Each code appears once, but several codes may share a kind: 3 and 99 are both
// toRetornoRegistroRecusado, and 40, 42 and 43 are one kind too. The code therefore cannot be
// recovered from the kind through this table.
constexpr Leitura kLeitura[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {99, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {9, toRetornoBaixaSimples},
    {10, toRetornoBaixaSolicitada},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidadoEmCartorio},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {21, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoDadosAlterados},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoDadosRejeitados},
    {33, toRetornoAcertoDadosRateioCredito},
    {37, toRetornoEmailSMSRejeitado},
    {38, toRetornoAlterarPrazoLimiteRecebimento},
    {39, toRetornoDispensarPrazoLimiteRecebimento},
    {40, toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
    {42, toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
    {43, toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
    {44, toRetornoChequeDevolvido},
    {45, toRetornoChequeCompensado},
    {48, toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca},
    {50, toRetornoTituloPagoEmCheque},
    {51, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira},
    {52, toRetornoTarifaMensalBaixasCarteira},
    {53, toRetornoTarifaMensalBaixasBancosCorrespCarteira},
    {54, toRetornoBaixaTituloNegativadoSemProtesto},
    {55, toRetornoConfirmacaoPedidoDispensaMulta},
    {56, toRetornoConfirmacaoPedidoCobrancaMulta},
    {60, toRetornoJurosDispensados},
    {80, toRetornoConfirmacaoRecebPedidoNegativacao},
    {98, toRetornoProtestado},
};

// Searched by kind, and each kind appears once. A code may stand for another kind than in
// kLeitura: 20 is written for toRetornoDebitoEmConta but read as
// toRetornoRecebimentoInstrucaoSustarProtesto, and 98 is written for
// toRetornoDebitoCustasAntecipadas but read as toRetornoProtestado. Do not derive one table from
// the other.
constexpr Leitura kEscrita[] = {
    {13, toRetornoAbatimentoCancelado},
    {12, toRetornoAbatimentoConcedido},
    {33, toRetornoAcertoDadosRateioCredito},
    {30, toRetornoAlteracaoDadosRejeitados},
    {38, toRetornoAlterarPrazoLimiteRecebimento},
    {25, toRetornoBaixaPorProtesto},
    {9, toRetornoBaixaSimples},
    {10, toRetornoBaixaSolicitada},
    {54, toRetornoBaixaTituloNegativadoSemProtesto},
    {7, toRetornoBaixaTransferenciaParaDesconto},
    {48, toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca},
    {80, toRetornoConfirmacaoRecebPedidoNegativacao},
    {27, toRetornoDadosAlterados},
    {98, toRetornoDebitoCustasAntecipadas},
    {20, toRetornoDebitoEmConta},
    {28, toRetornoDebitoTarifas},
    {96, toRetornoDespesasProtesto},
    {97, toRetornoDespesasSustacaoProtesto},
    {39, toRetornoDispensarPrazoLimiteRecebimento},
    {37, toRetornoEmailSMSRejeitado},
    {23, toRetornoEncaminhadoACartorio},
    {22, toRetornoEnderecoSacadoAlterado},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {26, toRetornoInstrucaoRejeitada},
    {6, toRetornoLiquidado},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {15, toRetornoLiquidadoEmCartorio},
    {21, toRetornoNomeSacadoAlterado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {53, toRetornoTarifaMensalBaixasBancosCorrespCarteira},
    {52, toRetornoTarifaMensalBaixasCarteira},
    {51, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira},
    {11, toRetornoTituloEmSer},
    {50, toRetornoTituloPagoEmCheque},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {14, toRetornoVencimentoAlterado},
    {55, toRetornoConfirmacaoPedidoDispensaMulta},
    {56, toRetornoConfirmacaoPedidoCobrancaMulta},
};

struct Texto {
    int codigo;
    const char* texto;  // null: listed by the bank without a published text
};

// Keyed by the occurrence code, with the code repeated in the text itself. Its texts agree with
// the kinds of kEscrita rather than those of kLeitura: 20 is a debit to the account here as there.
// Not every code of the two tables has a row; 7 has none and so gives an empty description.
constexpr Texto kDescricoes[] = {
    {2, "02-CONFIRMAÇÃO ENTRADA TÍTULO"}, {3, "03-COMANDO RECUSADO"}, {4, "04-TRANSFERENCIA DE CARTEIRA - ENTRADA"},
    {5, "05-LIQUIDAÇÃO SEM REGISTRO"}, {6, "06-LIQUIDAÇÃO NORMAL"}, {9, "09-BAIXA DE TÍTULO"},
    {10, "10-BAIXA SOLICITADA"}, {11, "11-TÍTULOS EM SER"}, {12, "12-ABATIMENTO CONCEDIDO"},
    {13, "13-ABATIMENTO CANCELADO"}, {14, "14-ALTERAÇÃO DE VENCIMENTO"}, {15, "15-LIQUIDAÇÃO EM CARTÓRIO"},
    {17, "17-LIQUIDAÇÃO APÓS BAIXA OU LIQUIDAÇÃO TÍTULO NÃO REGISTRADO"},
    {19, "19-CONFIRMAÇÃO INSTRUÇÃO PROTESTO"}, {20, "20-DÉBITO EM CONTA"}, {21, "21-ALTERAÇÃO DE NOME DO SACADO"},
    {22, "22-ALTERAÇÃO DE ENDEREÇO SACADO"}, {23, "23-ENCAMINHADO A PROTESTO"}, {24, "24-SUSTAR PROTESTO"},
    {25, "25-BAIXADO E PROTESTADO"}, {26, "26-INSTRUÇÃO REJEITADA"}, {27, "27-CONFIRMAÇÃO ALTERAÇÃO DADOS"},
    {28, "28-DÉBITO DE TARIFAS/CUSTAS"}, {30, "30-ALTERAÇÃO DADOS REJEITADA"},
    {33, "33-CONFIRMAÇÃO DA ALTERAÇÃO DOS DADOS DO RATEIO DE CRÉDITO"}, {37, "37-ENVIO DE E-MAIL/SMS REJEITADO"},
    {38, "38-CONFIRMAÇÃO DE ALTERAÇÃO DO PRAZO LIMITE DE RECEBIMENTO"},
    {39, "39-CONFIRMAÇÃO DE DISPENSA DE PRAZO LIMITE DE RECEBIMENTO"},
    {48, "48-CONFIRMAÇÃO INSTR. TRANSFERENCIA DE CARTEIRA"},
    {50, "50-TÍTULO PAGO COM CHEQUE PENDENTE DE LIQUIDAÇÃO"}, {51, "51-TÍTULO DDA RECONHECIDO PELO PAGADOR"},
    {52, "52-TÍTULO DDA NÃO RECONHECIDO PELO PAGADOR"}, {53, "53-TÍTULO DDA RECUSADO PELO CIP"},
    {54, "54-CONFIRMAÇÃO DA INSTRUÇÃO DE BAIXA/CANCELAMENTO DE TÍTULO NEGATIVADO SEM PROTESTO"},
    {55, "55-CONFIRMAÇÃO DE PEDIDO DE DISPENSA DE MULTA"}, {56, "56-CONFIRMAÇÃO DO PEDIDO DE COBRANÇA DE MULTA"},
    {80, "80-CONFIRMAÇÃO DA INSTRUÇÃO DE NEGATIVAÇÃO"}, {96, "96-DESPESAS DE PROTESTO"},
    {97, "97-DESPESAS DE SUSTAÇÃO DE PROTESTO"}, {98, "98-DESPESAS DE CUSTAS ANTECIPADAS"},
};

// Only the rejection motives that have a text. The lookup happens after RejeicaoListada, so a row
// added here with a code outside its ranges would never be reached.
constexpr Texto kRejeicoesCitadas[] = {
    {0, "Outros Motivos"}, {1, "Código do Banco Inválido"}, {8, "Nosso Número Inválido"},
    {9, "Nosso Número Duplicado"}, {10, "Carteira Inválida"},
    {19, "Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"},
    {37, "ódigo para Protesto Inválido"}, {45, "Nome do Pagador Não Informado"}, {48, "CEP Inválido"},
    {60, "Movimento para Título Não Cadastrado"}, {63, "Entrada para Título já Cadastrado"},
    {86, "Seu Número Inválido"},
    {89, "e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto ‘90’= e-mail devolvido - caixa "
         "postal cheia"},
    {94, "Código da Carteira inválido para envio e-mail."}, {104, "Pagador DDA"},
    {105, "Registro Rejeitado – Título já Liquidado"}, {109, "Não autoriza pagamento parcial"},
    {201, "Autoriza recebimento parcial"}, {202, "Valor Nominal do Título Conflitante"},
    {203, "Tipo de Pagamento Inválido"}, {204, "Valor Máximo/Percentual Inválido"},
    {205, "Valor Mínimo/Percentual Inválido"},
};
// The 113 rows of the bank's CNAB 240 rejection table.
bool RejeicaoListada(int m) {
    // The ranges hold 90 + 9 + 9 + 5 = 113 codes. Outside them are negative numbers, 90, 100, 110
    // to 200 and everything above 205.
    return (m >= 0 && m <= 89) || (m >= 91 && m <= 99) || (m >= 101 && m <= 109) || (m >= 201 && m <= 205);
}

// The same number means something else in each motive table: 8 is "Em Cartório" here, "Custas de
// Protesto" in kTarifas and "Nosso Número Inválido" in kRejeicoesCitadas. A motive can only be
// described together with its occurrence kind. Codes 16 to 29 have no row.
constexpr Texto kLiquidacao[] = {
    {1, "Por Saldo"}, {2, "Por Conta"}, {3, "Liquidação no Guichê de Caixa em Dinheiro"},
    {4, "Compensação Eletrônica"}, {5, "Compensação Convencional"}, {6, "Por Meio Eletrônico"},
    {7, "Após Feriado Local"}, {8, "Em Cartório"}, {9, "Comandada Banco"}, {10, "Comandada Cliente Arquivo"},
    {11, "Comandada Cliente On-line"}, {12, "Decurso Prazo - Cliente"}, {13, "Decurso Prazo - Banco"},
    {14, "Protestado"}, {15, "Título Excluído"}, {30, "Liquidação no Guichê de Caixa em Cheque"},
    {31, "Liquidação em banco correspondente"}, {32, "Liquidação Terminal de Auto-Atendimento"},
    {33, "Liquidação na Internet (Home banking)"}, {34, "Liquidado Office Banking"},
    {35, "Liquidado Correspondente em Dinheiro"}, {36, "Liquidado Correspondente em Cheque"},
    {37, "Liquidado por meio de Central de Atendimento (Telefone)"},
};

// Motives of toRetornoDebitoTarifas only, numbered 1 to 20 without gaps.
constexpr Texto kTarifas[] = {
    {1, "Tarifa de Extrato de Posição"}, {2, "Tarifa de Manutenção de Título Vencido"}, {3, "Tarifa de Sustação"},
    {4, "Tarifa de Protesto"}, {5, "Tarifa de Outras Instruções"}, {6, "Tarifa de Outras Ocorrências"},
    {7, "Tarifa de Envio de Duplicata ao Pagador"}, {8, "Custas de Protesto"}, {9, "Custas de Sustação de Protesto"},
    {10, "Custas de Cartório Distribuidor"}, {11, "Custas de Edital"},
    {12, "Tarifa Sobre Devolução de Título Vencido"}, {13, "Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {14, "Tarifa Sobre Reapresentação Automática"}, {15, "Tarifa Sobre Rateio de Crédito"},
    {16, "Tarifa Sobre Informações Via Fax"}, {17, "Tarifa Sobre Prorrogação de Vencimento"},
    {18, "Tarifa Sobre Alteração de Abatimento/Desconto"}, {19, "Tarifa Sobre Arquivo mensal (Em Ser)"},
    {20, "Tarifa Sobre Emissão de Boleto de Pagamento Pré-Emitido pelo Banco"},
};

// Returns the text of the first row with the code. An absent code and a row whose text is null
// both come back as nullptr, so callers must test the result before making a string of it; each of
// them has its own fallback. The pointer refers to a string literal and needs no release.
const char* Procurar(std::span<const Texto> tabela, int codigo) {
    for (const Texto& t : tabela)
        if (t.codigo == codigo) return t.texto;
    return nullptr;
}

}  // namespace

// A code without a row, such as 16, becomes toRetornoOutrasOcorrencias instead of an error, so
// reading can go on.
TOrviTipoOcorrencia TOrviBancoSicoob::CodOcorrenciaToTipo(int codigo) {
    for (const Leitura& l : kLeitura)
        if (l.codigo == codigo) return l.tipo;
    return toRetornoOutrasOcorrencias;
}

// The code comes back with two digits, toRetornoLiquidado as "06". A kind without a row gives
// "02", the same code as toRetornoRegistroConfirmado, so "02" alone does not prove that kind.
std::string TOrviBancoSicoob::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    for (const Leitura& l : kEscrita)
        if (l.tipo == tipo) return IntDigits(l.codigo, 2);
    return "02";
}

// An empty result means the code has no text; callers get no exception for it.
std::string TOrviBancoSicoob::CodOcorrenciaToDescricao(int codigo) {
    const char* t = Procurar(kDescricoes, codigo);
    return t ? std::string(t) : std::string();
}

// Goes from kind to code through kEscrita and from code to text through kDescricoes:
// toRetornoLiquidado gives "06", then 6, then "06-LIQUIDAÇÃO NORMAL". The fallback of
// TipoOcorrenciaToCod carries over, so a kind without a row is described with the text of code 02.
std::string TOrviBancoSicoob::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    return CodOcorrenciaToDescricao(static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0)));
}

// Remittance codes are a numbering apart from the return codes above: 2 asks for a write-off here,
// while in a return file it confirms the entry. Any code without a case, 1 included, counts as
// toRemessaRegistrar.
TOrviTipoOcorrencia TOrviBancoSicoob::CodOcorrenciaToTipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        case 8: return toRemessaAlterarNumeroControle;
        case 9: return toRemessaProtestar;
        case 10: return toRemessaCancelarInstrucaoProtestoBaixa;
        case 11: return toRemessaDispensarJuros;
        case 12: return toRemessaAlterarDadosPagador;
        case 31: return toRemessaOutrasOcorrencias;
        case 34: return toRemessaBaixaporPagtoDiretoCedente;
        default: return toRemessaRegistrar;
    }
}

// The kind selects the table and the code selects the row. The kind must therefore be the one of
// the same occurrence the motive came with.
std::string TOrviBancoSicoob::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    // Zero-filled to 2, a longer number whole.
    const std::string numero = std::to_string(codigo);
    // The fallback text for a motive its table lacks: 5 gives "05 - Outros Motivos" and 123 gives
    // "123 - Outros Motivos".
    const std::string padrao = (numero.size() < 2 ? "0" + numero : numero) + " - Outros Motivos";
    switch (tipo) {
        case toRetornoAlteracaoDadosRejeitados:
        case toRetornoInstrucaoRejeitada:
        case toRetornoRegistroConfirmado:
        case toRetornoRegistroRecusado: {
            // This test separates two cases that Procurar cannot tell apart. 90 is not in the
            // bank's list and gives "90 - Outros Motivos"; 2 is listed without a text here and
            // gives "Rejeição (motivo 02)"; 8 has its text and gives "Nosso Número Inválido".
            if (!RejeicaoListada(codigo)) return padrao;
            const char* t = Procurar(kRejeicoesCitadas, codigo);
            return t ? std::string(t) : "Rejeição (motivo " + IntDigits(codigo, 2) + ")";
        }
        // Write-offs and settlements share one table. Only the kinds named here use it;
        // toRetornoLiquidadoEmCartorio and toRetornoBaixaSolicitada, for example, go to the
        // default.
        case toRetornoBaixaPorProtesto:
        case toRetornoBaixaSimples:
        case toRetornoLiquidado:
        case toRetornoLiquidadoAposBaixaOuNaoRegistro:
        case toRetornoTransferenciaCarteira: {
            const char* t = Procurar(kLiquidacao, codigo);
            return t ? std::string(t) : padrao;
        }
        case toRetornoDebitoTarifas: {
            const char* t = Procurar(kTarifas, codigo);
            return t ? std::string(t) : padrao;
        }
        // A kind without a motive table gives an empty string, not the "Outros Motivos" text,
        // whatever the code.
        default: return {};
    }
}

}  // namespace boleto
