// Uniprime code tables: the occurrence tables it shares with Cresol (called,
// not copied), the remittance kinds read back and the reasons by kind (about
// 270 rows; the listed codes without a quoted text in the group's wording,
// others "NN - Outros Motivos"). Sulcredi shares these reasons.
#include <span>

#include "boleto/banks/cresolscrs/bancocresolscrs.h"
#include "boleto/banks/uniprime/bancouniprime.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// One row of a reason table. Being listed is what makes a code known; texto only settles the
// wording. A quoted text carries its own number in front, because Procura returns it as it stands.
struct Motivo {
    int codigo;
    const char* texto;  // null: listed, the group's wording
};

// The tables are searched from the top and the first match wins, so the ascending order is only
// for the reader, and a code entered twice would never reach its second row.
constexpr Motivo kAlteracaoRejeitada[] = {
    {1, nullptr},  {4, nullptr},  {5, nullptr},  {8, nullptr},  {15, nullptr}, {16, nullptr}, {17, nullptr},
    {18, nullptr}, {24, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr},
    {31, nullptr}, {32, nullptr}, {33, nullptr}, {34, nullptr}, {38, nullptr}, {39, nullptr}, {40, nullptr},
    {42, nullptr}, {46, nullptr}, {48, nullptr}, {53, nullptr}, {54, nullptr}, {57, nullptr}, {58, nullptr},
    {60, nullptr}, {79, nullptr}, {80, nullptr}, {85, nullptr}, {88, nullptr}, {91, nullptr}};
constexpr Motivo kBaixadoAgencia[] = {
    {0, "00-Baixado conforme instrucoes na agencia"}, {14, "14-Titulo protestado"}, {15, "15-Titulo excluido"},
    {16, "16-Titulo baixado pelo banco por decurso de prazo"}, {20, "20-Titulo baixado e transferido para desconto"}};
constexpr Motivo kBaixadoArquivo[] = {{0, "00-Ocorrencia aceita"}, {10, "10=Baixa comandada pelo cliente"}};
constexpr Motivo kBaixaRejeitada[] = {
    {4, nullptr},  {7, nullptr},  {8, nullptr},  {10, nullptr}, {15, nullptr},
    {40, nullptr}, {42, nullptr}, {60, nullptr},
    {77, "70-Transferencia para desconto nao permitido para a carteira"}, {85, nullptr}};
constexpr Motivo kComandoRecusado[] = {
    {1, nullptr},  {2, nullptr},  {4, nullptr},  {5, nullptr},  {7, nullptr},  {8, nullptr},  {10, nullptr},
    {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr},
    {24, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr}, {31, nullptr}, {33, nullptr}, {34, nullptr},
    {36, nullptr}, {38, nullptr}, {39, nullptr}, {40, nullptr}, {41, nullptr}, {42, nullptr}, {45, nullptr},
    {46, nullptr}, {47, nullptr}, {48, nullptr}, {50, nullptr}, {53, nullptr}, {60, nullptr}, {85, nullptr},
    {86, nullptr}, {94, nullptr}};
// Only the tariffs with a text of their own. Which codes count as tariffs at all is decided by the
// ranges in uniprime::Motivo, so a new row outside those ranges would never be found. Each text
// must be non-null here, since it is turned into a string without the test Procura makes.
constexpr Motivo kTarifasCitadas[] = {
    {13, "13-Tarifa titulo pago no Uniprime"}, {85, "85-Sem uso"}, {110, "110-Tarifa reg/pagto Uniprime"}};
