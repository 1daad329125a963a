// C6 Bank occurrence, command and four-digit reason tables. A return code
// outside the table reads as itself, " - desconhecido", not as an entry.
#include <platform/util/text.h>

#include "boleto/banks/c6/bancoc6.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// One return occurrence: its number in the file, the type the rest of the program works with, and
// the text to show. The lookups below search this table both by number and by type, so a number or
// a type should stand in one row only; if one were repeated, the first row would answer and the
// later one would not be reached.
struct Ocorrencia {
    // Held as a plain number, without its leading zero. TipoOcorrenciaToCod puts the zero back, so
    // 2 is returned as "02".
    int codigo;
    TOrviTipoOcorrencia tipo;
    // The text carries its own two-digit prefix, because the lookups return it as it stands.
    // Changing a row's number means changing it here as well.
    const char* texto;
};

// The table is scanned row by row, so gaps in the numbering (11, 18, 22) do no harm and a new row
// may go in anywhere. A code with no row is still accepted: it gets the type
// toRetornoOutrasOcorrencias and is described by its number.
constexpr Ocorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {4, toRetornoAlteracaoDadosNovaEntrada, "04-Alteração de Dados (Entrada)"},
    {5, toRetornoAlteracaoDadosBaixa, "05-Alteração de Dados (Baixa)"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {7, toRetornoLiquidadoAposBaixaOuNaoRegistro, "07-Liquidação após Baixa"},
    {8, toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
    {9, toRetornoBaixaSimples, "09-Baixa Simples"},
    {10, toRetornoBaixadoViaArquivo, "10-Baixa comandada do cliente arquivo"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, toRetornoBaixaRejeitada, "15-Baixa rejeitada"},
    {16, toRetornoInstrucaoRejeitada, "16-Instrução rejeitada"},
    {17, toRetornoAlteracaoDadosRejeitados, "17-Alterações de dados rejeitados"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirma instrução de protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma instruão de sustação de protesto"},
    {21, toRetornoRecebimentoInstrucaoNaoProtestar, "21-Confirma instrução de não protestar"},
    {23, toRetornoEncaminhadoACartorio, "23-Protesto enviado a cartório"},
    {32, toRetornoBaixaPorProtesto, "32-Baixa por ter sido protestado"},
    {35, toRetornoAlegacaoDoSacado, "35-Alegações do sacado"},
    {36, toRetornoCustasEdital, "36-Custas de Edital"},
    {37, toRetornoCustasSustacaoJudicial, "37-Custas de sustação judicial"},
    {38, toRetornoTituloSustadoJudicialmente, "38-Título sustado judicialmente"},
    {65, toRetornoChequePendenteCompensacao, "65-Pagamento com Cheque - Aguardando compensação"},
    {69, toRetornoChequeDevolvido, "69-Cancelamento de Liquidação por Cheque Devolvido"},
    {71, toRetornoDevolvidoPeloCartorio, "71-Protesto cancelado pelo Cartório"},
    {75, toRetornoLiquidadoParcialmente, "75-Pagamento Parcial"},
    {90, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "90-Instrução de Protesto Rejeitada"},
    {95, toRetornoAlteracaoUsoCedente, "95-Troca Uso Empresa"},
    {96, toRetornoTarifaExtratoPosicao, "96-Emissão Extrato Mov. Carteira"},
    {97, toRetornoDespesasSustacaoProtesto, "97-Tarifa de sustação de protesto"},
    {98, toRetornoDespesasProtesto, "98-Tarifa de protesto"},
    {99, toRetornoCustasProtesto, "99-Custas de protesto"},
};

// One remittance command. It has a table apart from the return occurrences because a number means
// different things in the two directions: 9 is toRemessaProtestar here but toRetornoBaixaSimples
// in a return, and 10 is toRemessaNaoProtestar here but toRetornoBaixadoViaArquivo there.
struct Comando {
    int codigo;
    TOrviTipoOcorrencia tipo;
};

// The row for 1 is also the fallback of both command lookups. They name it by value, as
// toRemessaRegistrar and "01", and not by its place, so the rows can be reordered freely, but a
// new number for that command must be changed in the fallback too.
constexpr Comando kComandos[] = {
    {1, toRemessaRegistrar},
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarUsoEmpresa},
    {9, toRemessaProtestar},
    {10, toRemessaNaoProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaOutrasOcorrencias},
    {34, toRemessaBaixaporPagtoDiretoCedente},
    {90, toRemessaOutrasAlteracoes},
};

// One reason for a refusal. There are two tables of these because a number can have a text of its
// own for refused entries: 9052 reads "Data de desconto 2 inválida" among them and "Data de
// desconto inválida" in the general table.
struct Motivo {
    int codigo;
    // Points to a string literal, so a pointer handed out by the lookups stays valid for the whole
    // run and is not to be freed.
    const char* texto;
};

// Refused entries (occurrence 03).
constexpr Motivo kMotivosEntrada[] = {
    {9000, "9000-Data vencimento menor que o prazo de aceitação do título"},
    {9001, "9001-Sacado bloqueado por atraso"},
    {9002, "9002-Registro opcional inválido"},
    {9003, "9003-Cep sem praça de cobrança"},
    {9004, "9004-Prazo insuficiente para cobrança do título"},
    {9005, "9005-Campo numérico inválido"},
    {9006, "9006-Campo texto inválido"},
    {9007, "9007-Campo tipo data inválido"},
    {9008, "9008-Caractere inválido"},
    {9009, "9009-Cpf/Cnpj do sacado e emitente devem ser diferentes"},
    {9010, "9010-Data vencimento menor que a data de emissão"},
    {9011, "9011-Data emissão maior que a data atual"},
    {9012, "9012-Uf sacado inválido"},
    {9013, "9013-Uf emitente inválido"},
    {9014, "9014-Campo obrigatório não preenchido"},
    {9015, "9015-Cpf do sacado inválido"},
    {9016, "9016-Cnpj do sacado inválido"},
    {9017, "9017-O nome do sacado enviado não confere com o nome do sacado cadastrado no sistema para este Cnpj/Cpf"},
    {9018, "9018-Tipo do sacado inválido"},
    {9019, "9019-O sacado está bloqueado"},
    {9020, "9020-O endereço do sacado esta com o tamanho esta maior que o permitido"},
    {9021, "9021-Digito do nosso numero inválido"},
    {9022, "9022-Não existe faixa cadastrada para o banco e a conta"},
    {9023, "9023-O nosso numero esta fora da faixa cadastrada para o cedente"},
    {9052, "9052-Data de desconto 2 inválida"},
    {9081, "9081-Prazo insuficiente para cobrança do título neste Cep"},
    {9084, "9084-Seu número do registro opcional diferente da linha do registro do título"},
    {9085, "9085-Data de vencimento do registro opcional diferente da linha do registro do título"},
    {9086, "9086-Valor do título no vencimento do registro opcional diferente da linha do registro do título"},
    {9087, "9087-Os títulos de carteira de cobrança direta só podem ser enviados para contas de cobrnaça direta. acao: confira a carteira e a conta cobrança que está sendo enviada/atribuida ao título"},
    {9089, "9089-Código cmc7 invalido"},
    {9090, "9090-Entrada - nosso número já está sendo utilizado para mesmo banco/conta"},
    {9091, "9091-Cep do sacado não pertence ao estado da federação (Uf) informado"},
    {9092, "9092-Tipo de multa inválido"},
    {9093, "9093-Registro opcional de emitente inválido"},
    {9097, "9097-O campo Nosso Número não foi informado ou não foi possivel identificar o titulo"},
    {9098, "9098-Foi encontrado mais de um título para esse nosso número"},
    {9099, "9099-Preencha o campo de \"conta de cobrança\" no cadastro de carteira por cedente"},
    {9100, "9100-Título possui registro opcional de emitente e a sua configuração não permite envio de títulos de terceiros"},
    {9101, "9101-Título possui emitente, porém seus dados não foram informados"},
    {9103, "9103-Ja existe titulo em aberto cadastrado para este cedente/seu numero/data vencimento/valor e emitente"},
    {9104, "9104-Impedido pela legislação vigente"},
    {9106, "9106-Nosso numero nao informado"},
    {9230, "9230-Valor desconto 2 inválido"},
    {9232, "9232-Sacado pertence a empresa do grupo (coligada)"},
    {9233, "9233-Por solicitação da diretoria de crédito/comercial"},
    {9234, "9234-Inexistência de relação com o cedente"},
    {9235, "9235-Outros"},
    {9236, "9236-Recusado - Outros Motivos"},
    {9240, "9240-Data multa menor que data de vencimento do título"},
    {9250, "9250-Tipo de autorização para recebimento de valor divergente inválido"},
    {9251, "9251-Indicativo Tipo de valor ou percentual inválido"},
    {9252, "9252-Quantidade de pagamento parcial inválido"},
    {9254, "9254-Mínimo não aceito para o título"},
    {9255, "9255-Máximo não aceito para o título"},
    {9258, "9258-Data de desconto 3 inválida"},
    {9259, "9259-Valor desconto 3 inválido"},
    {9260, "9260-Mínimo é obrigatório quando informado o tipo valor ou percentual"},
    {9261, "9261-Tipo de autorização de recebimento de valor divergente não permitio para tipo de título 31"},
    {9262, "9262-Para especie de título diferente de fatura de cartão de crédito não é possível informar o tipo aceita qualquer valor com range mínimo e máximo  preenchido"},
    {9263, "9263-Mínimo e Máximo tem que ser informado para o tipo de autorização de valor divergente igual a 2"},
    {9264, "9264-Mínimo e Máximo não devem ser informados para o tipo de autorização de valor divergente igual a 3"},
    {9265, "9265-Mínimo deve ser informado e Máximo não pode ser informado para o tipo de autorização de valor divergente igual a 4"},
    {9266, "9266-Valor não permitido para tipo de título fatura de cartão de crédito"},
    {9267, "9267-Não é permitido ter juros, multa, abatimento, desconto ou protesto tipo de título fatura de cartão de crédito"},
    {9999, "9999-Cep do sacado inválido"},
};

// Every occurrence whose reasons are read.
constexpr Motivo kMotivosGerais[] = {
    {9024, "9024-Identificação do título inválida"},
    {9025, "9025-Ocorrência não permitida pois o título esta baixado"},
    {9026, "9026-Ocorrência não permitida pois o título esta liquidado"},
    {9027, "9027-Ocorrência não permitida pois o título esta em protesto"},
    {9028, "9028-Não é permitida alteração de vencimento para carteira de desconto"},
    {9029, "9029-Situação do título inválida"},
    {9030, "9030-Não foi possível conceder o abatimento"},
    {9031, "9031-Não existe abatimento a ser cancelado"},
    {9032, "9032-Não foi possível prorrogar a data de vencimento do título"},
    {9033, "9033-Evento não permitido para situação do título"},
    {9034, "9034-Evento não permitido para cheques"},
    {9035, "9035-O código do registro esta diferente de 1"},
    {9036, "9036-Agência inválida"},
    {9037, "9037-Número da Conta Corrente para depósito Inválido"},
    {9038, "9038-O Cnpj do cedente passado para o arquivo não confere com o Cnpj do cedente cadastrado para o arquivo"},
    {9040, "9040-Cnpj do cedente não encontrado no cadastro"},
    {9041, "9041-Tipo do emitente inválido"},
    {9042, "9042-Cnpj do emitente inválido"},
    {9045, "9045-Campo nosso numero deve ter um valor de, no máximo , 10 digitos quando a carteira de cobrança não é direta"},
    {9046, "9046-No campo nosso número a identificação do título esta inválida"},
    {9047, "9047-Banco e conta de cobrança direta não informados"},
    {9049, "9049-Campo aceite enviado com valor nulo ou inválido"},
    {9050, "9050-Data de emisão inválida"},
    {9051, "9051-Data de vencimento inválida"},
    {9052, "9052-Data de desconto inválida"},
    {9053, "9053-Especie de titulo invalida"},
    {9054, "9054-Especie de titulo não encontrada"},
    {9055, "9055-Valor de título inválido"},
    {9056, "9056-Prazo de cartorio invalido"},
    {9057, "9057-Valor de abatimento inválido"},
    {9058, "9058-Valor de desconto inválido"},
    {9059, "9059-Código de ocorrência inválida ou inexistente"},
    {9060, "9060-Tipo de mora inválido"},
    {9062, "9062-Valor de juros ao dia inválido"},
    {9063, "9063-A data de juros mora é anterior à data de vencimento. Favor verificar estes campos"},
    {9064, "9064-A data de juros mora inválida"},
    {9065, "9065-Número da sequência diferente do esperado"},
    {9066, "9066-Número de sequencia inválido"},
    {9067, "9067-Registro inválido"},
    {9068, "9068-Cpf do emitente inválido"},
    {9070, "9070-Nome do emitente inválido"},
    {9071, "9071-Endereço do emitente inválido"},
    {9072, "9072-Cidade do emitente inválida"},
    {9073, "9073-Cep do emitente inválido"},
    {9074, "9074-Este contrato não está cadastrado para o cedente"},
    {9075, "9075-Não é permitida a entrada de títulos vencidos"},
    {9078, "9078-Não existe endereço, uf e cidade para o título"},
    {9079, "9079-Nosso número inválido"},
    {9083, "9083-O cedente não pode enviar esse tipo de título com esta carteira"},
    {9107, "9107-Tamanho máximo do nosso número para cobrança direta é 10 posições + digito(layout padrao matera/bradesco)"},
    {9224, "9224-Carteira do Tipo G não pode inserir titulos"},
};

// Scans one reason table for a code. Taking the array by reference lets the compiler deduce N, so
// rows can be added to either table without keeping a count, and one function serves both sizes.
template <std::size_t N>
const char* Procurar(const Motivo (&tabela)[N], int codigo) {
    for (const Motivo& m : tabela)
        if (m.codigo == codigo) return m.texto;
    // Null, and not an empty text, marks an absent code. CodMotivoRejeicaoToDescricao4 depends on
    // it to tell when to try the next table.
    return nullptr;
}

}  // namespace

