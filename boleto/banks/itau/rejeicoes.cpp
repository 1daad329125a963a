// Itaú reason texts by occurrence kind and code (codes of four digits as whole
// numbers). The bank's quoted texts are kept as published; a code the group
// lists without one gets the group's wording with its number; any other code
// is "NN - Outros Motivos".
#include <algorithm>
#include <vector>
#include <span>
#include <string>

#include "boleto/banks/itau/bancoitau.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// One code with the bank's own wording. The pointer refers to a string literal, so nothing has to
// be freed.
struct Texto {
    int codigo;
    const char* texto;
};

// All that is known about one kind of occurrence. A code has meaning only inside its group: 11 is
// a bounced cheque in one and a title paid by credit in account in another.
struct Grupo {
    // The key GrupoDe compares. If two groups had the same kind, the earlier one in its list would
    // win.
    TOrviTipoOcorrencia tipo;
    // The codes the group recognises, with or without a quoted text. The search is linear, so
    // their order does not matter. Leading zeros are not kept: "03" is listed as 3.
    std::vector<int> codigos;
    // Wording for a listed code that has no quoted text; the code's number is appended to it.
    const char* generico;
    // The quoted texts, looked up before codigos. Each code here is also in codigos, and a new one
    // should be added to both to keep that so.
    std::vector<Texto> textos;
};

// Only four of these codes have a quoted text. 1321, for instance, has none and becomes "ALEGAÇÃO
// DO PAGADOR (MOTIVO 1321)".
const Grupo& Alegacao() {
    // A local static is built once, on the first call, and lives until the program ends, so the
    // returned reference and pointers to it stay valid. The other groups are held the same way.
    static const Grupo g{toRetornoAlegacaoDoSacado,
                         {1313, 1321, 1339, 1347, 1354, 1362, 1370, 1388, 1396, 1404, 1412, 1420, 1438, 1446, 1453, 1461, 1479,
                          1487, 1495, 1503, 1719, 1727, 1735, 1750, 1768, 1776, 1784, 1792, 1800, 1818, 1826, 1834, 1842},
                         "ALEGAÇÃO DO PAGADOR",
                         {{1313, "SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA"},
                          {1339, "NÃO RECEBEU A MERCADORIA"},
                          {1461, "QUE PAGARÁ O TÍTULO EM:"},
                          {1842, "BOLETO DDA, DIVIDA NÃO RECONHECIDA PELO PAGADOR"}}};
    return g;
}

// Codes of one digit are padded in the general wording: 4 gives "ALTERAÇÃO DE DADOS REJEITADA
// (MOTIVO 04)".
const Grupo& AlteracaoRejeitada() {
    static const Grupo g{toRetornoAlteracaoDadosRejeitados,
                         {2, 4, 5, 6, 8, 9, 11, 12, 13, 16, 20, 21, 23, 41, 42, 43,
                          53, 54, 55, 56, 57, 60, 61, 66, 67, 72, 73, 74, 75, 76, 81, 87},
                         "ALTERAÇÃO DE DADOS REJEITADA",
                         {{2, "AGÊNCIA COBRADORA INVÁLIDA OU COM O MESMO CONTEÚDO"},
                          {5, "DATA DE VENCIMENTO INVÁLIDA OU COM O MESMO CONTEÚDO"},
                          {61, "TÍTULO JÁ BAIXADO OU LIQUIDADO OU NÃO EXISTE TÍTULO CORRESPONDENTE NO SISTEMA"}}};
    return g;
}

// Each listed code has its text, so the general wording is reached only if a code is added without
// one. 9 is not listed and falls through to "09 - Outros Motivos".
const Grupo& BaixaRejeitada() {
    static const Grupo g{
        toRetornoBaixaRejeitada,
        {1, 4, 5, 6, 7, 8, 10, 11},
        "BAIXA REJEITADA",
        {{1, "CARTEIRA/Nº NÚMERO NÃO NUMÉRICO"},
         {4, "NOSSO NÚMERO EM DUPLICIDADE NUM MESMO MOVIMENTO"},
         {5, "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"},
         {6, "SOLICITAÇÃO DE BAIXA PARA TÍTULO NÃO REGISTRADO NO SISTEMA"},
         {7, "COBRANÇA PRAZO CURTO - SOLICITAÇÃO DE BAIXA P/ TÍTULO NÃO REGISTRADO NO SISTEMA"},
         {8, "SOLICITAÇÃO DE BAIXA PARA TÍTULO EM FLOATING"},
         {10, "VALOR DO TITULO FAZ PARTE DE GARANTIA DE EMPRESTIMO"},
         {11, "PAGO ATRAVÉS DO SISPAG POR CRÉDITO EM C/C E NÃO BAIXADO"}}};
    return g;
}

