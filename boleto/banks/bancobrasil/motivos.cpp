// Banco do Brasil rejection and reason texts, by layout and occurrence group.
// Where the bank's list is only known by its codes the text is the code with
// a generic wording (the group's own), kept in the same tables.
#include <algorithm>
#include <string>

#include "boleto/banks/bancobrasil/bancobrasil.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// One row of a reason table. The text already carries its printed code where it has one, so
// Procurar hands it back without adding a prefix.
struct Motivo {
    int codigo;
    const char* texto;  // null: the group's generic wording
};

using Tabela = std::initializer_list<Motivo>;

// Settlement reasons of the 240 layout. As a namespace-scope initializer_list, it keeps its array
// alive for the whole program, which lets Procurar take it by reference. Codes here do not mean
// what they mean in kLiquidacao400: 3 is "No proprio banco" here and "Liquidação por saldo" there.
const Tabela kLiquidacao240 = {
    {1, "01-Por saldo"}, {2, "02-Parcial"}, {3, "03-No proprio banco"}, {4, "04-Compensacao eletronica"},
    {5, "05-Compensacao convencional"}, {6, "06-Por meio eletronico"}, {7, "07-Apos feriado local"},
    {8, "08-Em cartorio"}, {9, "09-Comandada banco"}, {10, "10-Comandada cliente arquivo"},
    {11, "11-Comandada cliente on-line"}, {12, "12-Decurso prazo - cliente"}, {13, "13-Decurso prazo - banco"},
    {30, "30-Liquidação no Guichê de Caixa em cheque"}, {99, "99-Liquidado por agendamento"}};

// Serves both layouts, so an edit changes the 240 and the 400 answers alike.
const Tabela kNegativacaoExcluida = {
    {1, "01-Exclusão cancelada"},
    {2, "02-Negativação excluída no agente negativador"},
    {3, "03-Negativação excluída - devolução pelos correios"},
    {4, "04-Negativação excluída - data de ocorrência decursada"},
    {5, "05-Negativação excluída - determinação judicial"},
    {6, "06-Negativação excluída - contestação do interessado"},
    {7, "07-Negativação excluída - carta não retornou do correio"},
    {8, "08-Exclusão negativação recusada - registro inexistente"},
    {9, "09-Exclusão negativação recusada - motivos diversos"}};

// Also shared by both layouts, but not interchangeable with the exclusion table: code 3 is a
// cancelled inclusion here and an exclusion after return by the post there.
const Tabela kNegativacaoIncluida = {
    {1, "01-Negativação aceita no BB"},
    {2, "02-Negativação aceita no agente negativador"},
    {3, "03-Inclusão cancelada"},
    {4, "04-Negativação recusada - pagador menor de idade"},
    {5, "05-Negativação recusada - espécie do boleto não permitida"},
    {6, "06-Negativação recusada - beneficiário não é PJ"},
    {7, "07-Negativação recusada - moeda do boleto não é Real"},
    {8, "08-Negativação recusada - endereço do pagador inválido"},
    {9, "09-Negativação recusada pelo agente negativado"},
    {10, "10-Negativação recusada - situação do boleto não permite NGTV"},
    {11, "11-Negativação recusada - cadastro do benef. desatualizado"},
    {12, "12-Negativação recusada - boleto inexistente"},
    {13, "13-Negativação recusada - pagador não identificado"},
    {14, "14-Recusa de tarifação de negativação"},
    {15, "15-Negativação recusada - motivos diversos"}};

