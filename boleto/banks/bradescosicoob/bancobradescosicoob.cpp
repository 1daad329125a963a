/*
 * Computes the nosso número, its check digit and the bar code for these boletos, and translates
 * occurrence and rejection codes between numbers, types and texts. The nosso número base feeds the
 * check digit; both together feed the bar code and the remittance detail, so a change in the base
 * reaches all of them. Code translation runs on constant tables: one maps occurrences in both
 * directions, and one table per occurrence type holds its reasons. Lookups that find nothing
 * return a default instead of failing. The check digit uses the modulo object held by the class,
 * which is set up again on each call.
 */
#include "boleto/banks/bradescosicoob/bancobradescosicoob.h"

#include <span>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/bradesco/bradescocomum.h"
#include "boleto/boleto.h"
#include "boleto/detail/ocorrencias.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

namespace {

// Read by code when a return is translated and by type when a code is wanted. Codes 3 and 99 share
// one type and one text, so a search by type gives the same description whichever of the two it
// meets. The texts already start with their number, so callers must not add it again.
constexpr Ocorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {99, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação normal"},
    {9, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {10, toRetornoBaixadoInstAgencia, "10-Baixado conforme instruções da Agência"},
    {11, toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos pendentes"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, toRetornoTituloPagoEmCheque, "16-Titulo Pago em Cheque - Vinculado"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {18, toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {22, toRetornoTituloPagamentoCancelado, "22-Titulo com Pagamento Cancelado"},
    {23, toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada rejeitada por CEP Irregular"},
    {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {28, toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {32, toRetornoComandoRecusado, "32-Instrução Rejeitada"},
    {33, toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
    {34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {35, toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
};

// One reason of a return occurrence. The number has a meaning only within its table: 10 is a
// client's write-off command in kBaixadoViaArquivo but an invalid carteira in kBaixaRejeitada. The
// text points to a literal, so it lives as long as the program.
struct Motivo {
    int codigo;
    const char* texto;
};

// Reasons for a refused change of other data. Gaps in the numbering are normal here: an unlisted
// number gets the caller's default text.
constexpr Motivo kAlteracaoRejeitada[] = {
    {1, "01-Código do Banco inválido"}, {4, "04-Código de ocorrência não permitido para a carteira"},
    {5, "05-Código da ocorrência não numérico"}, {8, "08-Nosso número inválido"},
    {15, "15-Característica da cobrança incompatível"}, {16, "16-Data de vencimento inválido"},
    {17, "17-Data de vencimento anterior a data de emissão"}, {18, "18-Vencimento fora do prazo de operação"},
    {24, "24-Data de emissão Inválida"}, {29, "29-Valor do desconto maior/igual ao valor do Título"},
    {30, "30-Desconto a conceder não confere"}, {31, "31-Concessão de desconto já existente ( Desconto anterior )"},
    {33, "33-Valor do abatimento inválido"}, {34, "34-Valor do abatimento maior/igual ao valor do Título"},
    {38, "38-Prazo para protesto inválido"}, {39, "39-Pedido de protesto não permitido para o Título"},
    {40, "40-Título com ordem de protesto emitido"}, {42, "42-Código para baixa/devolução inválido"},
    {60, "60-Movimento para Título não cadastrado"}, {85, "85-Título com Pagamento Vinculado."},
};
// Zero is a real reason in this table, the commanded write-off, so a code of 0 must not be
// filtered out as empty before the lookup.
constexpr Motivo kBaixadoInstAgencia[] = {
    {0, "00-Baixa Comandada"}, {14, "14-Titulo protestado"}, {15, "15-Titulo excluido"}};
constexpr Motivo kBaixadoViaArquivo[] = {{10, "10=Baixa comandada pelo cliente"}};
// Reasons for a refused write-off. The double backslashes are C++ escapes; the text itself carries
// a single one between the words.
constexpr Motivo kBaixaRejeitada[] = {
    {4, "04-Codigo de ocorrencia nao permitido para a carteira"}, {7, "07-Agencia\\Conta\\Digito invalidos"},
    {8, "08-Nosso numero invalido"}, {10, "10-Carteira invalida"},
    {15, "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"}, {40, "40-Titulo com ordem de protesto emitido"},
    {42, "42-Codigo para baixa/devolucao via Telebradesco invalido"}, {60, "60-Movimento para titulo nao cadastrado"},
    {77, "70-Transferencia para desconto nao permitido para a carteira"}, {85, "85-Titulo com pagamento vinculado"},
};
// Reasons for a refused instruction. Several numbers also appear in kAlteracaoRejeitada with
// slightly different wording, so the two tables cannot be merged without changing the texts
// returned.
constexpr Motivo kComandoRecusado[] = {
    {1, "01-Código do Banco inválido"}, {2, "02-Código do registro detalhe inválido"},
    {4, "04-Código de ocorrência não permitido para a carteira"}, {5, "05-Código de ocorrência não numérico"},
    {7, "07-Agência/Conta/dígito inválidos"}, {8, "08-Nosso número inválido"}, {10, "10-Carteira inválida"},
    {15, "15-Características da cobrança incompatíveis"}, {16, "16-Data de vencimento inválida"},
    {17, "17-Data de vencimento anterior a data de emissão"}, {18, "18-Vencimento fora do prazo de operação"},
    {20, "20-Valor do título inválido"}, {21, "21-Espécie do Título inválida"},
    {22, "22-Espécie não permitida para a carteira"}, {24, "24-Data de emissão inválida"},
    {28, "28-Código de desconto via Telebradesco inválido"}, {29, "29-Valor do desconto maior/igual ao valor do Título"},
    {30, "30-Desconto a conceder não confere"}, {31, "31-Concessão de desconto - Já existe desconto anterior"},
    {33, "33-Valor do abatimento inválido"}, {34, "34-Valor do abatimento maior/igual ao valor do Título"},
    {36, "36-Concessão abatimento - Já existe abatimento anterior"}, {38, "38-Prazo para protesto inválido"},
    {39, "39-Pedido de protesto não permitido para o Título"}, {40, "40-Título com ordem de protesto emitido"},
    {41, "41-Pedido cancelamento/sustação para Título sem instrução de protesto"},
    {42, "42-Código para baixa/devolução inválido"}, {45, "45-Nome do Sacado não informado"},
    {46, "46-Tipo/número de inscrição do Sacado inválidos"}, {47, "47-Endereço do Sacado não informado"},
    {48, "48-CEP Inválido"}, {50, "50-CEP referente a um Banco correspondente"},
    {53, "53-Tipo de inscrição do sacador avalista inválidos"}, {60, "60-Movimento para Título não cadastrado"},
    {85, "85-Título com pagamento vinculado"}, {86, "86-Seu número inválido"},
};
// For the charges occurrence the number names the kind of fee, not an error.
constexpr Motivo kTarifas[] = {{3, "03-Tarifa de sustação"}, {4, "04-Tarifa de protesto"}, {8, "08-Custas de protesto"}};
// The two reasons differ in what happened to the title after the last debit attempt: 81 means
// written off, 82 still pending.
constexpr Motivo kDesagendamento[] = {{81, "81-Tentativas esgotadas, baixado"}, {82, "82-Tentativas esgotadas, pendente"}};
constexpr Motivo kCepIrregular[] = {{48, "48-CEP invalido"}};
// A confirmed entry can still carry remarks: 0 is plain acceptance, while 67 to 75 report whether
// the automatic debit was scheduled and, if not, why. A reason here therefore does not mean the
// title was refused.
constexpr Motivo kConfirmado[] = {
    {0, "00-Ocorrencia aceita"}, {17, "17-Data de vencimento anterior a data de emissão"},
    {21, "21-Espécie do Título inválido"}, {24, "24-Data da emissão inválida"},
    {38, "38-Prazo para protesto inválido"}, {39, "39-Pedido para protesto não permitido para título"},
    {43, "43-Prazo para baixa e devolução inválido"}, {45, "45-Nome do Sacado inválido"},
    {46, "46-Tipo/num. de inscrição do Sacado inválidos"}, {47, "47-Endereço do Sacado não informado"},
    {48, "48-CEP invalido"}, {50, "50-CEP referente a Banco correspondente"},
    {53, "53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)"}, {54, "54-Sacador/avalista não informado"},
    {67, "67-Débito automático agendado"}, {68, "68-Débito não agendado - erro nos dados de remessa"},
    {69, "69-Débito não agendado - Sacado não consta no cadastro de autorizante"},
    {70, "70-Débito não agendado - Cedente não autorizado pelo Sacado"},
    {71, "71-Débito não agendado - Cedente não participa da modalidade de débito automático"},
    {72, "72-Débito não agendado - Código de moeda diferente de R$"},
    {73, "73-Débito não agendado - Data de vencimento inválida"},
    {75, "75-Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"},
    {86, "86-Seu número do documento inválido"},
};
// Serves occurrence 3 as well as 99, because both are mapped to the same refused type.
constexpr Motivo kRecusado[] = {
    {2, "02-Codigo do registro detalhe invalido"}, {3, "03-Codigo da Ocorrencia Invalida"},
    {4, "04-Codigo da Ocorrencia nao permitida para a carteira"}, {5, "05-Codigo de Ocorrencia nao numerico"},
    {7, "Agencia\\Conta\\Digito invalido"}, {8, "Nosso numero invalido"}, {9, "Nosso numero duplicado"},
    {10, "Carteira invalida"}, {16, "Data de vencimento invalida"}, {18, "Vencimento fora do prazo de operacao"},
    {20, "Valor do titulo invalido"}, {21, "Especie do titulo invalida"},
    {22, "Especie nao permitida para a carteira"}, {24, "Data de emissao invalida"},
    {38, "Prazo para protesto invalido"}, {44, "Agencia cedente nao prevista"},
    {50, "CEP irregular - Banco correspondente"}, {63, "Entrada para titulo ja cadastrado"},
    {68, "Debito nao agendado - Erro nos dados da remessa"},
    {69, "Debito nao agendado - Sacado nao consta no cadastro de autorizante"},
    {70, "Debito nao agendado - Cedente nao autorizado pelo sacado"},
    {71, "Debito nao agendado - Cedente nao participa de debito automatico"},
    {72, "Debito nao agendado - Codigo de moeda diferente de R$"},
    {73, "Debito nao agendado - Data de vencimento invalida"},
    {74, "Debito nao agendado - Conforme seu pedido titulo nao registrado"},
    {75, "Debito nao agendado - Tipo de numero de inscricao de debitado invalido"},
};

// Scans the table from the top and returns the first match as a new string, exactly as stored.
// With kTarifas, 4 gives "04-Tarifa de protesto", while 5 is not listed and gives padrao.
std::string Procurar(std::span<const Motivo> tabela, int codigo, const std::string& padrao) {
    for (const Motivo& m : tabela)
        if (m.codigo == codigo) return m.texto;
    return padrao;
}

}  // namespace

TOrviBancoBradescoSICOOB::TOrviBancoBradescoSICOOB(TOrviBanco& owner) : TOrviBancoClass(owner) {}

// Carteira, number and convênio play no part: the width is the one the class holds at the time of
// the call.
int TOrviBancoBradescoSICOOB::CalcularTamMaximoNossoNumero(const std::string&, const std::string&,
                                                            const std::string&) {
    return fpTamanhoMaximoNossoNum;
}

// A document dated 2025 with convênio 12 and number 000345 gives "25" + "012" + "000345" =
// "25012000345". The number is not padded here, so it must already have its six digits for the
// total to be 11. The year comes from the document date: changing that date on an issued title
// changes its nosso número, check digit and bar code.
std::string TOrviBancoBradescoSICOOB::NossoNumeroBase(const TOrviTitulo& t) const {
    return sys::FormatDateTime("yy", t.DataDocumento) + ZeroLeft(Cedente().Convenio, 3) + t.NossoNumero();
}

// The digit covers the base with a "9" in front, twelve digits in all. The standard setup comes
// first so that the highest multiplier of 7 set after it stands. The result is text because it may
// be the letter P. The modulo object is a member, so nothing may rely on its earlier contents
// after this call.
std::string TOrviBancoBradescoSICOOB::CalcularDigitoVerificador(const TOrviTitulo& t) {
    fpModulo.CalculoPadrao();
    fpModulo.MultiplicadorFinal = 7;
    fpModulo.Documento = "9" + NossoNumeroBase(t);
    fpModulo.Calcular();
    return bradesco::DigitoP(fpModulo);
}

// The check digit follows the base with no separator, giving 11 + 1 characters. A caller that
// wants the base alone has to cut it off, as the remittance does.
std::string TOrviBancoBradescoSICOOB::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return NossoNumeroBase(t) + CalcularDigitoVerificador(t);
}

// Agency 1234 with digit 5 and account 67890 with digit 1 give "1234-5/67890-1". Nothing is
// padded, so the parts appear as the payee has them.
std::string TOrviBancoBradescoSICOOB::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

// Joins bank number, currency digit 9, due-date factor, value and the bank's free field, first
// without the general check digit, since that digit is calculated over the other positions. The
// value goes in as cents over ten digits: 123.45 becomes "0000012345". The account is cut to its
// last seven digits and then filled: 12345678 gives "2345678" and 1234 gives "0001234".
std::string TOrviBancoBradescoSICOOB::MontarCodigoBarras(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    // The base factor: from 22/02/2025 it starts again at 1000.
    const std::string codigo = IntDigits(fpNumero, 3) + "9" + CalcularFatorVencimento(t.Vencimento()) +
                               IntDigits(Cents(t.ValorDocumento()), 10) + ZeroLeft(DigitsOnly(c.Agencia()), 4) +
                               ZeroLeft(DigitsOnly(t.Carteira()), 2) + ZeroLeft(MontarCampoNossoNumero(t), 11) +
                               ZeroLeft(detail::RightStr(c.Conta(), 7), 7) + "0";
    // The check digit belongs in the fifth position, right after the three bank digits and the 9,
    // so the string is opened there.
    return codigo.substr(0, 4) + CalcularDigitoCodigoBarras(codigo) + codigo.substr(4);
}

// A code missing from the table becomes the generic "other occurrences" type, so reading a return
// does not stop on it.
TOrviTipoOcorrencia TOrviBancoBradescoSICOOB::CodOcorrenciaToTipo(int codigo) {
    const Ocorrencia* o = PorCodigo(kOcorrencias, codigo);
    return o ? o->tipo : toRetornoOutrasOcorrencias;
}

// Codes are written with two digits, 6 as "06". A type without an entry yields "02".
std::string TOrviBancoBradescoSICOOB::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    const Ocorrencia* o = PorTipo(kOcorrencias, tipo);
    return o ? IntDigits(o->codigo, 2) : std::string("02");
}

// Unlike the type lookup, an unknown code has no generic text: the result is empty.
std::string TOrviBancoBradescoSICOOB::CodOcorrenciaToDescricao(int codigo) {
    const Ocorrencia* o = PorCodigo(kOcorrencias, codigo);
    return o ? std::string(o->descricao) : std::string();
}

// Goes from type to code and from code to text, so it takes over the fallback of
// TipoOcorrenciaToCod.
std::string TOrviBancoBradescoSICOOB::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    return CodOcorrenciaToDescricao(static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0)));
}

// Mirror of CodigoRemessa: each case here has its counterpart there, and a new code must be added
// to both. Code 1 has no case of its own; it falls to the default with all unknown codes and means
// registration.
TOrviTipoOcorrencia TOrviBancoBradescoSICOOB::CodOcorrenciaToTipoRemessa(int codigo) {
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
        default: return toRemessaRegistrar;
    }
}

// The occurrence type picks the table and the number is then searched in it, since equal numbers
// differ between types. The default text is built first with at least two digits: 7 gives "07 -
// Outros Motivos" and 12 gives "12 - Outros Motivos". Types without a table, such as an ordinary
// payment, return that default for every code. A new reason table has no effect until it gets a
// case here.
std::string TOrviBancoBradescoSICOOB::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    const std::string numero = std::to_string(codigo);
    const std::string padrao = (numero.size() < 2 ? "0" + numero : numero) + " - Outros Motivos";
    switch (tipo) {
        case toRetornoAlteracaoOutrosDadosRejeitada: return Procurar(kAlteracaoRejeitada, codigo, padrao);
        case toRetornoBaixadoInstAgencia: return Procurar(kBaixadoInstAgencia, codigo, padrao);
        case toRetornoBaixadoViaArquivo: return Procurar(kBaixadoViaArquivo, codigo, padrao);
        case toRetornoBaixaRejeitada: return Procurar(kBaixaRejeitada, codigo, padrao);
        case toRetornoComandoRecusado: return Procurar(kComandoRecusado, codigo, padrao);
        case toRetornoDebitoTarifas: return Procurar(kTarifas, codigo, padrao);
        case toRetornoDesagendamentoDebitoAutomatico: return Procurar(kDesagendamento, codigo, padrao);
        case toRetornoEntradaRejeitaCEPIrregular: return Procurar(kCepIrregular, codigo, padrao);
        case toRetornoRegistroConfirmado: return Procurar(kConfirmado, codigo, padrao);
        case toRetornoRegistroRecusado: return Procurar(kRecusado, codigo, padrao);
        default: return padrao;
    }
}

}  // namespace boleto
