// Banrisul occurrence tables (CNAB 400 rows, then the common ones), their
// texts, remittance codes and the motive texts by occurrence group (quoted
// rows as the bank writes them, the other listed refusal motives by number).
#include <span>
#include <string>
#include <string_view>

#include "boleto/banco.h"
#include "boleto/banks/banrisul/bancobanrisul.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// CodOcorrenciaToTipo searches these rows by code and TipoOcorrenciaToCod searches them by type.
// Both stop at the first match, so a type listed twice in a table would only ever give back its
// first code.
struct Par {
    int codigo;
    TOrviTipoOcorrencia tipo;
};

// Used for CNAB 400 only. The same number can mean something else in k240: 25 is
// toRetornoBaixadoPorDevolucao here and toRetornoBaixaPorProtesto there, so moving a row between
// the two tables changes how a return is read.
constexpr Par k400[] = {
    {4, toRetornoBaixaLiquidadoEdital},
    {7, toRetornoLiquidadoParcialmente},
    {8, toRetornoLiquidadoSaldoRestante},
    {10, toRetornoBaixadoInstAgencia},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoDadosAlterados},
    {18, toRetornoAlteracaoInstrucao},
    {21, toRetornoAguardandoAutorizacaoProtestoEdital},
    {22, toRetornoProtestoSustado},
    {25, toRetornoBaixadoPorDevolucao},
    {26, toRetornoDevolvidoPeloCartorio},
    {30, toRetornoCobrancaCreditar},
    {31, toRetornoTransitoPagoCartorio},
    {32, toRetornoReembolsoTransferenciaDescontoVendor},
    {33, toRetornoReembolsoDevolucaoDescontoVendor},
    {34, toRetornoReembolsoNaoEfetuado},
    {40, toRetornoBaixaPorProtesto},
    {41, toRetornoDespesasProtesto},
    {42, toRetornoRecebimentoInstrucaoAlterarDados},
    {43, toRetornoRelacaoDeTitulos},
    {44, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos},
    {45, toRetornoSustacaoEnvioCartorio},
    {46, toRetornoDebitoTarifas},
    {47, toRetornoPagadorDDA},
    {68, toRetornoAcertoDadosRateioCredito},
    {69, toRetornoCancelamentoDadosRateio},
};
// Used whenever the layout is not c400. A row added here needs its text in kTextos240, because
// that layout has no fallback text.
constexpr Par k240[] = {
    {4, toRetornoTransferenciaCarteira},          {5, toRetornoReembolsoDevolucaoDescontoVendor},
    {7, toRetornoLiquidadoParcialmente},          {9, toRetornoBaixado},
    {11, toRetornoTituloEmSer},                   {15, toRetornoProtestoImediatoFalencia},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro}, {24, toRetornoReservado},
    {25, toRetornoBaixaPorProtesto},              {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoDadosAlterados},                {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoDadosRejeitados},
};
// Searched after the table of the layout in use. No code here is repeated in k400 or k240; if one
// were, the layout's row would win. 999 lies outside the two-digit codes and is the numeric key of
// the occurrence whose text in kTextos240 starts with AB.
constexpr Par kComuns[] = {
    {2, toRetornoRegistroConfirmado},  {3, toRetornoRegistroRecusado},   {6, toRetornoLiquidado},
    {12, toRetornoAbatimentoConcedido}, {13, toRetornoAbatimentoCancelado}, {14, toRetornoVencimentoAlterado},
    {19, toRetornoRecebimentoInstrucaoProtestar}, {20, toRetornoInstrucaoCancelada},
    {23, toRetornoEntradaEmCartorio},  {999, toRetornoEmTransito},
};

// The codigo is an occurrence code in kTextos400 and kTextos240 and a motive code in the other
// tables. The texts are literals, so the pointers stay valid for the whole run.
struct Texto {
    int codigo;
    const char* texto;
};

