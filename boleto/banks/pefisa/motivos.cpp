// Banco Pefisa occurrence, command and reason tables. A return code outside
// the table reads as itself, " - desconhecido", while the kind it is read as
// keeps its table text for display. The refused-entry and general reason
// texts are C6 Bank's (the same four-digit codes).
#include <platform/util/text.h>

#include "boleto/banks/c6/bancoc6.h"
#include "boleto/banks/pefisa/bancopefisa.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// One return occurrence. Both lookups by code and both lookups by kind scan these same rows, so a
// row added to the table reaches all four at once.
struct Ocorrencia {
    // Kept as a number, so a code read as "02" is stored as 2 and IntDigits restores the leading
    // zero when the code is given back as text.
    int codigo;
    TOrviTipoOcorrencia tipo;
    // The descriptions return this text as it stands and put no code in front of it, so a code
    // that should be displayed has to be part of the text.
    const char* texto;
};

// Each code and each kind has one row, which lets the table be read in both directions. The scans
// stop at the first match, so a second row for a kind would never be chosen when going from kind
// to code, and a second row for a code would never be chosen when going from code to kind.
constexpr Ocorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {4, toRetornoAlteracaoDadosNovaEntrada, "04-Alteração de Dados (Entrada)"},
    {5, toRetornoAlteracaoDadosBaixa, "05-Alteração de Dados (Baixa)"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {7, toRetornoLiquidadoAposBaixaOuNaoRegistro, "07-Liquidação após Baixa"},
    {8, toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
    {9, toRetornoBaixaSimples, "09-Baixa Simples"},
    {10, toRetornoBaixadoViaArquivo, "10-Baixa comandada do cliente arquivo"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, toRetornoBaixaRejeitada, "15-Baixa rejeitada"},
    {16, toRetornoInstrucaoRejeitada, "16-Instrução rejeitada"},
    {17, toRetornoAlteracaoDadosRejeitados, "17-Alterações de dados rejeitados"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirma instrução de protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma instruão de sustação de protesto"},
    {21, toRetornoConfInstrucaoNaoProtestar, "21-Confirma instrução de não protestar"},
    {23, toRetornoEncaminhadoACartorio, "23-Protesto enviado a cartório"},
    {32, toRetornoBaixaPorProtesto, "32-Baixa por ter sido protestado"},
    {35, toRetornoAlegacaoDoSacado, "35-Alegações do sacado"},
    {36, toRetornoCustasEdital, "36-Custas de Edital"},
    {37, toRetornoCustasSustacaoJudicial, "37-Custas de sustação judicial"},
    {38, toRetornoSustadoJudicial, "38-Título sustado judicialmente"},
    {65, toRetornoChequePendenteCompensacao, "65-Pagamento com Cheque - Aguardando compensação"},
    {69, toRetornoChequeDevolvido, "69-Cancelamento de Liquidação por Cheque Devolvido"},
    {71, toRetornoEstornoProtesto, "71-Protesto cancelado pelo Cartório"},
    {72, toRetornoBaixaAutomatica, ""},
    {74, toRetornoConfirmacaoCancelamentoBaixaAutomatica, ""},
    {75, toRetornoLiquidadoParcialmente, "75-Pagamento Parcial"},
    {90, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "90-Instrução de Protesto Rejeitada"},
    {95, toRetornoAlteracaoUsoCedente, "95-Troca Uso Empresa"},
    {96, toRetornoTarifaExtratoPosicao, "96-Emissão Extrato Mov. Carteira"},
    {97, toRetornoCustasSustacao, "97-Tarifa de sustação de protesto"},
    {98, toRetornoTarifaInstrucao, "98-Tarifa de protesto"},
    {99, toRetornoCustasProtesto, "99-Custas de protesto"},
};

// One remittance command. Its codes are numbered apart from the return occurrences: 2 is a
// write-off request here but a confirmed entry in kOcorrencias, and 9 is a protest request here
// but a simple write-off there. The two tables must not be merged or searched in place of each
// other.
struct Comando {
    int codigo;
    TOrviTipoOcorrencia tipo;
};

// Registration has no row because it is what both lookups fall back to. Adding a command kind
// without a row here makes it go out as "01", a new registration.
constexpr Comando kComandos[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarUsoEmpresa},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaOutrasAlteracoes},
};

// A reason text is found by kind and code together, since the same code may be listed under
// several kinds: 9105 stands under both full and partial settlement. A code listed under one kind
// is not found for another, so a reason shared by two kinds needs two rows.
struct Motivo {
    TOrviTipoOcorrencia tipo;
    // Zero is a real key and not a mark for "no reason": a write-off ordered by file has a text of
    // its own for code 0.
    int codigo;
    const char* texto;
};

