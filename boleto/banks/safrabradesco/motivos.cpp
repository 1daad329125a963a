// Safra-Bradesco occurrence and rejection-reason tables (Safra's return, texts
// without accents as the bank sends them).
#include <iterator>

#include "boleto/banks/safrabradesco/bancosafrabradesco.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// One row ties a return code to its type and its printed text, so that the lookups in both
// directions share a single source.
struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
    // Already starts with the two-digit code, so callers must not put the code in front again.
    const char* texto;
};

// Searched from the top, and the first match wins. Codes and types each appear once, so a listed
// code turned into a type and back gives the same code. A new row that repeats a type would never
// be found by that type.
constexpr Ocorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidacao Normal"},
    {7, toRetornoLiquidadoParcialmente, "07-Liquidacao Parcial"},
    {9, toRetornoBaixaAutomatica, "09-Baixado Automaticamente"},
    {10, toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instrucoes"},
    {11, toRetornoTituloEmSer, "11-Titulos em Ser (Para Arquivo Mensal)"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidacao em Cartorio"},
    {16, toRetornoBaixadoFrancoPagamento, "16-Baixado por Entrega Franco de Pagamento"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmacao de Instrucao de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmacao de Instrucao de Sustacao de Protesto"},
    {23, toRetornoEncaminhadoACartorio, "23-Titulo Enviado a Cartorio"},
    {40, toRetornoBaixaPorProtesto, "40-Baixa de Titulo Protestado"},
    {41, toRetornoLiquidadoAposBaixaOuNaoRegistro, "41-Liquidacao de Titulo Baixado"},
    {42, toRetornoRetiradoDeCartorio, "42-Titulo Retirado do Cartorio"},
    {43, toRetornoDespesasProtesto, "43-Despesa de Cartorio"},
};

// Reasons 1 to 99 by code (index = code - 1), then 115.
constexpr const char* kMotivos[] = {
    "Moeda Invalida",
    "Moeda Invalida Para Carteira",
    "Carteira Invalida",
    "Tipo de IOF Invalido Para Cobranca de Seguros",
    "Valor do IOF Invalido Para Cobranca de Seguros",
    "Valor Juros ao Dia Nao Numerico",
    "CEP Nao Corresponde UF",
    "Valor Juros ao Dia Maior que 5% do Valor do Titulo",
    "Codigo da Empresa Nao Cadastrado",
    "Codigo de Ocorrencia Invalido",
    "Nome do Sacado Nao Informado",
    "CEP de Cidade Inexistente",
    "CEP Fora de Faixa da Cidade",
    "UF Invalida Para CEP",
    "UF / CEP Fora de Faixa",
    "CEP Nao Consta na Tabela Safra",
    "CEP Nao Consta na Tabela Banco Correspondente",
    "CEP Nao Numerico",
    "Endereco do Sacado Nao Informado",
    "Cidade do Sacado Nao Informada",
    "Instrucao de Protesto Invalida",
    "Segunda Instrucao (10) e Terceira Instrucao Invalida",
    "Terceira Instrucao Invalida",
    "Digito Verificador C1 Invalido",
    "Digito Verificador C2 Invalido",
    "Codigo de Inscricao do Sacado Invalido",
    "Numero de Inscricao do Sacado Invalido",
    "Nosso Numero Nao Numerico ou Zerado",
    "Nosso Numero Com Digito de Controle Errado",
    "Nosso Numero Em Duplicidade",
    "Seu Numero Nao Informado",
    "Seu Numero Em Duplicidade",
    "Data de Vencimento Nao Numerica",
    "Data de Vencimento Invalida",
    "Data de Vencimento Anterior a Data de Emissao",
    "Data de Vencimento Fora do Prazo Permitido",
    "Data de Emissao Nao Numerica",
    "Data de Emissao Invalida",
    "Data de Emissao Posterior a Data de Processamento",
    "Data de Desconto Invalida",
    "Data de Desconto Posterior ao Vencimento",
    "Especie de Titulo Invalida",
    "Especie de Titulo Nao Permitida Para a Carteira",
    "Valor do Titulo Nao Numerico ou Zerado",
    "Valor do Titulo Acima do Limite",
    "Valor do Titulo Abaixo do Minimo",
    "Aceite Invalido",
    "Codigo do Banco Cobrador Invalido",
    "Agencia Cobradora Invalida",
    "Codigo de Ocorrencia Nao Permitido Para Titulo \"01\"",
    "Valor de Desconto Nao Numerico",
    "Valor de Desconto Maior que o Valor do Titulo",
    "Valor de Abatimento Nao Numerico",
    "Valor de Abatimento Maior que o Valor do Titulo",
    "Valor de Juros Nao Numerico",
    "Valor de Multa Invalido",
    "Cliente Bloqueado",
    "Data de Multa Invalida",
    "Percentual de Multa Invalido",
    "Quantidade de Dias de Protesto Invalida",
    "Quantidade de Dias de Baixa Invalida",
    "Titulo Nao Cadastrado",
    "Carteira Invalida Para Cobranca Direta",
    "Titulo Ja Liquidado",
    "Titulo Em Cartorio",
    "Titulo Ja Protestado",
    "Alteracao de Vencimento Nao Permitida",
    "Alteracao de Valor Nao Permitida",
    "Abatimento Ja Concedido",
    "Abatimento Nao Concedido Para Cancelamento",
    "Protesto Ja Sustado",
    "Instrucao Nao Permitida Para a Carteira",
    "Instrucao em Duplicidade",
    "Titulo Fora de Sequencia",
    "Sacador / Avalista Nao Informado",
    "CNPJ / CPF do Sacador Invalido",
    "Nome do Sacador Invalido",
    "Endereco do Sacador Invalido",
    "Registro Tipo Invalido",
    "Titulo Ja Baixado",
    "Baixa Nao Permitida Para Titulo em Cartorio",
    "Numero da Remessa Invalido",
    "Numero Sequencial do Registro Invalido",
    "Codigo da Agencia do Cedente Invalido",
    "Conta do Cedente Invalida",
    "Abatimento Maior Que Valor do Titulo",
    "Titulo Nao Aceito Pela Agencia",
    "Titulo Recusado Como Garantia",
    "Titulo de Outro Cedente",
    "Instrucao Nao Permitida Para Titulo Vinculado",
    "Juros de Mora Maior que o Permitido",
    "Data de Juros Invalida",
    "Dias Para Baixa Maior que o Permitido",
    "Data Limite de Pagamento Invalida",
    "Valor Minimo de Pagamento Invalido",
    "Codigo de Mensagem Invalido",
    "Mensagem Nao Permitida",
    "Tipo de Cobranca Nao Permitido",
    "Inclusao de Terceira Moeda Invalida",
};
// Guards the link between position and code: a text added or dropped by mistake stops the build.
// Two texts that change places are not noticed, and each would then describe the other's code.
static_assert(std::size(kMotivos) == 99);

// Pads to three digits, so 7 becomes "007". A negative code is taken as 0 first, as its minus sign
// would otherwise end up among the padding zeros.
std::string TresDigitos(int codigo) { return ZeroLeft(std::to_string(codigo < 0 ? 0 : codigo), 3); }

}  // namespace

// Translates a code of the return file. Remittance codes have their own function, because the same
// number differs between the two: 6 is a settlement here and a change of due date there.
TOrviTipoOcorrencia TOrviBancoSafraBradesco::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    // Codes absent from the table, such as 4 or 8, share this one type. The type alone can no
    // longer tell them apart.
    return toRetornoOutrasOcorrencias;
}