// The texts carry their own code, so a caller that adds the number would print it twice. 999 has
// no row here and is described as "Outras ocorrências".
constexpr Texto kTextos400[] = {
    {2, "02–Confirmação de entrada"},
    {3, "03–Entrada Rejeitada"},
    {4, "04-Baixa de Título Liquidado por Edital"},
    {6, "06-Liquidação Normal"},
    {7, "07-Liquidação Parcial"},
    {8, "08-Baixa por Pagamento, Liquidação pelo Saldo"},
    {10, "10-Baixado Conforme Instruções"},
    {12, "12-Concessão de Abatimento"},
    {13, "13-Cancelamento de Abatimento"},
    {14, "14-Vencimento Alterado"},
    {15, "15-Pagamento em Cartório"},
    {16, "16-Alteração de Dados"},
    {18, "18-Alteração de Instruções"},
    {19, "19-Confirmação de Instrução Protesto"},
    {20, "20-Confirmação de Instrução para Sustar Protesto"},
    {21, "21-Aguardando Autorização para Protesto por Edital"},
    {22, "22-Protesto Sustado por Alteração de Vencimento e Prazo de Cartório"},
    {23, "23-Confirmação da Entrada em Cartório"},
    {25, "25-Devolução, Liquidado Anteriormente"},
    {26, "26-Devolvido pelo Cartório - Erro de Informação"},
    {30, "30-Cobrança a Creditar"},
    {31, "31-Título em Trânsito pago em Cartório"},
    {32, "32-Reembolso e Transferência Desconto e Vendor ou Carteira em Garantia"},
    {33, "33-Reembolso e Devolução Desconto e Vendor"},
    {34, "34-Reembolso não Efetuado por Falta de Saldo"},
    {40, "40-Baixa de Títulos Protestados"},
    {41, "41-Despesas de Aponte"},
    {42, "42-Alteração de Título"},
    {43, "43-Relação de Títulos"},
    {44, "44-Manutenção Mensal"},
    {45, "45-Sustação de Cartório e Envio de Título a Cartório"},
    {46, "46-Fornecimento de Formulário Pré-Impresso"},
    {47, "47-Confirmação de Entrada-Pagador DDA"},
    {68, "68-Acerto dos Dados do Rateio de Crédito"},
    {69, "69-Cancelamento dos Dados do Rateio"},
};

