// Banco Original: digit, bar code, printed fields, CNAB 400 remittance and
// return, occurrence and reason tables.
#include "boleto/banks/original/bancooriginal.h"

#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

using enum TipoCampo;

// Header of the remittance. The open rows, in the order their values must come, are the
// beneficiary code, the company name and the recording date. The code row is 20 columns wide while
// MontarCodigoBeneficiario builds 15 characters, so columns 42 to 46 are left as padding.
constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA01"},
    {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Texto, "código do beneficiário"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "212"},
    {80, 15, Fixo, "nome do banco", "BANCO ORIGINAL "},
    {95, 6, Data6, "data de gravação"},
    {101, 294, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
constexpr Registro kHeader{"Original 400 header", kCamposHeader, 400};
// Evaluated by the compiler, like the same check under the two tables below: an edit that leaves a
// layout RegistroValido does not accept stops the build.
static_assert(RegistroValido(kHeader));

// Detail record, one per title. Livre rows receive text already brought to its final width, such
// as the 14 characters from Inscricao or the two from Especie. The interest row is Numero and not
// Valor because its amount is kept as a double and is handed over already converted to whole
// cents. A row that takes a value has its counterpart, at the same place in the order, in the list
// built by GerarRegistroTransacao400.
constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Livre, "tipo de inscrição"},
    {4, 14, Livre, "inscrição da empresa"},
    {18, 20, Texto, "código do beneficiário"},
    {38, 25, Texto, "uso da empresa"},
    {63, 10, Numero, "nosso número"},
    {73, 1, Livre, "dígito do nosso número"},
    {74, 16, Brancos, "brancos"},
    {90, 1, Livre, "código da multa"},
    {91, 13, Numero, "multa"},
    {104, 2, Livre, "indicador de multa"},
    {106, 2, Brancos, "brancos 2"},
    {108, 1, Livre, "emissão"},
    {109, 2, Fixo, "ocorrência", "01"},
    {111, 10, Texto, "seu número"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Fixo, "banco", "212"},
    {143, 5, Zeros, "agência cobradora"},
    {148, 2, Livre, "espécie"},
    {150, 1, Livre, "aceite"},
    {151, 6, Data6, "data de emissão"},
    {157, 2, Livre, "instrução 1"},
    {159, 2, Fixo, "instrução 2", "00"},
    {161, 13, Numero, "juros de mora"},
    {174, 6, Data6, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Zeros, "IOF"},
    {206, 13, Valor, "abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 30, Texto, "nome do pagador"},
    {265, 10, Brancos, "brancos 3"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Texto, "bairro do pagador"},
    {327, 8, Numero, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 40, Brancos, "brancos 4"},
    {392, 2, Numero, "dias de protesto"},
    {394, 1, Fixo, "moeda", "0"},
    {395, 6, Numero, "Remessa, sequência"},
};
constexpr Registro kDetalhe{"Original 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

// Optional record that follows the detail of a title with messages. Five texts of 69 columns start
// at 3 and end at 347 (3 + 5 x 69 = 348), where the blanks begin.
constexpr Campo kCamposMensagens[] = {
    {1, 2, Fixo, "tipo de registro", "20"},
    {3, 69, Texto, "mensagem 1"},
    {72, 69, Texto, "mensagem 2"},
    {141, 69, Texto, "mensagem 3"},
    {210, 69, Texto, "mensagem 4"},
    {279, 69, Texto, "mensagem 5"},
    {348, 47, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
constexpr Registro kMensagens{"Original 400 registro 20", kCamposMensagens, 400};
static_assert(RegistroValido(kMensagens));

// Links a return code to the type used by the rest of the program. Two codes may share a type, but
// a code belongs in one row, since the search stops at the first match.
struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
};

// Codes 19 and 20 share a type, and so do 96, 97 and 98, so the code cannot be worked back from
// the type; LerRetorno400 therefore also hands the number itself to DefinirCodigoRetorno. A code
// without a row, such as 4, becomes toTipoOcorrenciaNenhum.
constexpr Ocorrencia kOcorrencias[] = {
    {1, toRetornoEntradaConfirmadaNaCip}, {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado},
    {5, toRetornoDadosAlterados}, {6, toRetornoLiquidado}, {8, toRetornoLiquidadoEmCartorio},
    {9, toRetornoBaixaAutomatica}, {10, toRetornoBaixaPorTerSidoLiquidado}, {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado}, {14, toRetornoVencimentoAlterado}, {15, toRetornoBaixaRejeitada},
    {16, toRetornoInstrucaoRejeitada}, {19, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {20, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente}, {22, toRetornoAlteracaoSeuNumero},
    {23, toRetornoEncaminhadoACartorio}, {24, toRetornoRecebimentoInstrucaoNaoProtestar},
    {40, toRetornoDebitoTarifas}, {43, toRetornoBaixaPorProtesto},
    {96, toRetornoDebitoMensalTarifasOutrasInstrucoes}, {97, toRetornoDebitoMensalTarifasOutrasInstrucoes},
    {98, toRetornoDebitoMensalTarifasOutrasInstrucoes}, {99, toRetornoDebitoMensalTarifasSustacaoProtestos},
};

// Text for a type, not for a code: codes that share a type in kOcorrencias share their description
// as well.
struct Descricao {
    TOrviTipoOcorrencia tipo;
    const char* texto;
};

// The types used in kOcorrencias all have a row here. A type added there without a text here would
// be shown as "Outras ocorrências". The rows are searched by type, so their order does not matter.
constexpr Descricao kDescricoes[] = {
    {toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {toRetornoAbatimentoConcedido, "12-Confirma Abatimento"},
    {toRetornoAlteracaoSeuNumero, "22-Seu número alterado"},
    {toRetornoBaixaAutomatica, "09-Baixa Automática"},
    {toRetornoBaixaPorProtesto, "43-Baixado por ter sido protestado"},
    {toRetornoBaixaPorTerSidoLiquidado, "10-Baixa por ter sido liquidado"},
    {toRetornoBaixaRejeitada, "15-Baixa Rejeitada"},
    {toRetornoDadosAlterados, "05-Campo Livre Alterado"},
    {toRetornoDebitoMensalTarifasOutrasInstrucoes, "96, 97 e 98-Tarifas - Mês Anterior"},
    {toRetornoDebitoMensalTarifasSustacaoProtestos, "99-Tarifa Sobre Instruções de Protesto/Sustação – Mês Anterior"},
    {toRetornoDebitoTarifas, "40-Tarifa de Entrada (debitada na Liquidação)"},
    {toRetornoEncaminhadoACartorio, "23-Título enviado para cartório"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "19-Confirma Recebimento de Ordem de Protesto"},
    {toRetornoInstrucaoRejeitada, "16-Instrução Rejeitadas"},
    {toRetornoLiquidado, "06-Liquidação Normal"},
    {toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
    {toRetornoRecebimentoInstrucaoNaoProtestar, "24-Confirma recebimento de ordem de não protestar"},
    {toRetornoRegistroConfirmado, "02–Entrada Confirmada"},
    {toRetornoRegistroRecusado, "03–Entrada Rejeitada"},
    {toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {toRetornoEntradaConfirmadaNaCip, "01-Confirma Entrada Título na CIP"},
};

// A reason is identified by type and code together, because the same code means different things:
// 5 is a write-off request for a title already settled under toRetornoBaixaRejeitada, but an
// invalid due date under toRetornoInstrucaoRejeitada.
struct Motivo {
    TOrviTipoOcorrencia tipo;
    const char* codigo;  // a number without leading zeros, or letters
    const char* texto;
};

// The codes are written in the form CodMotivoRejeicaoToDescricao builds before it searches: "05"
// from the file becomes "5", so a row written as "05" would not be found. Letter codes are
// compared exactly, in upper case. The three types listed are the same three for which
// LerRetorno400 reads reasons; reasons for a further type need both a list here and a place in
// that test.
constexpr Motivo kMotivos[] = {
    {toRetornoBaixaRejeitada, "5", "05 - Solicitação de baixa para título já baixado ou liquidado"},
    {toRetornoBaixaRejeitada, "6", "06 - Solicitação de baixa para título não registrado no sistema"},
    {toRetornoBaixaRejeitada, "8", "08 - Solicitação de baixa para título em float"},
    {toRetornoInstrucaoRejeitada, "4", "04 - Data de vencimento não numérica ou inválida"},
    {toRetornoInstrucaoRejeitada, "5", "05 - Data de Vencimento inválida ou fora do prazo mínimo"},
    {toRetornoInstrucaoRejeitada, "14", "14 - Registro em duplicidade"},
    {toRetornoInstrucaoRejeitada, "19", "19 - Data de desconto inválida ou maior que a data de vencimento"},
    {toRetornoInstrucaoRejeitada, "20", "20 - Campo livre não informado"},
    {toRetornoInstrucaoRejeitada, "21", "21 - Título não registrado no sistema"},
    {toRetornoInstrucaoRejeitada, "22", "22 - Título baixado ou liquidado"},
    {toRetornoInstrucaoRejeitada, "26", "26 - Espécie de documento inválida"},
    {toRetornoInstrucaoRejeitada, "27", "27 - Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
    {toRetornoInstrucaoRejeitada, "28", "28 - Título tem instrução de cartório ativa"},
    {toRetornoInstrucaoRejeitada, "29", "29 - Título não tem instrução de carteira ativa"},
    {toRetornoInstrucaoRejeitada, "30", "30 - Existe instrução de não protestar, ativa para o título"},
    {toRetornoInstrucaoRejeitada, "36", "36 - Valor de permanência (mora) não numérico"},
    {toRetornoInstrucaoRejeitada, "37", "37 - Título Descontado – Instrução não permitida para a carteira"},
    {toRetornoInstrucaoRejeitada, "38", "38 - Valor do abatimento não numérico ou maior que a soma do valor do título permanência + multa"},
    {toRetornoInstrucaoRejeitada, "39", "39 - Título em cartório"},
    {toRetornoInstrucaoRejeitada, "40", "40 - Instrução recusada – Reprovado no Represamento para Análise"},
    {toRetornoInstrucaoRejeitada, "44", "44 - Título zerado ou em branco; ou não numérico na remessa"},
    {toRetornoInstrucaoRejeitada, "51", "51 - Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {toRetornoInstrucaoRejeitada, "53", "53 - Prazo de vencimento do título excede ao da contratação"},
    {toRetornoInstrucaoRejeitada, "57", "57 - Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido"},
    {toRetornoInstrucaoRejeitada, "AA", "AA - Serviço de cobrança inválido"},
    {toRetornoInstrucaoRejeitada, "AE", "AE - Título não possui abatimento"},
    {toRetornoInstrucaoRejeitada, "AG", "AG - Movimento não permitido – Título à vista ou contra apresentação"},
    {toRetornoInstrucaoRejeitada, "AH", "AH - Cancelamento de valores inválidos"},
    {toRetornoInstrucaoRejeitada, "AI", "AI - Nossa carteira inválida"},
    {toRetornoInstrucaoRejeitada, "AK", "AK - Título pertence a outro cliente"},
    {toRetornoInstrucaoRejeitada, "AU", "AU - Data da ocorrência inválida"},
    {toRetornoInstrucaoRejeitada, "AY", "AY - Título deve estar em aberto e vencido para acatar protesto"},
    {toRetornoInstrucaoRejeitada, "CB", "CB - Título possui protesto efetivado/a efetivar hoje"},
    {toRetornoInstrucaoRejeitada, "CT", "CT - Título já baixado"},
    {toRetornoInstrucaoRejeitada, "CW", "CW - Título já transferido"},
    {toRetornoInstrucaoRejeitada, "DO", "DO - Título em Prejuízo"},
    {toRetornoInstrucaoRejeitada, "JK", "JK - Produto não permite alteração de valor de título"},
    {toRetornoInstrucaoRejeitada, "JQ", "JQ - Título em Correspondente – Não alterar Valor"},
    {toRetornoInstrucaoRejeitada, "JS", "JS - Título possui Descontos/Abto/Mora/Multa"},
    {toRetornoInstrucaoRejeitada, "JT", "JT - Título possui Agenda de Protesto/Devolução"},
    {toRetornoRegistroRecusado, "3", "03 - CEP inválido – Não temos cobrador – Cobrador não Localizado"},
    {toRetornoRegistroRecusado, "4", "04 - Sigla do Estado inválida"},
    {toRetornoRegistroRecusado, "5", "05 - Data de Vencimento inválida ou fora do prazo mínimo"},
    {toRetornoRegistroRecusado, "6", "06 - Código do Banco inválido"},
    {toRetornoRegistroRecusado, "8", "08 - Nome do sacado não informado"},
    {toRetornoRegistroRecusado, "10", "10 - Logradouro não informado"},
    {toRetornoRegistroRecusado, "14", "14 - Registro em duplicidade"},
    {toRetornoRegistroRecusado, "19", "19 - Data de desconto inválida ou maior que a data de vencimento"},
    {toRetornoRegistroRecusado, "20", "20 - Valor de IOF não numérico"},
    {toRetornoRegistroRecusado, "21", "21 - Movimento para título não cadastrado no sistema"},
    {toRetornoRegistroRecusado, "22", "22 - Valor de desconto + abatimento maior que o valor do título"},
    {toRetornoRegistroRecusado, "23", "25 - CNPJ ou CPF do sacado inválido (aceito com restrições)"},
    {toRetornoRegistroRecusado, "26", "26 - Espécie de documento inválida"},
    {toRetornoRegistroRecusado, "27", "27 - Data de emissão do título inválida"},
    {toRetornoRegistroRecusado, "28", "28 - Seu número não informado"},
    {toRetornoRegistroRecusado, "29", "29 - CEP é igual a espaço ou zeros; ou não numérico"},
    {toRetornoRegistroRecusado, "30", "30 - Valor do título não numérico ou inválido"},
    {toRetornoRegistroRecusado, "36", "36 - Valor de permanência (mora) não numérico "},
    {toRetornoRegistroRecusado, "37", "37 - Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título"},
    {toRetornoRegistroRecusado, "38", "38 - Valor de desconto/abatimento não numérico ou inválido"},
    {toRetornoRegistroRecusado, "39", "39 - Valor de abatimento não numérico"},
    {toRetornoRegistroRecusado, "42", "42 - Título já existente em nossos registros. Nosso número não aceito "},
    {toRetornoRegistroRecusado, "43", "43 - Título enviado em duplicidade nesse movimento"},
    {toRetornoRegistroRecusado, "44", "44 - Título zerado ou em branco; ou não numérico na remessa"},
    {toRetornoRegistroRecusado, "46", "46 - Título enviado fora da faixa de Nosso Número, es1ipulada para o cliente."},
    {toRetornoRegistroRecusado, "51", "51 - Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {toRetornoRegistroRecusado, "52", "52 - Sacador/Avalista não informado"},
    {toRetornoRegistroRecusado, "53", "53 - Prazo de vencimento do título excede ao da contratação"},
    {toRetornoRegistroRecusado, "54", "54 - Banco informado não é nosso correspondente 140-142"},
    {toRetornoRegistroRecusado, "55", "55 - Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
    {toRetornoRegistroRecusado, "56", "56 - Nosso número no correspondente não foi informado"},
    {toRetornoRegistroRecusado, "57", "57 - Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido."},
    {toRetornoRegistroRecusado, "58", "58 - Entradas Rejeitadas – Reprovado no Represamento para Análise"},
    {toRetornoRegistroRecusado, "60", "60 - CNPJ/CPF do sacado inválido – título recusado"},
    {toRetornoRegistroRecusado, "87", "87 - Excede Prazo máximo entre emissão e vencimento"},
    {toRetornoRegistroRecusado, "AA", "AA - Serviço de cobrança inválido"},
    {toRetornoRegistroRecusado, "AB", "AB - Serviço de \"0\" ou \"5\" e banco cobrador <> zeros"},
    {toRetornoRegistroRecusado, "AE", "AE - Título não possui abatimento"},
    {toRetornoRegistroRecusado, "AG", "AG - Movto não permitido para título À Vista/Contra Apresentação"},
    {toRetornoRegistroRecusado, "AH", "AH - Cancelamento de Valores Inválidos"},
    {toRetornoRegistroRecusado, "AI", "AI - Nossa carteira inválida"},
    {toRetornoRegistroRecusado, "AJ", "AJ - Modalidade com bancos correspondentes inválida"},
    {toRetornoRegistroRecusado, "AK", "AK - Título pertence a outro cliente"},
    {toRetornoRegistroRecusado, "AL", "AL - Sacado impedido de entrar nesta cobrança"},
    {toRetornoRegistroRecusado, "AT", "AT - Valor Pago Inválido"},
    {toRetornoRegistroRecusado, "AU", "AU - Data da ocorrência inválida"},
    {toRetornoRegistroRecusado, "AV", "AV - Valor da tarifa de cobrança inválida"},
    {toRetornoRegistroRecusado, "AX", "AX - Título em pagamento parcial"},
    {toRetornoRegistroRecusado, "AY", "AY - Título em Aberto e Vencido para acatar protestol"},
    {toRetornoRegistroRecusado, "BA", "BA - Banco Correspondente Recebedor não é o Cobrador Atual"},
    {toRetornoRegistroRecusado, "BB", "BB - Título deve estar em cartório para baixar"},
    {toRetornoRegistroRecusado, "BC", "BC - Análise gerencial-sacado inválido p/operação crédito"},
    {toRetornoRegistroRecusado, "BD", "BD - Análise gerencial-sacado inadimplente"},
    {toRetornoRegistroRecusado, "BE", "BE - Análise gerencial-sacado difere do exigido"},
    {toRetornoRegistroRecusado, "BF", "BF - Análise gerencial-vencto excede vencto da operação de crédito"},
    {toRetornoRegistroRecusado, "BG", "BG - Análise gerencial-sacado com baixa liquidez"},
    {toRetornoRegistroRecusado, "BH", "BH - Análise gerencial-sacado excede concentração"},
    {toRetornoRegistroRecusado, "CC", "CC - Valor de iof incompatível com a espécie documento"},
    {toRetornoRegistroRecusado, "CD", "CD - Efetivação de protesto sem agenda válida"},
    {toRetornoRegistroRecusado, "CE", "CE - Título não aceito - pessoa física"},
    {toRetornoRegistroRecusado, "CF", "CF - Excede prazo máximo da entrada ao vencimento"},
    {toRetornoRegistroRecusado, "CG", "CG - Título não aceito – por análise gerencial"},
    {toRetornoRegistroRecusado, "CH", "CH - Título em espera – em análise pelo banco"},
    {toRetornoRegistroRecusado, "CJ", "CJ - Análise gerencial-vencto do titulo abaixo przcurto"},
    {toRetornoRegistroRecusado, "CK", "CK - Análise gerencial-vencto do titulo abaixo przlongo"},
    {toRetornoRegistroRecusado, "CS", "CS - Título rejeitado pela checagem de duplicatas"},
    {toRetornoRegistroRecusado, "DA", "DA - Análise gerencial – Entrada de Título Descontado com limite cancelado"},
    {toRetornoRegistroRecusado, "DB", "DB - Análise gerencial – Entrada de Título Descontado com limite vencido"},
    {toRetornoRegistroRecusado, "DC", "DC - Análise gerencial - cedente com limite cancelado"},
    {toRetornoRegistroRecusado, "DD", "DD - Análise gerencial – cedente é sacado e teve seu limite cancelado"},
    {toRetornoRegistroRecusado, "DE", "DE - Análise gerencial - apontamento no Serasa"},
    {toRetornoRegistroRecusado, "DG", "DG - Endereço sacador/avalista não informado"},
    {toRetornoRegistroRecusado, "DH", "DH - Cep do sacador/avalista não informado"},
    {toRetornoRegistroRecusado, "DI", "DI - Cidade do sacador/avalista não informado"},
    {toRetornoRegistroRecusado, "DJ", "DJ - Estado do sacador/avalista inválido ou n informado"},
    {toRetornoRegistroRecusado, "DM", "DM - Cliente sem Código de Flash cadastrado no cobrador"},
    {toRetornoRegistroRecusado, "DN", "DN - Título Descontado com Prazo ZERO – Recusado"},
    {toRetornoRegistroRecusado, "DP", "DP - Data de Referência menor que a Data de Emissão do Título"},
    {toRetornoRegistroRecusado, "DT", "DT - Nosso Número do Correspondente não deve ser informado"},
    {toRetornoRegistroRecusado, "EB", "EB - HSBC não aceita endereço de sacado com mais de 38 caracteres"},
    {toRetornoRegistroRecusado, "G1", "G1 - Endereço do sacador incompleto ( lei 12.039)"},
    {toRetornoRegistroRecusado, "G2", "G2 - Sacador impedido de movimentar"},
    {toRetornoRegistroRecusado, "G3", "G3 - Concentração de cep não permitida"},
    {toRetornoRegistroRecusado, "G4", "G4 - Valor do título não permitido"},
    {toRetornoRegistroRecusado, "HA", "HA - Serviço e Modalidade Incompatíveis"},
    {toRetornoRegistroRecusado, "HB", "HB - Inconsistências entre Registros Título e Sacador"},
    {toRetornoRegistroRecusado, "HC", "HC - Ocorrência não disponível"},
    {toRetornoRegistroRecusado, "HD", "HD - Título com Aceite"},
    {toRetornoRegistroRecusado, "HF", "HF - Baixa Liquidez do Sacado"},
    {toRetornoRegistroRecusado, "HG", "HG - Sacado Informou que não paga Boletos"},
    {toRetornoRegistroRecusado, "HH", "HH - Sacado não confirmou a Nota Fiscal"},
    {toRetornoRegistroRecusado, "HI", "HI - Checagem Prévia não Efetuada"},
    {toRetornoRegistroRecusado, "HJ", "HJ - Sacado desconhece compra e Nota Fiscal"},
    {toRetornoRegistroRecusado, "HK", "HK - Compra e Nota Fiscal canceladas pelo sacado"},
    {toRetornoRegistroRecusado, "HL", "HL - Concentração além do permitido pela área de Crédito"},
    {toRetornoRegistroRecusado, "HM", "HM - Vencimento acima do permitido pelo área de Crédito"},
    {toRetornoRegistroRecusado, "HN", "HN - Excede o prazo limite da operação"},
    {toRetornoRegistroRecusado, "IX", "IX - Título de Cartão de Crédito não aceita instruções"},
    {toRetornoRegistroRecusado, "JB", "JB - Título de Cartão de Crédito inválido para o Produto"},
    {toRetornoRegistroRecusado, "JC", "JC - Produto somente para Cartão de Crédito"},
    {toRetornoRegistroRecusado, "JH", "JH - CB Direta com operação de Desconto Automático"},
    {toRetornoRegistroRecusado, "JI", "JI - Espécie de Documento incompatível para produto de Cartão de Crédito"},
};

// Brings a CPF or CNPJ to the 14 columns of its field: the mask is dropped, letters are kept and
// zeros go in front, so the 11 digits of a CPF get three zeros before them. An empty document
// becomes 14 zeros. A longer one is refused with the title and the field in the message, because
// padding cannot make it fit.
std::string Inscricao(std::string_view documento, const TOrviTitulo& t, const char* campo) {
    const std::string s = LettersDigitsUpper(documento);
    if (s.size() > 14) throw EOrviBoleto(TituloCampo(t, campo) + ": o valor " + s + " não cabe em 14 posições");
    return ZeroLeft(s, 14);
}

// The comparison is exact and nothing is trimmed, so an empty kind, a lower-case one or one with a
// stray blank falls to 99 just like an unknown kind.
std::string Especie(const std::string& e) {
    static constexpr std::string_view k[][2] = {{"DM", "01"}, {"NP", "02"}, {"CH", "03"}, {"LC", "04"},
                                                {"RC", "05"}, {"AP", "08"}, {"DS", "12"}};
    for (const auto& row : k)
        if (e == row[0]) return std::string(row[1]);
    return "99";
}

// Gives the title a kind from the code in the return. A code without a case keeps the kind the
// title already has; this includes 0, which the caller passes when the columns hold no number.
// "Outros" has no row in Especie and so goes back out as 99, the code it came from.
std::string EspecieRetorno(int codigo, const std::string& atual) {
    switch (codigo) {
        case 1: return "DM";
        case 2: return "NP";
        case 3: return "CH";
        case 4: return "LC";
        case 5: return "RC";
        case 8: return "AS";
        case 12: return "DS";
        case 31: return "CC";
        case 99: return "Outros";
        default: return atual;
    }
}

}  // namespace

TOrviBancoOriginal::TOrviBancoOriginal(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

std::string TOrviBancoOriginal::GetLocalPagamento() { return "Pagavel em qualquer banco até o vencimento."; }

// Modulus 10 digit over agency, portfolio and number, with the multipliers 2 and 1. The printed
// number, the bar code and the remittance all take their digit from here, so a change in the
// formula reaches the three at once.
std::string TOrviBancoOriginal::CalcularDigitoVerificador(const TOrviTitulo& t) {
    // fpModulo is a member that keeps its settings between calls, so the formula and the
    // multipliers are set again before each calculation instead of relying on what an earlier one
    // left.
    fpModulo.FormulaDigito = frModulo10;
    fpModulo.MultiplicadorInicial = 2;
    fpModulo.MultiplicadorFinal = 1;
    fpModulo.MultiplicadorAtual = 0;
    // The number is padded to ten digits so that the agency and portfolio digits in front of it
    // stay in the same places: 123 and 0000000123 must give the same check digit.
    fpModulo.Documento = Cedente().Agencia() + t.Carteira() + ZeroLeft(t.NossoNumero(), 10);
    fpModulo.Calcular();
    return std::to_string(fpModulo.DigitoFinal());
}

// Builds the 25 digits of the bar code that the bank defines for itself: agency, portfolio,
// operation, number and check digit, in that order.
std::string TOrviBancoOriginal::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    // A number that is empty, zero or not numeric stops here with its own message, ahead of the
    // general check on the length.
    if (ToInt(t.NossoNumero(), 0) <= 0) throw sys::Exception("Banco " + fpNome + ":: Nosso Número não Informado");
    const std::string campo =
        Cedente().Agencia() + t.Carteira() + Cedente().Operacao + t.NossoNumero() + CalcularDigitoVerificador(t);
    // The parts are joined without padding and have to add up to 25, as in 4 + 3 + 7 + 10 + 1. The
    // digit test is separate because a part with a letter or a dash could still have the right
    // length.
    if (campo.size() != 25 || DigitsOnly(campo) != campo)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": agência \"" + Cedente().Agencia() + "\", carteira \"" +
                          t.Carteira() + "\" e operação \"" + Cedente().Operacao + "\" não compõem o código de barras");
    return campo;
}

// Printed form of the number. Agency 0001 with digit 9, portfolio 112 and number 123 give
// 00019/112/0000000123- followed by the check digit. The ten-digit padding is the same one used
// for the digit, so what is printed matches what was calculated.
std::string TOrviBancoOriginal::MontarCampoNossoNumero(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + c.AgenciaDigito + "/" + t.Carteira() + "/" + ZeroLeft(t.NossoNumero(), 10) + "-" +
           CalcularDigitoVerificador(t);
}

// The agency and its digit are joined without a separator, as in MontarCampoNossoNumero, so both
// printed fields show the agency in the same form.
std::string TOrviBancoOriginal::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + c.AgenciaDigito + "/" + c.CodigoCedente;
}

// Beneficiary code shared by the header and the details: 090, agency in 4, digit in 1 and
// operation in 7. Agency 1, digit 9 and operation 12345 give 090000190012345.
std::string TOrviBancoOriginal::MontarCodigoBeneficiario() {
    const TOrviCedente& c = Cedente();
    const std::string bloco = "090" + ZeroLeft(c.Agencia(), 4) + ZeroLeft(c.AgenciaDigito, 1) + ZeroLeft(c.Operacao, 7);
    // ZeroLeft fills short parts, so a total other than 15 means that a part is too long. It is
    // refused here because the field has 20 columns and would still have room for a code whose
    // operation had slipped out of place.
    if (bloco.size() != 15)
        throw EOrviBoleto("Remessa, código do beneficiário: agência, dígito e operação não cabem em 12 posições");
    return bloco;
}

void TOrviBancoOriginal::GerarRegistroHeader400(int, TStringList& remessa) {
    // The three values follow the open rows of kHeader. The sequence number is fixed at 000001 in
    // the table, which relies on the header being the first record of the list.
    remessa.push_back(UpperAscii(Escrever(kHeader, {MontarCodigoBeneficiario(), Cedente().Nome, sys::Now()})));
}

// Adds the detail of one title and, when it has messages, a record of type 20 right after it. The
// date checks come before the first push_back, so a title refused for a missing date leaves no
// record behind.
void TOrviBancoOriginal::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    // Unset dates would go as 301299.
    if (t.Vencimento() <= 0) throw EOrviBoleto(TituloCampo(t, "vencimento") + ": data não informada");
    if (t.DataDocumento <= 0) throw EOrviBoleto(TituloCampo(t, "data de emissão") + ": data não informada");
    const bool multa = t.PercentualMulta > 0;
    const std::int64_t valorMulta = multa ? Cents(t.PercentualMulta) : 0;
    int dias = t.DiasDeProtesto();
    // Protest days not given directly are counted from the due date to the protest date: due on
    // the 10th with protest on the 15th gives 5. A count given directly wins over the date.
    if (dias == 0 && t.DataProtesto() > 0) dias = WholeDays(t.Vencimento(), t.DataProtesto());
    // The values must follow the open rows of kDetalhe one by one. With 5 protest days the first
    // instruction is "00" and the days field 5; with zero or a negative count they are "10" and 0.
    // Interest is a double, so it is rounded to cents: 0.29 x 100 is 28.999999999999996 and would
    // lose a cent if cut. Both branches of the discount date are wrapped in ValorCampo because the
    // conditional operator needs one common type.
    remessa.push_back(UpperAscii(Escrever(
        kDetalhe,
        {c.TipoInscricao == pFisica ? "01" : "02", Inscricao(c.CNPJCPF(), t, "inscrição da empresa"),
         MontarCodigoBeneficiario(), t.SeuNumero.view(), t.NossoNumero(), CalcularDigitoVerificador(t),
         multa ? "2" : t.MultaValorFixo ? "1" : "0", valorMulta, valorMulta > 0 ? "01" : "00",
         c.ResponEmissao == tbBancoEmite || c.ResponEmissao == tbBancoReemite ? "1" : "D", t.SeuNumero.view(),
         t.Vencimento(), t.ValorDocumento(), Especie(t.EspecieDoc), t.Aceite == atSim ? "A" : "N", t.DataDocumento,
         dias > 0 ? "00" : "10", static_cast<std::int64_t>(std::llround(t.ValorMoraJuros * 100)),
         detail::DataDoDesconto(t) > 0 ? ValorCampo(detail::DataDoDesconto(t)) : ValorCampo("000000"), t.ValorDesconto, t.ValorAbatimento,
         s.Pessoa == pFisica ? "01" : "02", Inscricao(s.CNPJCPF, t, "inscrição do pagador"), StripAccents(s.NomeSacado),
         StripAccents(s.Logradouro) + " " + s.Numero + " " + s.Complemento, StripAccents(s.Bairro),
         CepDigitos(t, s.CEP, "CEP do pagador"), StripAccents(s.Cidade), StripAccents(s.UF), dias > 0 ? dias : 0,
         static_cast<std::int64_t>(remessa.size()) + 1},
        &t)));
    const TStringList& info = t.Informativo();
    if (!info.empty()) {
        // Missing messages become empty text, so a title with two messages still fills the five
        // values the record needs. Messages after the fifth are not sent.
        auto linha = [&](std::size_t i) { return i < info.size() ? StripAccents(info[i]) : std::string(); };
        // The detail is already in the list, so the count moves on by itself: after a header, the
        // first title is 2, its messages 3 and the next title 4.
        remessa.push_back(UpperAscii(Escrever(
            kMensagens, {linha(0), linha(1), linha(2), linha(3), linha(4), static_cast<std::int64_t>(remessa.size()) + 1},
            &t)));
    }
}

// Reads a return in two stages. The header, the character of each title line and the payee are
// dealt with first; then the title list is emptied and filled again from the type 1 lines.
void TOrviBancoOriginal::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    // An empty file gives an empty header, whose bank number reads as -1, so it is refused here
    // together with the files of other banks.
    if (ToIntDe(h, 77, 3, -1) != 212)
        throw sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    // First type 1 line between the header and the last line. The payee's number, operation and
    // type are taken from it, as the header is read for the name, the bank and the date alone. It
    // stays empty when the file has no titles.
    std::string_view primeira;
    for (std::size_t i = 1; i + 1 < retorno.size() && primeira.empty(); ++i)
        if (!retorno[i].empty() && retorno[i][0] == '1') primeira = retorno[i];
    // Every line is checked before anything changes.
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view linha = retorno[i];
        if (linha.empty() || linha[0] != '1') continue;
        // The switch in the reading loop takes the first character of this column, which a line
        // that is too short would not have. A digit without a case there, such as 0 or 7, passes
        // this test and leaves CaracTitulo as the title was created.
        const std::string carac = Copy(linha, 108, 1);
        if (carac.size() != 1 || carac[0] < '0' || carac[0] > '9')
            throw sys::Exception("'" + carac + "' is not a valid integer value");
    }
    const std::string inscricao = TrimDe(primeira, 4, 14);
    // In the layout of the remittance the beneficiary code starts at 18, and its first eight
    // characters are 090, the agency and its digit. The operation therefore begins at 26, and
    // trimming removes the padding after it.
    const std::string operacao = TrimDe(primeira, 26, 12);
    if (!b.LeCedenteRetorno) {
        // Compare what the file carries; the payee stays as it is.
        if (!inscricao.empty()) ValidarDadosRetorno("", "", false, inscricao);
    } else {
        // The changes are made on a copy and assigned in one step at the end, so an exception from
        // SetCNPJCPF leaves the payee as it was, without a new name beside an old number.
        TOrviCedente novo = c;
        novo.Nome = TrimDe(h, 47, 30);
        // A file without titles brings no number, and the stored one is kept.
        if (!inscricao.empty()) novo.SetCNPJCPF(inscricao);
        novo.Operacao = operacao;
        novo.TipoInscricao = ToIntDe(primeira, 2, 2, 0) == 1 ? pFisica : pJuridica;
        c = novo;
    }
    b.DataArquivo = ReadDateDe(h, 95, 6, DateForm::ddmmyy);
    // Emptied after the checks above, so a file they refuse leaves the titles of an earlier
    // reading in place. The new titles replace the old ones and are not added to them.
    b.ListadeBoletos().Clear();
    // UltimaPassagem gives positions in retorno, not lines, so the line is fetched and its type
    // tested again before a title is created for it.
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view linha = retorno[i];
        if (linha.empty() || linha[0] != '1') continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        // These two readers fix the widths, 13 columns for an amount and 6 for a date, so the
        // calls below name the start column alone. They refer to linha of the current turn and
        // must not outlive it.
        auto valor = [&](long pos) { return ReadAmountDe(linha, pos, 13); };
        auto data = [&](long pos) { return ReadDateDe(linha, pos, 6, DateForm::ddmmyy); };
        switch (Copy(linha, 108, 1)[0]) {
            case '1': t.CaracTitulo = tcSimples; break;
            case '2': t.CaracTitulo = tcVinculada; break;
            case '3': t.CaracTitulo = tcCaucionada; break;
            case '4': t.CaracTitulo = tcDescontada; break;
            default: break;
        }
        t.SeuNumero.assign(CampoDe(linha, 117, 10));
        t.NumeroDocumento = Copy(linha, 38, 25);
        t.SetCarteira(CampoDe(linha, 83, 3));
        const int codigo = static_cast<int>(NumeroDe(linha, 109, 2, "código de ocorrência"));
        // The type has to be set before the reasons are read, since it decides whether there are
        // reasons and which list explains them.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        const TOrviTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
        if (tipo == toRetornoBaixaRejeitada || tipo == toRetornoInstrucaoRejeitada || tipo == toRetornoRegistroRecusado) {
            // Up to three reasons of two characters, in columns 378, 380 and 382. "00" and blanks
            // mean an unused place and are skipped without ending the loop, so a reason in the
            // third place is still found when the second is empty. Code and description are pushed
            // together to keep both lists matched by index.
            for (long k = 0; k < 3; ++k) {
                const std::string m = Copy(linha, 378 + 2 * k, 2);
                if (m == "00" || util::Trim(m).empty()) continue;
                t.MotivoRejeicaoComando.push_back(m);
                t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(tipo, m));
            }
        }
        t.DataOcorrencia = data(111);
        // The current kind is passed in so that a line without a known code does not erase it.
        t.EspecieDoc = EspecieRetorno(static_cast<int>(ToIntDe(linha, 174, 2, 0)), t.EspecieDoc);
        // An unfilled due date is skipped and does not overwrite the value the title starts with;
        // the credit date at the end of the loop is handled in the same way.
        if (DataPreenchidaDe(linha, 147, 6)) t.SetVencimento(data(147));
        t.SetValorDocumento(valor(153));
        t.ValorRecebido = valor(254);
        t.ValorAbatimento = valor(228);
        t.ValorDesconto = valor(241);
        // Interest is kept as a double, unlike the other amounts, hence the conversion.
        t.ValorMoraJuros = valor(267).ToDouble();
        t.ValorDespesaCobranca = valor(176);
        t.SetNossoNumero(CampoDe(linha, 63, 10));
        if (DataPreenchidaDe(linha, 386, 6)) t.DataCredito = data(386);
    }
}

// The return value for an unknown code is an ordinary type and not an error, so a file with a new
// occurrence is still read and its title kept.
TOrviTipoOcorrencia TOrviBancoOriginal::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    return toTipoOcorrenciaNenhum;
}

std::string TOrviBancoOriginal::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    for (const Descricao& d : kDescricoes)
        if (d.tipo == tipo) return d.texto;
    return "Outras ocorrências";
}

