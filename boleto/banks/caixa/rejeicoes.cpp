// Caixa reason texts by the layout in force, the occurrence kind and the
// code. The bank's quoted texts are kept as published; a code a long table
// covers without one gets the table's wording with its number.
#include <initializer_list>
#include <string>

#include "boleto/banks/caixa/bancocaixa.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// A code and its text. The tables are sparse, so a code needs its own number in the row and cannot
// be taken from the position.
struct Texto {
    int codigo;
    const char* texto;
};

// Returns null when the code has no row, which leaves the fallback to each caller, since they
// differ. The list itself lasts only until the end of the call expression, but the pointer
// returned is to a string literal and stays valid.
const char* Procurar(std::initializer_list<Texto> tabela, int codigo) {
    for (const Texto& t : tabela)
        if (t.codigo == codigo) return t.texto;
    return nullptr;
}

// Pads to two digits: 7 gives "07", 42 gives "42" and 120 stays "120". The test for zero or more
// keeps -1 from becoming "0-1". The parentheses matter: without them the number would be appended
// to the empty branch only, and 7 would give just "0".
std::string Dois(int codigo) { return (codigo >= 0 && codigo < 10 ? "0" : "") + std::to_string(codigo); }
// Fallback for codes outside a table. It writes " - " with spaces where the table texts have a
// bare hyphen: 15 gives "15 - Outros Motivos".
std::string OutrosMotivos(int codigo) { return Dois(codigo) + " - Outros Motivos"; }

// Answers at three levels: the quoted text, a generic rejection for the rest of 1 to 99, and
// "Outros Motivos" beyond that. So 9 gives "09-Nosso Número Duplicado", 10 gives "10-Rejeição
// (motivo 10)" and 0 gives "00 - Outros Motivos". The text of 60 contains line breaks, which
// matters to a caller that prints one line per reason.
std::string Rejeicao240(int codigo) {
    const char* t = Procurar(
        {{1, "01-Código do Banco Inválido"},
         {4, "04-Código do Movimento não Permitido p/ Carteira"},
         {7, "07-Agencia/Conta/DV Inválidos"},
         {8, "08-Nosso Número Inválido"},
         {9, "09-Nosso Número Duplicado"},
         {19, "19-Título a Cargo de Bco Correspondentes c/ Vencto Inferior a XX Dias"},
         {29, "29-Valor do Desconto Maior ou Igual ao Valor do Título"},
         {41, "41-Pedido Cancelamento/Sustação p/ Títulos sem Instrução Protesto"},
         {49, "49-CEP Sem Praça de Cobrança (Não Localizado)"},
         {55, "55-Nosso número no Banco Correspondente Não Informado"},
         {60, "60-Movimento para Título Não Cadastrado. Erro genérico para as situações:\r\n\"Cedente não cadastrado\" "
              "ou\r\n\"Agência Cedente não cadastrada ou desativada\""},
         {74, "74-Cedente não pertencente a Cobrança Eletrônica"},
         {81, "81-Literal REMESSA-TESTE - Válido só p/ fase testes"},
         {82, "82-Literal REMESSA-TESTE - Obrigatório p/ fase testes"},
         {99, "99-Código de DDD inválido"}},
        codigo);
    // The quoted text has to be tried before the range below, which covers the same codes and
    // would hide it.
    if (t) return t;
    if (codigo >= 1 && codigo <= 99) return Dois(codigo) + "-Rejeição (motivo " + Dois(codigo) + ")";
    return OutrosMotivos(codigo);
}

// For settlements and write-offs the reason code tells the channel used. The names match those of
// CodigoLiquidacao_Descricao, but here they carry their number, and an unlisted code such as 15
// still gets a text.
std::string Canal240(int codigo) {
    const char* t = Procurar({{2, "02-Casa Lotérica"},
                              {3, "03-Agências CAIXA"},
                              {4, "04-Compensação Eletrônica"},
                              {5, "05-Compensação Convencional"},
                              {6, "06-Internet Banking"},
                              {7, "07-Correspondente Bancário"},
                              {8, "08-Em Cartório"},
                              {9, "09-Comandada Banco"},
                              {10, "10-Comandada Cliente via Arquivo"},
                              {11, "11-Comandada Cliente On-line"},
                              {12, "12-Decurso Prazo - Cliente"},
                              {13, "13-Decurso Prazo - Banco"},
                              {14, "14-Protestado"}},
                             codigo);
    // The pointer is tested before it becomes a std::string, so a null never reaches the
    // constructor.
    return t ? t : OutrosMotivos(codigo);
}

