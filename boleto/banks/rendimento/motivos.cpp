// Banco Rendimento occurrence and reason tables, texts as the bank's manual
// gives them (15, 16, 40 and 43 read differently from their kinds). A return
// code outside the table reads as itself, " - desconhecido".
#include "boleto/banks/rendimento/bancorendimento.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// One row ties a return code to its kind and its printed text. The same rows serve the lookups by
// code and by kind, so an edit here changes both directions.
struct Ocorrencia {
    // Kept as a number; TipoOcorrenciaToCod restores the leading zero, so 6 becomes "06".
    int codigo;
    TOrviTipoOcorrencia tipo;
    // Already carries its own number, so callers add no prefix. An empty text marks a code that
    // has a kind but no description, as with 7, 11, 41 and 42.
    const char* texto;
};

// Codes and kinds each appear once, which keeps both directions unambiguous. The scans stop at the
// first match, so a second row with the same code or kind would be hidden by the earlier one. The
// kinds given to 3, 15 and 16 are also the keys of kMotivos: changing one here means changing its
// reason rows and the test in CodMotivoRejeicaoToDescricao.
constexpr Ocorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidacao Normal"},
    {7, toRetornoLiquidadoParcialmente, ""},
    {9, toRetornoBaixaAutomatica, "09-Baixa Automática"},
    {10, toRetornoBaixadoInstAgencia, "10-Baixa por ter sido liquidado"},
    {11, toRetornoTituloEmSer, ""},
    {12, toRetornoAbatimentoConcedido, "12-Confirma Abatimento"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, toRetornoLiquidadoEmCartorio, "15-Baixa Rejeitada"},
    {16, toRetornoBaixadoFrancoPagamento, "16-Instrução Rejeitada"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirma Recebimento de Ordem de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma Recebimento de Ordem de Sustação"},
    {23, toRetornoEncaminhadoACartorio, "23-Título enviado para cartório"},
    {40, toRetornoBaixaPorProtesto, "40-Tarifa de Entrada (debitada na Liquidação) "},
    {41, toRetornoLiquidadoAposBaixaOuNaoRegistro, ""},
    {42, toRetornoRetiradoDeCartorio, ""},
    {43, toRetornoDespesasProtesto, "43-Baixado por ter sido protestado"},
};

// A reason is identified by kind and code together, because the bank reuses the numbers. Code 5 is
// a bad due date under a refused entry, but a title already written off or settled under a refused
// write-off.
struct Motivo {
    // The kind that kOcorrencias assigns to the occurrence: refused entry for 3,
    // toRetornoLiquidadoEmCartorio for 15, toRetornoBaixadoFrancoPagamento for 16.
    TOrviTipoOcorrencia tipo;
    int codigo;
    const char* texto;
};

