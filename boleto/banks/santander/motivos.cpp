// Santander occurrence tables (by layout, then common rows) and the reason
// texts of 240 refusals, 240 settlements and every 400 occurrence. Reasons the
// bank lists without a quoted text get the group's generic wording.
//
// DDA acceptance codes: the bank's CNAB 240 numbers them 51-53 and its CNAB
// 400 35-37 (the reader and the texts agree on it); the code tables follow
// the same numbering so every DDA kind has its text.
#include <iterator>

#include "boleto/banks/santander/bancosantander.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// One row per return code, with the kind it stands for in each layout.
struct Codigo {
    int codigo;
    TOrviTipoOcorrencia c240, c400;
};

// The two columns differ where the layouts give a number different meanings: 17, 24 to 26, 35 to
// 37, 51 to 53, 62, 63, 91 and 92. Row order matters when the table is read backwards, because the
// first row with a kind gives its code. Numbers with no row, such as 18 or 31, are read as
// toRetornoOutrasOcorrencias.
constexpr Codigo kCodigos[] = {
    {1, toRetornoTituloNaoExiste, toRetornoTituloNaoExiste},
    {2, toRetornoRegistroConfirmado, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado, toRetornoLiquidado},
    {7, toRetornoLiquidadoPorConta, toRetornoLiquidadoPorConta},
    {8, toRetornoLiquidadoSaldoRestante, toRetornoLiquidadoSaldoRestante},
    {9, toRetornoBaixaAutomatica, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoInstAgencia, toRetornoBaixadoInstAgencia},
    {11, toRetornoTituloEmSer, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado, toRetornoVencimentoAlterado},
    {15, toRetornoProtestado, toRetornoProtestado},
    {16, toRetornoTituloJaBaixado, toRetornoTituloJaBaixado},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, toRetornoLiquidadoEmCartorio},
    {19, toRetornoRecebimentoInstrucaoProtestar, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoEncaminhadoACartorio, toRetornoEncaminhadoACartorio},
    {22, toRetornoRetiradoDeCartorio, toRetornoRetiradoDeCartorio},
    {23, toRetornoEntradaEmCartorio, toRetornoEntradaEmCartorio},
    {24, toRetornoRetiradoDeCartorio, toRetornoCustasCartorio},
    {25, toRetornoBaixaPorProtesto, toRetornoRecebimentoInstrucaoProtestar},
    {26, toRetornoInstrucaoRejeitada, toRetornoRecebimentoInstrucaoSustarProtesto},
    {27, toRetornoAlteracaoUsoCedente, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoDadosRejeitados, toRetornoAlteracaoDadosRejeitados},
    {32, toRetornoIOFInvalido, toRetornoIOFInvalido},
    {35, toRetornoOutrasOcorrencias, toRetornoTituloDDAReconhecidoPagador},
    {36, toRetornoOutrasOcorrencias, toRetornoTituloDDANaoReconhecidoPagador},
    {37, toRetornoOutrasOcorrencias, toRetornoTituloDDARecusadoCIP},
    {38, toRetornoRecebimentoInstrucaoNaoProtestar, toRetornoRecebimentoInstrucaoNaoProtestar},
    {51, toRetornoTituloDDAReconhecidoPagador, toRetornoOutrasOcorrencias},
    {52, toRetornoTituloDDANaoReconhecidoPagador, toRetornoOutrasOcorrencias},
    {53, toRetornoTituloDDARecusadoCIP, toRetornoOutrasOcorrencias},
    {61, toRetornoConfirmacaoAlteracaoValorNominal, toRetornoConfirmacaoAlteracaoValorNominal},
    {62, toRetornoOutrasOcorrencias, toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual},
    {63, toRetornoOutrasOcorrencias, toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual},
    {91, toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual, toRetornoOutrasOcorrencias},
    {92, toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual, toRetornoOutrasOcorrencias},
};

// Kinds whose code differs from the code table read backwards.
struct CodigoDoTipo {
    TOrviTipoOcorrencia tipo;
    const char *c240, *c400;
};