constexpr Motivo kDesagendamento[] = {
    {81, "81-Tentativas esgotadas, baixado"},
    {82, "82-Tentativas esgotadas, pendente"},
    {83, "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
    {84, "84-Cancelado pelo sacado e baixado, conforme negociação"}};
constexpr Motivo kCep[] = {{48, "48-CEP invalido"}};
constexpr Motivo kLiquidado[] = {
    {0, "00-Titulo pago com dinheiro"}, {15, "15-Titulo pago com cheque"}, {42, "42-Rateio nao efetuado"}};
constexpr Motivo kLiquidadoOutros[] = {{0, "00-Pago com dinheiro"}, {15, "15-Pago com cheque"}};
constexpr Motivo kSacado[] = {
    {78, "78-Sacado alega que faturamento e indevido"}, {116, "116-Sacado aceita/reconhece o faturamento"}};
constexpr Motivo kConfirmado[] = {
    {0, "00-Ocorrencia aceita"}, {1, nullptr},  {4, nullptr},  {15, nullptr}, {17, nullptr}, {21, nullptr},
    {24, nullptr}, {38, nullptr}, {39, nullptr}, {43, nullptr}, {45, nullptr}, {46, nullptr}, {47, nullptr},
    {48, nullptr}, {50, nullptr}, {53, nullptr}, {54, nullptr}, {67, nullptr}, {68, nullptr}, {69, nullptr},
    {70, nullptr}, {71, nullptr}, {72, nullptr}, {73, nullptr}, {75, nullptr}, {86, nullptr}, {89, nullptr},
    {90, nullptr}};
constexpr Motivo kRecusado[] = {
    {2, nullptr},  {3, nullptr},  {4, nullptr},  {5, nullptr},  {7, nullptr},  {8, nullptr},  {9, nullptr},
    {10, nullptr}, {13, nullptr}, {16, nullptr}, {18, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr},
    {24, nullptr}, {28, nullptr}, {38, nullptr}, {44, nullptr}, {45, nullptr}, {46, nullptr}, {47, nullptr},
    {48, nullptr}, {50, nullptr}, {63, nullptr}, {65, nullptr}, {66, nullptr}, {68, nullptr}, {69, nullptr},
    {70, nullptr}, {71, nullptr}, {72, nullptr}, {73, nullptr}, {74, nullptr}, {75, nullptr}};

// Two digits at least, and larger codes whole: 4 gives "04" and 116 gives "116".
std::string Codigo(int codigo) { return codigo > 99 ? std::to_string(codigo) : ZeroLeft(std::to_string(codigo), 2); }
std::string Outros(int codigo) { return ZeroLeft(std::to_string(codigo), 2) + " - Outros Motivos"; }

// Three results are possible. In kBaixaRejeitada code 4 is listed without text and gives "04-Baixa
// rejeitada (motivo 04)"; in kLiquidado code 15 gives its quoted text; a code in neither form,
// such as 99, gives "99 - Outros Motivos". The group name is used only for null rows, which is why
// tables with a text in every row are passed an empty one. Adding a null row to such a table calls
// for a group name too.
std::string Procura(std::span<const Motivo> tabela, int codigo, const char* grupo) {
    for (const Motivo& m : tabela)
        if (m.codigo == codigo)
            return m.texto ? m.texto : Codigo(codigo) + "-" + grupo + " (motivo " + Codigo(codigo) + ")";
    return Outros(codigo);
}

}  // namespace

