// Banco Sofisa (carteira 121) occurrence, command and reason tables. The
// tables are CNAB 400's: under CNAB 240 they raise, as the bank's layout has
// none. Texts keep the bank's wording and typos.
#include <platform/util/text.h>

#include "boleto/banks/sofisa/bancosofisa.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;
namespace sys = platform::sys;

namespace {

// One pair serves two tables that are searched in opposite directions: kOcorrencias by code and
// kCodigos by kind.
struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
};

// Read by CodOcorrenciaToTipo, from code to kind. Several codes may share a kind (1 and 2, 6 and
// 10, 28 and 40), so the original code cannot be recovered from the kind alone. Each code appears
// once, so the order of the rows has no effect.
constexpr Ocorrencia kOcorrencias[] = {
    {1, toRetornoEntradaConfirmadaNaCip},
    {2, toRetornoEntradaConfirmadaNaCip},
    {3, toRetornoRemessaRejeitada},
    {6, toRetornoLiquidado},
    {10, toRetornoLiquidado},
    {8, toRetornoLiquidadoEmCartorio},
    {9, toRetornoBaixaAutomatica},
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

// Read by TipoOcorrenciaToCod, from kind to code. Each kind of kOcorrencias appears here exactly
// once, with one code chosen where several share it: 2 stands for 1 and 2, 6 for 6 and 10, 28 for
// 28 and 40. A kind added to kOcorrencias needs a row here as well, or its description raises.
constexpr Ocorrencia kCodigos[] = {
    {13, toRetornoAbatimentoCancelado},
    {12, toRetornoAbatimentoConcedido},
    {22, toRetornoAlteracaoSeuNumero},
    {9, toRetornoBaixaAutomatica},
    {43, toRetornoBaixaPorProtesto},
    {15, toRetornoBaixaRejeitada},
    {28, toRetornoDebitoTarifas},
    {23, toRetornoEncaminhadoACartorio},
    {16, toRetornoInstrucaoRejeitada},
    {6, toRetornoLiquidado},
    {8, toRetornoLiquidadoEmCartorio},
    {24, toRetornoRecebimentoInstrucaoNaoProtestar},
    {3, toRetornoRemessaRejeitada},
    {14, toRetornoVencimentoAlterado},
    {2, toRetornoEntradaConfirmadaNaCip},
    {19, toRetornoConfInstrucaoProtesto},
    {20, toRetornoConfInstrucaoSustacaoProtesto},
};

// Kept apart from Ocorrencia because a text belongs to a code, not to a kind: 6 and 10 are the
// same kind but read differently.
struct Texto {
    int codigo;
    const char* texto;
};

// Codes 5 and 96 to 99 have a text here but no row in kOcorrencias, so they can be described by
// code while CodOcorrenciaToTipo reports them as toRetornoOutrasOcorrencias.
constexpr Texto kTextos[] = {
    {2, "Entrada Confirmada"},
    {3, "Entrada Rejeitada"},
    {5, "Campo Livre Alterado"},
    {6, "Liquidação Normal"},
    {8, "Liquidação em Cartório"},
    {9, "Baixa Automática"},
    {10, "Baixa por ter sido liquidado"},
    {12, "Confirma Abatimento"},
    {13, "Abatimento Cancelado"},
    {14, "Vencimento Alterado"},
    {15, "Baixa Rejeitada"},
    {16, "Instrução Rejeitada"},
    {19, "Confirma Recebimento de Ordem de Protesto"},
    {20, "Confirma Recebimento de Ordem de Sustação"},
    {22, "Seu número alterado"},
    {23, "Título enviado para cartório"},
    {24, "Confirma recebimento de ordem de não protestar"},
    {28, "Débito de Tarifas/Custas - Correspondentes"},
    {40, "Tarifa de Entrada (debitada na Liquidação)"},
    {43, "Baixado por ter sido protestado"},
    {96, "Tarifa Sobre Instruções - Mês anterior"},
    {97, "Tarifa Sobre Baixas - Mês Anterior"},
    {98, "Tarifa Sobre Entradas - Mês Anterior"},
    {99, "Tarifa Sobre Instruções de Protesto/Sustação - Mês Anterior"},
};

// In the three reason tables the first two characters of each text are the search key, and they
// are also part of what the user sees. Changing them changes which code is found. The tables stay
// separate because one code differs by occurrence: 05 here is a title already settled or written
// off, and in the next two an invalid due date.
constexpr const char* kBaixaRejeitada[] = {
    "05 Solicitação de baixa para título já baixado ou liquidado",
    "06 Solicitação de baixa para título não registrado no sistema",
    "08 Solicitação de baixa para título em float",
};

// Reasons for a refused instruction. Codes may be letters, which is why the search works on
// strings and not on numbers. 20 here is a free field not informed, while for a rejected entry it
// is a non-numeric IOF value.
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
    "37 Título Descontado - Instrução não permitida para a carteira",
    "38 Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa",
    "39 Título em cartório",
    "40 Instrução recusada - Reprovado no Represamento para Análise",
    "44 Título zerado ou em branco; ou não numérico na remessa",
    "51 Tipo/Número de Inscrição Sacador/Avalista Inválido",
    "53 Prazo de vencimento do título excede ao da contratação",
    "57 Remessa contendo duas instruções incompatíveis - não protestar e dias de protesto ou prazo para protesto inválido.",
    "AA Serviço de cobrança inválido",
    "AE Título não possui abatimento",
    "AG Movimento não permitido - Título à vista ou contra apresentação",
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
    "JQ Título em Correspondente - Não alterar Valor",
    "JS Título possui Descontos/Abto/Mora/Multa",
    "JT Título possui Agenda de Protesto/Devolução",
    "99 Ocorrência desconhecida na remessa",
};

