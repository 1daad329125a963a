// Ailos occurrence and reason tables, by the layout in force (CNAB 240 or
// 400); the remittance codes are one table for both (remessa400.cpp). Codes
// of the long CNAB 240 tables known only by number get the group's wording.
#include <span>

#include "boleto/banks/ailos/bancoailos.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// One row serves both directions, code to kind and kind to code. The searches go from the top and
// stop at the first match, so row order decides when a kind appears twice.
struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
    const char* texto;  // null: the code reads as the kind's own code (its text is that code's)
};

// Each kind appears once here and each row has its own text, so a code turned into a kind and back
// gives the same code. The kinds are not those of k240 for the same number: 14 is
// toRetornoRecebimentoInstrucaoAlterarVencimento here and toRetornoVencimentoAlterado there.
constexpr Ocorrencia k400[] = {
    {2, toRetornoRegistroConfirmado, "02-Confirmação de entrada de título"},
    {3, toRetornoComandoRecusado, "03-Comando recusado (Motivo indicado na posição 087/088)"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação de recebimento da instrução de desconto"},
    {9, toRetornoBaixado, "09-Baixa de Título"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento, "14-Alteração de Vencimento do título"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, toRetornoConfirmacaoAlteracaoJurosMora, "16-Confirmação de alteração de juros de mora"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após Baixa ou Liquidação de título não registrado"},
    {19, toRetornoConfInstrucaoProtesto, "19-Confirmação de recebimento de instruções para protesto"},
    {23, toRetornoEncaminhadoACartorio, "23-Indicação de encaminhamento a cartório"},
    {24, toRetornoConfInstrucaoSustarProtesto, "24-Sustar Protesto"},
    {25, toRetornoProtestado, "25-Protestado e baixado"},
    {26, toRetornoInstrucaoRejeitada, "26-Instrução rejeitada"},
    {28, toRetornoDebitoTarifas, "28\u2013Débito de tarifas/custas"},
};

// Four kinds appear twice: 6 and 76, 17 and 77, 36 and 95, 37 and 96. The second row of each pair
// has a null text and borrows the first one's. A new null row needs another row of the same kind
// with a text, or its description comes out empty.
constexpr Ocorrencia k240[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação"},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, toRetornoBaixado, "09-Baixa"},
    {12, toRetornoAbatimentoConcedido, "12-Confirmação Recebimento Instrução de Abatimento"},
    {13, toRetornoAbatimentoCancelado, "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, toRetornoVencimentoAlterado, "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {22, toRetornoEntradaEmCartorio, "22-Título Enviado ao Cartório"},
    {23, toRetornoEncaminhadoACartorio, "23-Remessa a Cartório (Aponte em Cartório)"},
    {24, toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado (Baixa por Ter Sido Protestado)"},
    {26, toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
    {27, toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
    {36, toRetornoConfirmacaoEmailSMS, "36-Confirmação de envio de e-mail e SMS"},
    {37, toRetornoEmailSMSRejeitado, "37-Envio de e-mail/SMS rejeitado"},
    {42, toRetornoRecebimentoInstrucaoAlterarNomeSacado, "42-Confirmação da alteração dos dados do Sacado"},
    {46, toRetornoProtestoOuSustacaoEstornado, "46-Instrução para cancelar protesto confirmada"},
    {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA reconhecido pelo Pagador"},
    {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA não reconhecido pelo Pagador"},
    {76, toRetornoLiquidado, nullptr},
    {77, toRetornoLiquidadoAposBaixaOuNaoRegistro, nullptr},
    {89, toRetornoDevolvidoPeloCartorio, "89-Rejeição cartorária"},
    {91, toRetornoPagadorDDA, "91-Título em aberto não enviado ao pagador"},
    {92, toRetornoEntradaNegativacaoRejeitada, "92-Inconsistência Negativação Serasa"},
    {93, toRetornoInclusaoNegativacao, "93-Inclusão Negativação via Serasa"},
    {94, toRetornoExclusaoNegativacao, "94-Exclusão Negativação Serasa"},
    {95, toRetornoConfirmacaoEmailSMS, nullptr},
    {96, toRetornoEmailSMSRejeitado, nullptr},
    {97, toRetornoConfirmacaoInstrucaoAnuencia, "97-Confirmação de instrução automática de anuência"},
};

// The span points at a constexpr array that lives as long as the program, so callers may keep it.
// A layout other than c240 gets the 400 table.
std::span<const Ocorrencia> Tabela(TOrviLayoutRemessa layout) {
    if (layout == c240) return k240;
    return k400;
}

struct Motivo {
    int codigo;
    const char* texto;
};

// The result is a std::string built from outro when no row matches, so outro must not be null.
// Callers that have a further rule to try pass "" and test for an empty result.
std::string Procura(std::span<const Motivo> tabela, int codigo, const char* outro) {
    for (const Motivo& m : tabela)
        if (m.codigo == codigo) return m.texto;
    return outro;
}

// Reason and occurrence codes are written with two digits, so 7 becomes "07", matching the prefix
// used in the tables' texts.
std::string Dois(int codigo) { return ZeroLeft(std::to_string(codigo), 2); }

// ---- CNAB 400 ----
constexpr Motivo kBaixado400[] = {{0, "00-Solicitada pelo cliente"}, {15, "15-Protestado"}, {90, "90-Baixa automática"}};
// Code 0 has no row here, so a liquidation with reason 0 gets the fallback text, while the
// write-off and confirmation tables give 0 a meaning of its own.
constexpr Motivo kLiquidado400[] = {{1, "01-Liquidação normal"}, {9, "09-Liquidação em cartório"}};
constexpr Motivo kConfirmado400[] = {{0, "00-Por meio magnético"}, {50, "50-Sacado DDA"}};
// The codes have gaps, so they are matched by value and never used as an index. A missing code,
// such as 2, reads as "Recusado, Motivo não mapeado".
constexpr Motivo kRecusado400[] = {
    {1, "01-Identificação inválida"},
    {4, "04-Valor do desconto inválido"},
    {5, "05-Espécie de título inválida para carteira"},
    {8, "08-Valor do título/apólice inválido"},
    {9, "09-Data de vencimento inválida"},
    {18, "18-Endereço do sacado não localizado ou incompleto"},
    {24, "24-Valor do abatimento inválido"},
    {27, "27-Nome do sacado/cedente inválido ou não informado"},
    {28, "28-Data do novo vencimento inválida"},
    {30, "30-Registro de título já liquidado"},
    {36, "36-Dias para fichamento de protesto inválido"},
    {37, "37-Data de emissão do título inválida"},
    {38, "38-Data do vencimento anterior a data da emissão do título"},
    {39, "39-Comando de alteração indevido para a carteira"},
    {41, "41-Abatimento não permitido"},
    {42, "42-CEP/UF inválido/não compatíveis (ECT)"},
    {52, "52-Abatimento igual ou maior que o valor do título"},
    {68, "68-Código/Data/Percentual de multa inválido"},
    {69, "69-Valor/Percentual de juros inválido"},
    {80, "80-Nosso número inválido"},
    {81, "81-Data para concessão do desconto inválida"},
    {82, "82-CEP do sacado inválido"},
    {84, "84-Título não localizado na existencia"},
    {99, "99-Outros motivos"},
};

// The same number means different things by kind: 9 is "09-Liquidação em cartório" for a
// liquidation and "09-Data de vencimento inválida" for a refused command. The occurrence must
// therefore be turned into its kind before the reason is looked up. A kind outside these cases has
// no reason table and gives an empty text.
std::string Motivo400(TOrviTipoOcorrencia tipo, int codigo) {
    switch (tipo) {
        case toRetornoBaixado: return Procura(kBaixado400, codigo, "Baixado, Motivo não mapeado");
        case toRetornoLiquidado:
        case toRetornoLiquidadoEmCartorio: return Procura(kLiquidado400, codigo, "Liquidado, retorno não mapeado");
        case toRetornoRegistroConfirmado: return Procura(kConfirmado400, codigo, "Confirmado, retorno não mapeado");
        case toRetornoComandoRecusado: return Procura(kRecusado400, codigo, "Recusado, Motivo não mapeado");
        default: return {};
    }
}

// ---- CNAB 240 ----
// The rejection table covers 1 to 95; the notary returns 1 to 68, 70, 89, 90
// and 99. The rows quoted here keep the bank's wording.
constexpr Motivo kRejeicao240[] = {
    {1, "01-Código do Banco Inválido"},   {8, "08-Nosso Número Inválido"},
    {9, "09-Nosso Número Duplicado"},     {16, "16-Data de Vencimento Inválida"},
    {45, "45-Nome do Sacado Não Informado"}, {48, "48-CEP Inválido"},
    {63, "63-Entrada para Título já Cadastrado"}, {86, "86-Seu Número Inválido"},
    {87, "87-e-mail/SMS enviado"},        {95, "95-Contrato não permite o envio de e-mail"},
};
// The codes run from 1 to 20 without gaps, yet the lookup still compares codigo, so rows may be
// added or moved freely as long as no code repeats.
constexpr Motivo kTarifas240[] = {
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
    {20, "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
};
// The codes jump from 15 to 30, and those between take the fallback. Motivo240 uses this one table
// for write-offs and for both kinds of liquidation, so a changed text shows in all three.
constexpr Motivo kLiquidacao240[] = {
    {1, "01-Por Saldo"},
    {2, "02-Por Conta"},
    {3, "03-Liquidação no Guichê de Caixa em Dinheiro"},
    {4, "04-Compensação Eletrônica"},
    {5, "05-Compensação Convencional"},
    {6, "06-Por Meio Eletrônico"},
    {7, "07-Após Feriado Local"},
    {8, "08-Em Cartório"},
    {9, "09-Comandada Banco"},
    {10, "10-Comandada Cliente Arquivo"},
    {11, "11-Comandada Cliente On-line"},
    {12, "12-Decurso Prazo - Cliente"},
    {13, "13-Decurso Prazo - Banco"},
    {14, "14-Protestado"},
    {15, "15-Título Excluído"},
    {30, "30-Liquidação no Guichê de Caixa em Cheque"},
    {31, "31-Liquidação em banco correspondente"},
    {32, "32-Liquidação Terminal de Auto-Atendimento"},
    {33, "33-Liquidação na Internet (Home banking)"},
    {34, "34-Liquidado Office Banking"},
    {35, "35-Liquidado Correspondente em Dinheiro"},
    {36, "36-Liquidado Correspondente em Cheque"},
    {37, "37-Liquidado por meio de Central de Atendimento (Telefone)"},
};
// Only the quoted rows are here. The other codes Cartorio240 accepts get a text built from their
// number, so a row added here replaces that generic text without touching the function.
constexpr Motivo kCartorio240[] = {
    {1, "01-Data da apresentação inferior à data de vencimento"},
    {26, "26-Devolvido por ordem judicial"},
    {53, "53-Título já protestado"},
    {59, "59-Sacado falecido"},
    {70, "70-Dados do cedente em branco ou inválido"},
    {89, "89-Comarca bloqueada"},
    {90, "90-Rejeição cartorária"},
    {99, "99-Estorno por rejeição cartorária"},
};

// This decides whether a code without a quoted row still belongs to the notary's list: 68 and 70
// do, 69 does not.
bool Cartorio240(int codigo) { return (codigo >= 1 && codigo <= 68) || codigo == 70 || codigo == 89 || codigo == 90 || codigo == 99; }

// A code is tried against the quoted rows first. For rejections and notary returns, one in the
// known range but without a row then gets a text made from its number, and just the rest reads as
// not mapped. Tariffs and settlements go straight from the rows to the fallback.
std::string Motivo240(TOrviTipoOcorrencia tipo, int codigo) {
    switch (tipo) {
        case toRetornoInstrucaoRejeitada:
        case toRetornoRegistroConfirmado:
        case toRetornoRegistroRecusado: {
            const std::string texto = Procura(kRejeicao240, codigo, "");
            if (!texto.empty()) return texto;
            // With no row for 10 the text is "10-Rejeição (motivo 10)", while 8 was already
            // answered by its row. 0 and 96 are outside the range and fall to the next line.
            if (codigo >= 1 && codigo <= 95) return Dois(codigo) + "-Rejeição (motivo " + Dois(codigo) + ")";
            return "Ocorrencia(02,03,26)- retorno não mapeado";
        }
        case toRetornoDebitoTarifas: return Procura(kTarifas240, codigo, "Tarifas, retorno não mapeado");
        case toRetornoBaixado:
        case toRetornoLiquidado:
        case toRetornoLiquidadoAposBaixaOuNaoRegistro:
            return Procura(kLiquidacao240, codigo, "Liquidado, retorno não mapeado");
        case toRetornoDevolvidoPeloCartorio: {
            const std::string texto = Procura(kCartorio240, codigo, "");
            if (!texto.empty()) return texto;
            // 27 has no row but is in the list, so it reads "27-Devolução cartorária (motivo 27)",
            // while 69 goes on to the unmapped text.
            if (Cartorio240(codigo)) return Dois(codigo) + "-Devolução cartorária (motivo " + Dois(codigo) + ")";
            return "Devolvido Cartorio, retorno não mapeado";
        }
        default: return {};
    }
}

}  // namespace

// The table is picked by LayoutRemessa at the time of the call, so the layout must be set to that
// of the file being read before its codes are translated. An unknown code does not throw: it
// becomes toRetornoOutrasOcorrencias.
TOrviTipoOcorrencia TOrviBancoAilos::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : Tabela(Boleto().LayoutRemessa))
        if (o.codigo == codigo) return o.tipo;
    return toRetornoOutrasOcorrencias;
}

std::string TOrviBancoAilos::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    // Rows with a null text are skipped, so in CNAB 240 toRetornoLiquidado gives "06" and never
    // "76". The way back from a kind can thus lose the code that was received. A kind that the
    // layout's table lacks gives an empty string.
    for (const Ocorrencia& o : Tabela(Boleto().LayoutRemessa))
        if (o.tipo == tipo && o.texto) return Dois(o.codigo);
    return {};
}

std::string TOrviBancoAilos::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    // The description is reached through the code, so both lookups use the same table. An empty
    // code stops here; otherwise ToInt would turn it into a number to be searched.
    const std::string codigo = TipoOcorrenciaToCod(tipo);
    return codigo.empty() ? std::string() : CodOcorrenciaToDescricao(static_cast<int>(ToInt(codigo, 0)));
}

std::string TOrviBancoAilos::CodOcorrenciaToDescricao(int codigo) {
    for (const Ocorrencia& o : Tabela(Boleto().LayoutRemessa))
        if (o.codigo == codigo) {
            // In CNAB 240, code 76 has no text: its kind toRetornoLiquidado leads to "06", and the
            // second call, with 6, returns "06-Liquidação". The two methods call each other, but
            // this ends after one round because TipoOcorrenciaToCod gives only codes of rows that
            // have a text.
            if (o.texto) return o.texto;
            // A code read as another's kind has that code's text.
            return TipoOcorrenciaToDescricao(o.tipo);
        }
    return {};
}

std::string TOrviBancoAilos::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    // tipo should come from CodOcorrenciaToTipo under the same layout, since a kind known to just
    // one of them has no reasons in the other. toRetornoComandoRecusado has a table in CNAB 400
    // and gives an empty text in CNAB 240.
    return Boleto().LayoutRemessa == c240 ? Motivo240(tipo, codigo) : Motivo400(tipo, codigo);
}

}  // namespace boleto