// The lists by kind other than the refused entry (C6's list).
constexpr Motivo kMotivos[] = {
    {toRetornoAlegacaoDoSacado, 9238, "9238-Pagador Rejeita Boleto"},
    {toRetornoAlegacaoDoSacado, 9239, "9239-Pagador Aceita Boleto"},
    {toRetornoAlteracaoDadosRejeitados, 9052, "9052-Data de desconto 2 inválida"},
    {toRetornoAlteracaoDadosRejeitados, 9104, "9104-Impedido pela legislação vigente"},
    {toRetornoAlteracaoDadosRejeitados, 9113, "9113-Não permitimos troca de carteira no evento de Alteração de Outros Dados"},
    {toRetornoAlteracaoDadosRejeitados, 9114, "9114-Não permitimos troca de tipo titulo no evento de alteração de outros dados"},
    {toRetornoAlteracaoDadosRejeitados, 9230, "9230-Valor desconto 2 inválido"},
    {toRetornoAlteracaoDadosRejeitados, 9250, "9250-Tipo de autorização para recebimento de valor divergente inválido"},
    {toRetornoAlteracaoDadosRejeitados, 9251, "9251-Indicativo Tipo de valor ou percentual inválido"},
    {toRetornoAlteracaoDadosRejeitados, 9252, "9252-Quantidade de pagamento parcial inválido"},
    {toRetornoAlteracaoDadosRejeitados, 9253, "9253-Quantidade de pagamento parcial inválido, somente é permitido um valor maior ou igual a quantidade de pagamentos já recebido"},
    {toRetornoAlteracaoDadosRejeitados, 9254, "9254-Mínimo não aceito para o título"},
    {toRetornoAlteracaoDadosRejeitados, 9255, "9255-Máximo não aceito para o título"},
    {toRetornoAlteracaoDadosRejeitados, 9258, "9258-Data de desconto 3 inválida"},
    {toRetornoAlteracaoDadosRejeitados, 9259, "9259-Valor desconto 3 inválido"},
    {toRetornoAlteracaoDadosRejeitados, 9260, "9260-Mínimo é obrigatório quando informado o tipo valor ou percentual"},
    {toRetornoAlteracaoDadosRejeitados, 9261, "9261-Tipo de autorização de recebimento de valor divergente não permitio para tipo de título 31"},
    {toRetornoAlteracaoDadosRejeitados, 9262, "9262-Para especie de título diferente de fatura de cartão de crédito não é possível informar o tipo aceita qualquer valor com range mínimo e máximo  preenchido"},
    {toRetornoAlteracaoDadosRejeitados, 9263, "9263-Mínimo e Máximo tem que ser informado para o tipo de autorização de valor divergente igual a 2"},
    {toRetornoAlteracaoDadosRejeitados, 9264, "9264-Mínimo e Máximo não devem ser informados para o tipo de autorização de valor divergente igual a 3"},
    {toRetornoAlteracaoDadosRejeitados, 9265, "9265-Mínimo deve ser informado e Máximo não pode ser informado para o tipo de autorização de valor divergente igual a 4"},
    {toRetornoAlteracaoDadosRejeitados, 9266, "9266-Valor não permitido para tipo de título fatura de cartão de crédito"},
    {toRetornoAlteracaoDadosRejeitados, 9267, "9267-Não é permitido ter juros, multa, abatimento, desconto ou protesto tipo de título fatura de cartão de crédito"},
    {toRetornoBaixadoViaArquivo, 0, "0000-Baixa comandada cliente arquivo"},
    {toRetornoBaixaPorProtesto, 9203, "9203-Baixa protestado"},
    {toRetornoBaixaSimples, 9202, "9202-Baixa decurso prazo - banco"},
    {toRetornoBaixaSimples, 9237, "9237-Baixa por outros motivos"},
    {toRetornoCustasEdital, 9207, "9207-Custas de edital"},
    {toRetornoCustasProtesto, 9206, "9206-Custas de protesto"},
    {toRetornoCustasSustacaoJudicial, 9208, "9208-Custas de sustação de protesto"},
    {toRetornoDespesasProtesto, 9205, "9205-Tarifa de protesto"},
    {toRetornoDespesasSustacaoProtesto, 9204, "9204-Tarifa de sustacao de protesto"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 9108, "9108-Título pertence a uma espécie que não pode ser protestada"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 9109, "9109-Protesto não permitido para título com moeda diferente de real"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 9110, "9110-Cep do sacado não atendido pelos cartórios cadastrados"},
    {toRetornoLiquidado, 9105, "9105-Crédito retido"},
    {toRetornoLiquidado, 9210, "9210-Liquidação em cheque"},
    {toRetornoLiquidado, 9216, "9216-Liquidação no guichê de caixa em dinheiro"},
    {toRetornoLiquidado, 9217, "9217-Liquidação em banco correspondente"},
    {toRetornoLiquidado, 9218, "9218-Liquidação por compensação eletrônica"},
    {toRetornoLiquidado, 9219, "9219-Liquidação por conta"},
    {toRetornoLiquidado, 9223, "9223-Liquidação por STR"},
    {toRetornoLiquidadoEmCartorio, 9201, "9201-Liquidação em cartório"},
    {toRetornoLiquidadoParcialmente, 9105, "9105-Crédito retido"},
    {toRetornoLiquidadoParcialmente, 9216, "9216-Liquidação no guichê de caixa em dinheiro"},
    {toRetornoLiquidadoParcialmente, 9217, "9217-Liquidação em banco correspondente"},
    {toRetornoLiquidadoParcialmente, 9218, "9218-Liquidação por compensação eletrônica"},
    {toRetornoLiquidadoParcialmente, 9219, "9219-Liquidação por conta"},
    {toRetornoLiquidadoParcialmente, 9223, "9223-Liquidação por STR"},
    {toRetornoTarifaExtratoPosicao, 9213, "9213-Tarifa de manutenção de título vencido"},
    {toRetornoTarifaExtratoPosicao, 9222, "9222-Emissão extrato mov. carteira"},
    {toRetornoTituloSustadoJudicialmente, 0, "0000-Título sustado judicialmente"},
};

}  // namespace