// Reasons for a rejected entry, the longest of the three. Several codes also appear in the
// instruction table with another text, such as 21, 28, 37 and 39, so a text cannot be moved to a
// common table by code alone.
constexpr const char* kRemessaRejeitada[] = {
    "03 CEP inválido - Não temos cobrador - Cobrador não Localizado",
    "04 Sigla do Estado inválida",
    "05 Data de Vencimento inválida ou fora do prazo mínimo",
    "06 Código do Banco inválido",
    "08 Nome do sacado não informado",
    "10 Logradouro não informado",
    "14 Registro em duplicidade",
    "19 Data de desconto inválida ou maior que a data de vencimento",
    "20 Valor de IOF não numérico",
    "21 Movimento para título não cadastrado no sistema",
    "22 Valor de desconto + abatimento maior que o valor do título",
    "25 CNPJ ou CPF do sacado inválido (aceito com restrições)",
    "26 Espécie de documento inválida",
    "27 Data de emissão do título inválida",
    "28 Seu número não informado",
    "29 CEP é igual a espaço ou zeros; ou não numérico",
    "30 Valor do título não numérico ou inválido",
    "36 Valor de permanência (mora) não numérico",
    "37 Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título",
    "38 Valor de desconto/abatimento não numérico ou inválido",
    "39 Valor de abatimento não numérico",
    "42 Título já existente em nossos registros. Nosso número não aceito",
    "43 Título enviado em duplicidade nesse movimento",
    "44 Título zerado ou em branco; ou não numérico na remessa",
    "46 Título enviado fora da faixa de Nosso Número, estipulada para o cliente",
    "51 Tipo/Número de Inscrição Sacador/Avalista Inválido",
    "52 Sacador/Avalista não informado",
    "53 Prazo de vencimento do título excede ao da contratação",
    "54 Banco informado não é nosso correspondente 140-142",
    "55 Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas",
    "56 Nosso número no correspondente não foi informado",
    "57 Remessa contendo duas instruções incompatíveis - não protestar e dias de protesto ou prazo para protesto inválido",
    "58 Entradas Rejeitadas - Reprovado no Represamento para Análise",
    "60 CNPJ/CPF do sacado inválido - título recusado",
    "87 Excede Prazo máximo entre emissão e vencimento",
    "AA Serviço de cobrança inválido",
    "AB Serviço de \"0\" ou \"5\" e banco cobrador <> zeros",
    "AE Título não possui abatimento",
    "AG Movto não permitido para título À Vista/Contra Apresentação",
    "AH Cancelamento de Valores Inválidos",
    "AI Nossa carteira inválida",
    "AJ Modalidade com bancos correspondentes inválida",
    "AK Título pertence a outro cliente",
    "AL Sacado impedido de entrar nesta cobrança",
    "AT Valor Pago Inválido",
    "AU Data da ocorrência inválida",
    "AV Valor da tarifa de cobrança inválida",
    "AX Título em pagamento parcial",
    "AY Título em Aberto e Vencido para acatar protestol",
    "BA Banco Correspondente Recebedor não é o Cobrador Atual",
    "BB Título deve estar em cartório para baixar",
    "BC Análise gerencial-sacado inválido p/operação crédito",
    "BD Análise gerencial-sacado inadimplente",
    "BE Análise gerencial-sacado difere do exigido",
    "BF Análise gerencial-vencto excede vencto da operação de crédito",
    "BG Análise gerencial-sacado com baixa liquidez",
    "BH Análise gerencial-sacado excede concentração",
    "CC Valor de iof incompatível com a espécie documento",
    "CD Efetivação de protesto sem agenda válida",
    "CE Título não aceito - pessoa física",
    "CF Excede prazo máximo da entrada ao vencimento",
    "CG Título não aceito - por análise gerencial",
    "CH Título em espera - em análise pelo banco",
    "CJ Análise gerencial-vencto do titulo abaixo przcurto",
    "CK Análise gerencial-vencto do titulo abaixo przlongo",
    "CS Título rejeitado pela checagem de duplicatas",
    "DA Análise gerencial - Entrada de Título Descontado com limite cancelado",
    "DB Análise gerencial - Entrada de Título Descontado com limite vencido",
    "DC Análise gerencial - cedente com limite cancelado",
    "DD Análise gerencial - cedente é sacado e teve seu limite cancelado",
    "DE Análise gerencial - apontamento no Serasa",
    "DG Endereço sacador/avalista não informado",
    "DH Cep do sacador/avalista não informado",
    "DI Cidade do sacador/avalista não informado",
    "DJ Estado do sacador/avalista inválido ou n informado",
    "DM Cliente sem Código de Flash cadastrado no cobrador",
    "DN Título Descontado com Prazo ZERO - Recusado",
    "DP Data de Referência menor que a Data de Emissão do Título",
    "DT Nosso Número do Correspondente não deve ser informado",
    "EB HSBC não aceita endereço de sacado com mais de 38 caracteres",
    "G1 Endereço do sacador incompleto (lei 12.039)",
    "G2 Sacador impedido de movimentar",
    "G3 Concentração de cep não permitida",
    "G4 Valor do título não permitido",
    "HA Serviço e Modalidade Incompatíveis",
    "HB Inconsistências entre Registros Título e Sacador",
    "HC Ocorrência não disponível",
    "HD Título com Aceite",
    "HF Baixa Liquidez do Sacado",
    "HG Sacado Informou que não paga Boletos",
    "HH Sacado não confirmou a Nota Fiscal",
    "HI Checagem Prévia não Efetuada",
    "HJ Sacado desconhece compra e Nota Fiscal",
    "HK Compra e Nota Fiscal canceladas pelo sacado",
    "HL Concentração além do permitido pela área de Crédito",
    "HM Vencimento acima do permitido pelo área de Crédito",
    "HN Excede o prazo limite da operação",
    "IX Título de Cartão de Crédito não aceita instruções",
    "JB Título de Cartão de Crédito inválido para o Produto",
    "JC Produto somente para Cartão de Crédito",
    "JH CB Direta com operação de Desconto Automático",
    "JI Espécie de Documento incompatível para produto de Cartão de Crédito",
};

