// ABC Brasil occurrence tables (by LayoutRemessa, then the common rows), their
// descriptions and the motive texts: rejections (quoted rows as the bank
// writes them, the other listed codes by number), tariffs, liquidations and
// write-offs. Lookups never raise: a type without a code has the empty code.
#include <iterator>
#include <span>
#include <string_view>

#include "boleto/banco.h"
#include "boleto/banks/abcbrasil/bancoabcbrasil.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// One pairing of a bank code with an occurrence type. The lookups walk the rows in order and take
// the first match, so where a code or a type appears twice the earlier row decides.
struct Par {
    int codigo;
    TOrviTipoOcorrencia tipo;
};

// Searched before kComuns when the layout is c240. The same number can mean something else in
// k400: 25 is a write-off by protest here and a protest instruction received there, so a row that
// differs between layouts must not move to the common table.
constexpr Par k240[] = {
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro}, {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},                {26, toRetornoInstrucaoRejeitada},
    {35, toRetornoTituloDDAReconhecidoPagador},     {36, toRetornoTituloDDANaoReconhecidoPagador},
    {37, toRetornoTituloDDARecusadoCIP},
};
// Searched before kComuns for every layout other than c240. Codes 25 and 26 give the same types as
// the common codes 19 and 20, which is why the way back from type to code needs kTipo400 to choose
// between them.
constexpr Par k400[] = {
    {17, toRetornoLiquidadoEmCartorio},           {24, toRetornoCustasCartorio},
    {25, toRetornoRecebimentoInstrucaoProtestar}, {26, toRetornoRecebimentoInstrucaoSustarProtesto},
    {51, toRetornoTituloDDAReconhecidoPagador},   {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
};
// Fallback for both layouts, and read in both directions: by code in CodOcorrenciaToTipo, by type
// in TipoOcorrenciaToCod. A row added here therefore also gives its type a code, unless the number
// is listed in kSemCodigo.
constexpr Par kComuns[] = {
    {1, toRetornoTituloNaoExiste},
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoInstAgencia},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoProtestado},
    {16, toRetornoTituloJaBaixado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoEncaminhadoACartorio},
    {22, toRetornoRetiradoDeCartorio},
    {23, toRetornoEntradaEmCartorio},
    {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoDadosRejeitados},
    {53, toRetornoTituloDDARecusadoCIP},
    {94, toRemessaAlterarVencSustarProtesto},
    {96, toRemessaAlterarSeuNumero},
    {98, toRetornoConfirmacaoAlteracaoJurosMora},
};

// Types whose code the common rows do not give back as the reader took them.
constexpr Par kTipo240[] = {
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {24, toRetornoRetiradoDeCartorio},
};
// Searched before kComuns, so in this layout toRetornoRecebimentoInstrucaoProtestar becomes 25 and
// not the common 19. It is no full mirror of k400: the types of 51 and 52 have no row and get the
// empty code, while the type of 53 is found in kComuns.
constexpr Par kTipo400[] = {
    {24, toRetornoCustasCartorio},
    {17, toRetornoLiquidadoEmCartorio},
    {25, toRetornoRecebimentoInstrucaoProtestar},
    {26, toRetornoRecebimentoInstrucaoSustarProtesto},
};
// The common type rows: those of kComuns that have a code of their own.
constexpr int kSemCodigo[] = {10, 15, 16, 21, 22};

struct Texto {
    int codigo;
    const char* texto;
};