// Code 7 has no row, so its description in this layout is an empty string.
constexpr Texto kTextos240[] = {
    {2, "02–Entrada Confirmada"},
    {3, "03–Entrada Rejeitada"},
    {4, "04–Reembolso e Transf. ou Transf. de Carteira"},
    {5, "05–Reembolso e Devolucao Desconto e Vendor"},
    {6, "06–Liquidação"},
    {9, "09–Baixa"},
    {11, "11–Títulos em Carteira (em ser)"},
    {12, "12–Confirmação Recebimento Instrução de Abatimento"},
    {13, "13–Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14–Confirmação Recebimento Instrução Alteração de Vencimento"},
    {15, "15–Confirmação de Protesto Imediato por Falencia"},
    {17, "17–Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, "19–Confirmação Recebimento Instrução de Protesto"},
    {20, "20–Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23–Remessa a Cartório"},
    {24, "24–Reservado"},
    {25, "25–Protestado e Baixado"},
    {26, "26–Instrução Rejeitada"},
    {27, "27–Confirmação do Pedido de Alteração de Outros Dados"},
    {28, "28–Débito de Tarifas/Custo"},
    {30, "30–Alteração de Dados Rejeitada"},
    {999, "AB – Cobrança a Creditar (em trânsito)*"},
};

// Refusal motives with a wording of their own. These numbers stand in kRecusaCodigos too, so this
// table has to be searched first or the generic text would replace the wording.
constexpr Texto kRecusaCitados[] = {
    {1, "01-Código do Banco inválido"},
    {2, "02-Agencia/Conta/Numero de controle - Invalido cobranca partilhada"},
    {8, "08-Nosso Número inválido"},
    {9, "09-Nosso Número duplicado"},
    {37, "37-Código para protesto inválido - rejeita o título se o campo for diferente de branco,0,1 ou 3"},
    {39, "39-Pedido de protesto não permitido para o título - não permite protesto para as carteiras R,S,N e X"},
    {42, "42-Código para baixa/devolução ou instrução inválido - verifica se o código é branco,0,1 ou 2"},
    {62, "62-Tipo de impressão inválido - Segmento 3S - Analisar motivos(*)"},
    {63, "63-Entrada de título já cadastrado"},
    {86, "86-Seu número inválido (para retorno de alteração)"},
};
// Numbers accepted as refusal motives. One without a quoted wording gets a generic text: 4 gives
// "04-Rejeição (motivo 04)", while 3, which is not listed, gives "03 - Outros Motivos".
constexpr int kRecusaCodigos[] = {1,  2,  4,  5,  8,  9,  10, 15, 16, 17, 18, 20, 21, 23, 24, 25, 26, 27,
                                  28, 29, 30, 32, 33, 34, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48,
                                  49, 50, 52, 53, 54, 57, 58, 59, 60, 62, 63, 79, 80, 81, 83, 84, 86};
// A motive number has meaning only inside its occurrence group: 9 is "Comandado Banco" here,
// "Custas de Sustação de Protesto" in kTarifas and "09-Nosso Número duplicado" among the refusals.
// These tables must therefore stay separate.
constexpr Texto kBaixa[] = {
    {9, "Comandado Banco"}, {10, "Comandado cliente Arquivo"}, {11, "Comandado cliente On-Line"},
    {12, "Decurso prazo - cliente"},
};
constexpr Texto kTarifas[] = {
    {1, "Tarifa de extrato de posição"},
    {2, "Tarifa de manutenção de título vencido"},
    {3, "Tarifa de sustação e envio para cartório"},
    {4, "Tarifa de protesto"},
    {5, "Tarifa de outras instruções"},
    {6, "Tarifa de outras ocorrências(Registro/Liquidação)"},
    {7, "Tarifa de envio de duplicata ao sacado"},
    {8, "Custas de protesto"},
    {9, "Custas de Sustação de Protesto"},
    {10, "Custas do cartório distribuidor"},
    {11, "Reservado"},
};
// Serves both toRetornoLiquidado and toRetornoLiquidadoAposBaixaOuNaoRegistro, so a changed text
// shows up in both.
constexpr Texto kLiquidacao[] = {
    {1, "Por saldo - Reservado"}, {2, "Por conta (parcial)"},       {3, "No próprio banco"},
    {4, "Compensação Eletrônica"}, {5, "Compensação Convencional"}, {6, "Por meio Eletrônico"},
    {7, "Reservado"},              {8, "Em Cartório"},
};
// 79 and 80 are refusal motives as well; the occurrence type decides which of the two readings
// applies.
constexpr Texto kEmSer[] = {
    {70, "Título não selecionado por erro no CNPJ/CPF ou endereço"},
    {76, "Banco aguarda cópia autenticada do documento"},
    {77, "Título selecionado falta seu número"},
    {78, "Título rejeitado pelo cartório por estar irregular"},
    {79, "Título não selecionado - praça não atendida"},
    {80, "Cartório aguarda autorização para protestar por edital"},
    {90, "Protesto sustado por solicitação do cedente"},
    {91, "Protesto sustado por alteração no vencimento"},
    {92, "Aponte cobrado de título sustado"},
    {93, "Protesto sustado por alteração no prazo do protesto"},
    {95, "Entidade Pública"},
    {97, "Título em cartório"},
};

// Linear search where the first match wins. Callers take an empty result as "not found", so no row
// may have an empty text. The span lets one function serve tables of different lengths.
std::string Procurar(std::span<const Texto> tabela, int codigo) {
    for (const Texto& t : tabela)
        if (t.codigo == codigo) return t.texto;
    return {};
}

// Keeps the unknown number visible to the user, padded to two digits: 7 gives "07 - Outros
// Motivos".
std::string Outros(int codigo) { return IntDigits(codigo, 2) + " - Outros Motivos"; }

std::string OuOutros(const std::string& s, int codigo) { return s.empty() ? Outros(codigo) : s; }

}  // namespace

TOrviTipoOcorrencia TOrviBanrisul::CodOcorrenciaToTipo(int codigo) {
    // Both arms are turned into spans because arrays of different lengths are different types and
    // the conditional needs a common one.
    for (const Par& p : Boleto().LayoutRemessa == c400 ? std::span<const Par>(k400) : std::span<const Par>(k240))
        if (p.codigo == codigo) return p.tipo;
    for (const Par& p : kComuns)
        if (p.codigo == codigo) return p.tipo;
    // An unknown code is not an error, so reading a return can go on past it.
    return toRetornoOutrasOcorrencias;
}

