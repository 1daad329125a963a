// Unicred ES code tables: return occurrences, remittance movement codes by
// layout, origin instructions, settlement channels and complement codes
// (listed codes without a quoted text get the group's wording).
#include <span>
#include <string_view>

#include <platform/util/text.h>

#include "boleto/banks/unicredes/bancounicredes.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

// One row serves the lookups in both directions and the text, so each code and each type may
// appear once; with a repeated one the first row would win.
struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
    const char* texto;
};

// Code 5 has no row and reads as toRetornoOutrasOcorrencias. The texts carry their own code, so a
// changed number has to be changed in both places.
constexpr Ocorrencia kOcorrencias[] = {
    {1, toRetornoLiquidadoEmCartorio, "01-Título Protestado Pago em Cartório"},
    {2, toRetornoRegistroConfirmado, "02-Instrução Confirmada"},
    {3, toRetornoInstrucaoRejeitada, "03-Instrução Rejeitada"},
    {4, toRetornoSustadoJudicial, "04-Título protestado sustado judicialmente"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {7, toRetornoLiquidadoEmCartorioEmCondicionalComChequeDoDevedor,
     "07-Título Liquidado em Cartório Com Cheque do Próprio Devedor"},
    {8, toRetornoProtestoSustadoDefinitivo, "08-Título Protestado Sustado Judicialmente em Definitivo"},
    {9, toRetornoLiquidadoTituloDescontado, "09-Liquidação de Título Descontado"},
    {10, toRetornoProtestado, "10-Protesto Solicitado"},
    {11, toRetornoProtestadoEmCartorio, "11-Protesto em Cartório"},
    {12, toRetornoSustacaoSolicitada, "12-Sustação Solicitada"},
    {13, toRetornoTituloDescontado, "13-Título Utilizado Como Garantia em Operação de Desconto"},
    {14, toRetornoTituloDescontavel, "14-Título Com Desistência de Garantia em Operação de Desconto"},
};

// Shared row shape for tables whose codes are unrelated: 25 stands in both kDescricaoRemessa and
// kOrigem, and what it means depends on the table searched.
struct Texto {
    int codigo;
    const char* texto;
};

// Must not gain a row for 1. TipoOcorrenciaToCodRemessa answers "01" for types it does not know,
// return types among them, and TipoOcorrenciaToDescricao looks here first, so such a row would
// hide the texts of kOcorrencias.
constexpr Texto kDescricaoRemessa[] = {
    {2, "02-Pedido de Baixa"},
    {4, "04-Concessão de Abatimento"},
    {5, "05-Cancelamento de Abatimento concedido"},
    {6, "06-Alteração de vencimento"},
    {9, "09-Pedido de protesto"},
    {11, "11-Sustar protesto e manter em carteira"},
    {22, "22-Alteração do seu número"},
    {23, "23-Alteração de dados do pagador"},
    {25, "25-Sustar protesto e baixar título"},
    {26, "26-Protesto automático"},
    {40, "40-Alteração de status desconto"},
};

constexpr Texto kOrigem[] = {
    {0, "00 \u2013 Sem Tipo de Instrução Origem a informar"},
    {1, "01 - Remessa"},
    {2, "02 - Pedido de Baixa"},
    {4, "04 - Concessão de Abatimento"},
    {5, "05 - Cancelamento de Abatimento"},
    {6, "06 - Alteração de vencimento"},
    {8, "08 - Alteração de Seu Número"},
    {9, "09 \u2013 Protestar"},
    {10, "10 - Baixa por Decurso de Prazo \u2013 Solicitação CIP"},
    {11, "11 - Sustar Protesto e Manter em Carteira"},
    {25, "25 - Sustar Protesto e Baixar Título"},
    {26, "26 \u2013 Protesto automático"},
    {31, "31 - Alteração de outros dados (Alteração de dados do pagador)"},
    {40, "40 - Alteração de Carteira"},
};

// Zero is a real row: a channel that is blank or not a number is converted to 0 by the caller and
// gets this text.
constexpr Texto kCanal[] = {
    {0, "000 Sem informação relevante"}, {161, "161 Internet Banking"}, {162, "162 ATM"},
    {163, "163 Caixa"},                  {164, "164 Retaguarda"},       {165, "165 Monitor de TED"},
    {166, "166 Compe"},                  {167, "167 DDA"},              {168, "168 Banco Correspondente"},
    {190, "190 Lotérica"},               {234, "234 Agendamento"},      {268, "268 Mobile"},
    {308, "308 Cartório"},               {333, "333 Pix"},
};

// Complement codes 1-86 (those listed) and 101-170; the quoted rows.
constexpr int kComplementosAte86[] = {1,  4,  5,  6,  7,  8,  9,  10, 12, 15, 16, 17, 18, 20,
                                      24, 25, 26, 27, 28, 29, 30, 33, 34, 37, 38, 39, 40, 41,
                                      45, 46, 47, 48, 52, 57, 58, 59, 60, 63, 79, 80, 86};
// Codes 1, 15 and 37 are also in kComplementosAte86. This table is searched first, so its wording
// replaces the group's.
constexpr Texto kComplementosCitados[] = {
    {1, "01 - Código do Banco Inválido"},
    {15, "15 - Data de Vencimento inferior a 5 dias uteis para remessa gráfica"},
    {37, "37 - Código para Protesto Inválido; (Protesto via SGR, não é CRA)"},
    {101, "101 - Data da apresentação inferior à data de vencimento"},
    {170, "170 - Dados do Cedente em branco ou inválido"},
};
// LerRetorno400 passes codes of two characters, so the three-character ones, such as "C10", can
// match only through the wider field read by DefineRejeicaoComplementoRetorno. The comparison is
// exact, with capital letters.
constexpr const char* kComplementosLetras[] = {
    "A5", "A8", "C0", "C1", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10", "D0", "D1",
    "D2", "D3", "E0", "E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9", "E10", "E11",
    "E12", "E13", "E14", "E15", "E16", "E17", "E18", "E19", "E20", "E21", "E22", "E23", "E24", "E25"};
constexpr std::pair<std::string_view, const char*> kLetrasCitadas[] = {
    {"A5", "A5 - Título Liquidado"},
    {"C0", "C0 \u2013 Sistema Intermitente \u2013 Entre em contato com sua Cooperativa"},
    {"E23", "E23 \u2013 Quantidade de pagamentos parciais, deve ser 99"},
    {"E25", "E25 - Modelo de calculo invalido para titulo com pagamentos parciais"},
};

// Gives null for an absent code, and callers must test it before building a string. The text is a
// literal, so the pointer stays valid after the call.
const char* Procura(std::span<const Texto> tabela, int codigo) {
    for (const Texto& t : tabela)
        if (t.codigo == codigo) return t.texto;
    return nullptr;
}

std::string Dois(int codigo) { return ZeroLeft(std::to_string(codigo), 2); }

}  // namespace

