// Banco do Nordeste occurrence tables, remittance codes, the motive texts by
// return kind (shared with Bic) and the texts of the rejection flag columns.
// Quoted rows as the bank writes them; the other tariff codes and flag
// columns the bank lists carry the group's wording with their number.
#include <span>
#include <string>

#include "boleto/banks/nordeste/banconordeste.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// Translates the bank's numeric codes into occurrence kinds and texts by linear search in constant
// tables. One table serves occurrences in both directions; a second set, grouped by occurrence
// kind, gives the motive texts, and a third gives the texts of the flag columns. A caller first
// turns the return code into a kind and then passes that kind with each motive, since the same
// motive number reads differently from kind to kind. Codes without a row get a fallback value or
// text, or an empty string, and no lookup here throws on them.
struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
    const char* texto;
};

// Each code and each kind stands here once, so the searches give the same row in both directions.
// A second row for a kind would be ignored by TipoOcorrenciaToCod and TipoOcorrenciaToDescricao,
// which stop at the first match.
constexpr Ocorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {4, toRetornoAlteracaoUsoCedente, "04-Alteraçao"},
    {6, toRetornoLiquidado, "06-Liquidação normal"},
    {7, toRetornoLiquidadoPorConta, "07-Pagamento por Conta"},
    {8, toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
    {9, toRetornoBaixaSimples, "09-Baixa Simples"},
    {10, toRetornoBaixaPorProtesto, "10-Devolvido/Protestado"},
    {11, toRetornoTituloEmSer, "11-Titulo em Ser"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, toRetornoBaixaAutomatica, "15-Baixa Automática"},
    {18, toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação de Sustar Protesto"},
    {21, toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {22, toRetornoAlteracaoSeuNumero, "22-Alteração de Seu Número"},
    {51, toRetornoRegistroRecusado, "51-Entrada Rejeitada"},
};

// A number with its complete text. In the motive tables codigo is the motive; in kColunas it is
// the column of the return line.
struct Motivo {
    int codigo;
    const char* texto;
};

// Ties a kind to its table. The span owns nothing, so it must point at an array of static storage,
// as the constexpr tables below are.
struct Grupo {
    TOrviTipoOcorrencia tipo;
    std::span<const Motivo> motivos;
};

// Texts are returned exactly as written, number included, because MotivoRejeicao adds a number
// only to its generated texts. A new row therefore has to bring its own prefix.
constexpr Motivo kAlteracaoOutrosDadosRejeitada[] = {
    {1, "01-Código do Banco inválido"},
    {4, "04-Código de ocorrência não permitido para a carteira"},
    {5, "05-Código da ocorrência não numérico"},
    {8, "08-Nosso número inválido"},
    {15, "15-Característica da cobrança incompatível"},
    {16, "16-Data de vencimento inválido"},
    {17, "17-Data de vencimento anterior a data de emissão"},
    {18, "18-Vencimento fora do prazo de operação"},
    {24, "24-Data de emissão Inválida"},
    {26, "26-Código de juros de mora inválido"},
    {27, "27-Valor/taxa de juros de mora inválido"},
    {28, "28-Código de desconto inválido"},
    {29, "29-Valor do desconto maior/igual ao valor do Título"},
    {30, "30-Desconto a conceder não confere"},
    {31, "31-Concessão de desconto já existente ( Desconto anterior )"},
    {32, "32-Valor do IOF inválido"},
    {33, "33-Valor do abatimento inválido"},
    {34, "34-Valor do abatimento maior/igual ao valor do Título"},
    {38, "38-Prazo para protesto inválido"},
    {39, "39-Pedido de protesto não permitido para o Título"},
    {40, "40-Título com ordem de protesto emitido"},
    {42, "42-Código para baixa/devolução inválido"},
    {46, "46-Tipo/número de inscrição do sacado inválidos"},
    {48, "48-Cep Inválido"},
    {53, "53-Tipo/Número de inscrição do sacador/avalista inválidos"},
    {54, "54-Sacador/avalista não informado"},
    {57, "57-Código da multa inválido"},
    {58, "58-Data da multa inválida"},
    {60, "60-Movimento para Título não cadastrado"},
    {79, "79-Data de Juros de mora Inválida"},
    {80, "80-Data do desconto inválida"},
    {85, "85-Título com Pagamento Vinculado."},
    {88, "88-E-mail Sacado não lido no prazo 5 dias"},
    {91, "91-E-mail sacado não recebido"},
};
// Motive 0 is a real row here, so a zero is looked up like any other number and does not mean that
// the motive is absent.
constexpr Motivo kBaixadoInstAgencia[] = {
    {0, "00-Baixado conforme instrucoes na agencia"},
    {14, "14-Titulo protestado"},
    {15, "15-Titulo excluido"},
    {16, "16-Titulo baixado pelo banco por decurso de prazo"},
    {20, "20-Titulo baixado e transferido para desconto"},
};
// Motive 15 shows why the kind is needed: here it is an invalid account combination, in
// kBaixadoInstAgencia an excluded title. The doubled backslashes print as one.
constexpr Motivo kBaixaRejeitada[] = {
    {4, "04-Codigo de ocorrencia nao permitido para a carteira"},
    {7, "07-Agencia\\Conta\\Digito invalidos"},
    {8, "08-Nosso numero invalido"},
    {10, "10-Carteira invalida"},
    {15, "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
    {40, "40-Titulo com ordem de protesto emitido"},
    {42, "42-Codigo para baixa/devolucao via Telebradesco invalido"},
    {60, "60-Movimento para titulo nao cadastrado"},
    {77, "70-Transferencia para desconto nao permitido para a carteira"},
    {85, "85-Titulo com pagamento vinculado"},
};
// Many rows resemble those of kAlteracaoOutrosDadosRejeitada, but the tables are independent and
// some wordings differ, as for motive 28. A text changed in one stays as it was in the other.
constexpr Motivo kComandoRecusado[] = {
    {1, "01-Código do Banco inválido"},
    {2, "02-Código do registro detalhe inválido"},
    {4, "04-Código de ocorrência não permitido para a carteira"},
    {5, "05-Código de ocorrência não numérico"},
    {7, "07-Agência/Conta/dígito inválidos"},
    {8, "08-Nosso número inválido"},
    {10, "10-Carteira inválida"},
    {15, "15-Características da cobrança incompatíveis"},
    {16, "16-Data de vencimento inválida"},
    {17, "17-Data de vencimento anterior a data de emissão"},
    {18, "18-Vencimento fora do prazo de operação"},
    {20, "20-Valor do título inválido"},
    {21, "21-Espécie do Título inválida"},
    {22, "22-Espécie não permitida para a carteira"},
    {24, "24-Data de emissão inválida"},
    {28, "28-Código de desconto via Telebradesco inválido"},
    {29, "29-Valor do desconto maior/igual ao valor do Título"},
    {30, "30-Desconto a conceder não confere"},
    {31, "31-Concessão de desconto - Já existe desconto anterior"},
    {33, "33-Valor do abatimento inválido"},
    {34, "34-Valor do abatimento maior/igual ao valor do Título"},
    {36, "36-Concessão abatimento - Já existe abatimento anterior"},
    {38, "38-Prazo para protesto inválido"},
    {39, "39-Pedido de protesto não permitido para o Título"},
    {40, "40-Título com ordem de protesto emitido"},
    {41, "41-Pedido cancelamento/sustação para Título sem instrução de protesto"},
    {42, "42-Código para baixa/devolução inválido"},
    {45, "45-Nome do Sacado não informado"},
    {46, "46-Tipo/número de inscrição do Sacado inválidos"},
    {47, "47-Endereço do Sacado não informado"},
    {48, "48-CEP Inválido"},
    {50, "50-CEP referente a um Banco correspondente"},
    {53, "53-Tipo de inscrição do sacador avalista inválidos"},
    {60, "60-Movimento para Título não cadastrado"},
    {85, "85-Título com pagamento vinculado"},
    {86, "86-Seu número inválido"},
    {94, "94-Título Penhorado – Instrução Não Liberada pela Agência"},
};
// A confirmed entry may still carry a motive that tells of a problem: 0 is plain acceptance, while
// 68 to 73 and 75 say that the automatic debit was not scheduled.
constexpr Motivo kRegistroConfirmado[] = {
    {0, "00-Ocorrencia aceita"},
    {1, "01-Codigo de banco inválido"},
    {4, "04-Cod. movimentacao nao permitido p/ a carteira"},
    {15, "15-Caracteristicas de Cobranca Imcompativeis"},
    {17, "17-Data de vencimento anterior a data de emissão"},
    {21, "21-Espécie do Título inválido"},
    {24, "24-Data da emissão inválida"},
    {38, "38-Prazo para protesto inválido"},
    {39, "39-Pedido para protesto não permitido para título"},
    {43, "43-Prazo para baixa e devolução inválido"},
    {45, "45-Nome do Sacado inválido"},
    {46, "46-Tipo/num. de inscrição do Sacado inválidos"},
    {47, "47-Endereço do Sacado não informado"},
    {48, "48-CEP invalido"},
    {50, "50-CEP referente a Banco correspondente"},
    {53, "53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)"},
    {54, "54-Sacador/avalista não informado"},
    {67, "67-Débito automático agendado"},
    {68, "68-Débito não agendado - erro nos dados de remessa"},
    {69, "69-Débito não agendado - Sacado não consta no cadastro de autorizante"},
    {70, "70-Débito não agendado - Cedente não autorizado pelo Sacado"},
    {71, "71-Débito não agendado - Cedente não participa da modalidade de débito automático"},
    {72, "72-Débito não agendado - Código de moeda diferente de R$"},
    {73, "73-Débito não agendado - Data de vencimento inválida"},
    {75, "75-Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"},
    {86, "86-Seu número do documento inválido"},
    {89, "89-Email sacado nao enviado - Titulo com debito automatico"},
    {90, "90-Email sacado nao enviado - Titulo com cobranca sem registro"},
};
// From motive 7 on the rows have no number in the text, so motive 9 reads "Nosso numero
// duplicado". A caller that needs the number has to take it from the code, not from the text.
constexpr Motivo kRegistroRecusado[] = {
    {2, "02-Codigo do registro detalhe invalido"},
    {3, "03-Codigo da Ocorrencia Invalida"},
    {4, "04-Codigo da Ocorrencia nao permitida para a carteira"},
    {5, "05-Codigo de Ocorrencia nao numerico"},
    {7, "Agencia\\Conta\\Digito invalido"},
    {8, "Nosso numero invalido"},
    {9, "Nosso numero duplicado"},
    {10, "Carteira invalida"},
    {13, "Idetificacao da emissao do boleto invalida"},
    {16, "Data de vencimento invalida"},
    {18, "Vencimento fora do prazo de operacao"},
    {20, "Valor do titulo invalido"},
    {21, "Especie do titulo invalida"},
    {22, "Especie nao permitida para a carteira"},
    {24, "Data de emissao invalida"},
    {28, "Codigo de desconto invalido"},
    {38, "Prazo para protesto invalido"},
    {44, "Agencia cedente nao prevista"},
    {45, "Nome cedente nao informado"},
    {46, "Tipo/numero inscricao sacado invalido"},
    {47, "Endereco sacado nao informado"},
    {48, "CEP invalido"},
    {50, "CEP irregular - Banco correspondente"},
    {63, "Entrada para titulo ja cadastrado"},
    {65, "Limite excedido"},
    {66, "Numero autorizacao inexistente"},
    {68, "Debito nao agendado - Erro nos dados da remessa"},
    {69, "Debito nao agendado - Sacado nao consta no cadastro de autorizante"},
    {70, "Debito nao agendado - Cedente nao autorizado pelo sacado"},
    {71, "Debito nao agendado - Cedente nao participa de debito automatico"},
    {72, "Debito nao agendado - Codigo de moeda diferente de R$"},
    {73, "Debito nao agendado - Data de vencimento invalida"},
    {74, "Debito nao agendado - Conforme seu pedido titulo nao registrado"},
    {75, "Debito nao agendado - Tipo de numero de inscricao de debitado invalido"},
};
// Motives known to other write-off kinds are not borrowed: 14 has a text in kBaixadoInstAgencia
// but gives "14 - Outros Motivos" here.
constexpr Motivo kBaixadoViaArquivo[] = {
    {0, "00-Ocorrencia aceita"},
    {10, "10=Baixa comandada pelo cliente"},
};
// The four outcomes differ in whether the title is written off (81, 84) or stays pending (82, 83).
constexpr Motivo kDesagendamentoDebitoAutomatico[] = {
    {81, "81-Tentativas esgotadas, baixado"},
    {82, "82-Tentativas esgotadas, pendente"},
    {83, "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
    {84, "84-Cancelado pelo sacado e baixado, conforme negociação"},
};
// A single row is enough: under this kind any motive but 48 gets the general fallback.
constexpr Motivo kEntradaRejeitaCEPIrregular[] = {
    {48, "48-CEP invalido"},
};
// Motives 0 and 15 tell the means of payment, whereas 42 reports on the apportionment.
constexpr Motivo kLiquidado[] = {
    {0, "00-Titulo pago com dinheiro"},
    {15, "15-Titulo pago com cheque"},
    {42, "42-Rateio nao efetuado"},
};
// Used by two rows of kGrupos, payment after write-off or without registration and payment at the
// notary's office, so an edit here changes the text of both.
constexpr Motivo kLiquidadoAposBaixaOuNaoRegistro[] = {
    {0, "00-Pago com dinheiro"},
    {15, "15-Pago com cheque"},
};
// Motives may have three digits, as 116 does; the number is compared as an integer, so its width
// in the return line plays no part.
constexpr Motivo kOcorrenciasDoSacado[] = {
    {78, "78-Sacado alega que faturamento e indevido"},
    {116, "116-Sacado aceita/reconhece o faturamento"},
};
// These rows take precedence over the generated tariff text. Motive 12 reads "12-Tarifa de
// registro", while 14, listed but without a row, becomes "14-Tarifa (motivo 14)".
constexpr Motivo kDebitoTarifas[] = {
    {2, "02-Tarifa de permanência título cadastrado"},
    {12, "12-Tarifa de registro"},
    {13, "13-Tarifa titulo pago no Bradesco"},
    {33, "33-Tarifa reg/pgto – guichê caixa"},
    {55, "55-BIFAX"},
    {85, "85-Sem uso"},
    {97, "97-Tarifa Reg/Pagto – Net Empresa"},
    {100, "100-Arquivo Retorno Antecipado"},
    {107, "107-Extrato de protesto"},
    {110, "110-Tarifa reg/pagto Bradesco Expresso"},
};

// Each kind appears once, so the order of the rows is free. Of these kinds CodOcorrenciaToTipo in
// this class yields only confirmed, refused, paid and paid at the notary's office; the others are
// reached only by a caller that passes the kind itself.
constexpr Grupo kGrupos[] = {
    {toRetornoAlteracaoOutrosDadosRejeitada, kAlteracaoOutrosDadosRejeitada},
    {toRetornoBaixadoInstAgencia, kBaixadoInstAgencia},
    {toRetornoBaixaRejeitada, kBaixaRejeitada},
    {toRetornoComandoRecusado, kComandoRecusado},
    {toRetornoRegistroConfirmado, kRegistroConfirmado},
    {toRetornoRegistroRecusado, kRegistroRecusado},
    {toRetornoBaixadoViaArquivo, kBaixadoViaArquivo},
    {toRetornoDesagendamentoDebitoAutomatico, kDesagendamentoDebitoAutomatico},
    {toRetornoEntradaRejeitaCEPIrregular, kEntradaRejeitaCEPIrregular},
    {toRetornoLiquidado, kLiquidado},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, kLiquidadoAposBaixaOuNaoRegistro},
    {toRetornoLiquidadoEmCartorio, kLiquidadoAposBaixaOuNaoRegistro},
    {toRetornoOcorrenciasDoSacado, kOcorrenciasDoSacado},
    {toRetornoDebitoTarifas, kDebitoTarifas},
};

// The tariff codes the bank lists: 02 to 06, 08, 12 to 107 and 110.
bool TarifaListada(int m) { return (m >= 2 && m <= 6) || m == 8 || (m >= 12 && m <= 107) || m == 110; }

// The flag columns with the bank's own wording (column, text).
constexpr Motivo kColunas[] = {
    {280, "01-Falta valor do IOC."},
    {281, "02-Não permite desconto/ abatimento."},
    {282, "03-Código do serviço inválido"},
    {287, "08-Tipo Operação Inválida."},
    {296, "17-Falta Valor do Título."},
    {297, "18-Vencimento Inválido."},
    {301, "22-Data Desconto Posterior ao Vencimento."},
    {316, "37-Dígito do Título Não Confere."},
    {320, "41-Dígito Nosso Número com Erro."},
    {325, "46-Proibido Taxa – Multa p/ Correspondente."},
    {355, "76-Nosso número/ dígito com erro."},
    {356, "77-Dias vencidos superior ao prazo de devolução."},
};

// Two digits at least; a longer motive keeps every digit.
std::string Numero2(int m) { return m >= 0 && m < 10 ? "0" + std::to_string(m) : std::to_string(m); }

}  // namespace

namespace nordeste {

// Tries the exact row of the kind first, then the generated tariff text, then the fallback. The
// result is never empty, even for a kind without a group.
std::string MotivoRejeicao(TOrviTipoOcorrencia tipo, int motivo) {
    for (const Grupo& g : kGrupos) {
        if (g.tipo != tipo) continue;
        for (const Motivo& m : g.motivos)
            if (m.codigo == motivo) return m.texto;
        // Must follow the row search, or the generated text would hide the bank's own wording for
        // codes such as 13 or 97. Codes outside the list, such as 7 or 108, go on to the fallback.
        if (tipo == toRetornoDebitoTarifas && TarifaListada(motivo))
            return Numero2(motivo) + "-Tarifa (motivo " + Numero2(motivo) + ")";
    }
    // Reached by an unknown kind as well as by an unknown motive. Motive 3 gives "03 - Outros
    // Motivos" and 116 keeps its three digits.
    return Numero2(motivo) + " - Outros Motivos";
}

}  // namespace nordeste

// Columns count from 1, as in the layout, so a caller that indexes a string has to add 1 to its
// index.
std::string TOrviBancoNordeste::MotivoRejeicaoColuna(int coluna) {
    if (coluna < 280 || coluna > 356) return {};
    // In this table m.codigo is compared with the column, not with the motive number that opens
    // the text.
    for (const Motivo& m : kColunas)
        if (m.codigo == coluna) return m.texto;
    // The flags start at column 280, so the motive is the column less 279: 280 is 01 and 356 is
    // 77. Column 283 has no row and gives "04-Rejeição (motivo 04).".
    const std::string n = Numero2(coluna - 279);
    return n + "-Rejeição (motivo " + n + ").";
}

// An unknown code is not an error: it becomes toRetornoOutrasOcorrencias, and the caller has to
// keep the number if it matters.
TOrviTipoOcorrencia TOrviBancoNordeste::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    return toRetornoOutrasOcorrencias;
}

// Not a full inverse of CodOcorrenciaToTipo: code 99 becomes toRetornoOutrasOcorrencias, which has
// no row and comes back as "02", the code of a confirmed entry.
std::string TOrviBancoNordeste::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return IntDigits(o.codigo, 2);
    return "02";
}