// Inverse of CodOcorrenciaToTipo for the types in the tables. The layout matters here too:
// toRetornoDadosAlterados gives "16" in CNAB 400 and "27" otherwise.
std::string TOrviBanrisul::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    if (Boleto().LayoutRemessa == c400) {
        for (const Par& p : k400)
            if (p.tipo == tipo) return IntDigits(p.codigo, 2);
    } else {
        // Code 07 is read in CNAB 240 but has no code of its own back.
        for (const Par& p : k240)
            if (p.tipo == tipo && p.codigo != 7) return IntDigits(p.codigo, 2);
    }
    // 999 is written out with its three digits so that TipoOcorrenciaToDescricao can turn the text
    // back into the key of the row.
    for (const Par& p : kComuns)
        if (p.tipo == tipo) return p.codigo == 999 ? std::string("999") : IntDigits(p.codigo, 2);
    // A type found in no table answers the code of a confirmed entry, so the round trip is not
    // exact: an unknown code read as toRetornoOutrasOcorrencias comes back as "02".
    return "02";
}

// The layouts differ on an unknown code: CNAB 400 answers a general text, while CNAB 240 answers
// an empty string that the caller has to expect.
std::string TOrviBanrisul::CodOcorrenciaToDescricao(int codigo) {
    if (Boleto().LayoutRemessa != c400) return Procurar(kTextos240, codigo);
    const std::string s = Procurar(kTextos400, codigo);
    return s.empty() ? std::string("Outras ocorrências") : s;
}

// Goes from type to code to number to text, so the wording follows the layout:
// toRetornoDebitoTarifas passes through "46" in CNAB 400 and through "28" in CNAB 240. A type
// without a code gets the text of 02.
std::string TOrviBanrisul::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    return CodOcorrenciaToDescricao(static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0)));
}

// One switch serves both layouts. Codes without a case, 1 among them, count as a registration, so
// a new instruction code reads as a new title until it has its own case.
TOrviTipoOcorrencia TOrviBanrisul::CodOcorrenciaToTipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        case 9: return toRemessaProtestar;
        case 10: return toRemessaSustarProtesto;
        case 16: return toRemessaAlterarNumeroDiasProtesto;
        default: return toRemessaRegistrar;
    }
}

std::string TOrviBanrisul::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& motivo) {
    // Motives arrive as text and may hold letters. ToInt is given 0 as its fallback and no motive
    // table lists 0, so "AA" and "A4" have to be compared as text; in a group without such a
    // comparison they end in the "Outros Motivos" answer.
    const int codigo = static_cast<int>(ToInt(motivo, 0));
    switch (tipo) {
        case toRetornoAlteracaoDadosRejeitados:
        case toRetornoInstrucaoRejeitada:
        case toRetornoRegistroRecusado: {
            // Three steps, from specific to general: the quoted wording, the generic text for a
            // listed number, then Outros.
            const std::string citado = Procurar(kRecusaCitados, codigo);
            if (!citado.empty()) return citado;
            for (int c : kRecusaCodigos)
                if (c == codigo) return IntDigits(codigo, 2) + "-Rejeição (motivo " + IntDigits(codigo, 2) + ")";
            return Outros(codigo);
        }
        case toRetornoBaixado:
            // Must come before the lookup, which would see only the number and miss this motive.
            if (motivo == "AA") return "Baixa por pagamento";
            return OuOutros(Procurar(kBaixa, codigo), codigo);
        case toRetornoDebitoTarifas:
            if (motivo == "AA") return "Tarifa de formulário Pré-Impresso";
            return OuOutros(Procurar(kTarifas, codigo), codigo);
        case toRetornoLiquidado:
        case toRetornoLiquidadoAposBaixaOuNaoRegistro: return OuOutros(Procurar(kLiquidacao, codigo), codigo);
        // Confirmed entries have a single motive with a text, so there is no table for them.
        case toRetornoRegistroConfirmado: return motivo == "A4" ? std::string("Sacado DDA") : Outros(codigo);
        case toRetornoTituloEmSer: return OuOutros(Procurar(kEmSer, codigo), codigo);
        default: return Outros(codigo);
    }
}

}  // namespace boleto