// Takes the array by reference so that its size is deduced, and one body serves three tables of
// different lengths. The comparison is by prefix: "AK" finds the text that begins with "AK", and
// the whole text is returned, code included. A single "A" would stop at the first entry beginning
// with A, so callers should pass both characters.
template <std::size_t N>
std::string Procurar(const char* const (&tabela)[N], const std::string& codigo) {
    // Every string starts with the empty one, so without this test an empty code would return the
    // table's first reason.
    if (!codigo.empty())
        for (const char* texto : tabela)
            if (std::string_view(texto).starts_with(codigo)) return texto;
    // An unknown reason gives a text and not an exception, so one new code from the bank does not
    // stop the reading of a return.
    return "Código de motivo não reconhecido!";
}

}  // namespace

TOrviTipoOcorrencia TOrviBancoSofisa::CodOcorrenciaToTipo(int codigo) {
    // The test is on the layout set in the component, not on the file being read, and it comes
    // before the code is looked at, so under CNAB 240 even code 0 raises.
    if (Boleto().LayoutRemessa == c240) throw sys::Exception("Código de ocorrência não implementado para c240!");
    // Zero is what an empty occurrence field amounts to; it is kept distinct from a positive code
    // that the table lacks.
    if (codigo <= 0) return toTipoOcorrenciaNenhum;
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    // A positive code outside the table, such as 5 or 97, is still accepted, as an occurrence of
    // another kind.
    return toRetornoOutrasOcorrencias;
}