// Turns the number read from a return into a type; LerRetorno400 then decides by that type whether
// the line has reasons to read.
TOrviTipoOcorrencia TOrviBancoC6::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    // Several numbers end up here, so the type alone no longer tells which one came. LerRetorno400
    // stores the number next to the type for that reason.
    return toRetornoOutrasOcorrencias;
}

// The reverse of CodOcorrenciaToTipo for the types in the table: 6 becomes toRetornoLiquidado, and
// that becomes "06" again.
std::string TOrviBancoC6::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return IntDigits(o.codigo, 2);
    // The round trip does not hold for a type without a row: code 11 becomes
    // toRetornoOutrasOcorrencias, which comes back as "02".
    return "02";
}

// Goes from type to code to text instead of searching by type, so it shares the fallback of
// TipoOcorrenciaToCod: a type without a row is described as "02-Entrada Confirmada". Where the
// number from the file is at hand, CodOcorrenciaToDescricao keeps it.
std::string TOrviBancoC6::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    const int codigo = static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0));
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto;
    // Reached only if TipoOcorrenciaToCod gives a code without a row. Its results come from this
    // same table or are "02", which has a row, so this matters only if that fallback or that row
    // changes.
    return {};
}

// Works from the number and not from the type, because an unlisted number can still be shown this
// way, while its type is shared with other unlisted numbers.
std::string TOrviBancoC6::CodOcorrenciaToDescricao(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto;
    // Code 11, for example, reads "11 - desconhecido".
    return IntDigits(codigo, 2) + " - desconhecido";
}

