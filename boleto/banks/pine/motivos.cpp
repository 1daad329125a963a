// Banco Pine occurrence and rejection-reason tables (texts as the bank
// publishes them, trailing blanks included).
#include <iterator>

#include "boleto/banks/pine/bancopine.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// One row serves lookups in both directions: code to type or text, and type to code. The searches
// stop at the first match, so when several codes share a type, the row listed first decides which
// code the type gives back.
struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
    const char* texto;
};

// Code 01 reads as 02; the type gives back 02.
constexpr Ocorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "Entrada Confirmada"},
    {1, toRetornoRegistroConfirmado, "Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "Entrada Rejeitada"},
    {6, toRetornoLiquidado, "Liquidação Normal"},
    {8, toRetornoLiquidadoEmCartorio, "Liquidação em Cartório"},
    {9, toRetornoBaixaAutomatica, "Baixa Automática"},
    {10, toRetornoBaixaPorTerSidoLiquidado, "Baixa por ter sido liquidado"},
    {12, toRetornoAbatimentoConcedido, "Confirma Abatimento"},
    {13, toRetornoAbatimentoCancelado, "Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "Vencimento Alterado"},
    {15, toRetornoBaixaRejeitada, "Baixa Rejeitada"},
    {16, toRetornoInstrucaoRejeitada, "Instrução Rejeitada"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "Confirma Recebimento de Ordem de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "Confirma Recebimento de Ordem de Sustação"},
    {22, toRetornoAlteracaoSeuNumero, "Seu número alterado"},
    {23, toRetornoEncaminhadoACartorio, "Título enviado para cartório"},
    {24, toRetornoRecebimentoInstrucaoNaoProtestar, "Confirma recebimento de ordem de não protestar"},
    {28, toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira, "Débito de Tarifas/Custas – Correspondentes"},
    {40, toRetornoTarifaDeRelacaoDasLiquidacoes, "Tarifa de Entrada (debitada na Liquidação)"},
    {43, toRetornoBaixaPorProtesto, "Baixado por ter sido protestado"},
    {96, toRetornoTarifaInstrucao, "Tarifa Sobre Instruções – Mês anterior"},
    {97, toRetornoTarifaMensalBaixasCarteira, "Tarifa Sobre Baixas – Mês Anterior"},
};

// A reason code has a meaning only within its own table: 05 is a title already written off in the
// first table below but an invalid due date in the other two. The texts already begin with their
// code, so callers need not put it in front.
struct Motivo {
    int codigo;
    const char* texto;
};

// Reasons for occurrence 15, whose type is toRetornoBaixaRejeitada.
constexpr Motivo kBaixaRejeitada[] = {
    {5, "05-Solicitação de baixa para título já baixado ou liquidado"},
    {6, "06-Solicitação de baixa para título não registrado no sistema"},
    {8, "08-Solicitação de baixa para título em float"},
};

// Reasons for occurrence 16, toRetornoInstrucaoRejeitada. Some codes also appear in the entry
// table with another text, such as 20, which is the free field here and the IOF value there, so
// the tables cannot be merged.
constexpr Motivo kInstrucaoRejeitada[] = {
    {4, "04-Data de vencimento não numérica ou inválida"},
    {5, "05-Data de Vencimento inválida ou fora do prazo mínimo s"},
    {14, "14-Registro em duplicidade"},
    {19, "19-Data de desconto inválida ou maior que a data de vencimento"},
    {20, "20-Campo livre não informado"},
    {21, "21-Título não registrado no sistema"},
    {22, "22-Título baixado ou liquidado"},
    {26, "26-Espécie de documento inválida "},
    {27, "27-Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
    {28, "28-Título tem instrução de cartório ativa"},
    {29, "29-Título não tem instrução de carteira ativa"},
    {36, "36-Valor de permanência (mora) não numérico"},
    {37, "37-Título Descontado – Instrução não permitida para a carteira"},
    {38, "38-Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
    {39, "39-Título em cartório"},
    {40, "40-Instrução recusada – Reprovado no Represamento para Análise"},
    {44, "44-Título zerado ou em branco; ou não numérico na remessa"},
    {51, "51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {53, "53-Prazo de vencimento do título excede ao da contratação"},
    {57, "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto "
         "inválido."},
    {99, "99-Ocorrência desconhecida na remessa."},
};

// Reasons for occurrence 03, toRetornoRegistroRecusado. A code added here is found without any
// other change, since the search takes the table's length from its type.
constexpr Motivo kEntradaRejeitada[] = {
    {3, "03-CEP inválido – Não temos cobrador – Cobrador não Localizado "},
    {4, "04-Sigla do Estado inválida "},
    {5, "05-Data de Vencimento inválida ou fora do prazo mínimo s"},
    {6, "06-Código do Banco inválido "},
    {8, "08-Nome do sacado não informado "},
    {10, "10-Logradouro não informado"},
    {14, "14-Registro em duplicidade"},
    {19, "19-Data de desconto inválida ou maior que a data de vencimento"},
    {20, "20-Valor de IOF não numérico"},
    {21, "21-Movimento para título não cadastrado no sistema "},
    {22, "22-Valor de desconto + abatimento maior que o valor do título "},
    {25, "25-CNPJ ou CPF do sacado inválido (aceito com restrições) "},
    {26, "26-Espécie de documento inválida "},
    {27, "27-Data de emissão do título inválida"},
    {28, "28-Seu número não informado"},
    {29, "29-CEP é igual a espaço ou zeros; ou não numérico"},
    {30, "30-Valor do título não numérico ou inválido "},
    {36, "36-Valor de permanência (mora) não numérico"},
    {37, "37-Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título "},
    {38, "38-Valor de desconto/abatimento não numérico ou inválido"},
    {39, "39-Valor de abatimento não numérico"},
    {42, "42-Título já existente em nossos registros. Nosso número não aceito "},
    {43, "43-Título enviado em duplicidade nesse movimento "},
    {44, "44-Título zerado ou em branco; ou não numérico na remessa "},
    {46, "46-Título enviado fora da faixa de Nosso Número, estipulada para o cliente"},
    {51, "51-Tipo/Número de Inscrição Sacador/Avalista Inválido "},
    {52, "52-Sacador/Avalista não informado"},
    {53, "53-Prazo de vencimento do título excede ao da contratação"},
    {54, "54-Banco informado não é nosso correspondente 140-142"},
    {55, "55-Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
    {56, "56-Nosso número no correspondente não foi informado"},
    {57, "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto "
         "inválido"},
    {58, "58-Entradas Rejeitadas – Reprovado no Represamento para Análise"},
    {60, "60-CNPJ/CPF do sacado inválido – título recusado"},
    {87, "87-Excede Prazo máximo entre emissão e vencimento"},
};

// Takes the array by reference so that N is deduced and tables of different lengths share one
// search without a separate size argument.
template <std::size_t N>
const char* Procurar(const Motivo (&tabela)[N], int codigo) {
    for (const Motivo& m : tabela)
        if (m.codigo == codigo) return m.texto;
    // Null means that the code is not in this table; the caller must test for it before building a
    // string.
    return nullptr;
}

}  // namespace

// Occurrence 15 gives toRetornoBaixaRejeitada. A code with no row, such as 11, gives
// toTipoOcorrenciaNenhum instead of an error, so the caller has to handle that value.
TOrviTipoOcorrencia TOrviBancoPine::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    return toTipoOcorrenciaNenhum;
}

// Returns two digits: toRetornoRegistroConfirmado matches the row of code 2 first and gives "02".
// Moving the row of code 1 above it would change that result. A type without a row gives an empty
// string.
std::string TOrviBancoPine::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return IntDigits(o.codigo, 2);
    return {};
}

// Goes from type to code and from code to text: toRetornoRegistroConfirmado gives "02", then 2,
// then "Entrada Confirmada". The text is therefore that of the first row with the type, and an
// empty code ends the search with an empty text.
std::string TOrviBancoPine::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    const std::string codigo = TipoOcorrenciaToCod(tipo);
    return codigo.empty() ? std::string() : CodOcorrenciaToDescricao(static_cast<int>(ToInt(codigo, 0)));
}

// An unlisted code gives an empty string here, whereas an unlisted rejection reason gets a
// substitute text.
std::string TOrviBancoPine::CodOcorrenciaToDescricao(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto;
    return {};
}

// The occurrence type selects the table, so the caller needs the type of the return line before it
// can explain the line's reasons. For types other than these three no table is searched, and the
// substitute text is the result.
std::string TOrviBancoPine::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    const char* texto = nullptr;
    if (tipo == toRetornoBaixaRejeitada) texto = Procurar(kBaixaRejeitada, codigo);
    else if (tipo == toRetornoInstrucaoRejeitada) texto = Procurar(kInstrucaoRejeitada, codigo);
    else if (tipo == toRetornoRegistroRecusado) texto = Procurar(kEntradaRejeitada, codigo);
    // For a rejected write-off, reason 8 returns its table text as it stands, while reason 7 has
    // no row and gives "07 - Outros Motivos".
    return texto ? std::string(texto) : IntDigits(codigo, 2) + " - Outros Motivos";
}

}  // namespace boleto
