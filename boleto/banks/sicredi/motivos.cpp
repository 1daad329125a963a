// Sicredi code tables: occurrences both ways by the layout in force (CNAB 400
// or 240, then the common row), their texts, the remittance codes read back,
// the other-data complement and the motive texts. Motives the bank lists
// without a published text get "<code>-Rejeição (motivo <code>)"; motives it
// does not list get the default ending.
#include <span>
#include <string_view>

#include "boleto/banks/sicredi/bancosicredi.h"
#include "boleto/boleto.h"
#include "boleto/detail/ocorrencias.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// Each code and each type occurs once here, so a lookup in either direction has a single answer.
// Several numbers mean something else in k240: 7 is a payment intention here and a granted
// discount there, 24 is an irregular CEP here and a withdrawal from the notary's office there, 27
// a rejected write-off here and a confirmed change there.
constexpr Ocorrencia k400[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação"},
    {7, toRetornoIntensaoPagamento, "07-Intenção de pagamento"},
    {9, toRetornoBaixadoViaArquivo, "09-Baixa"},
    {10, toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Cooperativa de Crédito"},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento, "12-Confirmação do Recebimento Instrução de Abatimento"},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento,
     "13-Confirmação do Recebimento Instrução de Cancelamento Abatimento"},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento,
     "14-Confirmação do Recebimento Instrução Alteração de Vencimento"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após Baixa ou Liquidação Título não Registrado"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação do Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação do Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, toRetornoEntradaEmCartorio, "23-Entrada de Título em Cartório"},
    {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada Por Cep Irregular"},
    {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {28, toRetornoDebitoTarifas, "28-Débito de Tarifas Custas"},
    {29, toRetornoRejeicaoSacado, "29-Rejeição do Pagador"},
    {30, toRetornoAlteracaoDadosRejeitados, "30-Alteração Rejeitada"},
    {32, toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada"},
    {33, toRetornoAlteracaoDadosNovaEntrada, "33-Confirmação de Pedido de Alteração de Outros Dados"},
    {34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção em Carteira"},
    {35, toRetornoAceiteSacado, "35-Aceite do Pagador"},
    {78, toRetornoConfRecPedidoNegativacao, "78-Confirmação de Recebimento de Pedido de Negativação"},
    {79, toRetornoConfRecPedidoExclusaoNegativacao, "79-Confirmação de Recebimento de Pedido Exclusão de Negativação"},
    {80, toRetornoConfEntradaNegativacao, "80-Confirmação de Entrada de Negativação"},
    {81, toRetornoEntradaNegativacaoRejeitada, "81-Entrada de Negativação Rejeitada"},
    {82, toRetornoConfExclusaoNegativacao, "82-Confirmação de Exclusão de Negativação"},
    {83, toRetornoExclusaoNegativacaoRejeitada, "83-Exclusão de Negativação Rejeitada"},
    {84, toRetornoExcusaoNegativacaoOutrosMotivos, "84-Exclusão de Negativação por Outros Motivos"},
    {85, toRetornoOcorrenciaInfOutrosMotivos, "85-Ocorrência Informacional por Outros Motivos"},
};

// Types shared with k400 may sit under another number: a rejected instruction is 26 here and 32
// there, a rejected write-off 36 and 27, a payment intention 91 and 7. Codes and types are unique
// within the table, which a new row must respect, or one of the two rows would be hidden in a
// lookup.
constexpr Ocorrencia k240[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação"},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de desconto"},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do desconto"},
    {9, toRetornoBaixadoViaArquivo, "09-Baixa"},
    // The bank's CNAB 240 table lists the code without a text: the CNAB 400 one.
    {10, toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Cooperativa de Crédito"},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento, "12-Confirmação do Recebimento Instrução de Abatimento"},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento,
     "13-Confirmação do Recebimento Instrução de Cancelamento Abatimento"},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento,
     "14-Confirmação do Recebimento Instrução Alteração de Vencimento"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após Baixa ou Liquidação Título não Registrado"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação do Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação do Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, toRetornoEntradaEmCartorio, "23-Entrada de Título em Cartório"},
    {24, toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
    {27, toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, toRetornoDebitoTarifas, "28-Débito de Tarifas Custas"},
    {30, toRetornoAlteracaoDadosRejeitados, "30-Alteração Rejeitada"},
    {36, toRetornoBaixaRejeitada, "36-Baixa Rejeitada"},
    {51, toRetornoTituloDDAReconhecidoPagador, "51-Título Dda Reconhecido Pelo Pagador"},
    {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título Dda não Reconhecido Pelo Pagador"},
    {78, toRetornoConfRecPedidoNegativacao, "78-Confirmação de Recebimento de Pedido de Negativação"},
    {79, toRetornoConfRecPedidoExclusaoNegativacao, "79-Confirmação de Recebimento de Pedido Exclusão de Negativação"},
    {80, toRetornoConfEntradaNegativacao, "80-Confirmação de Entrada de Negativação"},
    {81, toRetornoEntradaNegativacaoRejeitada, "81-Entrada de Negativação Rejeitada"},
    {82, toRetornoConfExclusaoNegativacao, "82-Confirmação de Exclusão de Negativação"},
    {83, toRetornoExclusaoNegativacaoRejeitada, "83-Exclusão de Negativação Rejeitada"},
    {84, toRetornoExcusaoNegativacaoOutrosMotivos, "84-Exclusão de Negativação por Outros Motivos"},
    {85, toRetornoOcorrenciaInfOutrosMotivos, "85-Ocorrência Informacional por Outros Motivos"},
    {91, toRetornoIntensaoPagamento, "91-Intenção de pagamento"},
};

// Both layouts.
constexpr Ocorrencia kComum[] = {{9, toRetornoBaixado, "09-Baixa"}};

// The layout's own table is asked first, so its row wins over kComum. Code 9 therefore gives
// toRetornoBaixadoViaArquivo, the type both layout tables hold, and not the toRetornoBaixado of
// the common row. The result is null when neither table has the code, and callers must test it.
template <std::size_t N>
const Ocorrencia* PorCodigoComum(const Ocorrencia (&tabela)[N], int codigo) {
    if (const Ocorrencia* o = PorCodigo(tabela, codigo)) return o;
    return PorCodigo(kComum, codigo);
}
// The common row counts in this direction: neither layout table holds toRetornoBaixado, so it is
// found in kComum and gets code 9. Reading that code back gives toRetornoBaixadoViaArquivo, so a
// type does not always survive the trip to a code and back.
template <std::size_t N>
const Ocorrencia* PorTipoComum(const Ocorrencia (&tabela)[N], TOrviTipoOcorrencia tipo) {
    if (const Ocorrencia* o = PorTipo(tabela, tipo)) return o;
    return PorTipo(kComum, tipo);
}

// ---- motives ----

struct Texto {
    // Compared as exact text, so a numeric motive must be padded to two digits before the search:
    // "5" does not match the row "05".
    std::string_view codigo;
    const char* texto;  // null: listed by the bank without a published text
};

// Gives the fallback texts a two-character motive: "5" is shown as "05".
std::string Dois(std::string_view motivo) { return ZeroLeft(motivo, 2); }

// The listed code's text, or the generic wording for a listed code without one.
std::string Descrever(std::span<const Texto> tabela, std::string_view codigo, const char* separador, bool& achou) {
    // Cleared on entry, so a caller can reuse one flag for several searches without a hit in the
    // first table passing for a hit in the second.
    achou = false;
    for (const Texto& t : tabela)
        if (t.codigo == codigo) {
            achou = true;
            // The null test must come first, since a std::string cannot be built from a null
            // pointer. A listed code without text still counts as found: "02" with separator " - "
            // gives "02 - Rejeição (motivo 02)", and with "-" it gives "02-Rejeição (motivo 02)".
            if (t.texto) return t.texto;
            return std::string(codigo) + separador + "Rejeição (motivo " + std::string(codigo) + ")";
        }
    // The empty string goes with achou false; the caller picks the wording for a code that is not
    // listed.
    return {};
}

// The integer text of a motive (two digits), or empty when it is not a number.
bool Numero(std::string_view motivo, std::int64_t& n) {
    // The default of -1 marks text that is not a number, which the next line refuses together with
    // negative values. n is overwritten even when the result is false, so callers may use it only
    // after true.
    n = ToInt(motivo, -1);
    return n >= 0 && !motivo.empty();
}

// CNAB 240, rejections of entries, instructions and changes.
constexpr Texto k240Rejeicoes[] = {
    {"01", "01 - Código do banco inválido"}, {"02", nullptr}, {"03", nullptr}, {"04", nullptr},
    {"05", "05 - Código de movimento inválido"}, {"06", nullptr}, {"07", nullptr}, {"08", nullptr}, {"09", nullptr},
    {"10", nullptr}, {"11", nullptr}, {"12", nullptr}, {"13", nullptr}, {"14", nullptr}, {"15", nullptr},
    {"16", nullptr}, {"17", nullptr}, {"18", nullptr},
    {"19", "19 - Título a cargo de bancos correspondentes com vencimento inferior a XX dias"}, {"20", nullptr},
    {"21", nullptr}, {"22", nullptr}, {"23", nullptr}, {"24", nullptr}, {"25", nullptr}, {"26", nullptr},
    {"27", nullptr}, {"28", nullptr}, {"29", nullptr}, {"30", nullptr}, {"31", nullptr}, {"32", nullptr},
    {"33", nullptr}, {"34", nullptr}, {"35", nullptr},
    {"36", "36 - Concessão de abatimento - já existe abatimento aAnterior"}, {"37", nullptr},
    {"38", "38 - Prazo para protesto/negativação inválido"}, {"39", nullptr},
    {"40", "40 - Título com ordem de protesto/pedido de negativação emitido"}, {"41", nullptr}, {"42", nullptr},
    {"43", nullptr}, {"44", nullptr}, {"45", nullptr}, {"46", nullptr}, {"47", nullptr}, {"48", nullptr},
    {"49", nullptr}, {"50", nullptr}, {"51", nullptr}, {"52", nullptr}, {"53", nullptr}, {"54", nullptr},
    {"55", nullptr}, {"56", nullptr}, {"57", nullptr}, {"58", nullptr}, {"59", nullptr}, {"60", nullptr},
    {"61", nullptr}, {"62", nullptr}, {"63", nullptr}, {"64", nullptr}, {"79", nullptr}, {"80", nullptr},
    {"84", nullptr}, {"85", nullptr}, {"86", nullptr}, {"87", "87 - e-mail/SMS enviado"}, {"88", nullptr},
    {"89", nullptr}, {"90", nullptr}, {"91", nullptr}, {"92", nullptr}, {"93", nullptr}, {"94", nullptr},
    {"95", nullptr}, {"96", nullptr},
    {"97", "97 - Rejeição da alteração do prazo limite de recebimento (a data deve ser informada no campo 28.3.p)"},
    {"98", nullptr}, {"99", nullptr},
};
// Searched only when the motive is not a number. P1 and P2 report a confirmation, not a rejection:
// they are here because confirmed entries share this search with rejected ones in Motivo240.
constexpr Texto k240RejeicoesLetras[] = {
    {"A1", nullptr}, {"A2", nullptr}, {"A3", nullptr}, {"A4", nullptr},
    {"A5", "A5 - Registro Rejeitado – Título já Liquidado"}, {"A6", "A6 -  Código do Convenente Inválido ou Encerrado"},
    {"A7", nullptr}, {"A8", nullptr}, {"P1", "P1 -  Confirmado COM QrCode"}, {"P2", "P2 -  Confirmado SEM QrCode"},
    {"P3", "P3 -  Chave Inválida"}, {"P6", "P6 -  txid em duplicidade/invalido"},
};
// Used for settlements and, as a first attempt, for write-offs. It has no code in common with
// k240Baixa, which covers 09 to 15; a code added to both would show the write-off text for a
// write-off and the text from here for a settlement.
constexpr Texto k240Liquidacao[] = {
    {"01", "01 - Por saldo"}, {"02", "02 - Por conta"}, {"03", "03 - Liquidação no guichê de caixa em dinheiro"},
    {"04", "04 - Compensação eletrônica"}, {"05", "05 - Compensação convencional"}, {"06", "06 - Por meio eletrônico"},
    {"07", "07 - Após feriado local"}, {"08", "08 - Em cartório"},
    {"30", "30 - Liquidação no guichê de caixa em cheque"}, {"31", "31 - Liquidação em banco correspondente"},
    {"61", "61 - Liquidação PIX "},
};
// Searched only for the two write-off types, after k240Liquidacao. For a settlement these codes
// are not looked up, so "14" reads "14 - Outros motivos" there and "14 - Protestado" on a
// write-off.
constexpr Texto k240Baixa[] = {
    {"09", "09 - Comandada banco"}, {"10", "10 - Comandada cliente arquivo"}, {"11", "11 - Comandada cliente on-line"},
    {"12", "12 - Decurso prazo - cliente"}, {"13", "13 - Decurso prazo - banco"}, {"14", "14 - Protestado"},
    {"15", "15 - Título excluído"},
};
// The same digits have other meanings in the sibling tables: "01" is a statement fee here, a
// settlement by balance in k240Liquidacao and an invalid bank code in k240Rejeicoes. The
// occurrence type must therefore choose the table before the motive is searched.
constexpr Texto k240Tarifas[] = {
    {"01", "01 - Tarifa de extrato de posição"}, {"02", "02 - Tarifa de manutenção de título vencido"},
    {"03", "03 - Tarifa de sustação"}, {"04", "04 - Tarifa de protesto"}, {"05", "05 - Tarifa de outras instruções"},
    {"06", "06 - Tarifa de outras ocorrências"}, {"08", "08 - Custas de protesto"},
    {"09", "09 - Custas de sustação de protesto"}, {"10", "10 - Custas de cartório distribuidor"},
    {"11", "11 - Custas de edital"}, {"12", "12 - Tarifa sobre devolução de título vencido"},
    {"13", "13 - Tarifa sobre registro cobrada na baixa/liquidação"},
    {"17", "17 - Tarifa sobre prorrogação de vencimento"}, {"18", "18 - Tarifa sobre alteração de abatimento/desconto"},
    {"19", "19 - Tarifa sobre arquivo mensal (Em ser)"},
    {"20", "20 - Tarifa sobre emissão de bloqueto pré-emitido pelo banco"},
};
// Kept apart from the numeric fees because these codes are matched as they arrive, without the
// conversion to a two-digit number.
constexpr Texto k240TarifasLetras[] = {
    {"S4", "S4 - Tarifa de Inclusão Negativação"}, {"S5", "S5 - Tarifa de Exclusão Negativação"}};

// The occurrence type selects the tables, then the motive is searched as a two-digit number or as
// raw text. Types without a case of their own, such as a rejected write-off, get the padrao
// wording whatever the motive says.
std::string Motivo240(TOrviTipoOcorrencia tipo, const std::string& motivo) {
    const std::string padrao = Dois(motivo) + " - Outros motivos";
    bool achou = false;
    std::int64_t n = 0;
    switch (tipo) {
        case toRetornoAlteracaoDadosRejeitados:
        case toRetornoInstrucaoRejeitada:
        case toRetornoRegistroConfirmado:
        case toRetornoRegistroRecusado: {
            // A number is written again with two digits before the search, so "5" and "05" both
            // find "05 - Código de movimento inválido". A number that is not listed falls back to
            // padrao: "65" gives "65 - Outros motivos".
            if (Numero(motivo, n)) {
                std::string s = Descrever(k240Rejeicoes, IntDigits(n, 2), " - ", achou);
                return achou ? s : padrao;
            }
            std::string s = Descrever(k240RejeicoesLetras, motivo, " - ", achou);
            // Unlike the numeric branch, a miss here returns an empty text instead of padrao. An
            // empty motive also ends here, because Numero refuses it, so callers of these four
            // types must expect an empty description.
            return achou ? s : std::string();
        }
        case toRetornoBaixado:
        case toRetornoBaixadoViaArquivo:
        case toRetornoLiquidado:
        case toRetornoLiquidadoAposBaixaOuNaoRegistro: {
            // Text that is not a number becomes 0, and "00" is in neither of the two tables
            // searched below. Such a motive ends in padrao, which was built from the original
            // text: "AB" gives "AB - Outros motivos".
            n = ToInt(motivo, 0);
            // Values outside 0 to 99 become an empty code, which matches no row, so they also end
            // in padrao.
            const std::string codigo = n >= 0 && n < 100 ? IntDigits(n, 2) : std::string();
            std::string s = Descrever(k240Liquidacao, codigo, " - ", achou);
            if (!achou) s = padrao;
            // A write-off tries its own table second, and a hit there replaces what was found
            // before. Motive "14" first gets padrao and then "14 - Protestado"; motive "01" keeps
            // "01 - Por saldo", because k240Baixa does not list it and s is left alone.
            if (tipo == toRetornoBaixado || tipo == toRetornoBaixadoViaArquivo) {
                std::string b = Descrever(k240Baixa, codigo, " - ", achou);
                if (achou) s = b;
            }
            return s;
        }
        case toRetornoDebitoTarifas: {
            // Numbers go to the numeric fees and other text to the letter codes, so "1" finds row
            // "01" and "S4" finds its own. The empty code given for 100 and above matches nothing
            // and leads to padrao, as does an unlisted fee such as "07".
            std::string s = Numero(motivo, n) ? Descrever(k240Tarifas, n < 100 ? IntDigits(n, 2) : "", " - ", achou)
                                              : Descrever(k240TarifasLetras, motivo, " - ", achou);
            return achou ? s : padrao;
        }
        default: return padrao;
    }
}

// CNAB 400: the tables by occurrence.
constexpr Texto k400AlteracaoRejeitada[] = {
    {"01", "01-Código do Banco inválido"},
    {"05", "05-Código da ocorrência não numérico"}, {"08", "08-Nosso número inválido"},
    {"15", "15-Agência\\Carteira\\Conta\\nosso número inválidos"}, {"28", "28-Não implementado"},
    {"29", "29-Valor do desconto maior/igual ao valor do título"}, {"33", "33-Valor do abatimento inválido"},
    {"34", "34-Valor do abatimento maior/igual ao valor do título"}, {"38", "38-Prazo para protesto inválido"},
    {"39", "39-Pedido de protesto não permitido para o título"}, {"40", "40-Título com ordem de protesto emitido"},
    {"60", "60-Movimento para título não cadastrado"},
};
// This numeric table lists "00", unlike the others given to LetrasENumeros. Its caller must
// therefore pass -1 as the value for an unreadable motive; with 0, unreadable text would be
// reported as "00-Ocorrência aceita, baixa rejeitada".
constexpr Texto k400BaixaRejeitada[] = {
    {"00", "00-Ocorrência aceita, baixa rejeitada"}, {"07", "07-Agência\\Conta\\dígito inválidos"},
    {"08", "08-Nosso número inválido"}, {"10", "10-Carteira inválida"},
    {"15", "15-Agência\\Carteira\\Conta\\nosso número inválidos"},
    {"40", "40-Título com ordem de protesto emitida"}, {"60", "60-Movimento para título não cadastrado"},
};
// Holds letter and digit codes together, and Motivo400 passes it as both tables of LetrasENumeros.
// It must not gain a "00" row while that call reads unreadable text as 0.
constexpr Texto k400Tarifas[] = {
    {"A9", "A9-Tarifa de manutenção de título vencido"}, {"B1", "B1-Tarifa de baixa da carteira"},
    {"B2", "B2-Não implementado"}, {"B3", "B3-Tarifa de registro de entrada do título"},
    {"E1", "E1-Não implementado"}, {"F5", "F5-Tarifa de entrada na rede SICREDI"},
    {"S4", "S4-Tarifa de inclusão negativação"}, {"S5", "S5-Tarifa de exclusão negativação"},
    {"03", "03-Tarifa de sustação"}, {"04", "04-Tarifa de protesto"}, {"08", "08-Tarifa de custas de protesto"},
};
// G4 also appears in k400InstrucaoLetras with another wording, so which text is shown depends on
// the occurrence type and not on the motive alone.
constexpr Texto k400Cartorio[] = {
    {"G2", "G2-Título aceito: sem a assinatura do sacado"}, {"G3", "G3-Título aceito: rasurado ou rasgado"},
    {"G4", "G4-Título aceito: falta título(agência cedente deverá enviá-lo)"},
    {"G6", "G6-Título aceito: sem endosso ou cedente irregular"},
    {"G7", "G7-Título aceito: valor por extenso diferente do valor numérico"},
};
// Only codes with a letter are here. The numeric motive 0 of a normal settlement is handled by
// Motivo400 after this table misses.
constexpr Texto k400Liquidado[] = {
    {"A8", "A8-Recebimento da liquidação fora da rede Sicredi - via compensação eletrônica"},
    {"C7", "C7-Título já baixado"},
    {"H5", "H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - Via compensação"},
    {"H6", "H6-Recebimento de liquidação fora da rede Sicredi - VLB Superior - Via compensação"},
    {"H8", "H8-Recebimento de liquidação fora da rede Sicredi - Contingência Via Compe"},
    {"X1", "X1-Regularização centralizadora - Rede Sicredi"}, {"X2", "X2-Regularização centralizadora - Compensação"},
    {"X3", "X3-Regularização centralizadora - Banco correspondente"},
    {"X4", "X4-Regularização centralizadora - VLB Inferior - via Compensação"},
    {"X5", "X5-Regularização centralizadora - VLB Superior - via Compensação"}, {"X0", "X0-Pago com cheque"},
    {"X6", "X6-Pago com cheque - bloqueado 24 horas"}, {"X7", "X7-Pago com cheque - bloqueado 48 horas"},
    {"X8", "X8-Pago com cheque - bloqueado 72 horas"}, {"X9", "X9-Pago com cheque - bloqueado 96 horas"},
    {"XA", "XA-Pago com cheque - bloqueado 120 horas"}, {"XB", "XB-Pago com cheque - bloqueado 144 horas"},
    {"C6", "C6-Título já Liquidado"},
};
// Close to k400Liquidado but without the X codes: "X1" on a settlement after write-off gives "X1 -
// Outros Motivos", while on a normal settlement it has its own text. The shared codes are written
// out in both tables, so a change of wording has to be made twice.
constexpr Texto k400LiquidadoAposBaixa[] = {
    {"A8", "A8-Recebimento da liquidação fora da rede Sicredi - via compensação eletrônica"},
    {"C6", "C6-Título já liquidado"},
    {"H5", "H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - via compensação"},
    {"H6", "H6-Recebimento de liquidação fora da rede Sicredi - VLB Superior - via compensação"},
    {"H8", "H8-Recebimento de liquidação fora da rede Sicredi - Contingência via compe"},
    {"C7", "C7-Título já baixado"},
};
// Reasons for an exclusion from the negative credit listing; k400Informacional repeats only N4 and
// N5, so N1 to N3 get the generic wording under the informational occurrence.
constexpr Texto k400Negativacao[] = {
    {"N1", "N1-Decurso de Prazo"}, {"N2", "N2-Determinação Judicial"}, {"N3", "N3-Solicitação de Empresa Conveniada"},
    {"N4", "N4-Devolução de Comunicado pelos Correios"}, {"N5", "N5-Diversos"},
};
constexpr Texto k400Informacional[] = {
    {"N4", "N4-Devolução de Comunicado pelos Correios"}, {"N5", "N5-Diversos"}};
// Shares many codes with k400RecusadoLetras, but the texts are not interchangeable. "C5" has its
// own text here and gives "C5-Rejeição (motivo C5)" for a refused entry, while "A4" is the other
// way round. "A3" has a different wording in each.
constexpr Texto k400InstrucaoLetras[] = {
    {"A1", nullptr}, {"A2", nullptr}, {"A4", nullptr}, {"A5", nullptr}, {"A6", nullptr}, {"B4", nullptr},
    {"B5", nullptr}, {"B6", nullptr}, {"B7", nullptr}, {"B8", nullptr}, {"B9", nullptr}, {"C4", nullptr},
    {"C5", "C5-Título rejeitado pela centralizadora"}, {"C6", nullptr}, {"C7", nullptr},
    {"D2", "D2-Espécie de documento não permite protesto/negativação de título"}, {"F3", nullptr}, {"F7", nullptr},
    {"F8", nullptr}, {"F9", nullptr}, {"G1", nullptr}, {"G5", nullptr}, {"G8", nullptr}, {"G9", nullptr},
    {"H1", nullptr}, {"L3", nullptr}, {"L4", nullptr}, {"J8", nullptr}, {"I9", nullptr}, {"K9", nullptr},
    {"A3", "A3-Cooperativa/agência depositária divergente: atualiza o cadastro de praças da Coop./agência "
           "beneficiária"},
    {"C8", nullptr}, {"C9", nullptr}, {"J3", nullptr}, {"D1", nullptr}, {"K1", nullptr},
    {"G4", "G4-Título aceito: Falta título (cooperativa/ag. beneficiária deverá enviá-lo)"},
    {"L6", "L6-Tipo de comando de instrução inválida para beneficiário pessoa física."},
};
// Matched after the motive has been turned into a number and padded, so "7" finds "07". The table
// has no "00" row, which lets its caller read unreadable text as 0 and still end in the fallback.
constexpr Texto k400InstrucaoNumeros[] = {
    {"01", nullptr}, {"02", nullptr}, {"03", nullptr}, {"04", nullptr}, {"05", nullptr},
    {"07", "07-Agência\\Conta\\dígito inválidos"}, {"08", nullptr}, {"10", nullptr},
    {"15", "15-Agência\\Carteira\\Conta\\nosso número inválidos"}, {"16", nullptr},
    {"17", "17-Data de vencimento anterior à data de emissão"}, {"21", nullptr}, {"22", nullptr}, {"24", nullptr},
    {"29", nullptr}, {"31", nullptr}, {"33", nullptr}, {"34", nullptr}, {"36", nullptr}, {"38", nullptr},
    {"39", nullptr}, {"40", nullptr}, {"41", "41-Pedido cancelamento/sustação sem instrução de protesto"},
    {"45", nullptr}, {"46", nullptr}, {"47", nullptr}, {"60", nullptr},
};
// Searched with the motive exactly as received, before any numeric reading. A row with a null text
// is still worth keeping: without it, "B4" would read "B4 - Outros Motivos" instead of
// "B4-Rejeição (motivo B4)".
constexpr Texto k400RecusadoLetras[] = {
    {"A1", nullptr}, {"A2", nullptr},
    {"A3", "A3-Agência depositária divergente: atualiza o cadastro de praças da agência cedente"},
    {"A4", "A4-Beneficiário não cadastrado ou possui CNPJ/CPF inválido (Título emitido contendo Sacado e Emitente "
           "iguais)"},
    {"B4", nullptr}, {"B5", nullptr}, {"B6", nullptr}, {"B7", nullptr}, {"B8", nullptr}, {"B9", nullptr},
    {"C5", nullptr}, {"C6", nullptr}, {"D5", nullptr}, {"D7", nullptr}, {"F6", nullptr}, {"H7", nullptr},
    {"H9", nullptr}, {"I1", nullptr}, {"I2", nullptr}, {"I3", nullptr}, {"I4", nullptr}, {"I5", nullptr},
    {"I6", nullptr}, {"I7", nullptr}, {"I8", nullptr}, {"I9", nullptr}, {"J1", nullptr}, {"J2", nullptr},
    {"J3", nullptr}, {"J4", "J4-Falta endossodo favorecido para o apresentante"}, {"J5", nullptr}, {"J6", nullptr},
    {"J7", nullptr}, {"J8", nullptr}, {"J9", nullptr}, {"K1", nullptr}, {"K2", "K2-Título ja protestado"},
    {"K3", nullptr}, {"K4", nullptr}, {"K5", nullptr}, {"K6", nullptr}, {"K7", nullptr}, {"K8", nullptr},
    {"K9", nullptr}, {"L1", nullptr}, {"L2", nullptr}, {"L3", nullptr}, {"L4", nullptr}, {"C1", nullptr},
    {"C2", nullptr}, {"C3", "C3-Campo alterado na instrução “31 – alteração de outros dados” inválido"},
    {"C4", nullptr}, {"C7", nullptr}, {"C8", nullptr}, {"C9", nullptr}, {"A6", nullptr},
    {"L7", "L7-Não permitido cadastro de boleto com negativação automática e protesto automático simultaneamente"},
    {"D9", nullptr},
};
// Not the same list as k400InstrucaoNumeros: "07" is absent here, so a refused entry with that
// motive gets "07 - Outros Motivos", while a rejected instruction gets a real text. "00" must stay
// out here too, since the caller reads unreadable text as 0.
constexpr Texto k400RecusadoNumeros[] = {
    {"02", nullptr}, {"03", nullptr}, {"04", "04-Código da ocorrência não permitida para a carteira"},
    {"05", nullptr}, {"08", nullptr}, {"09", nullptr}, {"10", nullptr}, {"16", nullptr}, {"18", nullptr},
    {"20", nullptr}, {"21", nullptr}, {"22", nullptr}, {"24", nullptr}, {"38", nullptr}, {"44", nullptr},
    {"45", nullptr}, {"46", nullptr}, {"47", "47-Endereco do sacado não informado"}, {"48", nullptr},
    {"49", "49-Número de Inscrição do sacador/avalista inválido"}, {"50", nullptr}, {"63", nullptr},
};

// One text when the motive reads as the integer `n`.
std::string SeInteiro(const std::string& motivo, std::int64_t n, const char* texto, const std::string& padrao) {
    // Comparing as integers accepts "0" and "00" alike. Text that is not a number becomes -1,
    // which cannot equal the targets in use, 0 and 48, and an empty motive goes straight to
    // padrao.
    return ToInt(motivo, -1) == n && !motivo.empty() ? std::string(texto) : padrao;
}

// Matches the motive as it stands, without reading it as a number. A listed code never yields an
// empty text, since Descrever fills in the missing ones, so a caller may pass an empty padrao and
// take an empty result as a miss.
std::string PorTexto(std::span<const Texto> tabela, const std::string& motivo, const std::string& padrao) {
    bool achou = false;
    std::string s = Descrever(tabela, motivo, "-", achou);
    return achou ? s : padrao;
}

// Letters first, then the motive read as an integer (`def` when it is not one).
std::string LetrasENumeros(std::span<const Texto> letras, std::span<const Texto> numeros, const std::string& motivo,
                           std::int64_t def, const std::string& padrao) {
    bool achou = false;
    // The raw text is tried first, so a row of letras wins over a numeric reading of the same
    // motive.
    std::string s = Descrever(letras, motivo, "-", achou);
    if (achou) return s;
    // def decides what unreadable text becomes. With -1 it goes to padrao at once; with 0 it is
    // searched as "00" and reaches padrao only if numeros has no such row.
    const std::int64_t n = ToInt(motivo, def);
    // The tables hold two-digit codes, so anything outside 0 to 99 is answered before padding:
    // "123" gets padrao, while "8" goes on as "08".
    if (n < 0 || n > 99) return padrao;
    s = Descrever(numeros, IntDigits(n, 2), "-", achou);
    return achou ? s : padrao;
}

constexpr Texto k400AlteracaoLetras[] = {{"C5", "C5-Título rejeitado pela centralizadora"},
                                         {"C6", "C6-Título já liquidado"}, {"C7", "C7-Título já baixado"}};
// Adds A1 to the three letter codes used for rejected changes. Under a rejected change, "A1" falls
// through to the generic wording.
constexpr Texto k400BaixaLetras[] = {{"A1", "A1-Praça do sacado não cadastrada"},
                                     {"C5", "C5-Título rejeitado pela centralizadora"},
                                     {"C6", "C6-Título já liquidado"}, {"C7", "C7-Título já baixado"}};

// Each occurrence type has its own list of motives, and the same motive may read differently under
// another type: "H5" has a text for a payment intention and for settlements, but not for a
// confirmed entry. Codes with letters are compared exactly, in upper case, and numeric ones by
// value.
std::string Motivo400(TOrviTipoOcorrencia tipo, const std::string& motivo) {
    // The capital in "Motivos" differs from the "Outros motivos" of Motivo240, so code that
    // compares the fallback text must allow for the layout.
    const std::string outros = Dois(motivo) + " - Outros Motivos";
    // Second fallback, used for rejected negative listing requests and for types without a case;
    // the remaining cases fall back on outros.
    const std::string naoIdentificados = Dois(motivo) + " - Motivos não identificados";
    switch (tipo) {
        case toRetornoAbatimentoCancelado:
            return SeInteiro(motivo, 0, "00-Ocorrência aceita, abatimento cancelado", outros);
        case toRetornoAbatimentoConcedido:
            return SeInteiro(motivo, 0, "00-Ocorrência aceita, abatimento concedido", outros);
        case toRetornoAlteracaoDadosNovaEntrada: return motivo == "H4" ? "H4-Alteração de Carteira" : outros;
        case toRetornoBaixadoInstAgencia:
            // This occurrence knows two numeric motives, and SeInteiro can test only one, so 14 is
            // settled before 0 is tried.
            if (ToInt(motivo, -1) == 14) return "14-Titulo protestado";
            return SeInteiro(motivo, 0, "00-Ocorrência aceita, baixado cfe. instruções na agência", outros);
        case toRetornoBaixadoViaArquivo:
            return SeInteiro(motivo, 0, "00-Ocorrência aceita, baixado automaticamente via arquivo", outros);
        case toRetornoEntradaRejeitaCEPIrregular: return SeInteiro(motivo, 48, "48-CEP irregular", outros);
        case toRetornoLiquidadoEmCartorio:
            return SeInteiro(motivo, 0, "00-Ocorrência aceita, liquidação em cartório", outros);
        case toRetornoOcorrenciasDoSacado:
            return motivo == "M2" ? "M2-Não reconhecimento da dívida pelo sacado" : outros;
        case toRetornoRecebimentoInstrucaoProtestar:
            return motivo == "A" ? "A-Aceito" : motivo == "D" ? "D-Desprezado" : outros;
        case toRetornoRecebimentoInstrucaoSustarProtesto:
            return SeInteiro(motivo, 0, "00-Ocorrência aceita, sustação de protesto", outros);
        case toRetornoRegistroConfirmado:
            return SeInteiro(motivo, 0, "00-Ocorrência aceita, entrada confirmada", outros);
        case toRetornoVencimentoAlterado:
            return SeInteiro(motivo, 0, "00-Ocorrência aceita, vencimento alterado", outros);
        case toRetornoEntradaNegativacaoRejeitada:
        case toRetornoExclusaoNegativacaoRejeitada:
            return motivo == "S1" ? "S1 – Rejeitado pela empresa de negativação parceira." : naoIdentificados;
        case toRetornoIntensaoPagamento:
            return motivo == "H5" ? "H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - Via compensação"
                                  : outros;
        case toRetornoAlteracaoDadosRejeitados:
            return LetrasENumeros(k400AlteracaoLetras, k400AlteracaoRejeitada, motivo, 0, outros);
        // The -1 is needed because k400BaixaRejeitada has a "00" row: "ZZ" must give "ZZ - Outros
        // Motivos", not the text of "00".
        case toRetornoBaixaRejeitada: return LetrasENumeros(k400BaixaLetras, k400BaixaRejeitada, motivo, -1, outros);
        case toRetornoDebitoTarifas:
            // The same table serves both steps: the first finds "A9" or "03" as written, and the
            // second finds "3" once it is padded to "03".
            return LetrasENumeros(k400Tarifas, k400Tarifas, motivo, 0, outros);
        case toRetornoEntradaEmCartorio: return PorTexto(k400Cartorio, motivo, outros);
        case toRetornoLiquidado: {
            // The empty fallback signals a miss, which leaves room for the numeric test below.
            // "A8" returns from the table, "00" goes on to the normal settlement text, and "99"
            // ends in outros.
            const std::string s = PorTexto(k400Liquidado, motivo, std::string());
            if (!s.empty()) return s;
            return SeInteiro(motivo, 0, "00-Ocorrência aceita, liquidação normal", outros);
        }
        case toRetornoLiquidadoAposBaixaOuNaoRegistro: {
            const std::string s = PorTexto(k400LiquidadoAposBaixa, motivo, std::string());
            if (!s.empty()) return s;
            return SeInteiro(motivo, 0, "00-Ocorrência aceita, liquidação após baixa", outros);
        }
        case toRetornoExcusaoNegativacaoOutrosMotivos: return PorTexto(k400Negativacao, motivo, outros);
        case toRetornoOcorrenciaInfOutrosMotivos: return PorTexto(k400Informacional, motivo, outros);
        case toRetornoInstrucaoRejeitada:
            return LetrasENumeros(k400InstrucaoLetras, k400InstrucaoNumeros, motivo, 0, outros);
        case toRetornoRegistroRecusado:
            return LetrasENumeros(k400RecusadoLetras, k400RecusadoNumeros, motivo, 0, outros);
        default: return naoIdentificados;
    }
}

}  // namespace

// The remittance layout chooses the table, also for codes read from a return: 7 is
// toRetornoRecebimentoInstrucaoConcederDesconto under c240 and toRetornoIntensaoPagamento
// otherwise. LayoutRemessa must therefore match the file being read before codes are translated. A
// code that is not listed gives toRetornoOutrasOcorrencias, never an error.
TOrviTipoOcorrencia TOrviBancoSicredi::CodOcorrenciaToTipo(int codigo) {
    const Ocorrencia* o = Boleto().LayoutRemessa == c240 ? PorCodigoComum(k240, codigo) : PorCodigoComum(k400, codigo);
    return o ? o->tipo : toRetornoOutrasOcorrencias;
}

std::string TOrviBancoSicredi::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    const Ocorrencia* o = Boleto().LayoutRemessa == c240 ? PorTipoComum(k240, tipo) : PorTipoComum(k400, tipo);
    // A type missing from the tables gives "02", the same code as a confirmed entry, so the result
    // alone does not prove which type was passed. Listed codes are padded: 6 gives "06".
    return o ? IntDigits(o->codigo, 2) : std::string("02");
}

std::string TOrviBancoSicredi::CodOcorrenciaToDescricao(int codigo) {
    const Ocorrencia* o = Boleto().LayoutRemessa == c240 ? PorCodigoComum(k240, codigo) : PorCodigoComum(k400, codigo);
    // An unknown code gives an empty text. The pointer is also tested, since a string cannot be
    // built from a null description.
    return o && o->descricao ? std::string(o->descricao) : std::string();
}

std::string TOrviBancoSicredi::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    // Goes through the code, so the text is that of the number and not of the type:
    // toRetornoBaixado becomes "09" and then "09-Baixa". A type without a code becomes "02" and is
    // described as "02-Entrada Confirmada".
    return CodOcorrenciaToDescricao(static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0)));
}