// Searched before kCodigos, so these rows win. In CNAB 400 toRetornoRecebimentoInstrucaoProtestar
// gives 25, where kCodigos would reach row 19 first; in CNAB 240 toRetornoRetiradoDeCartorio gives
// 24 instead of 22.
constexpr CodigoDoTipo kCodigosDosTipos[] = {
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, "17", "02"},
    {toRetornoLiquidadoEmCartorio, "02", "17"},
    {toRetornoRecebimentoInstrucaoProtestar, "19", "25"},
    {toRetornoRecebimentoInstrucaoSustarProtesto, "20", "26"},
    {toRetornoRetiradoDeCartorio, "24", "22"},
    {toRetornoCustasCartorio, "02", "24"},
    {toRetornoBaixaPorProtesto, "25", "02"},
    {toRetornoInstrucaoRejeitada, "26", "02"},
    {toRetornoRegistroConfirmado, "02", "02"},
};

struct Texto {
    int codigo;
    const char* texto;
};

// Holds only texts that depend on the layout. It is searched before kTextosComuns, so a code added
// to both tables shows this text.
constexpr Texto kTextos240[] = {
    {17, "17-Liq. Após Baixa/Liq.Tít. não Registrado"},
    {24, "24-Retirada de Cartório/Manutenção em Carteira"},
    {25, "25-Protestado e Baixado"},
    {26, "26-Instrução Rejeitada"},
    {51, "51-Título DDA Reconhecido Pelo Sacado"},
    {52, "52-Título DDA Não Reconhecido Pelo Sacado"},
    {53, "53-Título DDA Recusado Pela CIP"},
};

constexpr Texto kTextos400[] = {
    {17, "17-Liquidado em Cartório"},
    {24, "24-Custas de Cartório"},
    {25, "25-Protestar Título"},
    {26, "26-Sustar Protesto"},
    {35, "35-Título DDA Reconhecido Pelo Sacado"},
    {36, "36-Título DDA Não Reconhecido Pelo Sacado"},
    {37, "37-Título DDA Recusado Pela CIP"},
};

