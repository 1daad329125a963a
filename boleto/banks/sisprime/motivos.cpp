// Sisprime code tables: occurrences both ways by the layout in force (CNAB 400
// or 240), their texts, remittance codes read back and the motive texts (the
// same in both layouts). Tariff motives the bank lists without a published
// text get "NN-Tarifa (motivo NN)".
#include <span>
#include <string_view>

#include "boleto/banks/sisprime/bancosisprime.h"
#include "boleto/boleto.h"
#include "boleto/detail/ocorrencias.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// CNAB 400 rows: the code in the file, the kind it stands for and the text shown. Codes and kinds
// are unique here, so a code turned into its kind and back stays the same. Codes with no row, such
// as 4, 7 or 26, read as toRetornoOutrasOcorrencias.
constexpr Ocorrencia k400[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {9, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {10, toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Agência"},
    {11, toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos Pendentes"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, toRetornoTituloPagoEmCheque, "16-Titulo Pago em Cheque - Vinculado"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {18, toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {22, toRetornoTituloPagamentoCancelado, "22-Titulo com Pagamento Cancelado"},
    {23, toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada por CEP Irregular"},
    {25, toRetornoProtestoImediatoFalencia, "25-Confirmação Recebimento Instrução de Protesto Falimentar"},
    {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {28, toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {29, toRetornoOcorrenciasDoSacado, "29-Ocorrências do Pagador"},
    {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {32, toRetornoComandoRecusado, "32-Instrução Rejeitada"},
    {33, toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
    {34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {35, toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    {40, toRetornoEstornoPagamento, "40-Estorno de Pagamento"},
    {55, toRetornoTituloSustadoJudicialmente, "55-Sustado Judicial"},
    {68, toRetornoAcertoDadosRateioCredito, "68-Acerto dos Dados do Rateio de Crédito"},
    {69, toRetornoCancelamentoDadosRateio, "69-Cancelamento dos Dados do Rateio"},
    {73, toRetornoConfirmacaoRecebPedidoNegativacao, "73-Confirmação Recebimento Pedido de Negativação"},
    {74, toRetornoConfirmacaoPedidoExclNegativacao, "74-Confirmação Pedido de Exclusão de Negatativação"},
};

// The same number can mean something else than in k400: 15 is a settlement at the notary there and
// "Franco de Pagamento" here, and 24 is a rejection for the CEP there and a withdrawal from the
// notary here. The two tables must therefore stay apart. The order of rows matters where a kind
// appears twice, because the lookup by kind takes the first.
constexpr Ocorrencia k240[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {4, toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
    {5, toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {11, toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos Pendentes"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, toRetornoBaixadoFrancoPagamento, "15-Franco de Pagamento"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    // 46 first: the kind's own code; 20 reads as the same kind.
    {46, toRetornoRecebimentoInstrucaoSustarProtesto, "46-Instrução para Cancelar Protesto Confirmada"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "46-Instrução para Cancelar Protesto Confirmada"},
    {23, toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {24, toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, toRetornoComandoRecusado, "26-Instrução Rejeitada"},
    {27, toRetornoRecebimentoInstrucaoAlterarDados, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {29, toRetornoOcorrenciasDoSacado, "29-Ocorrências do Pagador"},
    {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {33, toRetornoAcertoDadosRateioCredito, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, toRetornoCancelamentoDadosRateio, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {35, toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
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
    {73, toRetornoConfirmacaoRecebPedidoNegativacao, "73-Confirmação Recebimento Pedido de Negativação"},
};

// One row of a motive table. The kind of occurrence picks the table, and the code is looked up
// within it, since one number has different texts under different kinds.
struct Motivo {
    // Held as a number, so the "02" of a file and 2 are the same motive, and codes above 99 fit as
    // well.
    int codigo;
    const char* texto;  // null: listed by the bank without a published text
};

// Motives of occurrence 30, which is the same kind in both layouts. Rows are found by codigo and
// not by position, so gaps are harmless: 2 has no row and gives "02 - Outros Motivos".
constexpr Motivo kAlteracaoRejeitada[] = {
    {1, "01-Código do Banco inválido"}, {4, "04-Código de ocorrência não permitido para a carteira"},
    {5, "05-Código da ocorrência não numérico"}, {8, "08-Nosso número inválido"},
    {15, "15-Característica da cobrança incompatível"}, {16, "16-Data de vencimento inválido"},
    {17, "17-Data de vencimento anterior a data de emissão"}, {18, "18-Vencimento fora do prazo de operação"},
    {24, "24-Data de emissão Inválida"}, {26, "26-Código de juros de mora inválido"},
    {27, "27-Valor/taxa de juros de mora inválido"}, {28, "28-Código de desconto inválido"},
    {29, "29-Valor do desconto maior/igual ao valor do Título"}, {30, "30-Desconto a conceder não confere"},
    {31, "31-Concessão de desconto já existente ( Desconto anterior )"}, {32, "32-Valor do IOF inválido"},
    {33, "33-Valor do abatimento inválido"}, {34, "34-Valor do abatimento maior/igual ao valor do Título"},
    {38, "38-Prazo para protesto inválido"}, {39, "39-Pedido de protesto não permitido para o Título"},
    {40, "40-Título com ordem de protesto emitido"}, {42, "42-Código para baixa/devolução inválido"},
    {46, "46-Tipo/número de inscrição do sacado inválidos"}, {48, "48-Cep Inválido"},
    {53, "53-Tipo/Número de inscrição do sacador/avalista inválidos"}, {54, "54-Sacador/avalista não informado"},
    {57, "57-Código da multa inválido"}, {58, "58-Data da multa inválida"},
    {60, "60-Movimento para Título não cadastrado"}, {79, "79-Data de Juros de mora Inválida"},
    {80, "80-Data do desconto inválida"}, {85, "85-Título com Pagamento Vinculado."},
    {88, "88-E-mail Sacado não lido no prazo 5 dias"}, {91, "91-E-mail sacado não recebido"},
};
// Goes with occurrence 10 of CNAB 400; k240 has no code for this kind. Here 15 means an excluded
// title, while under a settlement it means payment by cheque.
constexpr Motivo kBaixadoInstAgencia[] = {
    {0, "00-Baixado conforme instrucoes na agencia"}, {14, "14-Titulo protestado"}, {15, "15-Titulo excluido"},
    {16, "16-Titulo baixado pelo banco por decurso de prazo"}, {20, "20-Titulo baixado e transferido para desconto"},
};
// Occurrence 9 in both layouts. The rows are not in numeric order, which the linear search allows.
constexpr Motivo kBaixadoViaArquivo[] = {{10, "10=Baixa comandada pelo cliente"}, {0, "00-Ocorrencia aceita"}};
// Goes with occurrence 27 of CNAB 400. In CNAB 240 the number 27 confirms a change of data, a kind
// without a motive table, so these texts are not reached from it.
constexpr Motivo kBaixaRejeitada[] = {
    {4, "04-Codigo de ocorrencia nao permitido para a carteira"}, {7, "07-Agencia\\Conta\\Digito invalidos"},
    {8, "08-Nosso numero invalido"}, {10, "10-Carteira invalida"},
    {15, "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"}, {40, "40-Titulo com ordem de protesto emitido"},
    {42, "42-Codigo para baixa/devolucao via Telebradesco invalido"}, {60, "60-Movimento para titulo nao cadastrado"},
    {77, "70-Transferencia para desconto nao permitido para a carteira"}, {85, "85-Titulo com pagamento vinculado"},
};
// The refused instruction is occurrence 32 in CNAB 400 and 26 in CNAB 240. Both become the same
// kind, which is why one table serves the two layouts.
constexpr Motivo kComandoRecusado[] = {
    {1, "01-Código do Banco inválido"}, {2, "02-Código do registro detalhe inválido"},
    {4, "04-Código de ocorrência não permitido para a carteira"}, {5, "05-Código de ocorrência não numérico"},
    {7, "07-Agência/Conta/dígito inválidos"}, {8, "08-Nosso número inválido"}, {10, "10-Carteira inválida"},
    {15, "15-Características da cobrança incompatíveis"}, {16, "16-Data de vencimento inválida"},
    {17, "17-Data de vencimento anterior a data de emissão"}, {18, "18-Vencimento fora do prazo de operação"},
    {20, "20-Valor do título inválido"}, {21, "21-Espécie do Título inválida"},
    {22, "22-Espécie não permitida para a carteira"}, {24, "24-Data de emissão inválida"},
    {28, "28-Código de desconto via Telebradesco inválido"}, {29, "29-Valor do desconto maior/igual ao valor do Título"},
    {30, "30-Desconto a conceder não confere"}, {31, "31-Concessão de desconto - Já existe desconto anterior"},
    {33, "33-Valor do abatimento inválido"}, {34, "34-Valor do abatimento maior/igual ao valor do Título"},
    {36, "36-Concessão abatimento - Já existe abatimento anterior"}, {38, "38-Prazo para protesto inválido"},
    {39, "39-Pedido de protesto não permitido para o Título"}, {40, "40-Título com ordem de protesto emitido"},
    {41, "41-Pedido cancelamento/sustação para Título sem instrução de protesto"},
    {42, "42-Código para baixa/devolução inválido"}, {45, "45-Nome do Sacado não informado"},
    {46, "46-Tipo/número de inscrição do Sacado inválidos"}, {47, "47-Endereço do Sacado não informado"},
    {48, "48-CEP Inválido"}, {50, "50-CEP referente a um Banco correspondente"},
    {53, "53-Tipo de inscrição do sacador avalista inválidos"}, {60, "60-Movimento para Título não cadastrado"},
    {85, "85-Título com pagamento vinculado"}, {86, "86-Seu número inválido"},
    {94, "94-Título Penhorado – Instrução Não Liberada pela Agência"},
};
// Occurrence 35 in both layouts. The four codes pair the cause, attempts used up or cancelled by
// the payer, with the outcome, written off or still pending.
constexpr Motivo kDesagendamento[] = {
    {81, "81-Tentativas esgotadas, baixado"}, {82, "82-Tentativas esgotadas, pendente"},
    {83, "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
    {84, "84-Cancelado pelo sacado e baixado, conforme negociação"},
};
// Occurrence 24 of CNAB 400 and a single motive: another code under this kind falls back to the
// general text.
constexpr Motivo kCepIrregular[] = {{48, "48-CEP invalido"}};
// Motives of the normal settlement, occurrence 6. Code 0 has a text of its own, payment in cash,
// so a "00" must reach the lookup and not be dropped as empty.
constexpr Motivo kLiquidado[] = {{15, "15-Titulo pago com cheque"}, {42, "42-Rateio nao efetuado"},
                                 {0, "00-Titulo pago com dinheiro"}};
// Shared by settlement at the notary and settlement after write-off. It has no row for 42, so the
// code that means a failed rateio in kLiquidado gives "42 - Outros Motivos" here.
constexpr Motivo kLiquidadoOutros[] = {{15, "15-Pago com cheque"}, {0, "00-Pago com dinheiro"}};
// The row 116 has three digits, so a caller that passes two digits of a motive at a time cannot
// reach it.
constexpr Motivo kOcorrenciasSacado[] = {{78, "78-Sacado alega que faturamento e indevido"},
                                         {116, "116-Sacado aceita/reconhece o faturamento"}};
// Motives that come with a confirmed entry, occurrence 2 in both layouts. Code 0 is plain
// acceptance; the others are remarks on a title that was still registered, such as those from 67
// to 75 on automatic debit.
constexpr Motivo kConfirmado[] = {
    {0, "00-Ocorrencia aceita"}, {1, "01-Codigo de banco inválido"},
    {4, "04-Cod. movimentacao nao permitido p/ a carteira"}, {15, "15-Caracteristicas de Cobranca Imcompativeis"},
    {17, "17-Data de vencimento anterior a data de emissão"}, {21, "21-Espécie do Título inválido"},
    {24, "24-Data da emissão inválida"}, {27, "27-Valor/taxa de juros mora inválido"},
    {38, "38-Prazo para protesto inválido"}, {39, "39-Pedido para protesto não permitido para título"},
    {43, "43-Prazo para baixa e devolução inválido"}, {45, "45-Nome do Sacado inválido"},
    {46, "46-Tipo/num. de inscrição do Sacado inválidos"}, {47, "47-Endereço do Sacado não informado"},
    {48, "48-CEP invalido"}, {50, "50-CEP referente a Banco correspondente"},
    {53, "53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)"}, {54, "54-Sacador/avalista não informado"},
    {67, "67-Débito automático agendado"}, {68, "68-Débito não agendado - erro nos dados de remessa"},
    {69, "69-Débito não agendado - Sacado não consta no cadastro de autorizante"},
    {70, "70-Débito não agendado - Cedente não autorizado pelo Sacado"},
    {71, "71-Débito não agendado - Cedente não participa da modalidade de débito automático"},
    {72, "72-Débito não agendado - Código de moeda diferente de R$"},
    {73, "73-Débito não agendado - Data de vencimento inválida"},
    {75, "75-Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"},
    {86, "86-Seu número do documento inválido"}, {89, "89-Email sacado nao enviado - Titulo com debito automatico"},
    {90, "90-Email sacado nao enviado - Titulo com cobranca sem registro"},
};
// Motives of a refused entry, occurrence 3 in both layouts. Rows 2 to 5 have the number in the
// text and the rows from 7 on do not, so code that shows these texts cannot count on a leading
// number. Several numbers are also in kConfirmado with another wording, so the kind must be right
// before the lookup.
constexpr Motivo kRecusado[] = {
    {2, "02-Codigo do registro detalhe invalido"}, {3, "03-Codigo da Ocorrencia Invalida"},
    {4, "04-Codigo da Ocorrencia nao permitida para a carteira"}, {5, "05-Codigo de Ocorrencia nao numerico"},
    {7, "Agencia\\Conta\\Digito invalido"}, {8, "Nosso numero invalido"}, {9, "Nosso numero duplicado"},
    {10, "Carteira invalida"}, {13, "Idetificacao da emissao do boleto invalida"},
    {16, "Data de vencimento invalida"}, {18, "Vencimento fora do prazo de operacao"},
    {20, "Valor do titulo invalido"}, {21, "Especie do titulo invalida"},
    {22, "Especie nao permitida para a carteira"}, {24, "Data de emissao invalida"},
    {28, "Codigo de desconto invalido"}, {38, "Prazo para protesto invalido"}, {44, "Agencia cedente nao prevista"},
    {45, "Nome do pagador nao informado"}, {46, "Tipo/numero inscricao sacado invalido"},
    {47, "Endereco sacado nao informado"}, {48, "CEP invalido"}, {50, "CEP irregular - Banco correspondente"},
    {63, "Entrada para titulo ja cadastrado"}, {65, "Limite excedido"}, {66, "Numero autorizacao inexistente"},
    {68, "Debito nao agendado - Erro nos dados da remessa"},
    {69, "Debito nao agendado - Sacado nao consta no cadastro de autorizante"},
    {70, "Debito nao agendado - Cedente nao autorizado pelo sacado"},
    {71, "Debito nao agendado - Cedente nao participa de debito automatico"},
    {72, "Debito nao agendado - Codigo de moeda diferente de R$"},
    {73, "Debito nao agendado - Data de vencimento invalida"},
    {74, "Debito nao agendado - Conforme seu pedido titulo nao registrado"},
    {75, "Debito nao agendado - Tipo de numero de inscricao de debitado invalido"},
};
// The tariff motives the bank lists; the quoted texts as they stand.
constexpr Motivo kTarifasTextos[] = {
    {2, "02-Tarifa de permanência título cadastrado"}, {12, "12-Tarifa de registro"},
    {40, "40-Baixa registro em duplicidade"}, {52, "52-Cobrado baixa manual"}, {55, "55-BIFAX"}, {85, "85-Sem uso"},
    {100, "100-Arquivo Retorno Antecipado"}, {110, "110-Tarifa reg/pagto Bradesco Expresso"},
};
// Tells a tariff motive on the bank's list from an unknown one. It is asked before kTarifasTextos
// is searched, so a text added there for a number refused here would not be shown; the eight codes
// in that table now pass. Refused are 0, 1, 7, 9 to 11, 108, 109 and those from 111 up.
bool TarifaListada(int m) {
    if (m == 2 || m == 3 || m == 4 || m == 5 || m == 6 || m == 8 || m == 110) return true;
    // Both ends belong to the range: 12 and 107 are listed, 11 and 108 are not.
    return m >= 12 && m <= 107;
}

// Goes through the table from the top and returns the text of the first row with the code, so a
// repeated code further down would be hidden. The span lets tables of different lengths share this
// one function. The caller builds the default text, which lets the tariffs use another one than
// the rest.
std::string Procurar(std::span<const Motivo> tabela, int codigo, const std::string& padrao) {
    for (const Motivo& m : tabela)
        if (m.codigo == codigo) return m.texto;
    // Reached when no row matches; an unknown motive is therefore still described and raises no
    // error.
    return padrao;
}

}  // namespace

// Boleto().LayoutRemessa decides which table is read, here and in the two lookups below: c240
// takes k240 and another value takes k400. The layout has to be set before a return is read. Code
// 15, for example, gives toRetornoLiquidadoEmCartorio in CNAB 400 and
// toRetornoBaixadoFrancoPagamento in CNAB 240.
TOrviTipoOcorrencia TOrviBancoSisprime::CodOcorrenciaToTipo(int codigo) {
    const Ocorrencia* o = Boleto().LayoutRemessa == c240 ? PorCodigo(k240, codigo) : PorCodigo(k400, codigo);
    // A code without a row is not an error: it becomes the general kind, for which
    // CodMotivoRejeicaoToDescricao has no table either.
    return o ? o->tipo : toRetornoOutrasOcorrencias;
}

// The way back from kind to code. In CNAB 240 it does not undo CodOcorrenciaToTipo for code 20:
// that reads as the kind whose first row is 46, and so comes back as "46". In CNAB 400 the same
// kind gives "20".
std::string TOrviBancoSisprime::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    const Ocorrencia* o = Boleto().LayoutRemessa == c240 ? PorTipo(k240, tipo) : PorTipo(k400, tipo);
    // Two digits, so 6 gives "06". A kind with no row in the layout in force gives "02".
    return o ? IntDigits(o->codigo, 2) : std::string("02");
}

// Looks up the code itself and not its kind, so in CNAB 240 the codes 20 and 46 each find a row of
// their own, though the text is the same.
std::string TOrviBancoSisprime::CodOcorrenciaToDescricao(int codigo) {
    const Ocorrencia* o = Boleto().LayoutRemessa == c240 ? PorCodigo(k240, codigo) : PorCodigo(k400, codigo);
    // The text is tested for null as well, since a std::string may not be built from a null
    // pointer. An unknown code gives an empty string.
    return o && o->descricao ? std::string(o->descricao) : std::string();
}

// Goes through the code, so the text follows the layout in force:
// toRetornoLiquidadoAposBaixaOuNaoRegistro gives "17" and then that row's text.
std::string TOrviBancoSisprime::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    // Because TipoOcorrenciaToCod answers "02" for a kind without a row, such a kind gets the text
    // of code 2 and not an empty one. The fallback 0 has no row in either table.
    return CodOcorrenciaToDescricao(static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0)));
}

// Reads remittance codes, not return codes, and does not look at the layout. The two sets share
// numbers: 6 is a change of due date here and a settlement in k400 and k240, so a code must go to
// the function for its own direction.
TOrviTipoOcorrencia TOrviBancoSisprime::CodOcorrenciaToTipoRemessa(int codigo) {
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
        // Code 1 has no case of its own: it ends here with the unknown codes, and they read as a
        // registration.
        default: return toRemessaRegistrar;
    }
}

// Picks a table by kind and searches it by code. The kind should come from CodOcorrenciaToTipo
// under the right layout, or the code is explained with the texts of another occurrence.
std::string TOrviBancoSisprime::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    // Built before the switch because nearly every branch needs it. Code 3 gives "03 - Outros
    // Motivos"; substr holds the number to two characters. The spaces around the dash set it apart
    // from the table texts, written "03-...".
    const std::string padrao = ZeroLeft(std::to_string(codigo), 2).substr(0, 2) + " - Outros Motivos";
    switch (tipo) {
        case toRetornoAlteracaoOutrosDadosRejeitada: return Procurar(kAlteracaoRejeitada, codigo, padrao);
        case toRetornoBaixadoInstAgencia: return Procurar(kBaixadoInstAgencia, codigo, padrao);
        case toRetornoBaixadoViaArquivo: return Procurar(kBaixadoViaArquivo, codigo, padrao);
        case toRetornoBaixaRejeitada: return Procurar(kBaixaRejeitada, codigo, padrao);
        case toRetornoComandoRecusado: return Procurar(kComandoRecusado, codigo, padrao);
        case toRetornoDesagendamentoDebitoAutomatico: return Procurar(kDesagendamento, codigo, padrao);
        case toRetornoEntradaRejeitaCEPIrregular: return Procurar(kCepIrregular, codigo, padrao);
        case toRetornoLiquidado: return Procurar(kLiquidado, codigo, padrao);
        // Two kinds share one table. k400 has a code for both, 17 and 15, while k240 has one for
        // the first alone.
        case toRetornoLiquidadoAposBaixaOuNaoRegistro:
        case toRetornoLiquidadoEmCartorio: return Procurar(kLiquidadoOutros, codigo, padrao);
        case toRetornoOcorrenciasDoSacado: return Procurar(kOcorrenciasSacado, codigo, padrao);
        case toRetornoRegistroConfirmado: return Procurar(kConfirmado, codigo, padrao);
        case toRetornoRegistroRecusado: return Procurar(kRecusado, codigo, padrao);
        // Tariffs have three outcomes: 12 has a text and gives "12-Tarifa de registro", 13 is
        // listed without one and gives "13-Tarifa (motivo 13)", and 9 is not listed and gives "09
        // - Outros Motivos".
        case toRetornoDebitoTarifas: {
            if (!TarifaListada(codigo)) return padrao;
            const std::string n = IntDigits(codigo, 2);
            // The default passed here is the tariff wording and not padrao, because the code is
            // already known to be on the list.
            return Procurar(kTarifasTextos, codigo, n + "-Tarifa (motivo " + n + ")");
        }
        // Kinds without a table, such as a changed due date, land here, so their motives show the
        // number and the general text. A new table needs its own case above to be used.
        default: return padrao;
    }
}

}  // namespace boleto
