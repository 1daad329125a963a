// Banese occurrence tables (the CNAB 240 rows before the common ones while
// LayoutRemessa is c240) and the motive texts by kind. Quoted rows as the bank
// writes them; the other rejection motives the bank lists (1 to 68) read
// "REJEIÇÃO (MOTIVO NN)".
#include <span>
#include <string>

#include "boleto/banks/banese/bancobanese.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// One row ties a bank code to its internal kind and its text. The code is held as a number, so
// file code "02" is 2 here. The text repeats the code as a prefix, so a changed code has to be
// changed in both columns.
struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
    const char* texto;
};

// Codes 29, 33, 34 and 35 are absent from the common table, so outside c240 they give
// toRetornoOutrasOcorrencias and an empty description. Since this table is searched first, a row
// added here with a code or kind of the common table would take precedence over it under c240.
constexpr Ocorrencia kOcorrencias240[] = {
    {29, toRetornoOcorrenciasDoSacado, "29-Ocorrência do Sacado"},
    {33, toRetornoAcertoDadosRateioCredito, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, toRetornoCancelamentoDadosRateio, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {35, toRetornoDesagendamentoDebitoAutomatico, "35-Confirmação do Cancelamento do Débito Automático Agendado"},
};

// Searched for both layouts, from the top, and the first match wins. It is read in both
// directions, code to kind and kind to code, so codes and kinds both have to stay unique: a second
// row with the same kind would never be chosen when going back to a code.
constexpr Ocorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {4, toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira - Entrada"},
    {5, toRetornoTransferenciaCarteiraBaixa, "05-Transferencia Carteira - Baixa"},
    {6, toRetornoLiquidado, "06-Liquidação"},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, toRetornoBaixado, "09-Baixa"},
    {11, toRetornoTituloEmSer, "11-Título em Carteira(Em Ser)"},
    {12, toRetornoAbatimentoConcedido, "12-Confirmação do Recebimento de Instruções de Abatimento"},
    {13, toRetornoAbatimentoCancelado, "13-Confirmação do Recebimento de Instrução de Cancelamento de Abatimento"},
    {14, toRetornoVencimentoAlterado, "14-Confirmação do Recebimento de Instrução de Alteração de Vencimento"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após Baixa ou Liquidação de Título não Registrado"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de Recebimento de Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação de Recebimento de Instrução de Sustação/Cancelamento de Protesto"},
    {21, toRetornoSegundaViaInstrumentoProtesto, "21-Solicitação de Segunda Via de Instrumento de Protesto"},
    {22, toRetornoSegundaViaInstrumentoProtestoCartorio, "22-Segunda Via de Instrumento de Protesto Emitida pelo Cartório"},
    {23, toRetornoEncaminhadoACartorio, "23-Remessa a Cartório"},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
    {27, toRetornoDadosAlterados, "27-Confirmação do Pedido de Alteração Outros Dados"},
    {28, toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
    {30, toRetornoAlteracaoDadosRejeitados, "30-Alteração de Outros Dados Rejeitada"},
    {40, toRetornoAlteracaoSeuNumero, "40-Confirmação da Alteração do Número do Título Dado pelo Cedente"},
    {42, toRetornoRecebimentoInstrucaoAlterarDados, "42-Confirmação da Alteração dos Dados do Sacado"},
    {43, toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Sacador Avalista"},
    {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Sacado"},
    {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA Não Reconhecido pelo Sacado"},
    {53, toRetornoTituloDDARecusadoCIP, "53-Título DDA Recusado pela CIP"},
    {98, toRetornoProtestado, "98-Instrução de Protesto Processada"},
    {99, toRetornoRemessaRejeitada, "99-Remessa Rejeitada"},
};

// Motive numbers have a meaning only within one kind of occurrence, hence the separate tables: 9
// is "COMANDADA BANCO" for a write-off but "NOSSO NUMERO DUPLICADO" for a refused entry.
struct Motivo {
    int codigo;
    const char* texto;
};

// Numbering starts at 9 here; motive 8 under a write-off finds no row and reads "08 - Outros
// Motivos".
constexpr Motivo kBaixado[] = {
    {9, "COMANDADA BANCO"},         {10, "COMANDADA CLIENTE ARQUIVO"}, {11, "COMANDADA CLIENTE ONLINE"},
    {12, "DECURSO PRAZO CLIENTE"},  {13, "DECURSO PRAZO BANCO"},       {14, "PROTESTADO"},
    {15, "TITULO EXCLUIDO"},
};
// Settlement motives stop at 8; a 9 under this kind reads "09 - Outros Motivos".
constexpr Motivo kLiquidado[] = {
    {1, "POR SALDO"},
    {2, "POR CONTA"},
    {3, "NO PROPRIO BANCO"},
    {4, "COMPENSAÇÃO ELETRONICA"},
    {5, "COMPENSAÇÃO CONVENCIONAL"},
    {6, "POR MEIO ELETRÔNICO"},
    {7, "DEPOIS DE FERIADO LOCAL"},
    {8, "EM CARTÓRIO"},
};
constexpr Motivo kTarifas[] = {
    {1, "TARIFAS DE EXTRATO DE POSIÇÃO"},
    {2, "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"},
    {3, "TARIFA DE SUSTAÇÃO"},
    {4, "TARIFA DE PROTESTO"},
    {5, "TARIFA DE OUTRAS INSTRUÇOES"},
    {6, "TARIFA DE OUTRAS OCORRENCIAS"},
    {7, "TARIFA DE ENVIO DE DUPLICATA AO SACADO"},
    {8, "CUSTAS DE PROTESTO"},
    {9, "CUSTAS DE SUSTAÇÃO DE PROTESTO"},
    {10, "CUSTAS DE CARTÓRIO DISTRIBUIDOR"},
    {11, "CUSTAS DE EDITAL"},
    {12, "TARIFA SOBRE DEVOLUCAO E TITULO VENCIDO"},
    {13, "TARIFA SOBRE REGISTRO COBRADO NA BAIXA"},
    {14, "TARIFA SOBRE REAPRESENTAÇÃO AUTOMATICA"},
    {15, "TARIFA SOBRE RATEIO DE CRÉDITO"},
    {16, "TARIFA SOBRE INFORMAÇÃO VIA FAX"},
    {17, "TARIFA SOBRE PRORROGAÇÃO DE VENCIMENTO"},
    {18, "TARIFA SOBRE ALTERAÇÃO DE ABATIMENTO/DESCONTO"},
    {19, "TARIFA SOBRE ARQUIVO MENSAL"},
    {20, "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"},
};
// Only the motives with a text of their own are listed. Gaps in the numbering are expected,
// because the caller builds a numbered text for the rest of the range.
constexpr Motivo kRecusa[] = {
    {1, "CODIGO DO BANCO INVALIDO"},
    {8, "NOSSO NUMERO INVALIDO"},
    {9, "NOSSO NUMERO DUPLICADO"},
    {19, "TITULOS A CARGO DE BANCOS CORRESPODENTES COM VENCIMENTO INFERIOR A XX DIAS"},
    {48, "CEP INVALIDO"},
    {63, "ENTRADA TITULO JA CADASTRADO"},
    {68, "DEBITO AUTOMATICO AGENDADO"},
};

// Linear search over a table of any length, which the span allows without passing a size. An empty
// result means "not found" to the caller, so a row must not have an empty text.
std::string Texto(std::span<const Motivo> tabela, int codigo) {
    for (const Motivo& m : tabela)
        if (m.codigo == codigo) return m.texto;
    return {};
}

// Pads to two digits without ever cutting: 7 gives "07", 68 gives "68", 123 stays "123", and a
// negative number is printed with its sign.
std::string Numero2(int m) { return m >= 0 && m < 10 ? "0" + std::to_string(m) : std::to_string(m); }

}  // namespace

// The layout set on the boleto is read at each call, so it has to be set before codes are
// translated; the same code can give another kind once LayoutRemessa changes. With c240, 33 gives
// toRetornoAcertoDadosRateioCredito.
TOrviTipoOcorrencia TOrviBancoBanese::CodOcorrenciaToTipo(int codigo) {
    if (Boleto().LayoutRemessa == c240)
        for (const Ocorrencia& o : kOcorrencias240)
            if (o.codigo == codigo) return o.tipo;
    // Reached in both layouts: under c240 only when the extra rows had no match, otherwise at
    // once.
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    // An unknown code is not an error. It becomes the catch-all kind, which has no row of its own,
    // so translating that kind back gives an empty code.
    return toRetornoOutrasOcorrencias;
}

// A kind in neither table has no code (and no text), not another kind's.
std::string TOrviBancoBanese::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    // Same search order as the code-to-kind lookup, so a kind found in a table comes back to the
    // code it was read from. The code is returned as two digits: toRetornoLiquidado gives "06".
    if (Boleto().LayoutRemessa == c240)
        for (const Ocorrencia& o : kOcorrencias240)
            if (o.tipo == tipo) return IntDigits(o.codigo, 2);
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return IntDigits(o.codigo, 2);
    return {};
}

// Searches by code directly instead of going through the kind, so an unknown code gives an empty
// text and not a text for the catch-all kind.
std::string TOrviBancoBanese::CodOcorrenciaToDescricao(int codigo) {
    if (Boleto().LayoutRemessa == c240)
        for (const Ocorrencia& o : kOcorrencias240)
            if (o.codigo == codigo) return o.texto;
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto;
    return {};
}

// Goes from kind to code and then from code to text, so both steps depend on the same
// LayoutRemessa. For toRetornoBaixado the code is "09", read back as 9, which gives "09-Baixa". A
// kind without a code ends here with an empty text.
std::string TOrviBancoBanese::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    const std::string codigo = TipoOcorrenciaToCod(tipo);
    return codigo.empty() ? std::string() : CodOcorrenciaToDescricao(static_cast<int>(ToInt(codigo, 0)));
}

// The kind picks the table and the motive is then looked up in it alone. Unlike the occurrence
// lookups this never returns an empty text, because the last line supplies one for kinds without a
// table and for motives without a row.
std::string TOrviBancoBanese::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    std::string texto;
    switch (tipo) {
        case toRetornoBaixado: texto = Texto(kBaixado, codigo); break;
        case toRetornoLiquidado: texto = Texto(kLiquidado, codigo); break;
        case toRetornoTarifaOcorrencias: texto = Texto(kTarifas, codigo); break;
        case toRetornoRegistroRecusado:
        case toRetornoEntradaRejeitadaCarne:
            texto = Texto(kRecusa, codigo);
            // The table is tried first, so this fills only its gaps: 7 reads "REJEIÇÃO (MOTIVO
            // 07)", while 8 keeps its own text. Motives 0 and 69 are out of the range and go on to
            // the general text.
            if (texto.empty() && codigo >= 1 && codigo <= 68) texto = "REJEIÇÃO (MOTIVO " + Numero2(codigo) + ")";
            break;
        default: break;
    }
    return texto.empty() ? Numero2(codigo) + " - Outros Motivos" : texto;
}

}  // namespace boleto