// Read only when the table of the layout in force has no such code, so a text here must suit both
// layouts.
constexpr Texto kTextosComuns[] = {
    {1, "01-Título Não Existe"},
    {2, "02-Entrada Tít.Confirmada"},
    {3, "03-Entrada Tít.Rejeitada"},
    {4, "04-Transf. de Carteira/Entrada"},
    {5, "05-Transf. de Carteira/Baixa"},
    {6, "06-Liquidação"},
    {7, "07-Liquidação por Conta"},
    {8, "08-Liquidação por Saldo"},
    {9, "09-Baixa Automática"},
    {10, "10-Tít.Baix.Conf.Instrução"},
    {11, "11-Em Ser"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Prorrogação de Vencimento"},
    {15, "15-Confirmação de Protesto"},
    {16, "16-Tít.Já Baixado/Liquidado"},
    {19, "19-Recebimento da Instrução Protesto"},
    {20, "20-Recebimento da Instrução Não Protestar"},
    {21, "21-Tít. Enviado a Cartório"},
    {22, "22-Tít. Retirado de Cartório"},
    {23, "23-Remessa a Cartório"},
    {27, "27-Confirmação alt.de outros dados"},
    {28, "28-Débito de tarifas e custas"},
    {29, "29-Ocorrência do sacado"},
    {30, "30-Alteração de dados rejeitada"},
    {32, "32-Código IOF Inválido"},
    {38, "38-Recebimento da Instrução Não Protestar"},
};

// N is deduced from the array, so one function serves tables of different lengths. The scan is
// linear and the first match wins, so tables need no sorting; nullptr tells the caller to try its
// next source.
template <std::size_t N>
const char* Procurar(const Texto (&tabela)[N], int codigo) {
    for (const Texto& t : tabela)
        if (t.codigo == codigo) return t.texto;
    return nullptr;
}

// CNAB 240 refusals: the quoted texts; the other listed codes (1-65, 72, 90, 92) the group's wording.
constexpr Texto kRecusa240[] = {
    {1, "Codigo do banco invalido"},
    {8, "Nosso numero invalido"},
    {9, "Nosso numero duplicado"},
    {16, "Data de vencimento invalida"},
    {19, "Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
    {29, "Valor do desconto maior ou igual ao valor do titulo "},
    {45, "Nome do pagador nao informado"},
    {48, "CEP invalido"},
    {60, "Movimento para titulo nao cadastrado"},
    {63, "Entrada para titulo ja cadastrado"},
    {65, "A espécie de título não permite a instrução"},
    {72, "Entrada de título Sem Registro"},
    {90, "Identificador/Quantidade de Parcelas de carnê invalido"},
    {92, "Data de Desconto Inválida"},
};

// Applies to the settlement kinds only. The same numbers mean something else for a refusal, where
// 1 is an invalid bank code.
constexpr Texto kLiquidacao240[] = {
    {1, "01-Por saldo"},
    {2, "02-Por conta"},
    {3, "03-No próprio banco"},
    {4, "04-Compensação eletrônica"},
    {5, "05-Compensação convencional"},
    {6, "06-Arquivo magnético"},
    {7, "07-Após feriado local"},
    {8, "08-Em cartório"},
    {9, "09-Pagamento Parcial"},
};

// Each of these codes also lies inside a range of kFaixas400. This table supplies the specific
// wording, so it has to be searched before the ranges.
constexpr Texto kMotivos400[] = {
    {1, "001-NOSSO NUMERO NAO NUMERICO"},
    {2, "002-VALOR DO ABATIMENTO NAO NUMERICO"},
    {3, "003-DATA VENCIMENTO NAO NUMERICA"},
    {22, "022-CODIGO OCORRENCIA INVALIDO"},
    {51, "051-TITULO NAO ENCONTRADO"},
    {92, "092-NOSSO NUMERO JA CADASTRADO"},
    {99, "099-REGISTRO DUPLICADO NO MOVIMENTO DIÁRIO"},
    {259, "259-CAD.TXPERM.SK.INV.P.COD.MORA=4(D3P)"},
    {260, "260-VL.TIT(REAL).INV.P.COD.MORA = 1(DEP)"},
    {261, "261-VL.OUTROS INV.P.COD.MORA = 1(D3P)"},
};

// The codes of the CNAB 400 table, as ranges.
constexpr std::pair<int, int> kFaixas400[] = {
    {1, 22},    {24, 30},   {39, 39},   {41, 49},   {51, 82},   {84, 87},   {89, 124},  {126, 136}, {138, 138},
    {140, 142}, {144, 152}, {154, 158}, {160, 170}, {199, 202}, {218, 226}, {228, 229}, {246, 254}, {258, 261},
};

// Both ends count as inside, as the one-code range {39, 39} requires.
bool Em(int codigo, int de, int ate) { return codigo >= de && codigo <= ate; }

}  // namespace

// The layout decides the column, so it must be set before a return is read: code 17 is
// toRetornoLiquidadoEmCartorio in CNAB 400 and toRetornoLiquidadoAposBaixaOuNaoRegistro in CNAB
// 240.
TOrviTipoOcorrencia TOrviBancoSantander::CodOcorrenciaToTipo(int codigo) {
    const bool em240 = Boleto().LayoutRemessa == c240;
    for (const Codigo& c : kCodigos)
        if (c.codigo == codigo) return em240 ? c.c240 : c.c400;
    return toRetornoOutrasOcorrencias;
}

// Tries the exceptions first, then kCodigos backwards in the column of the layout in force, and
// last falls back to 02.
std::string TOrviBancoSantander::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    const bool em240 = Boleto().LayoutRemessa == c240;
    for (const CodigoDoTipo& c : kCodigosDosTipos)
        if (c.tipo == tipo) return em240 ? c.c240 : c.c400;
    // toRetornoOutrasOcorrencias is left out because it fills several rows: without that test it
    // would take the code of the first one, 35 in CNAB 240 or 51 in CNAB 400. Codes are
    // zero-filled to two digits, so 6 gives "06".
    for (const Codigo& c : kCodigos)
        if ((em240 ? c.c240 : c.c400) == tipo && tipo != toRetornoOutrasOcorrencias)
            return ZeroLeft(std::to_string(c.codigo), 2);
    return "02";
}