// The reverse lookup, giving the code as two digits: toRetornoLiquidado is stored as 6 and comes
// back as "06".
std::string TOrviBancoSafraBradesco::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return ZeroLeft(std::to_string(o.codigo), 2);
    // Types without a row share the code of a confirmed entry. An unlisted code such as 4
    // therefore does not survive the trip through its type: it comes back as "02".
    return "02";
}

// Goes through the code rather than searching by type again: toRetornoLiquidado becomes "06", then
// 6, then "06-Liquidacao Normal". The "02" fallback applies on the way, so a type without a row is
// described as "02-Entrada Confirmada" and the result is never empty.
std::string TOrviBancoSafraBradesco::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    return CodOcorrenciaToDescricao(static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0)));
}

// Unlike the description by type, this one has no substitute text for a code it does not know.
std::string TOrviBancoSafraBradesco::CodOcorrenciaToDescricao(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto;
    // Empty text tells the caller that the code is not listed.
    return {};
}

// Reads movement codes of the remittance, not of the return.
TOrviTipoOcorrencia TOrviBancoSafraBradesco::CodOcorrenciaToTipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        // For 7, 8 and 11 the types differ from those that TOrviBancoSafra::CodigoMovimento400
        // writes under the same numbers, so the two tables cannot stand in for each other.
        case 7: return toRemessaAlterarUsoEmpresa;
        case 8: return toRemessaAlterarSeuNumero;
        case 9: return toRemessaProtestar;
        case 10: return toRemessaNaoProtestar;
        case 11: return toRemessaDispensarJuros;
        // Covers 1, the plain registration, together with every number that has no case.
        default: return toRemessaRegistrar;
    }
}

// One table for every occurrence.
std::string TOrviBancoSafraBradesco::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia, int codigo) {
    // The range test keeps the index inside the table: code 1 reads entry 0 and code 99 reads
    // entry 98. Code 7 gives "007-CEP Nao Corresponde UF".
    if (codigo >= 1 && codigo <= 99) return TresDigitos(codigo) + "-" + kMotivos[codigo - 1];
    // Handled apart from the table, which would otherwise need filler entries for 100 to 114.
    if (codigo == 115) return "115-Especie Doc Invalido Para Modal/Ramo de Atividade (Reservador Cto)";
    // Zero, negative and unlisted codes still give a text that shows the number, such as "100 -
    // Outros Motivos"; a negative one shows as "000". Here the dash has spaces around it, unlike
    // in the listed reasons.
    return TresDigitos(codigo) + " - Outros Motivos";
}

}  // namespace boleto