// Gives the code with two digits, so toRetornoRemessaRejeitada becomes "03". This is the strict
// direction: a kind without a row raises, and that includes toRetornoOutrasOcorrencias and
// toTipoOcorrenciaNenhum, which CodOcorrenciaToTipo can itself return.
std::string TOrviBancoSofisa::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    if (Boleto().LayoutRemessa == c240) throw sys::Exception("c240 não implementado!");
    for (const Ocorrencia& o : kCodigos)
        if (o.tipo == tipo) return IntDigits(o.codigo, 2);
    throw sys::Exception("Código de tipo de ocorrência identerminado!");
}

// Unlike the conversions around it, this lookup does not test the layout and does not raise: a
// code without a text gives an empty string.
std::string TOrviBancoSofisa::CodOcorrenciaToDescricao(int codigo) {
    for (const Texto& t : kTextos)
        if (t.codigo == codigo) return t.texto;
    return {};
}

// Goes from kind to code and from code to text, so the text is that of the code kCodigos chose. A
// title settled with code 10 has the kind toRetornoLiquidado, which becomes "06" and then
// "Liquidação Normal", not the text of 10. Whatever makes TipoOcorrenciaToCod raise also raises
// here.
std::string TOrviBancoSofisa::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    return CodOcorrenciaToDescricao(static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0)));
}

// The kind selects the table and the code is then searched in it, so the title's occurrence must
// be known before its reasons are described. With toRetornoBaixaRejeitada, "05" speaks of a title
// already settled; with toRetornoRemessaRejeitada, of the due date.
std::string TOrviBancoSofisa::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& codigo) {
    if (Boleto().LayoutRemessa == c240) throw sys::Exception("Cnab 240 não implementado!");
    switch (tipo) {
        case toRetornoBaixaRejeitada: return Procurar(kBaixaRejeitada, codigo);
        case toRetornoInstrucaoRejeitada: return Procurar(kInstrucaoRejeitada, codigo);
        case toRetornoRemessaRejeitada: return Procurar(kRemessaRejeitada, codigo);
        // Other kinds have no reason table, and the empty text tells that apart from a code that
        // was searched for and not found.
        default: return {};
    }
}

// The zero fill is needed because the tables are keyed by two characters: 5 must become "05" to
// match. Reasons with letters, such as "AK", can be reached only through the string overload.
std::string TOrviBancoSofisa::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    return CodMotivoRejeicaoToDescricao(tipo, IntDigits(codigo, 2));
}

// Reads command codes, the ones a remittance sends, not the occurrence codes a return brings: 6
// here is a change of due date, while in kOcorrencias it is a settlement. The layout is not
// tested, and a code without a case, 1 included, counts as a registration.
TOrviTipoOcorrencia TOrviBancoSofisa::CodOcorrenciaToTipoRemessa(int codigo) {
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

}  // namespace boleto