// The layout's own texts come first, then the common ones: 24 is "24-Custas de Cartório" in CNAB
// 400 and a withdrawal from the registry in CNAB 240. A number in neither table, such as 18, gives
// an empty string.
std::string TOrviBancoSantander::CodOcorrenciaToDescricao(int codigo) {
    const char* t = Boleto().LayoutRemessa == c240 ? Procurar(kTextos240, codigo) : Procurar(kTextos400, codigo);
    if (!t) t = Procurar(kTextosComuns, codigo);
    return t ? t : std::string();
}

// Goes through the code, so both lookups use the same layout: in CNAB 240
// toRetornoTituloDDARecusadoCIP gives "53", whose text is then found. A change in kCodigosDosTipos
// therefore also changes descriptions.
std::string TOrviBancoSantander::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    return CodOcorrenciaToDescricao(static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0)));
}

// In CNAB 400 the reason number alone picks the text and the kind is ignored. In CNAB 240 the kind
// picks the table: reason 3 is "03-No próprio banco" for a settlement, "Rejeicao (motivo 03)" for
// a refusal and "03 - Outros Motivos" for the remaining kinds.
std::string TOrviBancoSantander::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    if (Boleto().LayoutRemessa == c400) {
        if (const char* t = Procurar(kMotivos400, codigo)) return t;
        // A negative code is shown as 000. It lies in no range, so it ends in the last wording of
        // this branch.
        const std::string n = ZeroLeft(std::to_string(codigo < 0 ? 0 : codigo), 3);
        // Inside a known range the text depends on the part: 220 gives "220-CAMPO REJEITADO (D3Q)"
        // and 5 gives "005-REJEICAO (MOTIVO 005)". 227 falls between two ranges and gives "227 -
        // Outros Motivos".
        for (const auto& [de, ate] : kFaixas400) {
            if (!Em(codigo, de, ate)) continue;
            // 218-229 and 246-254 name the CNAB 240 segment whose field was refused.
            if (Em(codigo, 218, 226)) return n + "-CAMPO REJEITADO (D3Q)";
            if (Em(codigo, 228, 229)) return n + "-CAMPO REJEITADO (D3R)";
            if (Em(codigo, 246, 254)) return n + "-CAMPO REJEITADO (D3S)";
            return n + "-REJEICAO (MOTIVO " + n + ")";
        }
        return n + " - Outros Motivos";
    }
    switch (tipo) {
        case toRetornoComandoRecusado:
        case toRetornoRegistroRecusado:
            // Quoted texts go first, as most of them also lie within 1 to 65 and would otherwise
            // get the generic wording.
            if (const char* t = Procurar(kRecusa240, codigo)) return t;
            if (Em(codigo, 1, 65) || codigo == 72 || codigo == 90 || codigo == 92)
                return "Rejeicao (motivo " + ZeroLeft(std::to_string(codigo), 2) + ")";
            // A refusal code outside the listed ones, such as 66, gives an empty text, unlike CNAB
            // 400, which always returns some wording.
            return {};
        case toRetornoLiquidado:
        case toRetornoLiquidadoEmCartorio:
        case toRetornoLiquidadoPorConta:
        case toRetornoLiquidadoSaldoRestante:
        case toRetornoLiquidadoSemRegistro: {
            // Settlement reasons run from 1 to 9; any other number gives an empty string.
            const char* t = Procurar(kLiquidacao240, codigo);
            return t ? t : std::string();
        }
        default:
            // Two digits: a code of 100 or more keeps its first two.
            return ZeroLeft(std::to_string(codigo < 0 ? 0 : codigo), 2).substr(0, 2) + " - Outros Motivos";
    }
}

}  // namespace boleto
