// Banco Industrial do Brasil occurrence and rejection tables. The texts keep
// the bank's wording, en dashes and typos.
#include <platform/util/text.h>

#include "boleto/banks/industrialbrasil/bancoindustrialbrasil.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// Pairs an occurrence number from the return file with the library's own kind. Lookups run from
// number to kind; from the kind onwards only a text can be had, through Descricao.
struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
};

// Each number appears once, because the first match ends the search. Kinds may repeat: 19 and 20
// share one protest kind, and 96, 97 and 98 share one tariff kind, so a kind cannot be turned back
// into a single number here. Numbers left out, such as 4, 7 and 11, come back as
// toTipoOcorrenciaNenhum.
constexpr Ocorrencia kOcorrencias[] = {
    {1, toRetornoEntradaConfirmadaNaCip},
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {5, toRetornoDadosAlterados},
    {6, toRetornoLiquidado},
    {8, toRetornoLiquidadoEmCartorio},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixaPorTerSidoLiquidado},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoBaixaRejeitada},
    {16, toRetornoInstrucaoRejeitada},
    {19, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {20, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {22, toRetornoAlteracaoSeuNumero},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoRecebimentoInstrucaoNaoProtestar},
    {40, toRetornoDebitoTarifas},
    {43, toRetornoBaixaPorProtesto},
    {96, toRetornoDebitoMensalTarifasOutrasInstrucoes},
    {97, toRetornoDebitoMensalTarifasOutrasInstrucoes},
    {98, toRetornoDebitoMensalTarifasOutrasInstrucoes},
    {99, toRetornoDebitoMensalTarifasSustacaoProtestos},
};

// The text hangs on the kind and not on the number, so numbers that share a kind also share one
// text.
struct Descricao {
    TOrviTipoOcorrencia tipo;
    const char* texto;
};

