// Banco Alfa occurrence, remittance-command and reason tables. A return code
// outside the table reads as itself, " - desconhecido", not as an entry.
#include "boleto/banks/alfa/bancoalfa.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// One row of the return side. The same row answers searches from the code and from the type, so
// the number, the enumerator and the text of an occurrence are changed together in one place.
struct Ocorrencia {
    // Held as a plain number, without its leading zero; IntDigits puts the two-digit form back, so
    // 6 goes out as "06". It must stay unique in the table, because the searches stop at the first
    // row that matches.
    int codigo;
    // Also a search key, when going from type to code. A second row with the same type would never
    // be reached from that side, and its code would be read but never given back.
    TOrviTipoOcorrencia tipo;
    // Points at a string literal, so the row owns nothing and the methods return a std::string
    // built from it. The text already starts with the two-digit code; nothing compares that prefix
    // with codigo, so a changed number has to be changed in both.
    const char* texto;
};

// Searched from the top down, so the numeric order only helps the reader. The numbers have gaps,
// for example 8, 25 and 29, which is why the row index cannot stand for the code and why the
// lookups below need a fallback. A new row is picked up by the four return lookups without further
// code.
constexpr Ocorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação normal"},
    {7, toRetornoLiquidadoPorConta, "07-Liquidação por conta"},
    {9, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {10, toRetornoBaixadoInstAgencia, "10-Baixado conforme instruções da Agência"},
    {11, toRetornoTituloEmSer, "11-Em Ser – Arquivo de títulos pendentes"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, toRetornoTituloPagoEmCheque, "16-Título Pago em Cheque – Vinculado"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {18, toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {22, toRetornoTituloPagamentoCancelado, "22-Título Com Pagamento Cancelado"},
    {23, toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada rejeitada por CEP Irregular"},
    {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {28, toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {32, toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada"},
    {33, toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
    {34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {35, toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    {68, toRetornoAcertoDadosRateioCredito, "68-Acerto dos dados do rateio de Crédito"},
    {69, toRetornoCancelamentoDadosRateio, "69-Cancelamento dos dados do rateio"},
};

// One row of the remittance side. It is kept apart from Ocorrencia because the same number means
// different things in the two directions: 6 is toRetornoLiquidado in a return but
// toRemessaAlterarVencimento in a remittance. It has no text, since the two methods that read it
// give only a type or a code.
struct Comando {
    // The number behind the two characters that GerarRegistroTransacao400 writes in the
    // "ocorrência" field of the type 1 record, at positions 109 and 110.
    int codigo;
    // Must be a toRemessa value. Return types belong in kOcorrencias, and a search here for one of
    // them ends in the fallback "01".
    TOrviTipoOcorrencia tipo;
};

// A command type that has no row is sent as "01", the code of toRemessaRegistrar. So a new command
// needs its row here before titles can carry it, or the bank is asked to register the title
// instead. Numbers such as 3 and 11 have no row, and reading them gives toRemessaRegistrar.
constexpr Comando kComandos[] = {
    {1, toRemessaRegistrar},
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarExclusivoCliente},
    {8, toRemessaAlterarNumeroTituloBeneficiario},
    {9, toRemessaProtestar},
    {10, toRemessaNaoProtestar},
    {18, toRemessaSustarProtestoBaixarTitulo},
    {19, toRemessaSustarProtestoManterCarteira},
    {31, toRemessaAlterarOutrosDados},
};

// One reason text, found by occurrence type and reason number together. The number alone is
// ambiguous: 15 is "Titulo excluido" under toRetornoBaixadoInstAgencia and "Titulo pago com
// cheque" under toRetornoLiquidado.
struct Motivo {
    // First half of the key. It has to be the type that CodOcorrenciaToTipo gives for the return
    // code, so a change of type in kOcorrencias must be repeated in the reason rows, or their
    // texts are no longer found.
    TOrviTipoOcorrencia tipo;
    // Second half of the key, unique only within its type. Zero is a real reason here, not a sign
    // of "none": under toRetornoLiquidado it reads "00- Titulo pago com dinheiro".
    int codigo;
    // Shown as it stands, with its number in front. The separator varies: the
    // toRetornoRegistroRecusado rows have an en dash after the number and the others a hyphen,
    // with or without a space, so code that needs the number should use codigo and not cut the
    // text.
    const char* texto;
};

// Grouped by type for reading; the search does not depend on the order. Types without a group,
// such as toRetornoVencimentoAlterado, are allowed, and their reasons get the general text of
// CodMotivoRejeicaoToDescricao. A pair of type and number must not appear twice, because the later
// row would never be shown.
constexpr Motivo kMotivos[] = {
    {toRetornoAlteracaoOutrosDadosRejeitada, 1, "01- Código do Banco inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 4, "04- Código de ocorrência não permitido para a carteira"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 5, "05- Código da ocorrência não numérico"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 8, "08- Nosso número inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 15, "15- Característica da cobrança incompatível"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 16, "16- Data de vencimento inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 17, "17- Data de vencimento anterior a data de emissão"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 18, "18- Vencimento fora do prazo de operação"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 24, "24- Data de emissão Inválida"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 29, "29- Valor do desconto maior/igual ao valor do Título"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 30, "30- Desconto a conceder não confere"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 31, "31- Concessão de desconto já existente ( Desconto anterior )"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 33, "33- Valor do abatimento inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 34, "34- Valor do abatimento maior/igual ao valor do Título"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 38, "38- Prazo para protesto inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 39, "39- Pedido de protesto não permitido para o Título"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 40, "40- Título com ordem de protesto emitido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 42, "42- Código para baixa/devolução inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 60, "60- Movimento para Título não cadastrado"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 85, "85- Título com Pagamento Vinculado."},
    {toRetornoBaixadoInstAgencia, 0, "00- Baixado conforme instrucoes na agencia"},
    {toRetornoBaixadoInstAgencia, 14, "14- Titulo protestado"},
    {toRetornoBaixadoInstAgencia, 15, "15- Titulo excluido"},
    {toRetornoBaixadoInstAgencia, 16, "16- Titulo baixado pelo banco por decurso de prazo"},
    {toRetornoBaixadoInstAgencia, 20, "20- Titulo baixado e transferido para desconto"},
    {toRetornoBaixadoViaArquivo, 10, "10- Baixa comandada pelo cliente"},
    {toRetornoBaixaRejeitada, 4, "04- Codigo de ocorrencia nao permitido para a carteira"},
    {toRetornoBaixaRejeitada, 7, "07- Agencia\\Conta\\Digito invalidos"},
    {toRetornoBaixaRejeitada, 8, "08- Nosso numero invalido"},
    {toRetornoBaixaRejeitada, 10, "10- Carteira invalida"},
    {toRetornoBaixaRejeitada, 15, "15- Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
    {toRetornoBaixaRejeitada, 40, "40- Titulo com ordem de protesto emitido"},
    {toRetornoBaixaRejeitada, 42, "42- Codigo para baixa/devolucao via Telebradesco invalido"},
    {toRetornoBaixaRejeitada, 60, "60- Movimento para titulo nao cadastrado"},
    {toRetornoBaixaRejeitada, 77, "77- Transferencia para desconto nao permitido para a carteira"},
    {toRetornoBaixaRejeitada, 85, "85- Titulo com pagamento vinculado"},
    {toRetornoDebitoTarifas, 3, "03- Tarifa de sustação"},
    {toRetornoDebitoTarifas, 4, "04- Tarifa de protesto"},
    {toRetornoDebitoTarifas, 8, "08- Custas de protesto"},
    {toRetornoDesagendamentoDebitoAutomatico, 81, "81- Tentativas esgotadas, baixado"},
    {toRetornoDesagendamentoDebitoAutomatico, 82, "82- Tentativas esgotadas, pendente"},
    {toRetornoEntradaRejeitaCEPIrregular, 48, "48- CEP invalido"},
    {toRetornoInstrucaoRejeitada, 1, "01- Código do Banco inválido"},
    {toRetornoInstrucaoRejeitada, 2, "02- Código do registro detalhe inválido"},
    {toRetornoInstrucaoRejeitada, 4, "04- Código de ocorrência não permitido para a carteira"},
    {toRetornoInstrucaoRejeitada, 5, "05- Código de ocorrência não numérico"},
    {toRetornoInstrucaoRejeitada, 7, "07- Agência/Conta/dígito inválidos"},
    {toRetornoInstrucaoRejeitada, 8, "08- Nosso número inválido"},
    {toRetornoInstrucaoRejeitada, 10, "10- Carteira inválida"},
    {toRetornoInstrucaoRejeitada, 15, "15- Características da cobrança incompatíveis"},
    {toRetornoInstrucaoRejeitada, 16, "16- Data de vencimento inválida"},
    {toRetornoInstrucaoRejeitada, 17, "17- Data de vencimento anterior a data de emissão"},
    {toRetornoInstrucaoRejeitada, 18, "18- Vencimento fora do prazo de operação"},
    {toRetornoInstrucaoRejeitada, 20, "20- Valor do título inválido"},
    {toRetornoInstrucaoRejeitada, 21, "21- Espécie do Título inválida"},
    {toRetornoInstrucaoRejeitada, 22, "22- Espécie não permitida para a carteira"},
    {toRetornoInstrucaoRejeitada, 24, "24- Data de emissão inválida"},
    {toRetornoInstrucaoRejeitada, 28, "28- Código de desconto via Telebradesco inválido"},
    {toRetornoInstrucaoRejeitada, 29, "29- Valor do desconto maior/igual ao valor do Título"},
    {toRetornoInstrucaoRejeitada, 30, "30- Desconto a conceder não confere"},
    {toRetornoInstrucaoRejeitada, 31, "31- Concessão de desconto - Já existe desconto anterior"},
    {toRetornoInstrucaoRejeitada, 33, "33- Valor do abatimento inválido"},
    {toRetornoInstrucaoRejeitada, 34, "34- Valor do abatimento maior/igual ao valor do Título"},
    {toRetornoInstrucaoRejeitada, 36, "36- Concessão abatimento - Já existe abatimento anterior"},
    {toRetornoInstrucaoRejeitada, 38, "38- Prazo para protesto inválido"},
    {toRetornoInstrucaoRejeitada, 39, "39- Pedido de protesto não permitido para o Título"},
    {toRetornoInstrucaoRejeitada, 40, "40- Título com ordem de protesto emitido"},
    {toRetornoInstrucaoRejeitada, 41, "41- Pedido cancelamento/sustação para Título sem instrução de protesto"},
    {toRetornoInstrucaoRejeitada, 42, "42- Código para baixa/devolução inválido"},
    {toRetornoInstrucaoRejeitada, 45, "45- Nome do Sacado não informado"},
    {toRetornoInstrucaoRejeitada, 46, "46- Tipo/número de inscrição do Sacado inválidos"},
    {toRetornoInstrucaoRejeitada, 47, "47- Endereço do Sacado não informado"},
    {toRetornoInstrucaoRejeitada, 48, "48- CEP Inválido"},
    {toRetornoInstrucaoRejeitada, 50, "50- CEP referente a um Banco correspondente"},
    {toRetornoInstrucaoRejeitada, 53, "53- Tipo de inscrição do sacador avalista inválidos"},
    {toRetornoInstrucaoRejeitada, 60, "60- Movimento para Título não cadastrado"},
    {toRetornoInstrucaoRejeitada, 77, "77- Transferência para desconto não permitido para a carteira"},
    {toRetornoInstrucaoRejeitada, 85, "85- Título com pagamento vinculado"},
    {toRetornoInstrucaoRejeitada, 86, "86- Seu número inválido"},
    {toRetornoLiquidado, 0, "00- Titulo pago com dinheiro"},
    {toRetornoLiquidado, 15, "15- Titulo pago com cheque"},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, 0, "00- Pago com dinheiro"},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, 15, "15- Pago com cheque"},
    {toRetornoLiquidadoEmCartorio, 0, "00- Pago com dinheiro"},
    {toRetornoLiquidadoEmCartorio, 15, "15- Pago com cheque"},
    {toRetornoRegistroConfirmado, 0, "00-Ocorrencia aceita"},
    {toRetornoRegistroConfirmado, 1, "01-Codigo de banco inválido"},
    {toRetornoRegistroConfirmado, 4, "04-Cod. movimentacao nao permitido p/ a carteira"},
    {toRetornoRegistroConfirmado, 15, "15-Caracteristicas de Cobranca Imcompativeis"},
    {toRetornoRegistroConfirmado, 17, "17-Data de vencimento anterior a data de emissão"},
    {toRetornoRegistroConfirmado, 21, "21-Espécie do Título inválido"},
    {toRetornoRegistroConfirmado, 24, "24-Data da emissão inválida"},
    {toRetornoRegistroConfirmado, 38, "38-Prazo para protesto inválido"},
    {toRetornoRegistroConfirmado, 39, "39-Pedido para protesto não permitido para título"},
    {toRetornoRegistroConfirmado, 43, "43-Prazo para baixa e devolução inválido"},
    {toRetornoRegistroConfirmado, 45, "45-Nome do Sacado inválido"},
    {toRetornoRegistroConfirmado, 46, "46-Tipo/num. de inscrição do Sacado inválidos"},
    {toRetornoRegistroConfirmado, 47, "47-Endereço do Sacado não informado"},
    {toRetornoRegistroConfirmado, 48, "48-CEP invalido"},
    {toRetornoRegistroConfirmado, 50, "50-CEP referente a Banco correspondente"},
    {toRetornoRegistroConfirmado, 53, "53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)"},
    {toRetornoRegistroConfirmado, 54, "54-Sacador/avalista não informado"},
    {toRetornoRegistroConfirmado, 67, "67-Débito automático agendado"},
    {toRetornoRegistroConfirmado, 68, "68-Débito não agendado - erro nos dados de remessa"},
    {toRetornoRegistroConfirmado, 69, "69-Débito não agendado - Sacado não consta no cadastro de autorizante"},
    {toRetornoRegistroConfirmado, 70, "70-Débito não agendado - Cedente não autorizado pelo Sacado"},
    {toRetornoRegistroConfirmado, 71,
     "71-Débito não agendado - Cedente não participa da modalidade de débito automático"},
    {toRetornoRegistroConfirmado, 72, "72-Débito não agendado - Código de moeda diferente de R$"},
    {toRetornoRegistroConfirmado, 73, "73-Débito não agendado - Data de vencimento inválida"},
    {toRetornoRegistroConfirmado, 75,
     "75-Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"},
    {toRetornoRegistroConfirmado, 76,
     "76-Pagador Eletrônico DDA (NOVO)- Esse motivo somente será disponibilizado no arquivo retorno para as "
     "empresas cadastradas nessa condição"},
    {toRetornoRegistroConfirmado, 86, "86-Seu número do documento inválido"},
    {toRetornoRegistroConfirmado, 89, "89-Email sacado nao enviado - Titulo com debito automatico"},
    {toRetornoRegistroConfirmado, 90, "90-Email sacado nao enviado - Titulo com cobranca sem registro"},
    {toRetornoRegistroRecusado, 2, "02– Código do registro detalhe inválido"},
    {toRetornoRegistroRecusado, 3, "03– Código da ocorrência inválida"},
    {toRetornoRegistroRecusado, 4, "04– Código de ocorrência não permitida para a carteira"},
    {toRetornoRegistroRecusado, 5, "05– Código de ocorrência não numérico"},
    {toRetornoRegistroRecusado, 7, "07– Agência/conta/Digito - |Inválido"},
    {toRetornoRegistroRecusado, 8, "08– Nosso número inválido"},
    {toRetornoRegistroRecusado, 9, "09– Nosso número duplicado"},
    {toRetornoRegistroRecusado, 10, "10– Carteira inválida"},
    {toRetornoRegistroRecusado, 16, "16– Data de vencimento inválida"},
    {toRetornoRegistroRecusado, 18, "18– Vencimento fora do prazo de operação"},
    {toRetornoRegistroRecusado, 20, "20– Valor do Título inválido"},
    {toRetornoRegistroRecusado, 21, "21– Espécie do Título inválida"},
    {toRetornoRegistroRecusado, 22, "22– Espécie não permitida para a carteira"},
    {toRetornoRegistroRecusado, 24, "24– Data de emissão inválida"},
    {toRetornoRegistroRecusado, 38, "38– Prazo para protesto inválido"},
    {toRetornoRegistroRecusado, 44, "44– Agência Cedente não prevista"},
    {toRetornoRegistroRecusado, 50, "50– CEP irregular - Banco Correspondente"},
    {toRetornoRegistroRecusado, 63, "63– Entrada para Título já cadastrado"},
    {toRetornoRegistroRecusado, 65, "65– Título rejeitado na operação - Cevar."},
    {toRetornoRegistroRecusado, 68, "68– Débito não agendado – erro nos dados de remessa"},
    {toRetornoRegistroRecusado, 69, "69– Débito não agendado – Sacado não consta no cadastro de autorizante"},
    {toRetornoRegistroRecusado, 70, "70– Débito não agendado – Cedente não autorizado pelo Sacado"},
    {toRetornoRegistroRecusado, 71, "71– Débito não agendado – Cedente não participa do débito Automático"},
    {toRetornoRegistroRecusado, 72, "72– Débito não agendado – Código de moeda diferente de R$"},
    {toRetornoRegistroRecusado, 73, "73– Débito não agendado – Data de vencimento inválida"},
    {toRetornoRegistroRecusado, 74, "74– Débito não agendado – Conforme seu pedido, Título não registrado"},
    {toRetornoRegistroRecusado, 75, "75– Débito não agendado – Tipo de número de inscrição do debitado inválido"},
};

}  // namespace

// Turns a return code into its type by a scan of kOcorrencias. Code 6 stops at the third row and
// gives toRetornoLiquidado; code 25 matches no row and falls through.
TOrviTipoOcorrencia TOrviBancoAlfa::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    // A code without a row is still a valid answer and raises no error. The number is lost in this
    // type, so a caller that wants to show it must keep the code and pass it to
    // CodOcorrenciaToDescricao.
    return toRetornoOutrasOcorrencias;
}

// The way back from type to code, as two characters: toRetornoBaixaRejeitada gives "27" and
// toRetornoRegistroRecusado gives "03".
std::string TOrviBancoAlfa::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return IntDigits(o.codigo, 2);
    // Types without a row, toRetornoOutrasOcorrencias among them, come out as "02". The two
    // conversions are therefore inverse only for listed codes: 25 becomes
    // toRetornoOutrasOcorrencias, and that becomes "02", not "25".
    return "02";
}

// Finds the text in two steps, from type to code and from code to text, so that it shares the
// fallback of TipoOcorrenciaToCod. For toRetornoLiquidado the steps are "06", 6 and "06-Liquidação
// normal".
std::string TOrviBancoAlfa::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    // The code comes back as text and the rows hold numbers, so it is converted before the search.
    // A type without a row arrives here as 2 and gets the text of that row, which must therefore
    // stay in the table.
    const int codigo = static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0));
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto;
    return {};
}

// Works from the code itself and not from the type, so unlisted codes stay distinguishable, though
// they share one type in CodOcorrenciaToTipo.
std::string TOrviBancoAlfa::CodOcorrenciaToDescricao(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto;
    // Keeps the number visible to the user: 25 reads "25 - desconhecido". Listed texts have their
    // number built in, so it is added only here.
    return IntDigits(codigo, 2) + " - desconhecido";
}

// Reads a command code from a remittance. It must use kComandos and not kOcorrencias: 10 is
// toRemessaNaoProtestar here, while the return table has toRetornoBaixadoInstAgencia for it.
TOrviTipoOcorrencia TOrviBancoAlfa::CodOcorrenciaToTipoRemessa(int codigo) {
    for (const Comando& c : kComandos)
        if (c.codigo == codigo) return c.tipo;
    // The same default as in TipoOcorrenciaToCodRemessa, so both directions treat an unlisted
    // command as a registration. A caller cannot tell an unlisted code from a real 1 by the
    // result.
    return toRemessaRegistrar;
}

// Gives the two characters for the detail record: toRemessaBaixar gives "02" and
// toRemessaAlterarOutrosDados gives "31".
std::string TOrviBancoAlfa::TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) {
    for (const Comando& c : kComandos)
        if (c.tipo == tipo) return IntDigits(c.codigo, 2);
    // There is no error for an unlisted type, so the record is still written, as a registration.
    return "01";
}

// Needs the type that was read with the reason, since the same number has several meanings. For
// toRetornoDebitoTarifas, 4 gives "04- Tarifa de protesto"; for toRetornoBaixaRejeitada it gives
// the text about an occurrence not allowed for the carteira.
std::string TOrviBancoAlfa::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    for (const Motivo& m : kMotivos)
        if (m.tipo == tipo && m.codigo == codigo) return m.texto;
    // Reached when the type has no reasons at all or lacks this number. The number stays in the
    // text, so 99 reads "99 - Outros Motivos".
    return IntDigits(codigo, 2) + " - Outros Motivos";
}

}  // namespace boleto