// Keyed by the number alone, whatever the layout. The numbers in kSemCodigo have no text here.
// Codes 95, 97 and 99 have a text but no type row, so they can be described by number although
// CodOcorrenciaToTipo answers toRetornoOutrasOcorrencias for them.
constexpr Texto kDescricoes[] = {
    {1, "01-Título Não Existe"},
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {4, "04-Transferência de Carteira/Entrada"},
    {5, "05-Transferência de Carteira/Baixa"},
    {6, "06-Liquidação"},
    {7, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, "09-Baixa"},
    {11, "11-Títulos em Carteira (Em Ser)"},
    {12, "12-Confirmação Recebimento Instrução de Abatimento"},
    {13, "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
    {17, "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23-Remessa a Cartório (Aponte em Cartório)"},
    {24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, "25-Protestado e Baixado (Baixa por Ter Sido Protestado)"},
    {26, "26-Instrução Rejeitada"},
    {27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, "28-Débito de Tarifas/Custas"},
    {29, "29-Ocorrências do Sacado"},
    {30, "30-Alteração de Dados Rejeitada"},
    {53, "53-Título DDA recusado pela CIP"},
    {94, "94-Confirma Recebimento de Instrução de Sustar e Alterar Vencimento"},
    {95, "95-Confirma Recebimento de Instrução de Alteração do ‘Campo Livre’"},
    {96, "96-Confirma Recebimento de Instrução de Alteração do ‘Seu Número’"},
    {97, "97-Confirma Recebimento de Instrução de Agendamento de Devolução"},
    {98, "98-Confirma Recebimento de Instrução de Alteração de Mora"},
    {99, "99-Confirma Recebimento de Instrução de Alteração de Multa"},
};

// The code is text because some motives have letters and because the comparison is exact: "1" does
// not find the row "01".
struct Motivo {
    std::string_view codigo;
    const char* texto;
};

// Motives of the occurrences 06, 09 and 17. The same two characters mean something else in the
// other tables: "08" is a notary's office here, a protest cost in kTarifas and an invalid number
// among the rejections.
constexpr Motivo kLiquidacao[] = {
    {"01", "Por Saldo"},
    {"02", "Por Conta"},
    {"03", "No Próprio Banco"},
    {"04", "Compensação Eletrônica"},
    {"05", "Compensação Convencional"},
    {"06", "Por Meio Eletrônico"},
    {"07", "Após Feriado Local"},
    {"08", "Em Cartório"},
    {"09", "Comandada Banco"},
    {"10", "Comandada Cliente Arquivo"},
    {"11", "Comandada Cliente On-line"},
    {"12", "Decurso Prazo - Cliente"},
    {"13", "Decurso Prazo - Banco"},
    {"14", "Protestado"},
    {"15", "Título Excluído"},
};

// Motives of occurrence 28 only. The numbers have gaps (14, 15 and 21 to 95), and a motive that
// falls in one gets an empty text.
constexpr Motivo kTarifas[] = {
    {"01", "Tarifa de Extrato de Posição"},
    {"02", "Tarifa de Manutenção de Título Vencido"},
    {"03", "Tarifa de Sustação"},
    {"04", "Tarifa de Protesto"},
    {"05", "Tarifa de Outras Instruções"},
    {"06", "Tarifa de Outras Ocorrências"},
    {"07", "Tarifa de Envio de Duplicata ao Sacado"},
    {"08", "Custas de Protesto"},
    {"09", "Custas de Sustação de Protesto"},
    {"10", "Custas de Cartório Distribuidor"},
    {"11", "Custas de Edital"},
    {"12", "Tarifa Sobre Devolução de Título Vencido"},
    {"13", "Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {"16", "Tarifa Sobre Informações Via Fax"},
    {"17", "Tarifa Sobre Prorrogação de Vencimento"},
    {"18", "Tarifa Sobre Alteração de Abatimento/Desconto"},
    {"19", "Tarifa Sobre Arquivo mensal (Em Ser)"},
    {"20", "Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
    {"96", "Tarifa Sobre Instruções – Mês anterior"},
    {"97", "Tarifa Sobre Baixas – Mês anterior"},
    {"98", "Tarifa Sobre Entradas – Mês anterior"},
    {"99", "Tarifa Sobre Instruções de Protesto/Sustação – Mês anterior"},
};

// The rejection codes with the bank's quoted wording; the other listed codes
// are named by number.
constexpr Motivo kRejeicoesCitadas[] = {
    {"01", "BANCO INVÁLIDO"},
    {"02", "CÓDIGO DO REGISTRO DETALHE INVÁLIDO"},
    {"05", "CÓDIGO DE MOVIMENTO INVÁLIDO"},
    {"08", "NOSSO NÚMERO INVÁLIDO/DV INVÁLIDO"},
    {"09", "NOSSO NÚMERO DUPLICADO"},
    {"10", "CARTEIRA INVÁLIDA"},
    {"16", "DATA DE VENCIMENTO INVÁLIDA OU IGUAL A ATUAL"},
    {"20", "VALOR DO TÍTULO INVÁLIDO"},
    {"21", "ESPÉCIE DO TÍTULO INVÁLIDA"},
    {"37", "CÓDIGO PARA PROTESTO INVÁLIDO"},
    {"41", "PEDIDO DE CANCEL/SUSTAÇÃO  P/ TÍTULO SEM INSTRUÇÃO"},
    {"42", "CÓDIGO PARA BAIXA/DEVOLUÇÃO INVÁLIDO"},
    {"45", "NOME DO SACADO NÃO INFORMADO"},
    {"48", "CEP INVÁLIDO"},
    {"63", "ENTRADA PARA TÍTULO JÁ CADASTRADO"},
    {"86", "SEU NÚMERO INVÁLIDO (TODO BRANCO)"},
    {"AA", "SERVIÇO DE COBRANÇA INVÁLIDO"},
    {"AZ", "SEU NÚMERO DUPLICADO"},
    {"CT", "TÍTULO JÁ BAIXADO"},
    {"DP", "DATA DEREFERÊNCIA MENOR QUE DATA DE EMISSÃO DO TÍTULO"},
    {"G1", "ENDEREÇO DO SACADOR INCOMPLETO ( LEI 12.039)"},
    {"HD", "TÍTULO COM ACEITE"},
};

// The accepted rejection codes that are not two digits. A quoted row with letters in
// kRejeicoesCitadas must also be listed here, because DescricaoMotivo tests the list first and
// would never reach its wording otherwise. QuantidadeRejeicoes counts these entries, so a
// duplicate would raise the total.
constexpr std::string_view kRejeicoesLetras[] = {
    "AA", "AB", "AC", "AD", "AE", "AF", "AG", "AH", "AI", "AJ", "AK", "AL", "AM", "AN", "AO", "AP", "AQ", "AR",
    "AS", "AU", "AV", "AX", "AY", "AZ", "BC", "BD", "BE", "BF", "BG", "BH", "BI", "CB", "CC", "CD", "CE", "CF",
    "CG", "CH", "CJ", "CK", "CL", "CM", "CN", "CO", "CS", "CT", "CW", "DA", "DB", "DC", "DD", "DE", "DF", "DG",
    "DH", "DI", "DJ", "DM", "DN", "DO", "DP", "DT", "EB", "G1", "G2", "G3", "G4", "HA", "HB", "HC", "HD",
};

// Decides whether a rejection motive is known at all, before any wording is looked up. Two digits
// are judged by range alone, and everything else must be in the letter list.
bool RejeicaoListada(std::string_view m) {
    // The size is tested first, so an empty or one-character motive never has its characters read.
    // A code such as "G1" fails the digit test on its first character and goes on to the list.
    if (m.size() == 2 && m[0] >= '0' && m[0] <= '9' && m[1] >= '0' && m[1] <= '9') {
        const int n = (m[0] - '0') * 10 + (m[1] - '0');
        // 1 to 87 without 77 makes 86 numeric codes, the 86 that QuantidadeRejeicoes adds; change
        // both together. "00", "77" and "88" are refused.
        return n >= 1 && n <= 87 && n != 77;
    }
    for (std::string_view c : kRejeicoesLetras)
        if (c == m) return true;
    return false;
}

// Taking the array by reference lets N follow the table, so rows can be added without touching a
// count. An empty result means not found, which DescricaoMotivo relies on to fall back to the
// numbered text.
template <std::size_t N>
std::string Procurar(const Motivo (&tabela)[N], std::string_view motivo) {
    for (const Motivo& m : tabela)
        if (m.codigo == motivo) return m.texto;
    return {};
}

}  // namespace

// 86 numeric codes plus the 71 entries of the letter list give 157. The quoted wordings add
// nothing, since their codes are already among these.
std::size_t TOrviBancoABCBrasil::QuantidadeRejeicoes() {
    return 86 + std::size(kRejeicoesLetras);
}

// The layout's own rows come first and the common ones after. Code 24 is a withdrawal from the
// notary under c240 and notary costs otherwise, while code 6 is in neither layout table and is
// settled by kComuns.
TOrviTipoOcorrencia TOrviBancoABCBrasil::CodOcorrenciaToTipo(int codigo) {
    if (Boleto().LayoutRemessa == c240) {
        for (const Par& p : k240)
            if (p.codigo == codigo) return p.tipo;
    } else {
        for (const Par& p : k400)
            if (p.codigo == codigo) return p.tipo;
    }
    for (const Par& p : kComuns)
        if (p.codigo == codigo) return p.tipo;
    // An unknown code still gets a type, so a caller cannot tell it from an error by the result
    // alone.
    return toRetornoOutrasOcorrencias;
}

// The way back from type to code, which also depends on the layout. toRetornoRetiradoDeCartorio
// gives "24" under c240; otherwise its only row is the common 22, which is in kSemCodigo, so the
// result is empty.
std::string TOrviBancoABCBrasil::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    const bool c240Layout = Boleto().LayoutRemessa == c240;
    // Both arms are made spans so that the conditional has one type even if the two tables come to
    // differ in length.
    for (const Par& p : c240Layout ? std::span<const Par>(kTipo240) : std::span<const Par>(kTipo400))
        if (p.tipo == tipo) return IntDigits(p.codigo, 2);
    for (const Par& p : kComuns) {
        bool semCodigo = false;
        for (int s : kSemCodigo) semCodigo = semCodigo || s == p.codigo;
        if (!semCodigo && p.tipo == tipo) return IntDigits(p.codigo, 2);
    }
    return {};  // no code: a description of it is empty, never an abort
}

std::string TOrviBancoABCBrasil::CodOcorrenciaToDescricao(int codigo) {
    for (const Texto& t : kDescricoes)
        if (t.codigo == codigo) return t.texto;
    return {};
}

// Goes through the code, so the answer follows the layout in use: toRetornoLiquidado becomes "06",
// then 6, then "06-Liquidação". The empty code is caught before the conversion and would otherwise
// be looked up as 0.
std::string TOrviBancoABCBrasil::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    const std::string codigo = TipoOcorrenciaToCod(tipo);
    return codigo.empty() ? std::string() : CodOcorrenciaToDescricao(static_cast<int>(ToInt(codigo, 0)));
}

