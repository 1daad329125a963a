// Sofisa on Santander occurrence tables and reason texts (CNAB 400 only).
#include <iterator>

#include <platform/util/text.h>

#include "boleto/banks/sofisasantander/bancosofisasantander.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// Pairs a return code with its occurrence kind; the one table is searched in both directions.
struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
};

// Order matters when searching by kind, because the first match wins: toRetornoLiquidado stands at
// 6 and 10 and gives back 6, and toRetornoDebitoTarifas stands at 28 and 40 and gives back 28.
// Searching by code is not affected, since no code is repeated.
constexpr Ocorrencia kOcorrencias[] = {
    {2, toRetornoEntradaConfirmadaNaCip},
    {3, toRetornoRemessaRejeitada},
    {6, toRetornoLiquidado},
    {8, toRetornoLiquidadoEmCartorio},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoLiquidado},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoBaixaRejeitada},
    {16, toRetornoInstrucaoRejeitada},
    {19, toRetornoConfInstrucaoProtesto},
    {20, toRetornoConfInstrucaoSustacaoProtesto},
    {22, toRetornoAlteracaoSeuNumero},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoRecebimentoInstrucaoNaoProtestar},
    {28, toRetornoDebitoTarifas},
    {40, toRetornoDebitoTarifas},
    {43, toRetornoBaixaPorProtesto},
};

struct Texto {
    int codigo;
    const char* texto;
};

// Codes 10 and 40 have a kind above but no text here, so a lookup by code returns an empty string
// for them. A lookup by kind still finds a text, because it passes through 6 or 28.
constexpr Texto kDescricoes[] = {
    {2, "Entrada Confirmada"},
    {3, "Entrada Rejeitada - ver motivo"},
    {6, "Liquidação Normal"},
    {8, "Liquidação em Cartório"},
    {9, "Baixa Automática"},
    {12, "Confirma Abatimento"},
    {13, "Abatimento Cancelado"},
    {14, "Vencimento Alterado"},
    {15, "Baixa Rejeitada - ver motivo"},
    {16, "Instrução Rejeitada - ver motivo"},
    {19, "Confirma Recebimento de Ordem de Protesto"},
    {20, "Confirma Recebimento de Ordem de Sustação"},
    {22, "Seu número alterado"},
    {23, "Título enviado para cartório"},
    {24, "Confirma recebimento de ordem de não protestar"},
    {28, "Débito de Tarifas/Custas – Correspondentes"},
    {43, "Baixado por ter sido protestado"},
};

// Each entry must begin with its two-character code and a space, since PrimeiroCom finds it by
// that prefix and the whole entry is the text returned.
constexpr const char* kBaixaRejeitada[] = {
    "05 Solicitação de baixa para título já baixado ou liquidado",
    "06 Solicitação de baixa para título não registrado no sistema",
    "08 Solicitação de baixa para título em float",
};

// The lists are kept apart because a code depends on the occurrence: 05 is about the due date here
// but about a title already written off or paid in the list above. Some codes are letters, so they
// are compared as text. Entry 57 is two adjacent literals that the language joins into one; a
// comma between them would make a second entry without a code.
constexpr const char* kInstrucaoRejeitada[] = {
    "04 Data de vencimento não numérica ou inválida",
    "05 Data de Vencimento inválida ou fora do prazo mínimo",
    "14 Registro em duplicidade",
    "19 Data de desconto inválida ou maior que a data de vencimento",
    "20 Campo livre não informado",
    "21 Título não registrado no sistema",
    "22 Título baixado ou liquidado",
    "26 Espécie de documento inválida",
    "27 Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório",
    "28 Título tem instrução de cartório ativa",
    "29 Título não tem instrução de carteira ativa",
    "30 Existe instrução de não protestar, ativa para o título",
    "36 Valor de permanência (mora) não numérico",
    "37 Título Descontado – Instrução não permitida para a carteira",
    "38 Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa",
    "39 Título em cartório",
    "40 Instrução recusada – Reprovado no Represamento para Análise",
    "44 Título zerado ou em branco; ou não numérico na remessa",
    "51 Tipo/Número de Inscrição Sacador/Avalista Inválido",
    "53 Prazo de vencimento do título excede ao da contratação",
    "57 Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto "
    "inválido.",
    "AA Serviço de cobrança inválido",
    "AE Título não possui abatimento",
    "AG Movimento não permitido – Título à vista ou contra apresentação",
    "AH Cancelamento de valores inválidos",
    "AI Nossa carteira inválida",
    "AK Título pertence a outro cliente",
    "AU Data da ocorrência inválida",
    "AY Título deve estar em aberto e vencido para acatar protesto",
    "CB Título possui protesto efetivado/a efetivar hoje",
    "CT Título já baixado",
    "CW Título já transferido",
    "DO Título em Prejuízo",
    "JK Produto não permite alteração de valor de título",
    "JQ Título em Correspondente – Não alterar Valor",
    "JS Título possui Descontos/Abto/Mora/Multa",
    "JT Título possui Agenda de Protesto/Devolução",
    "99 Ocorrência desconhecida na remessa",
};