namespace uniprime {

// The same number means different things under different kinds, so the kind picks the table first:
// 15 is "Titulo excluido" for a baixa at the agência and "Pago com cheque" for a payment at the
// cartório. A kind without a table still gets a text with the number in it, so the result is never
// empty.
std::string Motivo(TOrviTipoOcorrencia tipo, int codigo) {
    switch (tipo) {
        case toRetornoAlteracaoOutrosDadosRejeitada:
            return Procura(kAlteracaoRejeitada, codigo, "Alteração rejeitada");
        case toRetornoBaixadoInstAgencia: return Procura(kBaixadoAgencia, codigo, "");
        case toRetornoBaixadoViaArquivo: return Procura(kBaixadoArquivo, codigo, "");
        case toRetornoBaixaRejeitada: return Procura(kBaixaRejeitada, codigo, "Baixa rejeitada");
        case toRetornoComandoRecusado: return Procura(kComandoRecusado, codigo, "Instrução rejeitada");
        case toRetornoDebitoTarifas: {
            // The tariff codes are too many to list row by row, so ranges stand in for a table: 7
            // falls outside and becomes "07 - Outros Motivos", 13 has a quoted text, and 20 gets
            // "20-Tarifa (motivo 20)".
            const bool listado = (codigo >= 2 && codigo <= 6) || codigo == 8 || (codigo >= 12 && codigo <= 107) ||
                                 codigo == 110;
            if (!listado) return Outros(codigo);
            // The row type is left to auto because inside this namespace the name Motivo means the
            // function, which hides the struct.
            for (const auto& m : kTarifasCitadas)
                if (m.codigo == codigo) return m.texto;
            return Codigo(codigo) + "-Tarifa (motivo " + Codigo(codigo) + ")";
        }
        case toRetornoDesagendamentoDebitoAutomatico: return Procura(kDesagendamento, codigo, "");
        case toRetornoEntradaRejeitaCEPIrregular: return Procura(kCep, codigo, "");
        case toRetornoLiquidado: return Procura(kLiquidado, codigo, "");
        case toRetornoLiquidadoAposBaixaOuNaoRegistro:
        case toRetornoLiquidadoEmCartorio: return Procura(kLiquidadoOutros, codigo, "");
        case toRetornoOcorrenciasDoSacado: return Procura(kSacado, codigo, "");
        case toRetornoRegistroConfirmado: return Procura(kConfirmado, codigo, "Entrada confirmada");
        case toRetornoRegistroRecusado: {
            // From 7 on the bank's texts carry no code in front.
            const std::string texto = Procura(kRecusado, codigo, "Entrada rejeitada");
            // The position test picks out the wording Procura generates, where the group name
            // follows the code directly. Code 8 turns from "08-Entrada rejeitada (motivo 08)" into
            // "Entrada rejeitada (motivo 08)", the + 1 dropping the hyphen. Code 3 keeps its
            // prefix, and so does an unlisted code, whose text does not contain the group name.
            if (codigo >= 7 && texto.find("-Entrada rejeitada") == Codigo(codigo).size())
                return texto.substr(Codigo(codigo).size() + 1);
            return texto;
        }
        default: return Outros(codigo);
    }
}

}  // namespace uniprime

TOrviTipoOcorrencia TOrviBancoUniprime::CodOcorrenciaToTipo(int codigo) {
    // The meaning of a code depends on the layout set on the boleto, so LayoutRemessa must already
    // match the file being read. Both return readers call this for each title before they look up
    // its reasons.
    return cresolscrs::CodOcorrenciaToTipo(Boleto().LayoutRemessa, codigo);
}

std::string TOrviBancoUniprime::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    // Uses the same layout as the opposite lookup, so changing LayoutRemessa between the two calls
    // can pair a kind with a code from another table.
    return cresolscrs::TipoOcorrenciaToCod(Boleto().LayoutRemessa, tipo);
}

std::string TOrviBancoUniprime::CodOcorrenciaToDescricao(int codigo) {
    return cresolscrs::CodOcorrenciaToDescricao(Boleto().LayoutRemessa, codigo);
}

std::string TOrviBancoUniprime::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    // Goes from kind to code and from code to text, so descriptions are kept in one place. A kind
    // without a code stops here with an empty text; otherwise ToInt would turn it into 0 and a
    // description for code 0 would be looked up.
    const std::string codigo = TipoOcorrenciaToCod(tipo);
    return codigo.empty() ? std::string() : CodOcorrenciaToDescricao(static_cast<int>(ToInt(codigo, 0)));
}

std::string TOrviBancoUniprime::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    return uniprime::Motivo(tipo, codigo);
}

TOrviTipoOcorrencia TOrviBancoUniprime::CodOcorrenciaToTipoRemessa(int codigo) {
    // Code 1 and any number without a case are both taken as a registration, so the caller cannot
    // tell an unknown code from a real 1.
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 3: return toRemessaProtestoFinsFalimentares;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        case 7: return toRemessaAlterarControleParticipante;
        case 8: return toRemessaAlterarNumeroControle;
        case 9: return toRemessaProtestar;
        case 18: return toRemessaCancelarInstrucaoProtestoBaixa;
        case 19: return toRemessaCancelarInstrucaoProtesto;
        case 22: return toRemessaTransfCessaoCreditoIDProd10;
        case 23: return toRemessaTransferenciaCarteira;
        case 24: return toRemessaDevTransferenciaCarteira;
        case 31: return toRemessaOutrasOcorrencias;
        case 68: return toRemessaAcertarRateioCredito;
        case 69: return toRemessaCancelarRateioCredito;
        default: return toRemessaRegistrar;
    }
}

}  // namespace boleto