// Rows are grouped by occurrence, 3 first, then 15, then 16. No pair of kind and code is repeated,
// so the order does not affect the result; a new row only needs a pair that is not yet present.
constexpr Motivo kMotivos[] = {
    {toRetornoRegistroRecusado, 3, "03-CEP inválido – Não temos cobrador – Cobrador não Localizado"},
    {toRetornoRegistroRecusado, 4, "04-Sigla do Estado inválida"},
    {toRetornoRegistroRecusado, 5, "05-Data de Vencimento inválida ou fora do prazo mínimo"},
    {toRetornoRegistroRecusado, 6, "06-Código do Banco inválido"},
    {toRetornoRegistroRecusado, 8, "08-Nome do sacado não informado"},
    {toRetornoRegistroRecusado, 10, "10-Logradouro não informado "},
    {toRetornoRegistroRecusado, 14, "14-Registro em duplicidade"},
    {toRetornoRegistroRecusado, 19, "19-Data de desconto inválida ou maior que a data de vencimento"},
    {toRetornoRegistroRecusado, 20, "20-Valor de IOF não numérico"},
    {toRetornoRegistroRecusado, 21, "21-Movimento para título não cadastrado no sistema"},
    {toRetornoRegistroRecusado, 22, "22-Valor de desconto + abatimento maior que o valor do título"},
    {toRetornoRegistroRecusado, 25, "25-CNPJ ou CPF do sacado inválido (aceito com restrições)"},
    {toRetornoRegistroRecusado, 26, "26-Espécie de documento inválida"},
    {toRetornoRegistroRecusado, 27, "27-Data de emissão do título inválida"},
    {toRetornoRegistroRecusado, 28, "28-Seu número não informado"},
    {toRetornoRegistroRecusado, 29, "29-CEP é igual a espaço ou zeros; ou não numérico"},
    {toRetornoRegistroRecusado, 30, "30-Valor do título não numérico ou inválido"},
    {toRetornoRegistroRecusado, 36, "36-Valor de permanência (mora) não numérico"},
    {toRetornoRegistroRecusado, 37, "37-Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título"},
    {toRetornoRegistroRecusado, 38, "38-Valor de desconto/abatimento não numérico ou inválido"},
    {toRetornoRegistroRecusado, 39, "39-Valor de abatimento não numérico"},
    {toRetornoRegistroRecusado, 42, "42-Título já existente em nossos registros. Nosso número não aceito"},
    {toRetornoRegistroRecusado, 43, "43-Título enviado em duplicidade nesse movimento"},
    {toRetornoRegistroRecusado, 44, "44-Título zerado ou em branco; ou não numérico na remessa"},
    {toRetornoRegistroRecusado, 46, "46-Título enviado fora da faixa de Nosso Número, estipulada para o cliente"},
    {toRetornoRegistroRecusado, 51, "51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {toRetornoRegistroRecusado, 52, "52-Sacador/Avalista não informado"},
    {toRetornoRegistroRecusado, 53, "53-Prazo de vencimento do título excede ao da contratação"},
    {toRetornoRegistroRecusado, 54, "54-Banco informado não é nosso correspondente 140-142"},
    {toRetornoRegistroRecusado, 55, "55-Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
    {toRetornoRegistroRecusado, 56, "56-Nosso número no correspondente não foi informado"},
    {toRetornoRegistroRecusado, 57, "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido"},
    {toRetornoRegistroRecusado, 58, "58-Entradas Rejeitadas – Reprovado no Represamento para Análise"},
    {toRetornoRegistroRecusado, 60, "60-CNPJ/CPF do sacado inválido – título recusado"},
    {toRetornoRegistroRecusado, 87, "87-Excede Prazo máximo entre emissão e vencimento"},
    {toRetornoLiquidadoEmCartorio, 5, "05-Solicitação de baixa para título já baixado ou liquidado"},
    {toRetornoLiquidadoEmCartorio, 6, "06-Solicitação de baixa para título não registrado no sistema"},
    {toRetornoLiquidadoEmCartorio, 8, "08-Solicitação de baixa para título em float"},
    {toRetornoBaixadoFrancoPagamento, 4, "04-Data de vencimento não numérica ou inválida"},
    {toRetornoBaixadoFrancoPagamento, 5, "05-Data de Vencimento inválida ou fora do prazo mínimo"},
    {toRetornoBaixadoFrancoPagamento, 14, "14-Registro em duplicidade"},
    {toRetornoBaixadoFrancoPagamento, 19, "19-Data de desconto inválida ou maior que a data de vencimento"},
    {toRetornoBaixadoFrancoPagamento, 20, "20-Campo livre não informado"},
    {toRetornoBaixadoFrancoPagamento, 21, "21-Título não registrado no sistema"},
    {toRetornoBaixadoFrancoPagamento, 22, "22-Título baixado ou liquidado"},
    {toRetornoBaixadoFrancoPagamento, 26, "26-Espécie de documento inválida "},
    {toRetornoBaixadoFrancoPagamento, 27, "27-Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
    {toRetornoBaixadoFrancoPagamento, 28, "28-Título tem instrução de cartório ativa"},
    {toRetornoBaixadoFrancoPagamento, 29, "29-Título não tem instrução de carteira ativa"},
    {toRetornoBaixadoFrancoPagamento, 30, "30-Existe instrução de não protestar, ativa para o título"},
    {toRetornoBaixadoFrancoPagamento, 36, "36-Valor de permanência (mora) não numérico"},
    {toRetornoBaixadoFrancoPagamento, 37, "37-Título Descontado – Instrução não permitida para a carteira"},
    {toRetornoBaixadoFrancoPagamento, 38, "Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
    {toRetornoBaixadoFrancoPagamento, 39, "39-Título em cartório"},
    {toRetornoBaixadoFrancoPagamento, 40, "40-Instrução recusada – Reprovado no Represamento para Análise"},
    {toRetornoBaixadoFrancoPagamento, 44, "44-Título zerado ou em branco; ou não numérico na remessa "},
    {toRetornoBaixadoFrancoPagamento, 51, "51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {toRetornoBaixadoFrancoPagamento, 53, "53-Prazo de vencimento do título excede ao da contratação"},
    {toRetornoBaixadoFrancoPagamento, 57, "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido"},
    {toRetornoBaixadoFrancoPagamento, 99, "99-Ocorrência desconhecida na remessa"},
};

}  // namespace

// Code 16 gives toRetornoBaixadoFrancoPagamento, the kind under which its reasons are filed.
TOrviTipoOcorrencia TOrviBancoRendimento::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    // Many codes can end in this one kind, so the code itself cannot be recovered from it
    // afterwards.
    return toRetornoOutrasOcorrencias;
}

// Runs the table the other way, from kind to a two-digit code.
std::string TOrviBancoRendimento::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return IntDigits(o.codigo, 2);
    // Reached by kinds without a row, toRetornoOutrasOcorrencias among them. Going from code to
    // kind and back is therefore exact only for codes in the table: 99 comes back as "02".
    return "02";
}

// Goes from kind to code text, back to a number, and then to the row: toRetornoLiquidado gives
// "06", then 6, then "06-Liquidacao Normal". A kind without a row takes the "02" fallback and so
// gets the text of row 2.
std::string TOrviBancoRendimento::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    const int codigo = static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0));
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto;
    return {};
}