// These are the codes of the instructions sent to the bank, a separate series from the return
// codes above: 6 changes the due date here and is a settlement there. The layout plays no part.
TOrviTipoOcorrencia TOrviBancoSicredi::CodOcorrenciaToTipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        case 9: return toRemessaProtestar;
        case 18: return toRemessaCancelarInstrucaoProtestoBaixa;
        case 19: return toRemessaCancelarInstrucaoProtesto;
        case 31: return toRemessaOutrasOcorrencias;
        // Any code not listed, 1 included, reads as a registration, so a mistyped code cannot be
        // told from a real entry by the result.
        default: return toRemessaRegistrar;
    }
}

std::string TOrviBancoSicredi::CompOcorrenciaOutrosDadosToCodigo(TOrviComplementoOcorrenciaOutrosDados c) {
    switch (c) {
        case TCompDesconto: return "A";
        case TCompJurosDia: return "B";
        case TCompDescontoDiasAntecipacao: return "C";
        case TCompDataLimiteDesconto: return "D";
        case TCompCancelaProtestoAutomatico: return "E";
        case TCompCarteiraCobranca: return "F";
        case TCompCancelaNegativacaoAutomatica: return "G";
    }
    // A value without a case gives one space, so the result is one character long on every path.
    return " ";
}

std::string TOrviBancoSicredi::CompOcorrenciaOutrosDadosToDescricao(TOrviComplementoOcorrenciaOutrosDados c) {
    // Two of these texts, for the discount by days of anticipation and for the cancelled automatic
    // protest, end in a space; code that compares or joins them must allow for it.
    switch (c) {
        case TCompDesconto: return "Desconto";
        case TCompJurosDia: return "Juros por dia";
        case TCompDescontoDiasAntecipacao: return "Desconto por dia de antecipação ";
        case TCompDataLimiteDesconto: return "Data limite para concessão de desconto";
        case TCompCancelaProtestoAutomatico: return "Cancelamento de protesto automático ";
        case TCompCarteiraCobranca: return "Carteira de cobrança";
        case TCompCancelaNegativacaoAutomatica: return "Cancelamento de negativação automática";
    }
    return {};
}

std::string TOrviBancoSicredi::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& codigo) {
    // The motive travels as text because many codes hold letters, such as "A8" or "P3". Any layout
    // other than c240 uses the CNAB 400 tables.
    return Boleto().LayoutRemessa == c240 ? Motivo240(tipo, codigo) : Motivo400(tipo, codigo);
}

std::string TOrviBancoSicredi::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    // Pads the number and hands it to the text overload, so 5 is searched as "05". Motives with
    // letters can only enter through that other overload.
    return CodMotivoRejeicaoToDescricao(tipo, IntDigits(codigo, 2));
}

}  // namespace boleto