// The numbering runs from 1 to 21 and then jumps to 31, 42 and 45. A code in a gap gets the
// fallback: 22 gives "22 - Outros Motivos".
std::string Tarifa240(int codigo) {
    const char* t = Procurar({{1, "01-Tarifa de Extrato de Posição"},
                              {2, "02-Tarifa de Manutenção de Título Vencido"},
                              {3, "03-Tarifa de Sustação"},
                              {4, "04-Tarifa de Protesto"},
                              {5, "05-Tarifa de Outras Instruções"},
                              {6, "06-Tarifa de Outras Ocorrências"},
                              {7, "07-Tarifa de Envio de Duplicata ao Sacado"},
                              {8, "08-Custas de Protesto"},
                              {9, "09-Custas de Sustação de Protesto"},
                              {10, "10-Custas de Cartório Distribuidor"},
                              {11, "11-Custas de Edital"},
                              {12, "12-Redisponibilização de Arquivo Retorno Eletrônico"},
                              {13, "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
                              {14, "14-Tarifa Sobre Reapresentação Automática"},
                              {15, "15-Banco de Sacados"},
                              {16, "16-Tarifa Sobre Informações Via Fax"},
                              {17, "17-Entrega Aviso Disp Bloqueto via e-amail ao sacado (s/ emissão Bloqueto)"},
                              {18, "18-Emissão de Bloqueto Pré-impresso CAIXA matricial"},
                              {19, "19-Emissão de Bloqueto Pré-impresso CAIXA A4"},
                              {20, "20-Emissão de Bloqueto Padrão CAIXA"},
                              {21, "21-Emissão de Bloqueto/Carnê"},
                              {31, "31-Emissão de Aviso de Vencido"},
                              {42, "42-Alteração cadastral de dados do título - sem emissão de aviso"},
                              {45, "45-Emissão de 2ª via de Bloqueto Cobrança Registrada"}},
                             codigo);
    return t ? t : OutrosMotivos(codigo);
}

// Not a copy of the 240 list: 2 and 7 are worded differently, and 5, 12, 13 and 14 have no row.
// Code 5 therefore gives "05 - Outros Motivos" here and "05-Compensação Convencional" under 240.
std::string Canal400(int codigo) {
    const char* t = Procurar({{2, "02-Unidade Lotérica"},
                              {3, "03-Agências CAIXA"},
                              {4, "04-Compensação Eletrônica"},
                              {6, "06-Internet Banking"},
                              {7, "07-Correspondente CAIXAqui"},
                              {8, "08-Em Cartório"},
                              {9, "09-Comandada Banco"},
                              {10, "10-Comandada Cliente via Arquivo"},
                              {11, "11-Comandada Cliente On-line"}},
                             codigo);
    return t ? t : OutrosMotivos(codigo);
}

// The quoted texts have no number in front, unlike the other tables in this file, so a caller that
// needs the code must show it separately. This matters for 56 to 59, which share one text and
// cannot be told apart by it.
std::string Rejeicao400(int codigo) {
    const char* t = Procurar(
        {{1, "Remessa sem registro tipo 0"},
         {2, "Identificação inválida da Empresa na CAIXA"},
         {8, "Literal de Serviço Inválido"},
         {16, "Identificação da empresa no Registro tipo 0 difere da identificação no Registro Tipo 1"},
         {22, "Literal REM.TST válida somente para a fase de Testes"},
         {24, "Nosso Número inválido para Cobrança Registrada emissão Beneficiário (14)"},
         {25, "Dígito do Nosso Número não confere"},
         {53, "“USO DA EMPRESA” obrigatório"},
         {54, "Remessa sem registro tipo 9"},
         {55, "Solicitacao nao permitida para titulo incluido somente para protesto"},
         {56, "Identificacao inválida da empresa na CAIXA"},
         {57, "Identificacao inválida da empresa na CAIXA"},
         {58, "Identificacao inválida da empresa na CAIXA"},
         {59, "Identificacao inválida da empresa na CAIXA"},
         {63, "Forma de entrega de bloq.inválida para emis. banco"},
         {64, "Forma de entrega de bloq.inválida para emis.cedente"},
         {71, "Reenvio de SMS diferente de SMS ou SMS e postagem inválido"}},
        codigo);
    if (t) return t;
    // The range ends at 71, the highest code in the table. A covered code without a quoted text
    // gets its number in the wording: 3 gives "Rejeição do título (motivo 03)".
    if (codigo >= 1 && codigo <= 71) return "Rejeição do título (motivo " + Dois(codigo) + ")";
    // Outside 1 to 71 the answer is empty, not "Outros Motivos" as under 240.
    return {};
}

// Reason codes of the overdue-title fee, occurrence 31 of the 400 table. They are unrelated to the
// 240 fee codes: 2 is "Pedido de Baixa" here and "Tarifa de Manutenção de Título Vencido" there.
std::string Tarifa400(int codigo) {
    const char* t = Procurar({{1, "01-Entrada de Título"},
                              {2, "02-Pedido de Baixa"},
                              {3, "03-Concessão de Abatimento"},
                              {4, "04-Cancelamento de Abatimento"},
                              {5, "05-Alteração de Vencimento"},
                              {6, "06-Alteração do uso da Empresa"},
                              {7, "07-Alteração do Prazo de Protesto"},
                              {8, "08-Alteração do Prazo de Devolução"},
                              {9, "09-Alteração de outros dados"},
                              {10, "10-Alt de dados c/ emissão / emissão de bloqueto"},
                              {11, "11-Alteração da opção de Protesto para Devolução"},
                              {12, "12-Alteração da opção de Devolução para Protesto"}},
                             codigo);
    // An unlisted code, such as 13, gives an empty text; the literal "" stands in for the null,
    // from which a std::string must not be built.
    return t ? t : "";
}

}  // namespace