// Looks up by code directly, so an unlisted code keeps its number: 99 gives "99 - desconhecido". A
// listed code with an empty text, such as 7, returns that empty text and not the fallback.
std::string TOrviBancoRendimento::CodOcorrenciaToDescricao(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto;
    return IntDigits(codigo, 2) + " - desconhecido";
}

// Reads commands sent to the bank, whose numbers mean something else in a return: 6 is a change of
// due date here, and a settlement in CodOcorrenciaToTipo. The two tables must not be merged.
TOrviTipoOcorrencia TOrviBancoRendimento::CodOcorrenciaToTipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        case 7: return toRemessaAlterarControleParticipante;
        case 8: return toRemessaAlterarNumeroControle;
        case 9: return toRemessaProtestar;
        case 10: return toRemessaNaoProtestar;
        case 18: return toRemessaCancelarInstrucaoProtestoBaixa;
        case 47: return toRemessaAlterarValorTitulo;
        // Code 1 has no case of its own and is covered here, together with every unlisted number.
        default: return toRemessaRegistrar;
    }
}

std::string TOrviBancoRendimento::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    // Only these three kinds have reasons. Any other gets an empty string, which differs from the
    // numbered fallback given for an unknown reason.
    if (tipo != toRetornoRegistroRecusado && tipo != toRetornoLiquidadoEmCartorio &&
        tipo != toRetornoBaixadoFrancoPagamento)
        return {};
    // Both parts must match: 30 is an invalid title amount under a refused entry, and an active
    // instruction not to protest under a refused instruction.
    for (const Motivo& m : kMotivos)
        if (m.tipo == tipo && m.codigo == codigo) return m.texto;
    // The number is padded to three digits here, unlike the two used for occurrences: reason 99
    // under a refused entry gives "099 - Outros Motivos", although the same number has a text
    // under a refused instruction.
    return IntDigits(codigo, 3) + " - Outros Motivos";
}

}  // namespace boleto
