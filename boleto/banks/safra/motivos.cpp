// Safra occurrence tables and the reasons of refused entries (codes 1 to 100;
// listed codes without a quoted text get the group's wording).
#include "boleto/banks/safra/bancosafra.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// One row ties a return code to the library's occurrence type and to the text shown to the user.
// The lookups below scan the same rows by code or by type, so the directions cannot drift apart.
struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
    const char* texto;
};

// No code and no type appears twice, which lets a listed code survive the round trip: 6 gives
// toRetornoLiquidado, and that gives "06" again. The scans stop at the first match, so a second
// row with the same type would never be found by type. Each text repeats its code by hand; change
// both together.
constexpr Ocorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA"},
    {3, toRetornoRegistroRecusado, "03-ENTRADA REJEITADA"},
    {4, toRetornoTransferenciaCarteiraEntrada, "04-TRANSFERÊNCIA DE CARTEIRA (ENTRADA)"},
    {5, toRetornoTransferenciaCarteiraBaixa, "05-TRANSFERÊNCIA DE CARTEIRA (BAIXA)"},
    {6, toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
    {7, toRetornoLiquidadoParcialmente, "07-LIQUIDAÇÃO PARCIAL"},
    {9, toRetornoBaixaAutomatica, "09-BAIXADO AUTOMATICAMENTE"},
    {10, toRetornoBaixadoInstAgencia, "10-BAIXADO CONFORME INSTRUÇÕES"},
    {11, toRetornoTituloEmSer, "11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)"},
    {12, toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
    {13, toRetornoAbatimentoCancelado, "13-ABATIMENTO CANCELADO"},
    {14, toRetornoVencimentoAlterado, "14-VENCIMENTO ALTERADO"},
    {15, toRetornoLiquidadoEmCartorio, "15-LIQUIDAÇÃO EM CARTÓRIO"},
    {16, toRetornoBaixadoFrancoPagamento, "16-BAIXADO POR ENTREGA FRANCO DE PAGAMENTO"},
    {17, toRetornoEntradaBorderoManual, "17-ENTRADA POR BORDERO MANUAL"},
    {18, toRetornoAlteracaoUsoCedente, "18-ALTERACAO DE USO DO CEDENTE"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-CONFIRMAÇÃO DE INSTRUÇÃO DE PROTESTO"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-CONFIRMAÇÃO DE SUSTAR PROTESTO"},
    {21, toRetornoTransferenciaCedente, "21-TRANSFERÊNCIA DE CEDENTE"},
    {23, toRetornoEncaminhadoACartorio, "23-TÍTULO ENVIADO A CARTÓRIO"},
    {40, toRetornoBaixaPorProtesto, "40-BAIXA DE TÍTULO PROTESTADO"},
    {41, toRetornoLiquidadoAposBaixaOuNaoRegistro, "41-LIQUIDAÇÃO DE TÍTULO BAIXADO"},
    {42, toRetornoRetiradoDeCartorio, "42-TÍTULO RETIRADO DO CARTÓRIO"},
    {43, toRetornoDespesaCartorio, "43-DESPESA DE CARTÓRIO"},
    {44, toRetornoDebitoDiretoAutorizado, "44-ACEITE DO TÍTULO DDA PELO SACADO"},
    {45, toRetornoDebitoDiretoNaoAutorizado, "45-NÃO ACEITE DO TÍTULO DDA PELO SACADO"},
    {51, toRetornoRecebimentoInstrucaoAlterarValorTitulo, "51-VALOR DO TÍTULO ALTERADO"},
    {52, toRetornoAlteracaoDataEmissao, "52-ACERTO DE DATA DE EMISSAO"},
    {53, toRetornoAlteracaoEspecie, "53-ACERTO DE COD ESPECIE DOCTO"},
    {54, toRetornoAlteracaoSeuNumero, "54-ALTERACAO DE SEU NUMERO"},
    {60, toRetornoEqualizacaoVendor, "60-EQUALIZACAO VENDOR"},
    {77, toRetornoRecebimentoInstrucaoAlterarJuros, "77-ALT. INSTR. COBR. - JUROS"},
};

// A refusal reason and its full text, number included; the text is returned as it stands.
struct Motivo {
    int codigo;
    const char* texto;
};

// Holds just the reasons with a wording of their own. A code from 1 to 99 that is missing here
// gets a generated text in CodMotivoRejeicaoToDescricao, so adding a row replaces that text
// without other changes.
constexpr Motivo kMotivos[] = {
    {1, "001-MOEDA INVÁLIDA"},
    {4, "004-TIPO DE IOF. INVÁLIDO PARA CPBRANÇA DE SEGUROS"},
    {7, "007-CEP NÃO CORRESPONDE UF"},
    {8, "008-VALOR JUROS AO DIA MAIOR QUE 5% DO VALOR DO TÍTULO"},
    {12, "012-CEP DE CIDADE INEXISTENTE"},
    {13, "013 - CEP FORA DE FAIXA DA CIDADE"},
    {16, "016 - CEP NÃO CONSTA NA TABELA SAFRA"},
    {22, "022 - SEGUNDA INSTR. (10) E TERCEIRA INSTR. INVALIDA"},
    {24, "024 - DIGITO VERIFICADOR C1 INVÁLIDO"},
    {28, "028 - NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO"},
    {29, "029 - NOSSO NÚMERO COM DÍGITO DE CONTROLE ERRADO"},
    {42, "042 - ESPÉCIE DE TÍTULO INVÁLIDO"},
    {50, "050 - CÓDIGO DE OCORRÊNCIA DIFERENTE DE \"01\" PARA TÍTULO NÃO CADASTRADO"},
    {57, "057 - CLIENTE BLOQUEADO (quando operação de desconto e cliente sem número; de borderô disponível)"},
    {63, "063 - Carteira inválida para Cobrança Direta"},
    {74, "074 - TÍTULO FORA DE SEQÜÊNCIA"},
    {80, "080 - TÍTULO JÁ Baixado"},
    {88, "088 - TÍTULO RECUSADO COMO GARANTIA (Sacado / Novo / Exclusivo Alçada comitê)"},
    {99, "099 - INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA"},
    {100, "115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"},
};

// A negative code is taken as 0, which keeps a minus sign out of the text: 7 gives "007" and -5
// gives "000".
std::string TresDigitos(int codigo) { return ZeroLeft(std::to_string(codigo < 0 ? 0 : codigo), 3); }

}  // namespace

