// Banco Daycoval occurrence tables, remittance codes and motive texts
// (quoted rows as the bank writes them, the other listed refusal motives by
// code; an unlisted motive "-Motivo desconhecido").
#include <span>
#include <string>
#include <string_view>

#include "boleto/banks/daycoval/bancodaycoval.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// One row joins an occurrence's type, its numeric code and the text shown for it. The lookups
// below scan the rows from the top and stop at the first hit, so a repeated type or code would
// hide the later row.
struct Ocorrencia {
    TOrviTipoOcorrencia tipo;
    int codigo;
    const char* texto;
};

// Types and codes are both unique here, which lets a type be turned into its code and that code
// into its text without ambiguity. The text carries its own two-digit code in front, so a changed
// codigo needs the same change in texto. Codes that share a type with another row are not listed;
// CodOcorrenciaToTipo folds them in.
constexpr Ocorrencia kOcorrencias[] = {
    {toRetornoEntradaConfirmadaNaCip, 1, "01 Entrada Confirmada na CIP"},
    {toRetornoRegistroConfirmado, 2, "02 Entrada Confirmada"},
    {toRetornoRegistroRecusado, 3, "03 Entrada Rejeitada"},
    {toRetornoAlteracaoSeuNumero, 5, "05 Campo Livre Alterado"},
    {toRetornoLiquidado, 6, "06 Liquidação Normal"},
    {toRetornoLiquidadoEmCartorio, 8, "08 Liquidação em Cartório"},
    {toRetornoBaixaAutomatica, 9, "09 Baixa Automática"},
    {toRetornoBaixaPorTerSidoLiquidado, 10, "10 Baixa pôr ter sido liquidado"},
    {toRetornoAbatimentoConcedido, 12, "12 Confirma Abatimento"},
    {toRetornoAbatimentoCancelado, 13, "13 Abatimento Cancelado"},
    {toRetornoVencimentoAlterado, 14, "14 Vencimento Alterado"},
    {toRetornoBaixaRejeitada, 15, "15 Baixa Rejeitada"},
    {toRetornoInstrucaoRejeitada, 16, "16 Instrução Rejeitada"},
    {toRetornoRecebimentoInstrucaoProtestar, 19, "19 Confirma Recebimento de Ordem de Protesto"},
    {toRetornoRecebimentoInstrucaoSustarProtesto, 20, "20 Confirma Recebimento de Ordem de Sustação"},
    {toRetornoEncaminhadoACartorio, 23, "23 Título enviado para Cartório"},
    {toRetornoRecebimentoInstrucaoNaoProtestar, 24, "24 Confirma recebimento de ordem de não protestar"},
    {toRetornoDebitoTarifas, 28, "28 Débito de tarifas/custas – Correspondentes"},
    {toRetornoProtestado, 43, "43 Baixado por ter sido protestado"},
};

// The code is text, not a number, because refusal motives include letters, such as "AK".
// Comparison is exact: "05" matches its row, "5" does not.
struct Motivo {
    std::string_view codigo;
    const char* texto;
};