// Goes through the type, so 96, 97 and 98 give the same text, and a code without a row ends as
// "Outras ocorrências".
std::string TOrviBancoOriginal::CodOcorrenciaToDescricao(int codigo) {
    return TipoOcorrenciaToDescricao(CodOcorrenciaToTipo(codigo));
}

// Describes a reason within the list of its occurrence type. Three results are possible: the text
// of the table, a general text with the code in front, or an empty string when the type has no
// list.
std::string TOrviBancoOriginal::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& codigo) {
    const std::string c = util::Trim(codigo);
    // Codes made of digits alone are compared as numbers without leading zeros, so "05", "5" and "
    // 5" all find the row "5". A mixed code such as "G1" is not a number and is compared as it
    // stands.
    const bool numero = !c.empty() && DigitsOnly(c) == c;
    const std::string chave = numero ? std::to_string(ToInt(c, 0)) : c;
    // Tells a type without reasons from a type whose list lacks this code; after a search that
    // finds nothing the two would look the same.
    bool temLista = false;
    for (const Motivo& m : kMotivos) {
        if (m.tipo != tipo) continue;
        temLista = true;
        if (chave == m.codigo) return m.texto;
    }
    if (!temLista) return {};
    // The code is brought back to two places for display: an unlisted 7 under
    // toRetornoBaixaRejeitada gives "07 - Outros motivos", and an unlisted "ZZ" gives "ZZ - Outros
    // motivos".
    return (numero ? IntDigits(ToInt(c, 0), 2) : ZeroLeft(c, 2)) + " - Outros motivos";
}

}  // namespace boleto