// A reason code means nothing without its layout and kind, so both choose the table before the
// code is looked up. Under 240, code 8 is "08-Nosso Número Inválido" for a refused entry, "08-Em
// Cartório" for a settlement and "08-Custas de Protesto" for a fee. The kind should come from
// CodOcorrenciaToTipo with the same LayoutRemessa, otherwise it may select a table of the wrong
// layout.
std::string TOrviCaixaEconomica::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    if (Boleto().LayoutRemessa == c240) {
        switch (tipo) {
            // These four kinds share the rejection table. A confirmed entry is among them, so its
            // reason code gets a rejection text as well.
            case toRetornoAlteracaoOutrosDadosRejeitada:
            case toRetornoInstrucaoRejeitada:
            case toRetornoRegistroConfirmado:
            case toRetornoRegistroRecusado: return Rejeicao240(codigo);
            case toRetornoBaixado:
            case toRetornoLiquidado: return Canal240(codigo);
            case toRetornoDebitoTarifas: return Tarifa240(codigo);
            // Each path of this switch returns, so a 240 code never falls through to the 400
            // tables below.
            default: return {};
        }
    }
    // Fewer kinds have reasons here than under 240. A confirmed entry, a rejected instruction and
    // toRetornoDebitoTarifas give an empty text; the fee table answers only for
    // toRetornoTarifaDeManutencaoDeTitulosVencidos.
    switch (tipo) {
        case toRetornoBaixado:
        case toRetornoLiquidado: return Canal400(codigo);
        case toRetornoRegistroRecusado: return Rejeicao400(codigo);
        case toRetornoTarifaDeManutencaoDeTitulosVencidos: return Tarifa400(codigo);
        default: return {};
    }
}

}  // namespace boleto