// Every kind used in kOcorrencias has a row here. A number added there with a new kind needs a row
// here too, or its description falls back to "Outras ocorrências". Each text carries its number
// inside it, so nothing is prefixed later: 97 reads "96, 97 e 98-Tarifas - Mês Anterior", and 20
// gets the text that begins with 19.
constexpr Descricao kDescricoes[] = {
    {toRetornoEntradaConfirmadaNaCip, "01-Confirma Entrada Título na CIP"},
    {toRetornoRegistroConfirmado, "02–Entrada Confirmada"},
    {toRetornoRegistroRecusado, "03–Entrada Rejeitada"},
    {toRetornoDadosAlterados, "05-Campo Livre Alterado"},
    {toRetornoLiquidado, "06-Liquidação Normal"},
    {toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
    {toRetornoBaixaAutomatica, "09-Baixa Automática"},
    {toRetornoBaixaPorTerSidoLiquidado, "10-Baixa por ter sido liquidado"},
    {toRetornoAbatimentoConcedido, "12-Confirma Abatimento"},
    {toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {toRetornoBaixaRejeitada, "15-Baixa Rejeitada"},
    {toRetornoInstrucaoRejeitada, "16-Instrução Rejeitadas"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "19-Confirma Recebimento de Ordem de Protesto"},
    {toRetornoAlteracaoSeuNumero, "22-Seu número alterado"},
    {toRetornoEncaminhadoACartorio, "23-Título enviado para cartório"},
    {toRetornoRecebimentoInstrucaoNaoProtestar, "24-Confirma recebimento de ordem de não protestar"},
    {toRetornoDebitoTarifas, "40-Tarifa de Entrada (debitada na Liquidação)"},
    {toRetornoBaixaPorProtesto, "43-Baixado por ter sido protestado"},
    {toRetornoDebitoMensalTarifasOutrasInstrucoes, "96, 97 e 98-Tarifas - Mês Anterior"},
    {toRetornoDebitoMensalTarifasSustacaoProtestos, "99-Tarifa Sobre Instruções de Protesto/Sustação – Mês Anterior"},
};

// One reason for a refusal. The code is text because the bank mixes numbers with letter pairs such
// as "AA" and "G1".
struct Motivo {
    // Two characters, with a leading zero for numbers below ten. The search compares the whole
    // string, so a row written as "5" would not be found by the key "05".
    const char* codigo;
    // Holds the code again at its start, since this text is handed out as it stands; only the
    // fallback for an unlisted code builds its own prefix.
    const char* texto;
};

// Holds numeric codes only, which is why the lookup for this kind can reduce its input to a number
// first. A row with letters added here would not be reached by that path.
constexpr Motivo kBaixaRejeitada[] = {
    {"05", "05 - Solicitação de baixa para título já baixado ou liquidado"},
    {"06", "06 - Solicitação de baixa para título não registrado no sistema"},
    {"08", "08 - Solicitação de baixa para título em float"},
};

// Separate from the other lists because the same code changes meaning with the occurrence: "20" is
// a missing free field here but a non-numeric IOF amount in kRegistroRecusado. The two tables
// cannot be merged, and a text corrected in one does not follow in the other.
constexpr Motivo kInstrucaoRejeitada[] = {
    {"04", "04 - Data de vencimento não numérica ou inválida"},
    {"05", "05 - Data de Vencimento inválida ou fora do prazo mínimo"},
    {"14", "14 - Registro em duplicidade"},
    {"19", "19 - Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "20 - Campo livre não informado"},
    {"21", "21 - Título não registrado no sistema"},
    {"22", "22 - Título baixado ou liquidado"},
    {"26", "26 - Espécie de documento inválida"},
    {"27", "27 - Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
    {"28", "28 - Título tem instrução de cartório ativa"},
    {"29", "29 - Título não tem instrução de carteira ativa"},
    {"30", "30 - Existe instrução de não protestar, ativa para o título"},
    {"36", "36 - Valor de permanência (mora) não numérico"},
    {"37", "37 - Título Descontado – Instrução não permitida para a carteira"},
    {"38", "38 - Valor do abatimento não numérico ou maior que a soma do valor do título permanência + multa"},
    {"39", "39 - Título em cartório"},
    {"40", "40 - Instrução recusada – Reprovado no Represamento para Análise"},
    {"44", "44 - Título zerado ou em branco; ou não numérico na remessa"},
    {"51", "51 - Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {"53", "53 - Prazo de vencimento do título excede ao da contratação"},
    {"57", "57 - Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido"},
    {"AA", "AA - Serviço de cobrança inválido"},
    {"AE", "AE - Título não possui abatimento"},
    {"AG", "AG - Movimento não permitido – Título à vista ou contra apresentação"},
    {"AH", "AH - Cancelamento de valores inválidos"},
    {"AI", "AI - Nossa carteira inválida"},
    {"AK", "AK - Título pertence a outro cliente"},
    {"AU", "AU - Data da ocorrência inválida"},
    {"AY", "AY - Título deve estar em aberto e vencido para acatar protesto"},
    {"CB", "CB - Título possui protesto efetivado/a efetivar hoje"},
    {"CT", "CT - Título já baixado"},
    {"CW", "CW - Título já transferido"},
    {"DO", "DO - Título em Prejuízo"},
    {"JK", "JK - Produto não permite alteração de valor de título"},
    {"JQ", "JQ - Título em Correspondente – Não alterar Valor"},
    {"JS", "JS - Título possui Descontos/Abto/Mora/Multa"},
    {"JT", "JT - Título possui Agenda de Protesto/Devolução"},
};

// Reasons for a refused registration. Numeric and letter codes sit in one list and are searched
// from the top, so their order affects only the reading, while a second row with the same code
// would never be reached.
constexpr Motivo kRegistroRecusado[] = {
    {"03", "03 - CEP inválido – Não temos cobrador – Cobrador não Localizado"},
    {"04", "04 - Sigla do Estado inválida"},
    {"05", "05 - Data de Vencimento inválida ou fora do prazo mínimo"},
    {"06", "06 - Código do Banco inválido"},
    {"08", "08 - Nome do sacado não informado"},
    {"10", "10 - Logradouro não informado"},
    {"14", "14 - Registro em duplicidade"},
    {"19", "19 - Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "20 - Valor de IOF não numérico"},
    {"21", "21 - Movimento para título não cadastrado no sistema"},
    {"22", "22 - Valor de desconto + abatimento maior que o valor do título"},
    {"25", "25 - CNPJ ou CPF do sacado inválido (aceito com restrições)"},
    {"26", "26 - Espécie de documento inválida"},
    {"27", "27 - Data de emissão do título inválida"},
    {"28", "28 - Seu número não informado"},
    {"29", "29 - CEP é igual a espaço ou zeros; ou não numérico"},
    {"30", "30 - Valor do título não numérico ou inválido"},
    {"36", "36 - Valor de permanência (mora) não numérico "},
    {"37", "37 - Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título"},
    {"38", "38 - Valor de desconto/abatimento não numérico ou inválido"},
    {"39", "39 - Valor de abatimento não numérico"},
    {"42", "42 - Título já existente em nossos registros. Nosso número não aceito "},
    {"43", "43 - Título enviado em duplicidade nesse movimento"},
    {"44", "44 - Título zerado ou em branco; ou não numérico na remessa"},
    {"46", "46 - Título enviado fora da faixa de Nosso Número, es1ipulada para o cliente."},
    {"51", "51 - Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {"52", "52 - Sacador/Avalista não informado"},
    {"53", "53 - Prazo de vencimento do título excede ao da contratação"},
    {"54", "54 - Banco informado não é nosso correspondente 140-142"},
    {"55", "55 - Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
    {"56", "56 - Nosso número no correspondente não foi informado"},
    {"57", "57 - Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido."},
    {"58", "58 - Entradas Rejeitadas – Reprovado no Represamento para Análise"},
    {"60", "60 - CNPJ/CPF do sacado inválido – título recusado"},
    {"87", "87 - Excede Prazo máximo entre emissão e vencimento"},
    {"AA", "AA - Serviço de cobrança inválido"},
    {"AB", "AB - Serviço de \"0\" ou \"5\" e banco cobrador <> zeros"},
    {"AE", "AE - Título não possui abatimento"},
    {"AG", "AG - Movto não permitido para título À Vista/Contra Apresentação"},
    {"AH", "AH - Cancelamento de Valores Inválidos"},
    {"AI", "AI - Nossa carteira inválida"},
    {"AJ", "AJ - Modalidade com bancos correspondentes inválida"},
    {"AK", "AK - Título pertence a outro cliente"},
    {"AL", "AL - Sacado impedido de entrar nesta cobrança"},
    {"AT", "AT - Valor Pago Inválido"},
    {"AU", "AU - Data da ocorrência inválida"},
    {"AV", "AV - Valor da tarifa de cobrança inválida"},
    {"AX", "AX - Título em pagamento parcial"},
    {"AY", "AY - Título em Aberto e Vencido para acatar protestol"},
    {"BA", "BA - Banco Correspondente Recebedor não é o Cobrador Atual"},
    {"BB", "BB - Título deve estar em cartório para baixar"},
    {"BC", "BC - Análise gerencial-sacado inválido p/operação crédito"},
    {"BD", "BD - Análise gerencial-sacado inadimplente"},
    {"BE", "BE - Análise gerencial-sacado difere do exigido"},
    {"BF", "BF - Análise gerencial-vencto excede vencto da operação de crédito"},
    {"BG", "BG - Análise gerencial-sacado com baixa liquidez"},
    {"BH", "BH - Análise gerencial-sacado excede concentração"},
    {"CC", "CC - Valor de iof incompatível com a espécie documento"},
    {"CD", "CD - Efetivação de protesto sem agenda válida"},
    {"CE", "CE - Título não aceito - pessoa física"},
    {"CF", "CF - Excede prazo máximo da entrada ao vencimento"},
    {"CG", "CG - Título não aceito – por análise gerencial"},
    {"CH", "CH - Título em espera – em análise pelo banco"},
    {"CJ", "CJ - Análise gerencial-vencto do titulo abaixo przcurto"},
    {"CK", "CK - Análise gerencial-vencto do titulo abaixo przlongo"},
    {"CS", "CS - Título rejeitado pela checagem de duplicatas"},
    {"DA", "DA - Análise gerencial – Entrada de Título Descontado com limite cancelado"},
    {"DB", "DB - Análise gerencial – Entrada de Título Descontado com limite vencido"},
    {"DC", "DC - Análise gerencial - cedente com limite cancelado"},
    {"DD", "DD - Análise gerencial – cedente é sacado e teve seu limite cancelado"},
    {"DE", "DE - Análise gerencial - apontamento no Serasa"},
    {"DG", "DG - Endereço sacador/avalista não informado"},
    {"DH", "DH - Cep do sacador/avalista não informado"},
    {"DI", "DI - Cidade do sacador/avalista não informado"},
    {"DJ", "DJ - Estado do sacador/avalista inválido ou n informado"},
    {"DM", "DM - Cliente sem Código de Flash cadastrado no cobrador"},
    {"DN", "DN - Título Descontado com Prazo ZERO – Recusado"},
    {"DP", "DP - Data de Referência menor que a Data de Emissão do Título"},
    {"DT", "DT - Nosso Número do Correspondente não deve ser informado"},
    {"EB", "EB - HSBC não aceita endereço de sacado com mais de 38 caracteres"},
    {"G1", "G1 - Endereço do sacador incompleto ( lei 12.039)"},
    {"G2", "G2 - Sacador impedido de movimentar"},
    {"G3", "G3 - Concentração de cep não permitida"},
    {"G4", "G4 - Valor do título não permitido"},
    {"HA", "HA - Serviço e Modalidade Incompatíveis"},
    {"HB", "HB - Inconsistências entre Registros Título e Sacador"},
    {"HC", "HC - Ocorrência não disponível"},
    {"HD", "HD - Título com Aceite"},
    {"HF", "HF - Baixa Liquidez do Sacado"},
    {"HG", "HG - Sacado Informou que não paga Boletos"},
    {"HH", "HH - Sacado não confirmou a Nota Fiscal"},
    {"HI", "HI - Checagem Prévia não Efetuada"},
    {"HJ", "HJ - Sacado desconhece compra e Nota Fiscal"},
    {"HK", "HK - Compra e Nota Fiscal canceladas pelo sacado"},
    {"HL", "HL - Concentração além do permitido pela área de Crédito"},
    {"HM", "HM - Vencimento acima do permitido pelo área de Crédito"},
    {"HN", "HN - Excede o prazo limite da operação"},
    {"IX", "IX - Título de Cartão de Crédito não aceita instruções"},
    {"JB", "JB - Título de Cartão de Crédito inválido para o Produto"},
    {"JC", "JC - Produto somente para Cartão de Crédito"},
    {"JH", "JH - CB Direta com operação de Desconto Automático"},
    {"JI", "JI - Espécie de Documento incompatível para produto de Cartão de Crédito"},
};

// Takes the table by reference to an array, so its length N is deduced and tables of different
// sizes share this search without a count or an end marker. A plain pointer would not compile
// here.
template <std::size_t N>
const char* Procurar(const Motivo (&tabela)[N], const std::string& codigo) {
    // The comparison is between a std::string and a C string, so it looks at the characters and
    // not at addresses. It is exact and case-sensitive: "AA" is found, "aa" is not.
    for (const Motivo& m : tabela)
        if (codigo == m.codigo) return m.texto;
    // Null tells the caller that the code is unlisted, so that it can build a fallback holding the
    // code. A text that is found points to a string literal and stays valid after the return.
    return nullptr;
}

}  // namespace

// Linear search over kOcorrencias; 6 gives toRetornoLiquidado. LerRetorno400 uses the result to
// decide whether a title line carries rejection reasons.
TOrviTipoOcorrencia TOrviBancoIndustrialBrasil::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    // An unlisted number is not an error: reading goes on with the neutral kind.
    return toTipoOcorrenciaNenhum;
}

// Looks the kind up in kDescricoes and copies the literal into a new string.
std::string TOrviBancoIndustrialBrasil::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    for (const Descricao& d : kDescricoes)
        if (d.tipo == tipo) return d.texto;
    // Reached by kinds without a row, toTipoOcorrenciaNenhum among them.
    return "Outras ocorrências";
}

// Goes from number to kind and then to the text: 98 finds the shared tariff kind, whose row gives
// "96, 97 e 98-Tarifas - Mês Anterior".
std::string TOrviBancoIndustrialBrasil::CodOcorrenciaToDescricao(int codigo) {
    // The table is searched directly, not through CodOcorrenciaToTipo, because the neutral kind
    // would then be described as "Outras ocorrências" and an unlisted number could no longer be
    // told apart.
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return TipoOcorrenciaToDescricao(o.tipo);
    // Unlisted numbers give an empty string, unlike an unlisted kind, which gets a general text.
    return {};
}

// Baixa rejeitada reads the code as a number (letters count as 0); the other
// two lists take a number when it is one, else the two letters.
std::string TOrviBancoIndustrialBrasil::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo,
                                                                     const std::string& codigo) {
    // Blanks around the code are dropped first, so "5 " and " 5" both count as the number 5.
    const std::string c = platform::util::Trim(codigo);
    // True only when there is at least one character and nothing but digits. Without the test for
    // empty, a blank code would equal its own digits and pass as a number.
    const bool numero = !c.empty() && DigitsOnly(c) == c;
    // Kept outside the switch because the fallback text at the end needs the same normalized key
    // that was searched for.
    std::string chave;
    const char* texto = nullptr;
    switch (tipo) {
        case toRetornoBaixaRejeitada:
            // The key is rebuilt with two digits to match the table: "8" becomes "08" and finds
            // the title in float. "AA" becomes 0, then "00", which has no row and ends as "00 -
            // Outros motivos".
            chave = IntDigits(numero ? ToInt(c, 0) : 0, 2);
            texto = Procurar(kBaixaRejeitada, chave);
            break;
        case toRetornoInstrucaoRejeitada:
        case toRetornoRegistroRecusado:
            // Numbers are padded as above, so "3" becomes "03", while letters pass unchanged. A
            // blank code stays an empty key, matches no row and gives a text that starts with the
            // dash.
            chave = numero ? IntDigits(ToInt(c, 0), 2) : c;
            // Both kinds share the key but not the table, so the kind has to be tested again here.
            texto = tipo == toRetornoInstrucaoRejeitada ? Procurar(kInstrucaoRejeitada, chave)
                                                        : Procurar(kRegistroRecusado, chave);
            break;
        // Any other kind leaves at once with an empty string, so the "Outros motivos" fallback is
        // reserved for the three kinds that have a list.
        default: return {};
    }
    // The std::string built explicitly gives both branches of the conditional one type. An
    // unlisted code stays visible: "07" on a refused registration gives "07 - Outros motivos".
    return texto ? std::string(texto) : chave + " - Outros motivos";
}

// Numeric entry point: 5 becomes "05" and goes to the string overload, which holds all the logic.
// Letter codes cannot be expressed here and need the string overload.
std::string TOrviBancoIndustrialBrasil::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    return CodMotivoRejeicaoToDescricao(tipo, IntDigits(codigo, 2));
}

}  // namespace boleto