// Tries the forms in turn: blank, "00", digits only, then letter codes. An unknown code gives an
// empty text and no error, so a caller cannot tell it from a blank one.
std::string TOrviBancoUnicredES::CodComplementoMovimento(const std::string& codigo) {
    if (codigo.empty()) return {};  // no table lists a blank complement (most titles carry none)
    // Has to come before the numeric branch, which returns nothing for values below 1.
    if (codigo == "00") return "00 - Sem Complemento a informar";
    // Holds only when the whole text is digits, so "A5" goes on to the letter tables. The number
    // is compared by value: "1" and "01" reach the same row.
    if (!codigo.empty() && DigitsOnly(codigo) == codigo) {
        const int n = static_cast<int>(ToInt(codigo, 0));
        if (n < 1) return {};
        if (const char* t = Procura(kComplementosCitados, n)) return t;
        // From 101 to 170 every number is accepted; below that only the listed ones are, so 2 and
        // 90 give an empty text.
        bool listado = n >= 101 && n <= 170;
        for (int c : kComplementosAte86) listado = listado || c == n;
        if (!listado) return {};
        // These codes are written with a long dash, the others with a hyphen.
        const bool travessao = n == 27 || n == 28 || n == 29 || n == 57 || n == 58 || n == 59 || n == 79 || n == 80;
        // Padded to two digits up to 86: 4 gives "04 - Complemento (motivo 04)" and 102 gives "102
        // - Complemento (motivo 102)".
        const std::string num = n <= 86 ? Dois(n) : std::to_string(n);
        return num + (travessao ? " \u2013 " : " - ") + "Complemento (motivo " + num + ")";
    }
    // Goes before the general list, which holds these same codes and would answer with the group's
    // wording.
    for (const auto& [c, t] : kLetrasCitadas)
        if (codigo == c) return t;
    for (const char* c : kComplementosLetras)
        if (codigo == c) return codigo + " - Complemento (motivo " + codigo + ")";
    return {};
}

