// HSBC occurrence tables and reason texts by occurrence kind. Listed codes
// without a quoted text get their group's wording; any other code
// "NN - Outros Motivos".
#include <initializer_list>

#include "boleto/banks/hsbc/bancohsbc.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// A return code, its kind and its full text, code prefix included. Several codes may share a kind,
// so going from kind to code loses information.
struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
    // The null form is only for a kind that already has a row with a text higher up. On the first
    // row of a kind, CodOcorrenciaToDescricao would look itself up without end.
    const char* texto;  // nullptr: the text of the lower code of the kind
};

// The order matters for the kinds listed twice: toRetornoLiquidado is 6 and 16,
// toRetornoRecebimentoInstrucaoAlterarDados 22 and 33, toRetornoRegistroRecusado 3 and 99. The
// lower code comes first, and so it is the one TipoOcorrenciaToCod returns.
constexpr Ocorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação normal"},
    {9, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {10, toRetornoBaixadoInstAgencia, "10-Baixado conforme instruções da Agência"},
    {11, toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos pendentes"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, toRetornoLiquidado, "16-Titulo Pago em Cheque - Vinculado"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {18, toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {22, toRetornoRecebimentoInstrucaoAlterarDados, "22-Titulo com Pagamento Cancelado"},
    {23, toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada rejeitada por CEP Irregular"},
    {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {28, toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {29, toRetornoOcorrenciasDoSacado, "29-Ocorrências do Sacado"},
    {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {31, toRetornoLiquidadoPorConta, "31-Liquidação normal em Cheque/Compensação/Banco Correspondente"},
    {32, toRetornoComandoRecusado, "32-Instrução Rejeitada"},
    {33, toRetornoRecebimentoInstrucaoAlterarDados, nullptr},
    {34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {35, toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    {38, toRetornoLiquidadoSemRegistro, "38-Liquidação de título não registrado - em dinheiro"},
    {99, toRetornoRegistroRecusado, nullptr},
};

// Keyed by kind and code together, because a reason number has a meaning only within its kind: 15
// is an excluded title under toRetornoBaixadoInstAgencia and payment by cheque under
// toRetornoLiquidado. The text is returned as it stands, so a code prefix appears only where it is
// written in the row.
struct Motivo {
    TOrviTipoOcorrencia tipo;
    int codigo;
    const char* texto;
};

// The quoted texts, by kind.
constexpr Motivo kMotivos[] = {
    {toRetornoBaixadoInstAgencia, 0, "00-Baixado conforme instrucoes na agencia"},
    {toRetornoBaixadoInstAgencia, 14, "14-Titulo protestado"},
    {toRetornoBaixadoInstAgencia, 15, "15-Titulo excluido"},
    {toRetornoBaixadoInstAgencia, 16, "16-Titulo baixado pelo banco por decurso de prazo"},
    {toRetornoBaixadoInstAgencia, 20, "20-Titulo baixado e transferido para desconto"},
    {toRetornoBaixadoViaArquivo, 0, "00-Ocorrencia aceita"},
    {toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},
    {toRetornoBaixaRejeitada, 4, "04-Codigo de ocorrencia nao permitido para a carteira"},
    {toRetornoBaixaRejeitada, 7, "07-Agencia\\Conta\\Digito invalidos"},
    {toRetornoBaixaRejeitada, 8, "08-Nosso numero invalido"},
    {toRetornoBaixaRejeitada, 10, "10-Carteira invalida"},
    {toRetornoBaixaRejeitada, 15, "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
    {toRetornoBaixaRejeitada, 40, "40-Titulo com ordem de protesto emitido"},
    {toRetornoBaixaRejeitada, 42, "42-Codigo para baixa/devolucao via Telebradesco invalido"},
    {toRetornoBaixaRejeitada, 60, "60-Movimento para titulo nao cadastrado"},
    {toRetornoBaixaRejeitada, 77, "70-Transferencia para desconto nao permitido para a carteira"},
    {toRetornoBaixaRejeitada, 85, "85-Titulo com pagamento vinculado"},
    {toRetornoDesagendamentoDebitoAutomatico, 81, "81-Tentativas esgotadas, baixado"},
    {toRetornoDesagendamentoDebitoAutomatico, 82, "82-Tentativas esgotadas, pendente"},
    {toRetornoDesagendamentoDebitoAutomatico, 83, "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
    {toRetornoDesagendamentoDebitoAutomatico, 84, "84-Cancelado pelo sacado e baixado, conforme negociação"},
    {toRetornoEntradaRejeitaCEPIrregular, 48, "48-CEP invalido"},
    {toRetornoLiquidado, 0, "00-Titulo pago com dinheiro"},
    {toRetornoLiquidado, 15, "15-Titulo pago com cheque"},
    {toRetornoLiquidado, 42, "42-Rateio nao efetuado"},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, 0, "00-Pago com dinheiro"},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, 15, "15-Pago com cheque"},
    {toRetornoLiquidadoEmCartorio, 0, "00-Pago com dinheiro"},
    {toRetornoLiquidadoEmCartorio, 15, "15-Pago com cheque"},
    {toRetornoOcorrenciasDoSacado, 78, "78-Sacado alega que faturamento e indevido"},
    {toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 1, "01-Código do Banco inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 31, "31-Concessão de desconto já existente ( Desconto anterior )"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 85, "85-Título com Pagamento Vinculado."},
    {toRetornoAlteracaoOutrosDadosRejeitada, 88, "88-E-mail Sacado não lido no prazo 5 dias"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 91, "91-E-mail sacado não recebido"},
    {toRetornoComandoRecusado, 1, "01-Código do Banco inválido"},
    {toRetornoComandoRecusado, 2, "02-Código do registro detalhe inválido"},
    {toRetornoComandoRecusado, 28, "28-Código de desconto via Telebradesco inválido"},
    {toRetornoComandoRecusado, 41, "41-Pedido cancelamento/sustação para Título sem instrução de protesto"},
    {toRetornoComandoRecusado, 94, "94-Título Penhorado – Instrução Não Liberada pela Agência"},
    {toRetornoDebitoTarifas, 2, "02-Tarifa de permanência título cadastrado"},
    {toRetornoDebitoTarifas, 8, "08-Custas de protesto"},
    {toRetornoDebitoTarifas, 40, "40-Baixa registro em duplicidade"},
    {toRetornoDebitoTarifas, 85, "85-Sem uso"},
    {toRetornoDebitoTarifas, 100, "100-Arquivo Retorno Antecipado"},
    {toRetornoDebitoTarifas, 110, "110-Tarifa reg/pagto Bradesco Expresso"},
    {toRetornoRegistroConfirmado, 0, "00-Ocorrencia aceita"},
    {toRetornoRegistroConfirmado, 15, "15-Caracteristicas de Cobranca Imcompativeis"},
    {toRetornoRegistroConfirmado, 67, "67-Débito automático agendado"},
    {toRetornoRegistroConfirmado, 90, "90-Email sacado nao enviado - Titulo com cobranca sem registro"},
    {toRetornoRegistroRecusado, 2, "02-Codigo do registro detalhe invalido"},
    {toRetornoRegistroRecusado, 7, "Agencia\\Conta\\Digito invalido"},
    {toRetornoRegistroRecusado, 9, "Nosso numero duplicado"},
    {toRetornoRegistroRecusado, 65, "Limite excedido"},
    {toRetornoRegistroRecusado, 74, "Debito nao agendado - Conforme seu pedido titulo nao registrado"},
};

// The listed codes of the long groups and the group's wording for those
// without a quoted text (prefix: with the code, or none for refused entries from 7 on).
struct Grupo {
    // The kind under which the listed codes are valid; the same number may stand in several
    // groups.
    TOrviTipoOcorrencia tipo;
    // Also lists codes that have a quoted text in kMotivos. Those are answered before the groups
    // are consulted, so the overlap does no harm and the list can stay complete.
    std::initializer_list<int> codigos;
    // The wording shared by the whole group; the caller adds the reason number to tell the codes
    // apart.
    const char* palavra;
};

// A plain scan, so the codes need no particular order.
bool Listado(const Grupo& g, int codigo) {
    for (int c : g.codigos)
        if (c == codigo) return true;
    return false;
}

// Returns group i and reports through n how many there are. The index is not checked, so it has to
// be below n; index 0 always exists and serves to learn the count. The table is static because an
// initializer_list does not own its elements: they live as long as the table does, and the
// returned reference stays valid between calls.
const Grupo& Grupos(std::size_t i, std::size_t& n) {
    static const Grupo kGrupos[] = {
        {toRetornoAlteracaoOutrosDadosRejeitada,
         {1, 4, 5, 8, 15, 16, 17, 18, 24, 26, 27, 28, 29, 30, 31, 32, 33, 34, 38, 39, 40, 42, 46, 48, 53, 54, 57, 58, 60,
          79, 80, 85, 88, 91},
         "Alteração de outros dados rejeitada"},
        {toRetornoComandoRecusado,
         {1, 2, 4, 5, 7, 8, 10, 15, 16, 17, 18, 20, 21, 22, 24, 28, 29, 30, 31, 33, 34, 36, 38, 39, 40, 41, 42, 45, 46, 47,
          48, 50, 53, 60, 85, 86, 94},
         "Instrução rejeitada"},
        {toRetornoRegistroConfirmado,
         {0, 1, 4, 15, 17, 21, 24, 38, 39, 43, 45, 46, 47, 48, 50, 53, 54, 67, 68, 69, 70, 71, 72, 73, 75, 86, 89, 90},
         "Entrada confirmada"},
        {toRetornoRegistroRecusado,
         {2, 3, 4, 5, 7, 8, 9, 10, 13, 16, 18, 20, 21, 22, 24, 28, 38, 44, 45, 46, 47, 48, 50, 63, 65, 66, 68, 69, 70, 71,
          72, 73, 74, 75},
         "Entrada rejeitada"},
    };
    // Taken from the array itself, so a new group is picked up by the loop in
    // CodMotivoRejeicaoToDescricao with no count to maintain.
    n = std::size(kGrupos);
    return kGrupos[i];
}

// The code as text with at least two digits: 4 gives "04". Negative codes are shown as "00", which
// keeps a minus sign out of the texts.
std::string Dois(int codigo) { return ZeroLeft(std::to_string(codigo < 0 ? 0 : codigo), 2); }

}  // namespace

// Rows sharing a kind are no problem in this direction: 6 and 16 both give toRetornoLiquidado. A
// code without a row, such as 25, gives the general kind instead of an error.
TOrviTipoOcorrencia TOrviBancoHSBC::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    return toRetornoOutrasOcorrencias;
}

// Returns the first code of the kind, so a title read with 16 as toRetornoLiquidado goes back as
// "06".
std::string TOrviBancoHSBC::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    // This kind has no row in the table and would otherwise end in the "02" below. The way back is
    // not symmetrical: code 16 is read as toRetornoLiquidado.
    if (tipo == toRetornoTituloPagoEmCheque) return "16";
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return Dois(o.codigo);
    return "02";
}

// A row without a text borrows that of the first code of its kind. For 99 the kind is
// toRetornoRegistroRecusado, whose code is "03", and the second call returns "03-Entrada
// Rejeitada". An unlisted code gives an empty string.
std::string TOrviBancoHSBC::CodOcorrenciaToDescricao(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto ? o.texto : CodOcorrenciaToDescricao(ToInt(TipoOcorrenciaToCod(o.tipo), 0));
    return {};
}

// Goes through the code, so it inherits the choices made there: toRetornoLiquidado gets the text
// of 6, never that of 16, and a kind without a row gets the text of 2.
std::string TOrviBancoHSBC::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    return CodOcorrenciaToDescricao(static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0)));
}

TOrviTipoOcorrencia TOrviBancoHSBC::CodOcorrenciaToTipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        case 8: return toRemessaAlterarNumeroControle;
        case 9: return toRemessaProtestar;
        case 18: return toRemessaCancelarInstrucaoProtestoBaixa;
        case 19: return toRemessaCancelarInstrucaoProtesto;
        case 31: return toRemessaOutrasOcorrencias;
        // Unknown commands count as a registration, so the caller cannot tell them from a real
        // one.
        default: return toRemessaRegistrar;
    }
}