// The codes of refused entries, in the bank's order; the quoted texts below,
// the others in the group's wording.
constexpr const char* kCodigosRemessaRejeitada[] = {
    "03", "04", "05", "06", "08", "10", "14", "19", "20", "21", "22", "25", "26", "27", "28", "29", "30",
    "36", "37", "38", "39", "42", "43", "44", "46", "51", "52", "53", "54", "55", "56", "57", "58", "60",
    "87", "AA", "AB", "AE", "AG", "AH", "AI", "AJ", "AK", "AL", "AT", "AU", "AV", "AX", "AY", "BA", "BB",
    "BC", "BD", "BE", "BF", "BG", "BH", "CC", "CD", "CE", "CF", "CG", "CH", "CJ", "CK", "CS", "DA", "DB",
    "DC", "DD", "DE", "DG", "DH", "DI", "DJ", "DM", "DN", "DP", "DT", "EB", "G1", "G2", "G3", "G4", "HA",
    "HB", "HC", "HD", "HF", "HG", "HH", "HI", "HJ", "HK", "HL", "HM", "HN", "IX", "JB", "JC", "JH", "JI",
};
// Guards the hand-typed list: a lost comma would silently join two codes into one and lower the
// count, which stops the build here. Adding a code means raising this number; a mistyped code is
// not noticed.
static_assert(std::size(kCodigosRemessaRejeitada) == 102);

// These codes are also in the list above. They are looked up first, so their own text wins over
// the general wording.
constexpr const char* kRemessaRejeitadaCitados[] = {
    "03 CEP inválido – Não temos cobrador – Cobrador não Localizado",
    "06 Código do Banco inválido",
    "42 Título já existente em nossos registros. Nosso número não aceito",
    "AA Serviço de cobrança inválido",
    "CS Título rejeitado pela checagem de duplicatas",
    "JI Espécie de Documento incompatível para produto de Cartão de Crédito",
};

// The code must be exactly two characters: "05" finds its entry, "5" does not. The result points
// to a constant literal, so nobody has to free it, and it is null when no entry matches, which the
// caller must test.
template <std::size_t N>
const char* PrimeiroCom(const char* const (&lista)[N], const std::string& codigo) {
    for (const char* t : lista)
        if (std::string_view(t).substr(0, 2) == codigo && t[2] == ' ') return t;
    return nullptr;
}

// Stops a lookup when the boleto is set to the 240 layout, whose codes these tables do not hold.
// The caller supplies the message.
void SoCnab400(const TOrviBoleto& b, const char* mensagem) {
    if (b.LayoutRemessa == c240) throw platform::sys::Exception(mensagem);
}

}  // namespace

// A code outside the table does not fail: it becomes toRetornoOutrasOcorrencias.
TOrviTipoOcorrencia TOrviBancoSofisaSantander::CodOcorrenciaToTipo(int codigo) {
    SoCnab400(Boleto(), "Código de ocorrência não implementado para c240!");
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    return toRetornoOutrasOcorrencias;
}

// Gives two digits, so 6 comes back as "06". An empty result means the kind has no code, and
// TipoOcorrenciaToDescricao relies on that.
std::string TOrviBancoSofisaSantander::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    SoCnab400(Boleto(), "c240 não implementado!");
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return ZeroLeft(std::to_string(o.codigo), 2);
    return {};
}

// Unlike the kind and code lookups, this one answers the 240 layout with an empty text instead of
// throwing.
std::string TOrviBancoSofisaSantander::CodOcorrenciaToDescricao(int codigo) {
    if (Boleto().LayoutRemessa == c240) return {};
    for (const Texto& t : kDescricoes)
        if (t.codigo == codigo) return t.texto;
    return {};
}

// Goes from kind to code to text: toRetornoLiquidado gives "06", then 6, then "Liquidação Normal".
// Under the 240 layout it throws, because the first step does.
std::string TOrviBancoSofisaSantander::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    const std::string codigo = TipoOcorrenciaToCod(tipo);
    return codigo.empty() ? std::string() : CodOcorrenciaToDescricao(static_cast<int>(ToInt(codigo, 0)));
}

// Reads remittance codes, which are numbered apart from the return codes in kOcorrencias: 6 is a
// change of due date here and a payment there. A code without a case counts as a registration. The
// layout is not checked.
TOrviTipoOcorrencia TOrviBancoSofisaSantander::CodOcorrenciaToTipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        case 7: return toRemessaAlterarControleParticipante;
        case 8: return toRemessaAlterarNumeroControle;
        case 9: return toRemessaProtestar;
        case 18: return toRemessaCancelarInstrucaoProtesto;
        case 98: return toRemessaNaoProtestar;
        default: return toRemessaRegistrar;
    }
}

std::string TOrviBancoSofisaSantander::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo,
                                                                    const std::string& codigo) {
    SoCnab400(Boleto(), "cnab 240 não implementado!");
    const char* texto = nullptr;
    switch (tipo) {
        case toRetornoBaixaRejeitada: texto = PrimeiroCom(kBaixaRejeitada, codigo); break;
        case toRetornoInstrucaoRejeitada: texto = PrimeiroCom(kInstrucaoRejeitada, codigo); break;
        case toRetornoRemessaRejeitada:
            texto = PrimeiroCom(kRemessaRejeitadaCitados, codigo);
            if (!texto) {
                for (const char* c : kCodigosRemessaRejeitada)
                    if (codigo == c) return codigo + " Entrada rejeitada (motivo " + codigo + ")";
            }
            break;
        default: return {};
    }
    return texto ? texto : "?? Código de motivo não reconhecido!";
}

}  // namespace boleto