// Texts exist for 11 and 44 only; 12 gives "CHEQUE DEVOLVIDO (MOTIVO 12)".
const Grupo& ChequeDevolvido() {
    static const Grupo g{toRetornoChequeDevolvido,
                         {11, 12, 13, 14, 20, 21, 22, 23, 24, 25, 28, 29, 30, 31,
                          32, 33, 34, 35, 36, 40, 41, 42, 43, 44, 45, 48, 49},
                         "CHEQUE DEVOLVIDO",
                         {{11, "CHEQUE SEM FUNDOS - PRIMEIRA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
                          {44, "CHEQUE PRESCRITO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"}}};
    return g;
}

const Grupo& CobrancaContratual() {
    static const Grupo g{
        toRetornoCobrancaContratual,
        {16, 40, 41, 42},
        "COBRANÇA CONTRATUAL",
        {{16, "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS"},
         {40, "NÃO APROVADA DEVIDO AO IMPACTO NA ELEGIBILIDADE DE GARANTIAS"},
         {41, "AUTOMATICAMENTE REJEITADA"},
         {42, "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"}}};
    return g;
}

// One list for refused entries and refused booklet entries.
const Grupo& EntradaRejeitada() {
    // The group carries only the kind of a refused registration. The booklet kind is not stored
    // here, and GrupoDe sends it to this group by a separate test.
    static const Grupo g{
        toRetornoRegistroRecusado,
        {3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 19, 21, 22, 26, 27, 29, 30, 31,
         35, 36, 37, 42, 52, 53, 54, 55, 56, 57, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69,
         70, 78, 80, 81, 82, 83, 84, 85, 86, 87, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99},
        "ENTRADA REJEITADA",
        {{3, "AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
         {14, "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
         {92, "DAC -DAC AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO INVÁLIDO"}}};
    return g;
}

const Grupo& InstrucaoCancelada() {
    static const Grupo g{toRetornoInstrucaoCancelada,
                         {1156, 2261},
                         "INSTRUÇÃO CANCELADA",
                         {{1156, "NÃO PROTESTAR"}, {2261, "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"}}};
    return g;
}

// Codes of four digits, compared as whole numbers, and each of the seven has its own text.
const Grupo& NegativacaoRejeitada() {
    static const Grupo g{toRetornoInstrucaoNegativacaoExpressaRejeitada,
                         {6007, 6015, 6023, 6031, 6163, 6171, 6379},
                         "NEGATIVAÇÃO EXPRESSA REJEITADA",
                         {{6007, "INCLUSÃO BLOQUEADA FACE A DETERMINAÇÃO JUDICIAL"},
                          {6015, "INCONSISTÊNCIAS NAS INFORMAÇÕES DE ENDEREÇO"},
                          {6023, "TÍTULO JÁ DECURSADO"},
                          {6031, "INCLUSÃO CONDICIONADA A APRESENTAÇÃO DE DOCUMENTO DE DÍVIDA"},
                          {6163, "EXCLUSÃO NÃO PERMITIDA, REGISTRO SUSPENSO"},
                          {6171, "EXCLUSÃO PARA REGISTRO INEXISTENTE"},
                          {6379, "REJEIÇÃO POR DADO(S) INCONSISTENTE(S)"}}};
    return g;
}

// The longest list with few texts: apart from 3137, 3731 and 3772, a listed code gets the general
// wording, such as "(MOTIVO 3103)" at its end.
const Grupo& ProtestoRejeitado() {
    static const Grupo g{
        toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
        {1610, 3103, 3111, 3129, 3137, 3145, 3152, 3160, 3178, 3186, 3194, 3202, 3210, 3228, 3236, 3244, 3251, 3269,
         3277, 3285, 3293, 3301, 3319, 3327, 3335, 3343, 3350, 3368, 3376, 3384, 3392, 3400, 3418, 3426, 3434, 3442,
         3459, 3467, 3475, 3483, 3491, 3509, 3517, 3525, 3533, 3541, 3558, 3566, 3574, 3582, 3590, 3608, 3616, 3624,
         3632, 3640, 3657, 3665, 3673, 3681, 3699, 3707, 3715, 3723, 3731, 3749, 3756, 3764, 3772, 3780, 3798, 3806,
         3814, 3822, 3830, 3848, 3855, 3863, 3871, 3889, 3897, 3905, 3913, 3921, 3939, 3947, 3954, 3962, 3970, 3988},
        "INSTRUÇÃO DE PROTESTO REJEITADA, SUSTADA OU PENDENTE",
        {{3137, "AGUARDAR UM DIA UTIL APOS O VENCTO PARA PROTESTAR"},
         {3731, "TITULO JA PROTESTADO"},
         {3772, "PAGADOR FALECIDO"}}};
    return g;
}

// Codes 23 and 26 share one text, so a description cannot be turned back into its code.
const Grupo& InstrucaoRejeitada() {
    static const Grupo g{toRetornoInstrucaoRejeitada,
                         {1, 3, 6, 9, 10, 11, 14, 15, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                          30, 31, 32, 33, 34, 35, 36, 37, 38, 40, 41, 42, 43, 45, 47, 48, 49, 50, 51},
                         "INSTRUÇÃO REJEITADA",
                         {{1, "INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE"},
                          {21, "TÍTULO NÃO REGISTRADO NO SISTEMA"},
                          {22, "TÍTULO BAIXADO OU LIQUIDADO"},
                          {23, "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
                          {26, "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"}}};
    return g;
}

const Grupo& NegativacaoInformacional() {
    static const Grupo g{toRetornoNegativacaoExpressaInformacional,
                         {6049, 6056, 6064, 6072, 6080, 6098, 6106, 6114, 6122, 6130, 6148, 6155, 6478, 6486, 6494,
                          6502, 6510, 6528, 6536, 6544, 6551, 6569, 6577, 6585, 6593, 6601, 6618, 6627, 6635, 6643},
                         "NEGATIVAÇÃO EXPRESSA INFORMACIONAL",
                         {{6049, "INFORMAÇÃO DOS CORREIOS – MUDOU-SE"}, {6478, "AR - ENTREGUE COM SUCESSO"}}};
    return g;
}

// These reasons come with an accepted entry, so a text from this function does not by itself mean
// a refusal. The text of code 2 is two adjacent literals joined by the compiler; the blank at the
// end of the first separates the words.
const Grupo& EntradaConfirmada() {
    static const Grupo g{
        toRetornoRegistroConfirmado,
        {1, 2, 3},
        "ENTRADA CONFIRMADA",
        {{1, "CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"},
         {2, "ESTADO COM DETERMINAÇÃO LEGAL QU EIMPEDE A INSCRIÇÃO DE INADIMPLENTES NOS CADASTROS DE PROTEÇÃO AO "
             "CRÉDITO NO PRAZO SOLICITADO – PRAZO SUPERIOR AO SOLICITADO"},
         {3, "BOLETO NÃO LIQUIDADO NO DESCONTO DE DUPLICATAS E TRANSFERIDO PARA COBRANÇA SIMPLES"}}};
    return g;
}

// Finds the group of a kind by comparing one after the other. The braced list calls each group
// function before the loop starts, so the first search builds all the groups. A new group must be
// added to this list or it is never found.
const Grupo* GrupoDe(TOrviTipoOcorrencia tipo) {
    if (tipo == toRetornoEntradaRejeitadaCarne) return &EntradaRejeitada();
    for (const Grupo* g : {&Alegacao(), &AlteracaoRejeitada(), &BaixaRejeitada(), &ChequeDevolvido(),
                           &CobrancaContratual(), &EntradaRejeitada(), &InstrucaoCancelada(), &NegativacaoRejeitada(),
                           &ProtestoRejeitado(), &InstrucaoRejeitada(), &NegativacaoInformacional(),
                           &EntradaConfirmada()})
        if (g->tipo == tipo) return g;
    // A kind without a group is no error: the caller then uses the "Outros Motivos" wording.
    return nullptr;
}

}  // namespace

// Tries the quoted text, then the group's wording, then the fallback, so a text comes back even
// for an unknown kind or code.
std::string TOrviBancoItau::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    if (const Grupo* g = GrupoDe(tipo)) {
        // Must come before the search in codigos: quoted codes are listed there too, and the other
        // order would give the general wording for all of them.
        for (const Texto& t : g->textos)
            if (t.codigo == codigo) return t.texto;
        if (std::find(g->codigos.begin(), g->codigos.end(), codigo) != g->codigos.end())
            return std::string(g->generico) + " (MOTIVO " + (codigo < 10 ? "0" : "") + std::to_string(codigo) + ")";
    }
    // The first two characters of a longer code, as the bank's fallback has it.
    return ZeroLeft(std::to_string(codigo), 2) + " - Outros Motivos";
}

}  // namespace boleto