TOrviTipoOcorrencia TOrviBancoPefisa::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    // An unlisted code is not an error. The title still gets a kind, the general one for other
    // occurrences, and the rest of its line is read as usual.
    return toRetornoOutrasOcorrencias;
}

// Scans the table backwards, from kind to code, and returns two digits, so the kind for a simple
// write-off gives "09".
std::string TOrviBancoPefisa::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return IntDigits(o.codigo, 2);
    // A kind without a row is given the code of a confirmed entry. The trip from code to kind and
    // back is therefore exact only for listed codes: 50 becomes toRetornoOutrasOcorrencias, which
    // comes back as "02".
    return "02";
}

std::string TOrviBancoPefisa::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    // Goes through the code instead of matching the kind in the table, so the fallback above
    // applies here too and a kind without a row is shown with the text of code 2.
    const int codigo = static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0));
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto;
    return {};
}

// Starts from the code in the file, not from the kind, so unlike the description by kind it can
// still tell one unlisted code from another.
std::string TOrviBancoPefisa::CodOcorrenciaToDescricao(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto;
    // Keeps the number visible for a code without a row: 50 reads as "50 - desconhecido" and 1 as
    // "01 - desconhecido".
    return IntDigits(codigo, 2) + " - desconhecido";
}

TOrviTipoOcorrencia TOrviBancoPefisa::CodOcorrenciaToTipoRemessa(int codigo) {
    for (const Comando& c : kComandos)
        if (c.codigo == codigo) return c.tipo;
    // A command code without a row is read as a registration, and that includes 1 itself, which
    // has none.
    return toRemessaRegistrar;
}

std::string TOrviBancoPefisa::TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) {
    for (const Comando& c : kComandos)
        if (c.tipo == tipo) return IntDigits(c.codigo, 2);
    // Mirrors the fallback of CodOcorrenciaToTipoRemessa: "01" stands for registration and for a
    // kind that has no row. Change the two together, or a registration no longer survives the trip
    // from kind to code and back.
    return "01";
}

// The kind's list first, then the general list; empty when neither has it.
std::string TOrviBancoPefisa::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    // Refused entries are looked up in C6's entry list and never in kMotivos, so a row added there
    // for toRetornoRegistroRecusado would not be found.
    if (tipo == toRetornoRegistroRecusado) {
        // A null pointer means that the entry list lacks the code; control then drops out of this
        // branch to the general list.
        if (const char* texto = TOrviBancoC6::MotivoEntrada(codigo)) return texto;
    } else {
        // Both parts have to match. Code 9210 under a partial settlement finds no row, although
        // full settlement has one, and goes on to the general list.
        for (const Motivo& m : kMotivos)
            if (m.tipo == tipo && m.codigo == codigo) return m.texto;
    }
    // Reached by every kind whose own list had no match, so a text in a kind's list takes
    // precedence over a general text with the same code.
    const char* geral = TOrviBancoC6::MotivoGeral(codigo);
    // The null test is needed because a std::string must not be built from a null pointer.
    return geral ? std::string(geral) : std::string();
}

}  // namespace boleto