// Consulted only outside the 400 layout; a tariff debit in a 400 return gets the "Outros Motivos"
// wording.
const Tabela kTarifas240 = {
    {1, "01-Tarifa de Extrato de Posição"},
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
    {12, "12-Tarifa Sobre Devolução de Título Vencido"},
    {13, "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {14, "14-Tarifa Sobre Reapresentação Automática"},
    {15, "15-Tarifa Sobre Rateio de Crédito"},
    {16, "16-Tarifa Sobre Informações Via Fax"},
    {17, "17-Tarifa Sobre Prorrogação de Vencimento"},
    {18, "18-Tarifa Sobre Alteração de Abatimento/Desconto"},
    {19, "19-Tarifa Sobre Arquivo mensal (Em Ser)"},
    {20, "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"}};

// Codes 01-67, 88, 99 and the alphanumeric A1-A9 (101-109).
const Tabela kEntradaRejeitada240 = {
    {1, "01-Codigo do banco invalido"}, {8, "08-Nosso numero invalido"}, {9, "09-Nosso numero duplicado"},
    {16, "16-Data de vencimento invalida"}, {48, "48-CEP invalido"},
    {60, "60-Movimento para titulo nao cadastrado"}, {63, "63-Entrada para titulo ja cadastrado"},
    {88, "88-Arquivo em duplicidade"}, {99, "99-Contrato inexistente"},
    {101, "Rejeição da alteração do número controle do participante"},
    {102, "Rejeição da alteração dos dados do Pagador"},
    {103, "Rejeição da alteração dos dados do Sacador/avalista"},
    {104, "Pagador DDA"},
    {105, "Registro Rejeitado – Título já Liquidado"},
    {106, "Código do Convenente Inválido ou Encerrado"},
    {107, "Título já se encontra na situação Pretendida"},
    {108, "Valor do Abatimento inválido para cancelamento"},
    {109, "Não autoriza pagamento parcial"}};

// Has no code in common with kLiquidacao240, so for an automatic write-off, which looks in both,
// neither table hides the other. A code added here that also exists there would replace its text.
const Tabela kBaixa240 = {
    {0, "00-Solicitada pelo cliente"}, {14, "14-Protestado"}, {15, "15-Título Excluído"},
    {18, "18-Por alteração de carteira"}, {19, "19-Débito automático"}, {31, "31-Liquidado anteriormente"},
    {32, "32-Habilitado em processo"}, {33, "33-Incobrável por nosso intermédio"},
    {34, "34-Transferido para créditos em liquidação"}, {46, "46-Por alteração da variação"},
    {47, "47-Por alteração da variação"}, {51, "51-Acerto"}, {90, "90-Baixa automática"}};

// Covers only toRetornoRegistroConfirmado. A confirmation code not listed keeps the wording set
// before the lookup.
const Tabela kEntradaConfirmada240 = {{0, "00-Por meio magnético"},
                                      {11, "11-Por via convencional"},
                                      {16, "16-Por alteração do código do cedente"},
                                      {17, "17-Por alteração da variação"},
                                      {18, "18-Por alteração de carteira"}};

// Codes 6 and 8 are absent and give an empty text, since this table is searched with Nenhum.
const Tabela kLiquidacao400 = {{1, "01-Liquidação normal"},
                               {2, "02-Liquidação parcial"},
                               {3, "03-Liquidação por saldo"},
                               {4, "04-Liquidação com cheque a compensar"},
                               {5, "05-Liquidação de título sem registro (carteira 7 tipo 4)"},
                               {7, "07-Liquidação na apresentação"},
                               {9, "09-Liquidação em cartório"}};

// Codes 01-77, 80-84 and 99.
const Tabela kComandoRecusado400 = {
    {1, "01-Identificação inválida"}, {19, "19-Código do cedente inválido"}, {33, "33-Nosso número já existente"},
    {46, "46-Convenio encerrado"}, {63, "63-DV do nosso número inválido"},
    {73, "73–Numero do controle do participante inválido"}, {80, "80-Nosso número inválido"},
    {99, "99-Outros motivos"}};

// Here code 0 is a real reason with its own text, so it must not be treated as "no reason".
const Tabela kCobrancaAlterada400 = {
    {0, "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
    {52, "52-Reembolso de título vendor ou descontado"}};

// Pads to two digits, so 5 becomes "05" as in the quoted texts.
std::string Dois(int codigo) { return ZeroLeft(std::to_string(codigo), 2); }

// The text of a code in a table; `generico` answers the codes the group has
// without a quoted text; empty when the group does not have the code.
template <class Generico>
std::string Procurar(const Tabela& tabela, int codigo, Generico generico) {
    // The first match wins, so a repeated code would leave its later row unreachable. Quoted texts
    // come before the generic wording, which is only reached after the whole table fails.
    for (const Motivo& m : tabela)
        if (m.codigo == codigo) return m.texto;
    return generico(codigo);
}

// Fallback for tables that are complete as they stand: an unlisted code yields an empty string,
// which the second lookup of CodMotivoRejeicaoToDescricao uses as its "not found" sign.
std::string Nenhum(int) { return {}; }

std::string EntradaRejeitada(int codigo) {
    // The range decides which unquoted codes get a wording: 2 gives "02-Entrada rejeitada (motivo
    // 02)", while 0 and 70 give an empty text. Codes 101 to 109 are answered by the table alone.
    const bool conhecido = (codigo >= 1 && codigo <= 67) || codigo == 88 || codigo == 99;
    return conhecido ? Dois(codigo) + "-Entrada rejeitada (motivo " + Dois(codigo) + ")" : std::string();
}

std::string ComandoRecusado(int codigo) {
    // This range is tested first because its texts use a longer dash after the code, as the quoted
    // text of 73 does. The general range below also holds 73 to 77 and would write a plain hyphen.
    if (codigo >= 73 && codigo <= 77) return Dois(codigo) + "–Comando recusado (motivo " + Dois(codigo) + ")";
    // Codes 0, 78 and 79 fall in no range and give an empty text.
    const bool conhecido = (codigo >= 1 && codigo <= 77) || (codigo >= 80 && codigo <= 84) || codigo == 99;
    return conhecido ? Dois(codigo) + "-Comando recusado (motivo " + Dois(codigo) + ")" : std::string();
}

bool Em(TOrviTipoOcorrencia tipo, std::initializer_list<TOrviTipoOcorrencia> grupo) {
    return std::find(grupo.begin(), grupo.end(), tipo) != grupo.end();
}

}  // namespace

// Picks a table by layout and occurrence type, then looks the code up. An empty result means that
// the type has a table without this code, whereas a type without a table gets "NN - Outros
// Motivos".
std::string TOrviBancoBrasil::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    const std::string outros = Dois(codigo) + " - Outros Motivos";
    const bool excluida = Em(tipo, {toRetornoConfirmacaoPedidoExclNegativacao, toRetornoExclusaoNegativacao});
    const bool incluida = Em(tipo, {toRetornoConfirmacaoRecebPedidoNegativacao, toRetornoInclusaoNegativacao});
    // The 400 branch returns from each case, so the write-off and confirmation tables further down
    // apply only to the other layout.
    if (Boleto().LayoutRemessa == c400) {
        if (Em(tipo, {toRetornoChequePendenteCompensacao, toRetornoLiquidado, toRetornoLiquidadoEmCartorio,
                      toRetornoLiquidadoPorConta, toRetornoLiquidadoSaldoRestante, toRetornoLiquidadoSemRegistro}))
            return Procurar(kLiquidacao400, codigo, Nenhum);
        // The one 400 group with a generic wording: code 2, not quoted in the table, gives
        // "02-Comando recusado (motivo 02)".
        if (tipo == toRetornoComandoRecusado) return Procurar(kComandoRecusado400, codigo, ComandoRecusado);
        if (excluida) return Procurar(kNegativacaoExcluida, codigo, Nenhum);
        if (incluida) return Procurar(kNegativacaoIncluida, codigo, Nenhum);
        if (Em(tipo, {toRetornoTipoCobrancaAlterado, toRetornoTituloPagoEmCheque}))
            return Procurar(kCobrancaAlterada400, codigo, Nenhum);
        return outros;
    }
    std::string texto;
    // Automatic write-off shares the settlement table here and is looked up again below. Code 1
    // stays "01-Por saldo", while code 14 is empty at this point and becomes "14-Protestado"
    // afterwards.
    if (Em(tipo, {toRetornoBaixaAutomatica, toRetornoLiquidado, toRetornoLiquidadoSemRegistro}))
        texto = Procurar(kLiquidacao240, codigo, Nenhum);
    else if (excluida)
        texto = Procurar(kNegativacaoExcluida, codigo, Nenhum);
    else if (incluida)
        texto = Procurar(kNegativacaoIncluida, codigo, Nenhum);
    else if (tipo == toRetornoDebitoTarifas)
        texto = Procurar(kTarifas240, codigo, Nenhum);
    else if (tipo == toRetornoRegistroRecusado)
        texto = Procurar(kEntradaRejeitada240, codigo, EntradaRejeitada);
    else
        texto = outros;
    // A write-off or confirmation reason the second table knows replaces the first answer.
    if (Em(tipo, {toRetornoBaixaAutomatica, toRetornoBaixaSolicitada, toRetornoDebitoEmConta})) {
        const std::string baixa = Procurar(kBaixa240, codigo, Nenhum);
        // Without this test a miss would erase the first answer. A requested write-off with code
        // 20 keeps "20 - Outros Motivos"; an automatic one with the same code stays empty.
        if (!baixa.empty()) texto = baixa;
    } else if (tipo == toRetornoRegistroConfirmado) {
        const std::string entrada = Procurar(kEntradaConfirmada240, codigo, Nenhum);
        // Code 16 replaces the general wording with the text on the change of cedente code, while
        // code 5 keeps "05 - Outros Motivos".
        if (!entrada.empty()) texto = entrada;
    }
    return texto;
}

}  // namespace boleto