// Tries the sources from the most specific to the most general: the quoted text, the tariff
// ranges, the group wording, then a catch-all, so some text always comes back. The quoted search
// uses the kind as given; only afterwards are four refused command codes moved to the changed-data
// group. Code 4 of toRetornoComandoRecusado therefore gives "04-Alteração de outros dados
// rejeitada (motivo 04)".
std::string TOrviBancoHSBC::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    for (const Motivo& m : kMotivos)
        if (m.tipo == tipo && m.codigo == codigo) return m.texto;
    // Command refusals share the first texts of the changed-data group.
    if (tipo == toRetornoComandoRecusado && (codigo == 4 || codigo == 8 || codigo == 17 || codigo == 18))
        tipo = toRetornoAlteracaoOutrosDadosRejeitada;
    // Tariff reasons are mostly one long run, so they are tested as ranges instead of being listed
    // in a group. Code 3 gives "03-Tarifa (motivo 03)"; 7 lies outside the ranges, matches no
    // group and ends as "07 - Outros Motivos".
    if (tipo == toRetornoDebitoTarifas) {
        const bool listada = (codigo >= 2 && codigo <= 6) || codigo == 8 || (codigo >= 12 && codigo <= 107) ||
                             codigo == 110;
        if (listada) return Dois(codigo) + "-Tarifa (motivo " + Dois(codigo) + ")";
    }
    std::size_t n = 0;
    // Called only for the count; the returned group is ignored.
    Grupos(0, n);
    for (std::size_t i = 0; i < n; ++i) {
        const Grupo& g = Grupos(i, n);
        // Both conditions are needed: a code listed for another kind must not lend its wording to
        // this one.
        if (g.tipo != tipo || !Listado(g, codigo)) continue;
        // Refused entries from code 7 on carry no code prefix.
        if (tipo == toRetornoRegistroRecusado && codigo >= 7) return std::string(g.palavra) + " (motivo " + Dois(codigo) + ")";
        // For a refused entry this is reached only below code 7: 3 gives "03-Entrada rejeitada
        // (motivo 03)", while 10 has already left as "Entrada rejeitada (motivo 10)".
        return Dois(codigo) + "-" + g.palavra + " (motivo " + Dois(codigo) + ")";
    }
    // Also the answer for kinds that have quoted texts but no group, when the code is not among
    // them: 1 under toRetornoLiquidado gives "01 - Outros Motivos".
    return Dois(codigo) + " - Outros Motivos";
}

}  // namespace boleto