// The occurrence picks the table, because the motive codes overlap between groups. Both arguments
// are compared as two-character text, so "2" would not be taken as "02".
std::string TOrviBancoABCBrasil::DescricaoMotivo(const std::string& ocorrencia, const std::string& motivo) {
    if (ocorrencia == "02" || ocorrencia == "03" || ocorrencia == "26" || ocorrencia == "30") {
        // An unlisted motive such as "77" ends with an empty text, while a listed one without a
        // quoted wording, such as "03", becomes "REJEIÇÃO (MOTIVO 03)".
        if (!RejeicaoListada(motivo)) return {};
        const std::string citado = Procurar(kRejeicoesCitadas, motivo);
        return citado.empty() ? "REJEIÇÃO (MOTIVO " + motivo + ")" : citado;
    }
    if (ocorrencia == "28") return Procurar(kTarifas, motivo);
    if (ocorrencia == "06" || ocorrencia == "09" || ocorrencia == "17") return Procurar(kLiquidacao, motivo);
    // Other occurrences, the empty one included, echo the motive: "05" gives "05 - Outros
    // Motivos".
    return motivo + " - Outros Motivos";
}

// The type is turned back into a code first, so a type without one is described by the last rule
// of DescricaoMotivo and not by a table.
std::string TOrviBancoABCBrasil::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& codigo) {
    return DescricaoMotivo(TipoOcorrenciaToCod(tipo), codigo);
}

// Restores the leading zero the tables need, 5 becoming "05". Motives with letters can only come
// in through the text overload.
std::string TOrviBancoABCBrasil::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    return CodMotivoRejeicaoToDescricao(tipo, IntDigits(codigo, 2));
}

}  // namespace boleto