std::string TOrviBancoUnicredES::CodigoLiquidacaoDescricao(int codigo) {
    const char* t = Procura(kCanal, codigo);
    return t ? t : "";
}

TOrviTipoOcorrencia TOrviBancoUnicredES::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    return toRetornoOutrasOcorrencias;
}

// Not a full inverse of CodOcorrenciaToTipo: an unlisted code such as 5 becomes
// toRetornoOutrasOcorrencias, which has no row, and so comes back as an empty text.
std::string TOrviBancoUnicredES::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return Dois(o.codigo);
    return {};
}

std::string TOrviBancoUnicredES::CodOcorrenciaToDescricao(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto;
    return {};
}

// Looks for a remittance text first, then for a return one. For toRetornoLiquidado the movement
// code is "01", which has no row, so the return code "06" is found and gives "06-Liquidação
// Normal". The first step depends on the layout: toRemessaAlterarSeuNumero is code "22" with a
// text in CNAB 400, but "01" with an empty text in CNAB 240.
std::string TOrviBancoUnicredES::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    if (const char* t = Procura(kDescricaoRemessa, static_cast<int>(ToInt(TipoOcorrenciaToCodRemessa(tipo), 0))))
        return t;
    const std::string codigo = TipoOcorrenciaToCod(tipo);
    return codigo.empty() ? std::string() : CodOcorrenciaToDescricao(static_cast<int>(ToInt(codigo, 0)));
}

// The type is ignored; the code is read as an origin instruction. An unlisted one still gets a
// text: 3 gives "03 – Evento Não Mapeado".
std::string TOrviBancoUnicredES::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia, int codigo) {
    if (const char* t = Procura(kOrigem, codigo)) return t;
    return Dois(codigo) + " \u2013 Evento Não Mapeado";
}

// The two layouts name some instructions by different types. Sustaining a protest and keeping the
// title is toRemessaCancelarInstrucaoProtesto in CNAB 240 and
// toRemessaSustarProtestoManterCarteira in CNAB 400, both sent as "11". A type used under the
// other layout falls to "01", the same code as the default, without an error.
std::string TOrviBancoUnicredES::TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) {
    const bool em240 = Boleto().LayoutRemessa == c240;
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtestoBaixa: return em240 ? "25" : "01";
        case toRemessaCancelarInstrucaoProtesto: return em240 ? "11" : "01";
        case toRemessaAlterarControleParticipante: return em240 ? "22" : "01";
        case toRemessaAlterarDadosPagador: return "23";
        case toRemessaAlterarSeuNumero: return em240 ? "01" : "22";
        case toRemessaSustarProtestoBaixarTitulo: return em240 ? "01" : "25";
        case toRemessaSustarProtestoManterCarteira: return em240 ? "01" : "11";
        case toRemessaProtestoAutomatico: return em240 ? "01" : "26";
        case toRemessaAlterarStatusDesconto: return em240 ? "01" : "40";
        default: return "01";
    }
}

// Answers with the CNAB 400 types for 11, 22 and 25 and does not look at the layout, so a code
// written in CNAB 240 may come back as another type. Code 1 and unknown codes become
// toRemessaRegistrar.
TOrviTipoOcorrencia TOrviBancoUnicredES::CodOcorrenciaToTipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        case 9: return toRemessaProtestar;
        case 11: return toRemessaSustarProtestoManterCarteira;
        case 22: return toRemessaAlterarSeuNumero;
        case 23: return toRemessaAlterarDadosPagador;
        case 25: return toRemessaSustarProtestoBaixarTitulo;
        case 26: return toRemessaProtestoAutomatico;
        case 40: return toRemessaAlterarStatusDesconto;
        default: return toRemessaRegistrar;
    }
}

}  // namespace boleto
