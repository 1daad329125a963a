// Bradesco occurrence tables (both layouts, CNAB 400 only, CNAB 240 only),
// remittance movement codes and reason texts, with the variants of Money Plus
// and Bocom BBM. Where the bank's list is known by its codes only, the text is
// the code with the group's generic wording.
#include <algorithm>
#include <initializer_list>
#include <string>

#include <platform/sys/format.h>

#include "boleto/banks/bradesco/bradescocomum.h"
#include "boleto/detail/ocorrencias.h"
#include "boleto/detail/strings.h"

namespace boleto::bradesco {

using namespace detail;

namespace {

// Codes that mean the same in both layouts. Codigo and Tipo look here only after the layout's own
// table, so an entry repeated there would hide the one here.
const Ocorrencia kAmbos[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {9, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {11, toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos Pendentes"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {23, toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {28, toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {29, toRetornoOcorrenciasDoSacado, "29-Ocorrências do Pagador"},
    {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {35, toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    {73, toRetornoConfirmacaoRecebPedidoNegativacao, "73-Confirmação Recebimento Pedido de Negativação"},
};

// Kept apart from the CNAB 240 table because the same number can mean something else there: 15 is
// a payment at the notary's office here and "Franco de Pagamento" in CNAB 240.
const Ocorrencia kSo400[] = {
    {10, toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Agência"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, toRetornoTituloPagoEmCheque, "16-Titulo Pago em Cheque - Vinculado"},
    {18, toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {21, toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {22, toRetornoTituloPagamentoCancelado, "22-Titulo com Pagamento Cancelado"},
    {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada por CEP Irregular"},
    {25, toRetornoProtestoImediatoFalencia, "25-Confirmação Recebimento Instrução de Protesto Falimentar"},
    {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {32, toRetornoComandoRecusado, "32-Instrução Rejeitada"},
    {33, toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
    {34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {40, toRetornoEstornoPagamento, "40-Estorno de Pagamento"},
    {55, toRetornoTituloSustadoJudicialmente, "55-Sustado Judicial"},
    {68, toRetornoAcertoDadosRateioCredito, "68-Acerto dos Dados do Rateio de Crédito"},
    {69, toRetornoCancelamentoDadosRateio, "69-Cancelamento dos Dados do Rateio"},
    {74, toRetornoConfirmacaoPedidoExclNegativacao, "74-Confirmação Pedido de Exclusão de Negatativação"},
};

// Some types also stand in another table under a different number: toRetornoComandoRecusado is 26
// here and 32 in CNAB 400. The different wording Money Plus has for 43 is not in this table but in
// the two description functions.
const Ocorrencia kSo240[] = {
    {4, toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
    {5, toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {15, toRetornoBaixadoFrancoPagamento, "15-Franco de Pagamento"},
    {24, toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, toRetornoComandoRecusado, "26-Instrução Rejeitada"},
    {27, toRetornoRecebimentoInstrucaoAlterarDados, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {33, toRetornoAcertoDadosRateioCredito, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, toRetornoCancelamentoDadosRateio, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {36, toRetornoConfirmacaoEmailSMS, "36-Confirmação de Envio de E-mail/SMS"},
    {37, toRetornoEmailSMSRejeitado, "37-Envio de E-mail/SMS Rejeitado"},
    {38, toRetornoAlterarPrazoLimiteRecebimento, "38-Confirmação de Alteração do Prazo Limite de Recebimento"},
    {39, toRetornoDispensarPrazoLimiteRecebimento, "39-Confirmação de Dispensa de Prazo Limite de Recebimento"},
    {40, toRetornoAlteracaoSeuNumero, "40-Confirmação da Alteração do Número do Título Dado pelo Beneficiario"},
    {41, toRetornoAcertoControleParticipante, "41-Confirmação da Alteração do Número Controle do Participante"},
    {42, toRetornoRecebimentoInstrucaoAlterarNomeSacado, "42-Confirmação da Alteração dos Dados do Pagador"},
    {43, toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Beneficiário Final"},
    {44, toRetornoChequeDevolvido, "44-Título Pago com Cheque Devolvido"},
    {45, toRetornoChequeCompensado, "45-Título Pago com Cheque Compensado"},
    {46, toRetornoRecebimentoInstrucaoSustarProtesto, "46-Instrução para Cancelar Protesto Confirmada"},
    {47, toRetornoProtestoImediatoFalencia, "47-Instrução para Protesto para Fins Falimentares Confirmada"},
    {48, toRemessaTransferenciaCarteira,
     "48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança"},
    {49, toRetornoTipoCobrancaAlterado, "49-Alteração de Contrato de Cobrança"},
    {50, toRetornoChequePendenteCompensacao, "50-Título Pago com Cheque Pendente de Liquidação"},
    {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Pagador"},
    {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA não Reconhecido pelo Pagador"},
    {53, toRetornoTituloDDARecusadoCIP, "53-Título DDA recusado pela CIP"},
    {54, toRetornoBaixaTituloNegativadoSemProtesto,
     "54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto"},
};

// Bocom BBM: one table for both layouts.
const Ocorrencia kBocom[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {9, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {10, toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Agência"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada por CEP Irregular"},
    {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {28, toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {29, toRetornoOcorrenciasDoSacado, "29-Ocorrências do Pagador"},
    {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {32, toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada"},
    {35, toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
};

// The layout's own table goes first, the common one second. Code 15 under c240 gives
// toRetornoBaixadoFrancoPagamento, under another layout toRetornoLiquidadoEmCartorio, and 6 is
// found in kAmbos for both. The result is null when neither has the code.
const Ocorrencia* Codigo(TOrviLayoutRemessa layout, int codigo) {
    const Ocorrencia* o = layout == c240 ? PorCodigo(kSo240, codigo) : PorCodigo(kSo400, codigo);
    return o ? o : PorCodigo(kAmbos, codigo);
}

// Here the order of the tables decides the number. toRetornoRecebimentoInstrucaoSustarProtesto
// stands in kSo240 as 46 and in kAmbos as 20, so c240 gives 46 and c400 gives 20. Searching kAmbos
// first would change what c240 answers.
const Ocorrencia* Tipo(TOrviLayoutRemessa layout, TOrviTipoOcorrencia tipo) {
    const Ocorrencia* o = layout == c240 ? PorTipo(kSo240, tipo) : PorTipo(kSo400, tipo);
    return o ? o : PorTipo(kAmbos, tipo);
}

}  // namespace

TOrviTipoOcorrencia CodOcorrenciaToTipo(Variante v, TOrviLayoutRemessa layout, int codigo) {
    // Bocom BBM has one short table and no fallback to the common one, so the layout plays no
    // part. Code 12, known to Bradesco, gives toRetornoOutrasOcorrencias here.
    if (v == Variante::BocomBBM) {
        const Ocorrencia* o = PorCodigo(kBocom, codigo);
        return o ? o->tipo : toRetornoOutrasOcorrencias;
    }
    // Code 66 is in none of the tables, so it is caught before the lookup, in both layouts. For
    // Money Plus it ends as toRetornoOutrasOcorrencias. Turning the type back into a code gives
    // "06", not "66".
    if (codigo == 66 && v == Variante::Bradesco) return toRetornoLiquidado;
    const Ocorrencia* o = Codigo(layout, codigo);
    return o ? o->tipo : toRetornoOutrasOcorrencias;
}

// Codes come out with two digits, so 6 becomes "06". A code read from a return need not survive
// the way through its type: under c240, 20 becomes the type for a stopped protest and then "46".
std::string TipoOcorrenciaToCod(Variante v, TOrviLayoutRemessa layout, TOrviTipoOcorrencia tipo) {
    if (v == Variante::BocomBBM) {
        const Ocorrencia* o = PorTipo(kBocom, tipo);
        return o ? IntDigits(o->codigo, 2) : std::string();
    }
    const Ocorrencia* o = Tipo(layout, tipo);
    // A type in neither table gets "02", the same answer as toRetornoRegistroConfirmado. Bocom BBM
    // gives an empty text in that case.
    return o ? IntDigits(o->codigo, 2) : "02";
}

std::string TipoOcorrenciaToDescricao(Variante v, TOrviLayoutRemessa layout, TOrviTipoOcorrencia tipo) {
    if (v == Variante::BocomBBM) {
        const Ocorrencia* o = PorTipo(kBocom, tipo);
        return o ? o->descricao : std::string();
    }
    // Goes through the code and not straight to the table entry, so the text belongs to the same
    // code that TipoOcorrenciaToCod returns, its fallback "02" included.
    const int codigo = static_cast<int>(ToInt(TipoOcorrenciaToCod(v, layout, tipo), 0));
    // Has to come before the lookup, since Codigo would find the shared text for 43. Only Money
    // Plus under CNAB 240 differs.
    if (v == Variante::MoneyPlus && layout == c240 && codigo == 43)
        return "43-Confirmação da Alteração dos Dados do Sacador/Avalista";
    const Ocorrencia* o = Codigo(layout, codigo);
    return o ? o->descricao : std::string();
}

// Works from the received number and not from its type, so different codes that share a type keep
// their own texts. Under c240, 20 and 46 have one type but two descriptions.
std::string CodOcorrenciaToDescricao(Variante v, TOrviLayoutRemessa layout, int codigo) {
    if (v == Variante::BocomBBM) {
        const Ocorrencia* o = PorCodigo(kBocom, codigo);
        return o ? o->descricao : std::string();
    }
    if (v == Variante::MoneyPlus && layout == c240 && codigo == 43)
        return "43-Confirmação da Alteração dos Dados do Sacador/Avalista";
    const Ocorrencia* o = Codigo(layout, codigo);
    return o ? o->descricao : std::string();
}

// Reads the CNAB 400 numbers: 18 and 19 are the protest cancellations, which CNAB 240 writes as 10
// and 11. No layout is passed in, so a CNAB 240 number is not recognised as such.
TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) {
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
        // Code 1 has no case of its own and is answered here, together with numbers not listed
        // above.
        default: return toRemessaRegistrar;
    }
}

std::string TipoOcorrenciaToCodRemessa(TOrviLayoutRemessa layout, TOrviTipoOcorrencia tipo) {
    // The members c400 and c240 have the names of the layout constants. Outside the struct the
    // plain names still mean the layouts, so the comparison in the loop below tests the layout and
    // l.c240 reads the column.
    struct Linha {
        TOrviTipoOcorrencia tipo;
        const char* c400;
        const char* c240;
    };
    // One row per type with both layouts side by side. Where a type has a number of its own in
    // only one layout, the other column holds "01": a granted discount is "07" in CNAB 240 and
    // "01" in CNAB 400. A new row needs both columns, because either may be returned.
    static const Linha kTabela[] = {
        {toRemessaBaixar, "02", "02"},
        {toRemessaConcederAbatimento, "04", "04"},
        {toRemessaCancelarAbatimento, "05", "05"},
        {toRemessaAlterarVencimento, "06", "06"},
        {toRemessaProtestar, "09", "09"},
        {toRemessaCancelarInstrucaoProtestoBaixa, "18", "10"},
        {toRemessaCancelarInstrucaoProtesto, "19", "11"},
        {toRemessaConcederDesconto, "01", "07"},
        {toRemessaCancelarDesconto, "01", "08"},
        {toRemessaDispensarJuros, "01", "13"},
        {toRemessaAlterarNomeEnderecoSacado, "01", "31"},
        {toRemessaDispensarMulta, "01", "15"},
        {toRemessaNegativacaoSemProtesto, "01", "45"},
        {toRemessaBaixaTituloNegativadoSemProtesto, "01", "46"},
        {toRemessaAlterarNumeroControle, "08", "01"},
        {toRemessaOutrasOcorrencias, "31", "01"},
        {toRemessaAlterarControleParticipante, "07", "01"},
        {toRemessaTransferenciaCarteira, "23", "01"},
        {toRemessaDevTransferenciaCarteira, "24", "01"},
        {toRemessaProtestoFinsFalimentares, "03", "01"},
        {toRemessaAlterarValorTitulo, "20", "01"},
    };
    for (const Linha& l : kTabela)
        if (l.tipo == tipo) return layout == c240 ? l.c240 : l.c400;
    // Types without a row, toRemessaRegistrar among them, are written as "01".
    return "01";
}

// ---- reason texts ----

namespace {

struct Texto {
    // A negative value is not a code but the end of a range that the entry before it opens: 12
    // followed by -107 covers 12 to 107. The two entries have to stay next to each other.
    int codigo;
    const char* texto;  // null: the group's generic wording
};

// The lists only refer to their elements. They stay valid because kGrupos is a static table
// initialised in place with braces; a constructor that copied a list from its parameter would
// leave it pointing at an array that is gone.
struct Grupo {
    std::initializer_list<TOrviTipoOcorrencia> tipos;
    std::initializer_list<Texto> textos;
    // May be null only in a group where each code has its own text. A null text or a range in a
    // group without this wording would make Preencher build a string from a null pointer.
    const char* generico;  // "%s" stands for the two-digit code
};

constexpr const char* kSemTexto = nullptr;

// Codes listed as a range: every code from `de` to `ate` with the generic wording.
#define MV_FAIXA(de, ate) {de, kSemTexto}, {-(ate), kSemTexto}

// Order matters inside a group, because the first match wins. In the tariff group 13 and 85 stand
// before the range 12 to 107 and so keep their own texts; placed after it they would get the
// generic one. Each type belongs to one group, since GrupoDe stops at the first that lists it.
const Grupo kGrupos[] = {
    {{toRetornoAlteracaoOutrosDadosRejeitada},
     {{1, nullptr}, {4, nullptr}, {5, nullptr}, {8, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
      {18, nullptr}, {24, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr},
      {31, nullptr}, {32, nullptr}, {33, nullptr}, {34, nullptr}, {38, nullptr}, {39, nullptr}, {40, nullptr},
      {42, nullptr}, {46, nullptr}, {48, "48-Cep Inválido"}, {53, nullptr}, {54, nullptr}, {57, nullptr},
      {58, nullptr}, {60, nullptr}, {79, nullptr}, {80, nullptr}, {85, nullptr},
      {88, "88-E-mail Pagador não lido no prazo 5 dias"}, {91, nullptr}},
     "%s-Alteração rejeitada (motivo %s)"},
    {{toRetornoBaixadoInstAgencia},
     {{0, "00-Baixado conforme instrucoes na agencia"},
      {14, "14-Titulo protestado"},
      {15, "15-Titulo excluido"},
      {16, "16-Titulo baixado pelo banco por decurso de prazo"},
      {20, "20-Titulo baixado e transferido para desconto"}},
     nullptr},
    {{toRetornoBaixadoViaArquivo}, {{0, "00-Ocorrencia aceita"}, {10, "10=Baixa comandada pelo cliente"}}, nullptr},
    {{toRetornoBaixaRejeitada},
     {{4, nullptr}, {7, "07-Agencia-Conta-Digito invalidos"}, {8, nullptr}, {10, nullptr},
      {15, "15-Carteira-Agencia-Conta-Nosso Numero invalidos"}, {40, nullptr},
      {42, "42-Codigo para baixa/devolucao via Telebradesco invalido"}, {60, nullptr}, {77, nullptr},
      {85, "85-Titulo com pagamento vinculado"}},
     "%s-Baixa rejeitada (motivo %s)"},
    {{toRetornoComandoRecusado},
     {{1, nullptr}, {2, "02-Código do registro detalhe inválido"}, {4, nullptr}, {5, nullptr}, {7, nullptr},
      {8, nullptr}, {10, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr}, {20, nullptr},
      {21, nullptr}, {22, nullptr}, {24, nullptr}, {28, "28-Código de desconto via Telebradesco inválido"},
      {29, nullptr}, {30, nullptr}, {31, nullptr}, {33, nullptr}, {34, nullptr}, {36, nullptr}, {38, nullptr},
      {39, nullptr}, {40, nullptr}, {41, nullptr}, {42, nullptr}, {45, nullptr}, {46, nullptr}, {47, nullptr},
      {48, nullptr}, {50, nullptr}, {53, nullptr}, {60, nullptr}, {85, nullptr}, {86, nullptr},
      {94, "94-Título Penhorado – Instrução Não Liberada pela Agência"}},
     "%s-Instrução rejeitada (motivo %s)"},
    {{toRetornoDebitoTarifas},
     {{2, "02-Tarifa de permanência título cadastrado"}, {3, "03-Tarifa de sustação"}, {4, "04-Tarifa de protesto"},
      {5, nullptr}, {6, nullptr}, {8, nullptr}, {13, "13-Tarifa titulo pago no Bradesco"}, {85, "85-Sem uso"},
      MV_FAIXA(12, 107), {110, "110-Tarifa reg/pagto Bradesco Expresso"}},
     "%s-Tarifa (motivo %s)"},
    {{toRetornoDesagendamentoDebitoAutomatico},
     {{81, "81-Tentativas esgotadas, baixado"},
      {82, "82-Tentativas esgotadas, pendente"},
      {83, "83-Cancelado pelo Pagador e Mantido Pendente, conforme negociação"},
      {84, "84-Cancelado pelo Pagador e baixado, conforme negociação"}},
     nullptr},
    {{toRetornoEntradaRejeitaCEPIrregular}, {{48, "48-CEP invalido"}}, nullptr},
    {{toRetornoLiquidado},
     {{0, "00-Titulo pago com dinheiro"}, {15, "15-Titulo pago com cheque"}, {42, "42-Rateio nao efetuado"}},
     nullptr},
    {{toRetornoLiquidadoAposBaixaOuNaoRegistro}, {{0, "00-Pago com dinheiro"}, {15, "15-Pago com cheque"}}, nullptr},
    {{toRetornoLiquidadoEmCartorio}, {{0, "00-Pago com dinheiro"}, {15, "15-Pago com cheque"}}, nullptr},
    {{toRetornoOcorrenciasDoSacado},
     {{78, "78-Pagador alega que faturamento e indevido"}, {116, "116-Pagador aceita/reconhece o faturamento"}},
     nullptr},
    {{toRetornoRegistroConfirmado},
     {{0, "00-Ocorrencia aceita"}, {1, nullptr}, {4, "04-Codigo de movimento nao permitido para a carteira"},
      {15, nullptr}, {17, nullptr}, {21, nullptr}, {24, nullptr}, {38, nullptr}, {39, nullptr}, {43, nullptr},
      {45, "45-Nome do Pagador não informado"}, {46, nullptr}, {47, nullptr}, {48, nullptr}, {50, nullptr},
      {53, nullptr}, {54, "54-Beneficiário Final não informado"}, {67, nullptr}, {68, nullptr}, {69, nullptr},
      {70, nullptr}, {71, nullptr}, {72, nullptr}, {73, nullptr}, {75, nullptr},
      {76, "76-Pagador Eletrônico DDA (NOVO)- Esse motivo somente será disponibilizado no arquivo retorno para as "
           "empresas cadastradas nessa condição"},
      {86, nullptr}, {89, "89-Email pagador nao enviado - Titulo com debito automatico"}, {90, nullptr}},
     "%s-Entrada confirmada (motivo %s)"},
    {{toRetornoRegistroRecusado},
     {{2, "02-Codigo do registro detalhe invalido"}, {3, "03-Codigo da ocorrencia invalida"},
      {4, "04-Codigo de ocorrencia nao permitida para a carteira"}, {5, "05-Codigo de ocorrencia nao numerico"},
      {7, nullptr}, {8, nullptr}, {9, "Nosso numero duplicado"}, {10, nullptr}, {13, nullptr}, {16, nullptr},
      {18, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {24, nullptr}, {28, nullptr}, {38, nullptr},
      {44, nullptr}, {45, nullptr}, {46, nullptr}, {47, nullptr}, {48, nullptr}, {50, nullptr},
      {63, "Entrada para titulo ja cadastrado"}, {65, "Limite excedido"}, {66, nullptr}, {68, nullptr},
      {69, nullptr}, {70, nullptr}, {71, nullptr}, {72, nullptr}, {73, nullptr}, {74, nullptr}, {75, nullptr}},
     "Entrada rejeitada (motivo %s)"},
};

#undef MV_FAIXA

// Position i holds the text for "P" followed by i + 1, so the order is part of the lookup. The
// loop in Motivo runs to a literal 8, and a change in the number of entries has to be made there
// too.
const char* const kP[] = {
    "P1-Registrado com QR CODE PIX",
    "P2-Registrado sem QR CODE PIX",
    "P3-Chave Pix Inválida",
    "P4-Chave Pix sem Cadastro no DICT",
    "P5-Chave Pix não Compatível CNPJ/CPF ou Agência/Conta Informada",
    "P6-Identificador (TXID) em Duplicidade",
    "P7-Identificador (TXID) Inválido ou Não Encontrado",
    "P8-Alteração Não Permitida - QR CODE concluído, removido pelo PSP ou removido pelo usuário recebedor"};

// Fills each "%s" with the code, so a wording may hold one or two of them. Code 8 in "%s-Baixa
// rejeitada (motivo %s)" gives "08-Baixa rejeitada (motivo 08)". The wording must not be null.
std::string Preencher(const char* modelo, int codigo) {
    const std::string dois = ZeroLeft(std::to_string(codigo), 2);
    std::string s = modelo;
    // The search goes on behind the inserted digits, so inserted text is not looked at again.
    for (std::size_t at = s.find("%s"); at != std::string::npos; at = s.find("%s", at + dois.size()))
        s.replace(at, 2, dois);
    return s;
}

// The text of a numeric code in a group; empty when the group does not know it.
std::string TextoDoGrupo(const Grupo& g, int codigo) {
    // The entry just passed, needed because a range end makes sense only together with the start
    // before it.
    const Texto* anterior = nullptr;
    for (const Texto& t : g.textos) {
        // An entry with its own text answers at once; one without goes on to the next test and
        // gets the group's wording.
        if (t.codigo == codigo && t.texto) return t.texto;
        if (t.codigo == codigo) return Preencher(g.generico, codigo);
        // Code 50 in the tariff group matches no entry of its own. At -107 the entry before is 12,
        // and 50 lies between 12 and 107, so the answer is "50-Tarifa (motivo 50)". Both ends
        // belong to the range.
        if (t.codigo < 0 && anterior && codigo >= anterior->codigo && codigo <= -t.codigo)
            return Preencher(g.generico, codigo);
        anterior = &t;
    }
    // Empty means unknown, and both forms of Motivo turn it into "Outros Motivos".
    return {};
}

// Null for a type that has no reason texts, such as toRetornoTituloEmSer; callers have to test it
// before using the group.
const Grupo* GrupoDe(TOrviTipoOcorrencia tipo) {
    for (const Grupo& g : kGrupos)
        if (std::find(g.tipos.begin(), g.tipos.end(), tipo) != g.tipos.end()) return &g;
    return nullptr;
}

std::string Substituir(std::string s, const std::string& de, const std::string& para) {
    // Continues behind the replacement, so a replacement that contained the searched word would
    // not be replaced again without end. The searched word must not be empty.
    for (std::size_t at = s.find(de); at != std::string::npos; at = s.find(de, at + para.size())) s.replace(at, de.size(), para);
    return s;
}

// The Bocom BBM texts that differ from Bradesco's.
std::string TextoBocom(TOrviTipoOcorrencia tipo, int codigo) {
    struct Diferenca {
        TOrviTipoOcorrencia tipo;
        int codigo;
        const char* texto;
    };
    // Looked at before the Bradesco groups, so an entry here replaces the text there. Some add a
    // code the group does not have, such as 97 to 99 for refused instructions. Tariff 55 would
    // otherwise fall into the range 12 to 107 and get the generic wording.
    static const Diferenca kDiferencas[] = {
        {toRetornoBaixadoViaArquivo, 10, "10-Baixa comandada pelo cliente"},
        {toRetornoBaixaRejeitada, 7, "07-Agencia/Conta/Digito invalidos"},
        {toRetornoBaixaRejeitada, 15, "15-Carteira/Agencia/Conta/Nosso Numero invalidos"},
        {toRetornoComandoRecusado, 97, "97-Instrução não permitida título negativado"},
        {toRetornoComandoRecusado, 98, "98-Inclusão Bloqueada face a determinação Judicial"},
        {toRetornoComandoRecusado, 99, "99-Telefone beneficiário não informado / inconsistente"},
        {toRetornoDebitoTarifas, 3, "03-Tarifa de sustação/Excl Negativação"},
        {toRetornoDebitoTarifas, 4, "04-Tarifa de protesto/Incl Negativação"},
        {toRetornoDebitoTarifas, 55, "55-Tarifa tentativa cons deb aut"},
        {toRetornoLiquidado, 42, "42-Rateio não efetuado"},
        {toRetornoRegistroConfirmado, 4, "04-Código do movimentacao nao permitido para a carteira"},
    };
    for (const Diferenca& d : kDiferencas)
        if (d.tipo == tipo && d.codigo == codigo) return d.texto;
    // Bocom BBM has no tariff 110. Without this return the group below would answer with the
    // Bradesco Expresso text; the empty result becomes "110 - Outros Motivos".
    if (tipo == toRetornoDebitoTarifas && codigo == 110) return {};
    const Grupo* g = GrupoDe(tipo);
    return g ? TextoDoGrupo(*g, codigo) : std::string();
}

// These three types have no entry in kGrupos, so the callers deal with them before they look for a
// group.
bool GrupoQrCode(TOrviTipoOcorrencia tipo) {
    return tipo == toRetornoAbatimentoCancelado || tipo == toRetornoAbatimentoConcedido ||
           tipo == toRetornoVencimentoAlterado;
}

}  // namespace

// Takes the code as text because some reasons are not numbers, such as "P1". A known number gives
// its table text: "15" for toRetornoLiquidado gives "15-Titulo pago com cheque". An unknown one is
// repeated as received, so "77" gives "77 - Outros Motivos".
std::string Motivo(Variante v, TOrviTipoOcorrencia tipo, const std::string& codigo) {
    const std::string outros = codigo + " - Outros Motivos";
    // Only Bradesco knows this group, by its text "P8".
    if (GrupoQrCode(tipo))
        return v == Variante::Bradesco && codigo == "P8" ? "P8-Alteração não Permitida - QR CODE Pago ou Cancelado"
                                                         : outros;
    const Grupo* g = GrupoDe(tipo);
    // Also decides for Bocom BBM, before TextoBocom is asked. A type added to its differences
    // therefore needs a group in kGrupos as well, or its text is not reached.
    if (!g) return outros;
    int numero = 0;
    // A code that is not a plain number becomes 999, which no group lists or covers, so the lookup
    // finds nothing and the "P" texts get their turn. Letting through only digits and blanks keeps
    // out signs: "-107" would otherwise equal the marker that ends the tariff range.
    if (codigo.empty() || !platform::sys::TryStrToInt(codigo, numero) ||
        codigo.find_first_not_of("0123456789 ") != std::string::npos)
        numero = 999;
    const std::string texto = v == Variante::BocomBBM ? TextoBocom(tipo, numero) : TextoDoGrupo(*g, numero);
    if (!texto.empty()) return texto;
    // Reached only after the numeric lookup came back empty. "P3" on a confirmed entry gives the
    // third text of kP; for another type or for Bocom BBM it ends as "P3 - Outros Motivos".
    if (tipo == toRetornoRegistroConfirmado && v == Variante::Bradesco)
        for (int i = 0; i < 8; ++i)
            if (codigo == "P" + std::to_string(i + 1)) return kP[i];
    return outros;
}

// Form for codes that are already numbers. The fallback is filled to two digits, so 5 gives "05 -
// Outros Motivos", whereas the text form repeats what it received. The Bocom BBM differences are
// not consulted here.
std::string Motivo(Variante v, TOrviTipoOcorrencia tipo, int codigo) {
    const std::string outros = ZeroLeft(std::to_string(codigo), 2) + " - Outros Motivos";
    if (GrupoQrCode(tipo)) return outros;
    const Grupo* g = GrupoDe(tipo);
    // Unlike the text form, a missing group is no separate exit: it gives an empty text, which the
    // next test turns into the fallback.
    const std::string texto = g ? TextoDoGrupo(*g, codigo) : std::string();
    if (texto.empty()) return outros;
    // Past this point only Money Plus is left. "54-Beneficiário Final não informado" becomes
    // "54-Sacador/avalista não informado", and "45-Nome do Pagador não informado" becomes "45-Nome
    // do Sacado não informado". Case counts, so the small "pagador" in text 89 stays.
    if (v != Variante::MoneyPlus) return texto;
    // Money Plus keeps the older words for the payer and the guarantor.
    return Substituir(Substituir(texto, "Beneficiário Final", "Sacador/avalista"), "Pagador", "Sacado");
}

}  // namespace boleto::bradesco