// Motives are numbered per occurrence, so the same code means different things in each table: "05"
// here is a title already written off or settled, while in kInstrucao it is an invalid due date.
// The tables cannot be merged.
constexpr Motivo kBaixa[] = {
    {"05", "05-Solicitação de baixa para título já baixado ou liquidado"},
    {"06", "06-Solicitação de baixa para título não registrado no sistema"},
    {"08", "08-Solicitação de baixa para título em float"},
};
constexpr Motivo kInstrucao[] = {
    {"04", "04-Data de Vencimento não numérica ou inválida"},
    {"05", "05-Data de vencimento inválida ou fora do prazo mínimo"},
    {"14", "14-Registro em duplicidade"},
    {"19", "19-Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "20-Campo livre informado"},
    {"21", "21-Título não registrado no sistema"},
    {"22", "22-Título baixada ou liquidado"},
    {"26", "26-Espécie de documento inválida"},
    {"27", "27-Instrução não aceita, pôr não ter sido emitida ordem de protesto ao cartório"},
    {"28", "28-Título tem instrução de cartório ativa"},
    {"29", "29-Título não tem instrução de cartório ativa"},
    {"30", "30-Existe instrução de não protestar, ativa para o título"},
    {"36", "36-Valor de permanência (mora) não numérico"},
    {"37", "37-Título Descontado Instrução não permitida para a carteira"},
    {"38", "38-Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
    {"39", "39-Título em cartório"},
    {"40", "40-Instrução recusada - cobrança vinculada / caucionada"},
    {"44", "44-Título zerado ou em brancos ou não numérico na remessa"},
    {"99", "99-Ocorrência desconhecida na remessa"},
};
// Refusal motives that have a wording of their own. They are searched before kRecusaCodigos, which
// repeats these codes.
constexpr Motivo kRecusaCitados[] = {
    {"03", "03-CEP inválido – Não temos cobrador – Cobrador não Localizado"},
    {"14", "14-Registro em duplicidade"},
    {"19", "19-Data de desconto inválida ou maior que a data de vencimento"},
    {"42", "42-Título já existente em nossos registros. Nosso número não aceito"},
    {"46", "46-Título enviado fora da faixa de Nosso Número, estipulada para o cliente."},
    {"99", "99-Título não acatado pelo banco – entrar em contato Gerente da conta"},
    {"AK", "AK-Título pertence a outro cliente"},
    {"CH", "CH-Título em espera – em análise pelo banco"},
    {"DT", "DT-Nosso Número do Correspondente não deve ser informado"},
    {"EB", "EB-HSBC não aceita endereço de sacado com mais de 38 caracteres"},
};
// Refusal codes that are known, with or without a text of their own. A code found only here gets a
// generic sentence instead of the unknown-motive text, so a new code with its own wording needs
// just a row in kRecusaCitados.
constexpr std::string_view kRecusaCodigos[] = {
    "03", "04", "05", "06", "08", "10", "14", "15", "19", "20", "21", "22", "25", "26", "27", "28", "29",
    "30", "36", "37", "38", "39", "42", "43", "44", "46", "51", "52", "53", "54", "55", "56", "57", "58",
    "60", "87", "99", "AA", "AB", "AE", "AG", "AI", "AJ", "AK", "AL", "AU", "AV", "AX", "AY", "BC", "BD",
    "BE", "BF", "BG", "BH", "CB", "CC", "CD", "CE", "CF", "CG", "CH", "CJ", "CK", "CS", "CT", "DA", "DB",
    "DC", "DD", "DE", "DG", "DH", "DI", "DJ", "DM", "DN", "DO", "DP", "DT", "EB",
};

// Scans one motive table and returns the row's text. An unlisted code is kept in the answer so the
// reader can still look it up: "77" becomes "77-Motivo desconhecido".
std::string Procurar(std::span<const Motivo> tabela, const std::string& motivo) {
    for (const Motivo& m : tabela)
        if (m.codigo == motivo) return m.texto;
    return motivo + "-Motivo desconhecido";
}

}  // namespace

TOrviTipoOcorrencia TOrviBancoDaycoval::CodOcorrenciaToTipo(int codigo) {
    // These codes have no row in kOcorrencias and are settled before the search. 22 shares its
    // type with 5, and 40 and 96 to 99 share theirs with 28. The folding goes one way: 96 becomes
    // toRetornoDebitoTarifas, and TipoOcorrenciaToCod gives "28" for that type.
    switch (codigo) {
        case 22: return toRetornoAlteracaoSeuNumero;
        case 40: case 96: case 97: case 98: case 99: return toRetornoDebitoTarifas;
        default: break;
    }
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    // A code found in neither place does not fail; the title is still read, with the generic type.
    return toRetornoOutrasOcorrencias;
}

// Searches the same table by type and writes the code with two digits, so 5 gives "05". A type
// without a row gives "02".
std::string TOrviBancoDaycoval::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return IntDigits(o.codigo, 2);
    return "02";
}

// Searches by the exact code and returns an empty string when there is no row. The codes folded in
// CodOcorrenciaToTipo, such as 22, therefore have no text when asked for by number, but do have
// one through their type.
std::string TOrviBancoDaycoval::CodOcorrenciaToDescricao(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto;
    return {};
}

// Goes from type to code to text, so the wording lives only in kOcorrencias. For
// toRetornoLiquidado the steps are "06", then 6, then the text of row 6.
std::string TOrviBancoDaycoval::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    return CodOcorrenciaToDescricao(static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0)));
}

// The occurrence type picks the table, so the caller must have set the type before asking for a
// motive. A type other than the three rejections returns an empty string.
std::string TOrviBancoDaycoval::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& codigo) {
    switch (tipo) {
        case toRetornoBaixaRejeitada: return Procurar(kBaixa, codigo);
        case toRetornoInstrucaoRejeitada: return Procurar(kInstrucao, codigo);
        case toRetornoRegistroRecusado: {
            for (const Motivo& m : kRecusaCitados)
                if (m.codigo == codigo) return m.texto;
            // Second step for a refusal: a listed code without its own wording. "04" gives
            // "04-Entrada rejeitada (motivo 04)", while "03" has already returned its full text
            // above.
            for (std::string_view c : kRecusaCodigos)
                if (c == codigo) return codigo + "-Entrada rejeitada (motivo " + codigo + ")";
            return codigo + "-Motivo desconhecido";
        }
        default: return {};
    }
}

// Reads a remittance movement code back into a type. It agrees with CodigoMovimento400 for 2 and
// for 4 to 9. The other codes are kept separately in each function, so a change in one does not
// carry over to the other. An unlisted code, 1 included, counts as a registration.
TOrviTipoOcorrencia TOrviBancoDaycoval::CodOcorrenciaToTipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        case 7: return toRemessaAlterarUsoEmpresa;
        case 8: return toRemessaAlterarSeuNumero;
        case 9: return toRemessaProtestar;
        case 10: return toRemessaCancelarInstrucaoProtesto;
        case 11: return toRemessaProtestoFinsFalimentares;
        case 18: return toRemessaCancelarInstrucaoProtestoBaixa;
        case 30: return toRemessaExcluirSacadorAvalista;
        case 31: return toRemessaOutrasAlteracoes;
        case 34: return toRemessaBaixaporPagtoDiretoCedente;
        case 35: return toRemessaCancelarInstrucao;
        case 37: return toRemessaAlterarVencimentoSustarProtesto;
        case 38: return toRemessaCedenteDiscordaSacado;
        case 47: return toRemessaCedenteSolicitaDispensaJuros;
        default: return toRemessaRegistrar;
    }
}

}  // namespace boleto