TOrviTipoOcorrencia TOrviBancoSafra::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    // Codes without a row, such as 8 or 22, end here instead of failing, so a return with an
    // unknown occurrence can still be read.
    return toRetornoOutrasOcorrencias;
}

// The reverse scan, by type. The code is filled to two digits, so 6 comes back as "06".
std::string TOrviBancoSafra::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return ZeroLeft(std::to_string(o.codigo), 2);
    // Any type without a row gets this code, toRetornoOutrasOcorrencias and the remittance types
    // among them.
    return "02";
}

std::string TOrviBancoSafra::CodOcorrenciaToDescricao(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto;
    // An unlisted code has an empty description, not an error.
    return {};
}

// Goes from type to code and from code to text: toRetornoLiquidado gives "06", then 6, then the
// text of that row. The fallback of TipoOcorrenciaToCod therefore also decides the text of an
// unlisted type.
std::string TOrviBancoSafra::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    return CodOcorrenciaToDescricao(static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0)));
}

// Remittance codes are numbered apart from the return codes above: 6 is a changed due date here
// and a settlement there. Nor is this the inverse of CodigoMovimento240, which writes "98" for
// toRemessaNaoProtestar, while here that type is code 10.
TOrviTipoOcorrencia TOrviBancoSafra::CodOcorrenciaToTipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        case 7: return toRemessaAlterarExclusivoCliente;
        case 8: return toRemessaAlterarNumeroControle;
        case 9: return toRemessaProtestar;
        case 10: return toRemessaNaoProtestar;
        case 11: return toRemessaNaoCobrarJurosMora;
        case 16: return toRemessaCobrarJurosMora;
        case 31: return toRemessaAlterarValorTitulo;
        // Code 1 and every code not listed above count as an entry.
        default: return toRemessaRegistrar;
    }
}

// Looks in the table first and builds a text from the number when there is no row. The ranges are
// tested after the scan, so a listed code keeps its own wording.
std::string TOrviBancoSafra::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    // Reason numbers are explained for refused entries alone; with any other type the caller gets
    // an empty text.
    if (tipo != toRetornoRegistroRecusado) return {};
    for (const Motivo& m : kMotivos)
        if (m.codigo == codigo) return m.texto;
    // The two ranges differ in the separator, as the table's texts do: 9 gives "009-REJEIÇÃO
    // (MOTIVO 009)" and 14 gives "014 - REJEIÇÃO (MOTIVO 014)".
    if (codigo >= 1 && codigo <= 12) return TresDigitos(codigo) + "-REJEIÇÃO (MOTIVO " + TresDigitos(codigo) + ")";
    if (codigo >= 13 && codigo <= 99) return TresDigitos(codigo) + " - REJEIÇÃO (MOTIVO " + TresDigitos(codigo) + ")";
    // Reached by 0, negative codes and codes above 100, since 100 has a row: 101 gives "101 -
    // Outros Motivos".
    return TresDigitos(codigo) + " - Outros Motivos";
}

}  // namespace boleto