// Empty for a kind without a row, toRetornoOutrasOcorrencias among them.
std::string TOrviBancoNordeste::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return o.texto;
    return {};
}

// Searches by the code itself instead of going through the kind; an unknown code gives an empty
// string.
std::string TOrviBancoNordeste::CodOcorrenciaToDescricao(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto;
    return {};
}

// Keeps no table of its own, so a change of wording belongs in the shared tables and reaches Bic
// too.
std::string TOrviBancoNordeste::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    return nordeste::MotivoRejeicao(tipo, codigo);
}

namespace nordeste {

// Reads codes of the remittance, a different numbering from kOcorrencias: 6 is a change of due
// date here and a payment there. The two must not be mixed.
TOrviTipoOcorrencia TipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        case 8: return toRemessaAlterarNumeroControle;
        case 9: return toRemessaProtestar;
        case 18: return toRemessaCancelarInstrucaoProtestoBaixa;
        case 19: return toRemessaCancelarInstrucaoProtesto;
        case 31: return toRemessaOutrasOcorrencias;
        // Registration is the default, so code 1, zero and any unknown number all read as a new
        // title.
        default: return toRemessaRegistrar;
    }
}

}  // namespace nordeste

// Delegates to the shared function, so a new command code is added there once for both layouts.
TOrviTipoOcorrencia TOrviBancoNordeste::CodOcorrenciaToTipoRemessa(int codigo) { return nordeste::TipoRemessa(codigo); }

}  // namespace boleto