// Reads a command number back into its type, using the command table and not the return one.
TOrviTipoOcorrencia TOrviBancoC6::CodOcorrenciaToTipoRemessa(int codigo) {
    for (const Comando& c : kComandos)
        if (c.codigo == codigo) return c.tipo;
    // A number without a row, such as 3, is taken as a registration.
    return toRemessaRegistrar;
}

// Gives the two digits of a command for the remittance, so toRemessaBaixar becomes "02".
std::string TOrviBancoC6::TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) {
    for (const Comando& c : kComandos)
        if (c.tipo == tipo) return IntDigits(c.codigo, 2);
    // Return types have no rows in the command table, so passing one here, as well as an unlisted
    // command, gives the code for registering the title.
    return "01";
}

// Looks only in the table of refused entries and does not go on to the general one. The result is
// null for an unlisted code, so test it before building a std::string from it.
const char* TOrviBancoC6::MotivoEntrada(int codigo) { return Procurar(kMotivosEntrada, codigo); }

// The same lookup in the general table, with the same null result. For 9052 this and MotivoEntrada
// give different texts, so the caller has to choose by occurrence.
const char* TOrviBancoC6::MotivoGeral(int codigo) { return Procurar(kMotivosGerais, codigo); }

// Describes a four-digit reason in the light of its occurrence. A refused entry tries its own
// table first and then the general one; other occurrences use the general one alone. So 9000 is
// "9000-Data vencimento menor que o prazo de aceitação do título" under occurrence 03, but "9000 -
// Outros Motivos" under 16.
std::string TOrviBancoC6::CodMotivoRejeicaoToDescricao4(TOrviTipoOcorrencia tipo, const std::string& codigo) {
    // The reason comes as text cut from the line, so blanks are trimmed first. Text that is not a
    // number falls back to 0, which is in neither table and ends in the generic text.
    const int n = static_cast<int>(ToInt(platform::util::Trim(codigo), 0));
    // This lookup has to come before the general one: 9052 stands in both tables, and the other
    // order would give a refused entry the general wording.
    const char* texto = tipo == toRetornoRegistroRecusado ? Procurar(kMotivosEntrada, n) : nullptr;
    // Reached with null for two reasons, another occurrence or an entry code missing from the
    // first table. Code 9055 under occurrence 03 is found here, for instance.
    if (!texto) texto = Procurar(kMotivosGerais, n);
    // The null test also protects the std::string, which must not be built from a null pointer.
    // The number is kept in the fallback, so an unlisted reason can still be looked up by hand.
    return texto ? std::string(texto) : IntDigits(n, 4) + " - Outros Motivos";
}

}  // namespace boleto
