// Banco Votorantim: digit, bar code, CNAB 400 remittance and return, tables.
#include "boleto/banks/votorantim/bancovotorantim.h"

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

// Only the company name, the date and the file number vary. The sequence is fixed at 000001
// because the header is the first line. The fixed texts already fill their widths, the bank name
// taking exactly 20 characters.
constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA01"},
    {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Brancos, "brancos"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "655"},
    {80, 20, Fixo, "nome do banco", "BANCO VOTORANTIM S/A"},
    {100, 6, Data6, "data de gravação"},
    {106, 284, Brancos, "brancos 2"},
    {390, 2, Fixo, "identificação", "CL"},
    {392, 3, Numero, "Remessa, número do arquivo"},
    {395, 6, Fixo, "sequência", "000001"},
};
constexpr Registro kHeader{"Votorantim 400 header", kCamposHeader, 400};
// A table that fails RegistroValido stops the build instead of producing a bad line.
static_assert(RegistroValido(kHeader));

// Rows touch each other from position 1 to 395 + 6, so a change of width moves every row after it.
// GerarRegistroTransacao400 supplies one value for each row that is not Fixo or Brancos, in this
// order. The due date has two places, 88 and 369, and the agreement, not the account, identifies
// the payee at 20.
constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Livre, "tipo de inscrição"},
    {4, 14, Livre, "inscrição da empresa"},
    {18, 2, Fixo, "zeros", "00"},
    {20, 10, Numero, "convênio"},
    {30, 8, Brancos, "brancos"},
    {38, 25, TextoDireita, "uso da empresa"},
    {63, 10, Numero, "nosso número"},
    {73, 3, Numero, "carteira"},
    {76, 2, Livre, "ocorrência"},
    {78, 10, Numero, "número do documento"},
    {88, 6, Data6, "vencimento"},
    {94, 13, Valor, "valor do título"},
    {107, 3, Fixo, "banco", "655"},
    {110, 5, Numero, "agência"},
    {115, 2, Livre, "espécie"},
    {117, 1, Livre, "aceite"},
    {118, 6, Data6, "data de emissão"},
    {124, 2, Numero, "instrução 1"},
    {126, 2, Numero, "instrução 2"},
    {128, 10, Brancos, "brancos 2"},
    {138, 13, Valor, "juros de mora"},
    {151, 6, Data6, "desconto até"},
    {157, 13, Valor, "valor do desconto"},
    {170, 13, Valor, "IOF"},
    {183, 13, Valor, "abatimento"},
    {196, 2, Livre, "tipo de inscrição do pagador"},
    {198, 14, Livre, "inscrição do pagador"},
    {212, 40, Texto, "nome do pagador"},
    {252, 37, Texto, "endereço do pagador"},
    {289, 3, Brancos, "brancos 3"},
    {292, 12, Texto, "bairro do pagador"},
    {304, 8, Texto, "CEP do pagador"},
    {312, 15, Texto, "cidade do pagador"},
    {327, 2, Texto, "UF do pagador"},
    {329, 40, Texto, "sacador/avalista"},
    {369, 6, Data6, "vencimento 2"},
    {375, 2, Numero, "dias de protesto"},
    {377, 1, Fixo, "zero", "0"},
    {378, 17, Brancos, "brancos 4"},
    {395, 6, Numero, "Remessa, sequência"},
};
constexpr Registro kDetalhe{"Votorantim 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

// One row ties a return code to its type and its text, so the lookups by code and by type share a
// single source.
struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
    const char* texto;
};

// No code and no type appears twice, which keeps the searches clear in both directions; with a
// repeated one, the first row would hide the second. Each text already begins with its code, so it
// is returned without adding a prefix.
constexpr Ocorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA"},
    {3, toRetornoRegistroRecusado, "03-ENTRADA REJEITADA"},
    {6, toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
    {7, toRetornoLiquidadoParcialmente, "07-LIQUIDAÇÃO PARCIAL"},
    {8, toRetornoLiquidadoEmCartorio, "08-LIQUIDAÇÃO EM CARTÓRIO"},
    {9, toRetornoBaixaAutomatica, "09-BAIXA SIMPLES"},
    {12, toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
    {14, toRetornoVencimentoAlterado, "14-VENCIMENTO ALTERADO"},
    {16, toRetornoInstrucaoRejeitada, "16-INSTRUÇÕES REJEITADAS"},
    {18, toRetornoConfInstrucaoAlteracaoDiasBaixaAutomatica, "18-CONFIRMAÇÃO DA INSTRUÇÃO DE ALTERAÇÃO DE DIAS PARA BAIXA AUTOMATICA"},
    {19, toRetornoConfInstrucaoProtesto, "19-CONFIRMAÇÃO DA INSTRUÇÃO DE PROTESTO"},
    {20, toRetornoConfInstrucaoSustacaoProtesto, "20-CONFIRMAÇÃO DA INSTRUÇÃO DE SUSTAÇÃO DE PROTESTO"},
    {21, toRetornoConfInstrucaoNaoProtestar, "21-CONFIRMAÇÃO DA INSTRUÇÃO DE NÃO PROTESTAR"},
    {22, toRetornoConfInstrucaoNaoBaixarAutomaticamente, "22-CONFIRMAÇÃO DA INSTRUÇÃO DE NÃO BAIXAR AUTOMATICAMENTE"},
    {23, toRetornoEncaminhadoACartorio, "23-PROTESTO ENVIADO A CARTÓRIO"},
    {24, toRetornoConfAlteracaoDiasBaixaAutomatica, "24-CONFIRMAÇÃO DE ALTERAÇÃO DE DIAS PARA BAIXA AUTOMATICA"},
    {25, toRetornoConfirmacaoCancelamentoBaixaAutomatica, "25-CONFIRMAÇÃO DE CANCELAMENTO DE BAIXA AUTOMATICA"},
    {26, toRetornoConfirmacaoAlteracaoValorNominal, "26-CONFIRMAÇÃO DE ALTERAÇÃO DO VALOR NOMINAL"},
    {27, toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual, "27-CONFIRMAÇÃO DE ALTERAÇÃO DE VALOR/PERCENTUAL MINIMO"},
    {28, toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual, "28-CONFIRMAÇÃO DE ALTERAÇÃO DE VALOR/PERCENTUAL MAXIMO"},
    {29, toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo, "29-CONFIRMAÇÃO DE ALTERAÇÃO DE VALOR/PERCENTUAL MÍNIMO E MAXIMO"},
    {32, toRetornoBaixaPorProtesto, "32-BAIXA POR TER SIDO PROTESTADO"},
    {33, toRetornoConfirmacaoProtesto, "33-CONFIRMAÇÃO DE PROTESTO"},
    {34, toRetornoConfirmacaoSustacao, "34-CONFIRMAÇÃO DE SUSTAÇÃO"},
    {35, toRetornoProtestoSustadoJudicialmente, "35-PROTESTO SUSTADO JUDICIALMENTE"},
    {47, toRetornoTransferenciaCarteira, "47-TRANSFERÊNCIA DE CARTEIRA"},
    {48, toRetornoAlteracaoPercentualMinimoMaximo, "48-ALTERAÇÃO DE PERCENTUAL MÍNIMO/ MÁXIMO"},
    {49, toRetornoAlteracaoPercentualMinimo, "49-ALTERAÇÃO DE PERCENTUAL MÍNIMO"},
    {50, toRetornoAlteracaoPercentualMaximo, "50-ALTERAÇÃO DE PERCENTUAL MÁXIMO"},
    {51, toRetornoAlteracaoQuantidadeParcela, "51-ALTERAÇÃO DA QUANTIDADE DE PARCELAS"},
};

// The key is the type and the code together, since the same number can carry a different text: 36
// is listed for a rejected instruction and for a refused entry.
struct Motivo {
    TOrviTipoOcorrencia tipo;
    int codigo;
    const char* texto;
};

// Only two types have reasons, and CodMotivoRejeicaoToDescricao turns away the others before
// searching, so rows for a third type would also need that test changed. Gaps are allowed: 50
// exists for a refused entry but not for a rejected instruction.
constexpr Motivo kMotivos[] = {
    {toRetornoInstrucaoRejeitada, 36, "036-ABATIMENTO: VALOR DE ABATIMENTO INVÁLIDO"},
    {toRetornoInstrucaoRejeitada, 37, "037-ALTERAÇÃO DE VALOR: VALOR NOMINAL INVÁLIDO"},
    {toRetornoInstrucaoRejeitada, 38, "038-PRORROGAÇÃO: DATA DE PRORROGAÇÃO INVÁLIDA"},
    {toRetornoInstrucaoRejeitada, 39, "039-ALTERAÇÃO DE VENCIMENTO: DATA DE VENCIMENTO MENOR QUE A DATA ATUAL OU INVÁLIDA"},
    {toRetornoInstrucaoRejeitada, 40, "040-ALTERAÇÃO DE VALOR MINIMO: VALOR MINIMO INVÁLIDO"},
    {toRetornoInstrucaoRejeitada, 41, "041-ALTERAÇÃO DE VALOR MAXIMO: VALOR MAXIMO INVÁLIDO"},
    {toRetornoInstrucaoRejeitada, 42, "042-ALTERAÇÃO DE VALOR MINIMO E MAXIMO: VALOR MINIMO E/O MAXIMO INVÁLIDO(S)"},
    {toRetornoInstrucaoRejeitada, 43, "043-BAIXA: TITULO JÁ BAIXADO, LIQUIDADO, COM INSTRUÇAÕ DE PROTESTO OU RECUSADA PELO BANCO"},
    {toRetornoInstrucaoRejeitada, 44, "044-ALTERAÇÃO DE BAIXA AUTOMATICA: NUMERO DE DIAS PARA BAIXA AUTOMÁTICA INVÁLIDO"},
    {toRetornoInstrucaoRejeitada, 45, "045-NÃO PROTESTAR: TITULO SEM INSTRUÇÃO DE PROTESTO OU BAIXADO/LIQUIDADO"},
    {toRetornoInstrucaoRejeitada, 46, "046-SUSTAR PROTESTO: SUSTAÇÃO DE PROTESTO NÃO PERMITIDA PARA O TITULO"},
    {toRetornoInstrucaoRejeitada, 47, "047-NÃO BAIXAR AUTOMATICAMENTE: TITULO SEM INSTRUÇÃO E BAIXA AUTOMÁTICA OU JÁ BAIXADO/LIQUIDADO"},
    {toRetornoInstrucaoRejeitada, 48, "048-RECUSADO CARTÓRIO: RECUSADO CARTÓRIO SEM CUSTAS"},
    {toRetornoInstrucaoRejeitada, 49, "049-RECUSADO CARTÓRIO: RECUSADO CARTÓRIO COM CUSTAS"},
    {toRetornoInstrucaoRejeitada, 51, "051-PROTESTO RECUSADO: PROTESTO RECUSADO PELO CARTÓRIO"},
    {toRetornoInstrucaoRejeitada, 52, "052-QUANTIDADE DE PARCELAS INVÁLIDA: QUANTIDADE DE PARCELAS INVÁLIDA"},
    {toRetornoRegistroRecusado, 1, "001-VALOR DO ABATIMENTO INVÁLIDO"},
    {toRetornoRegistroRecusado, 2, "002-AGENCIA ENCARREGADA DA COBRANCA EM BRANCO OU INVÁLIDO"},
    {toRetornoRegistroRecusado, 3, "003-BAIRRO DO SACADO EM BRANCO OU INVÁLIDO"},
    {toRetornoRegistroRecusado, 4, "004-CARTEIRA INVÁLIDA"},
    {toRetornoRegistroRecusado, 5, "005-CEP NÃO NUMÉRICO OU INVALIDO"},
    {toRetornoRegistroRecusado, 6, "006-CIDADE DO SACADO EM BRANCO OU INVÁLIDO"},
    {toRetornoRegistroRecusado, 7, "007-INAPTO CNPJ DO CEDENTE INAPTO"},
    {toRetornoRegistroRecusado, 8, "008-CNPJ/CPF DO SACADO NÃO NUMÉRICO OU IGUAL A ZEROS"},
    {toRetornoRegistroRecusado, 9, "009-MENSAGEM DE COBRANÇA EM BRANCO OU INVÁLIDA PARA REGISTRO DO TIPO 7"},
    {toRetornoRegistroRecusado, 10, "010-DATA DE EMISSÃO DE TITULO EM BRANCO OU INVÁLIDO"},
    {toRetornoRegistroRecusado, 11, "011-DATA DE MORA EM BRANCO OU INVÁLIDO"},
    {toRetornoRegistroRecusado, 12, "012-DATA DE MULTA INVALIDA/INFERIOR AO VENCIMENTO DO TÍTULO"},
    {toRetornoRegistroRecusado, 13, "013-INVALIDA/FORA DE PRAZO DE OPERAÇÃO (MÍNIMO OU MÁXIMO)"},
    {toRetornoRegistroRecusado, 14, "014-DATA LIMITE PARA CONCESSÃO DE DESCONTO INVÁLIDO"},
    {toRetornoRegistroRecusado, 15, "015-SIGLA DO ESTADO INVÁLIDA"},
    {toRetornoRegistroRecusado, 16, "016-CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
    {toRetornoRegistroRecusado, 17, "017-IDENTIFICA A ESPECIE DO TITULO EM BRANCO OU INVÁLIDO"},
    {toRetornoRegistroRecusado, 18, "018-IDENTIFICAÇÃO DO TIPO INSCRIÇÃO DO SACADO EM BRANCO OU INVÁLIDO"},
    {toRetornoRegistroRecusado, 19, "019-INSTRUÇÃO DE COBRANCA INVÁLIDA"},
    {toRetornoRegistroRecusado, 20, "020-JUROS DE MORA MAIOR QUE O PERMITIDO"},
    {toRetornoRegistroRecusado, 21, "021-LOGRADOURO NÃO INFORMADO OU DESLOCADO"},
    {toRetornoRegistroRecusado, 22, "022-NOME DO SACADO NÃO INFORMADO OU DESLOCADO"},
    {toRetornoRegistroRecusado, 23, "023-NOSSO NÚMERO JÁ REGISTRADO OU INVÁLIDO"},
    {toRetornoRegistroRecusado, 24, "024-NUMERO DA INSCRIÇÃO DO SACADO EM BRANCO OU INVÁLIDO"},
    {toRetornoRegistroRecusado, 25, "025-NUMERO DE INSCRIÇÃO DA EMPRESA EM BRANCO OU INVÁLIDO"},
    {toRetornoRegistroRecusado, 26, "026-OCORRÊNCIA INVÁLIDA"},
    {toRetornoRegistroRecusado, 27, "027-PRAZO PARA PROTESTO EM BRANCO OU INVÁLIDO"},
    {toRetornoRegistroRecusado, 28, "028-NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"},
    {toRetornoRegistroRecusado, 29, "029-SEU NUMERO EM BRANCO"},
    {toRetornoRegistroRecusado, 30, "030-VALOR DE MULTA INVÁLIDO OU MAIOR QUE O PERMITIDO"},
    {toRetornoRegistroRecusado, 31, "031-VALOR DE MORA POR DIA DE ATRASO EM BRANCO OU INVÁLIDO"},
    {toRetornoRegistroRecusado, 32, "032-VALOR DO ABATIMENTO A SER CONCEDIDO INVÁLIDO"},
    {toRetornoRegistroRecusado, 33, "033-VALOR DE DESCONTO A SER CONCEDIDO INVÁLIDO"},
    {toRetornoRegistroRecusado, 34, "034-VALOR DO ABATIMENTO A SER CONCEDIDO INVÁLIDO"},
    {toRetornoRegistroRecusado, 35, "035-VALOR NOMINAL DO TITULO EM BRANCO OU INVÁLIDO"},
    {toRetornoRegistroRecusado, 36, "036-VALOR DE ABATIMENTO INVÁLIDO"},
    {toRetornoRegistroRecusado, 37, "037-VALOR NOMINAL INVÁLIDO"},
    {toRetornoRegistroRecusado, 38, "038-DATA DE PRORROGAÇÃO INVÁLIDA"},
    {toRetornoRegistroRecusado, 39, "039-DATA DE VENCIMENTO MENOR QUE A DATA ATUAL OU INVÁLIDA"},
    {toRetornoRegistroRecusado, 40, "040-VALOR MINIMO INVÁLIDO"},
    {toRetornoRegistroRecusado, 41, "041-VALOR MAXIMO INVÁLIDO"},
    {toRetornoRegistroRecusado, 42, "042-VALOR MINIMO E/O MAXIMO INVÁLIDO(S)"},
    {toRetornoRegistroRecusado, 43, "043-TITULO JÁ BAIXADO, LIQUIDADO, COM INSTRUÇÃO DE PROTESTO OU RECUSADA PELO BANCO"},
    {toRetornoRegistroRecusado, 44, "044-NUMERO DE DIAS PARA BAIXA AUTOMÁTICA INVÁLIDO"},
    {toRetornoRegistroRecusado, 45, "045-TITULO SEM INSTRUÇÃO DE PROTESTO OU BAIXADO/LIQUIDADO"},
    {toRetornoRegistroRecusado, 46, "046-SUSTAÇÃO DE PROTESTO NÃO PERMITIDA PARA O TITULO"},
    {toRetornoRegistroRecusado, 47, "047-TITULO SEM INSTRUÇÃO E BAIXA AUTOMÁTICA OU JÁ BAIXADO/LIQUIDADO"},
    {toRetornoRegistroRecusado, 48, "048-RECUSADO CARTÓRIO SEM CUSTAS"},
    {toRetornoRegistroRecusado, 49, "049-RECUSADO CARTÓRIO COM CUSTAS"},
    {toRetornoRegistroRecusado, 50, "050-CONVÊNIO SEM CÓDIGO DO BOLETO PERSONALIZADO CADASTRADO OU CÓDIGO INFORMADO DIFERENTE DO CADASTRADO"},
    {toRetornoRegistroRecusado, 51, "051-PROTESTO RECUSADO PELO CARTÓRIO"},
    {toRetornoRegistroRecusado, 52, "052-QUANTIDADE DE PARCELAS INVÁLIDA"},
    {toRetornoRegistroRecusado, 53, "053-ARQUIVO EXCEDEU A QUANTIDADE DE LINHAS PERMITIDAS"},
    {toRetornoRegistroRecusado, 54, "054-CONVENIO NÃO PERMITE MENSAGEM PERSONALIZADA"},
};

// Serves both the company and the payer, with the field name passed in for the message. An
// 11-digit CPF gets three zeros in front, and a number that is still over 14 after the punctuation
// goes is refused.
std::string Inscricao(std::string_view documento, const TOrviTitulo& t, const char* campo) {
    const std::string s = LettersDigitsUpper(documento);
    if (s.size() > 14) throw EOrviBoleto(TituloCampo(t, campo) + ": o valor " + s + " não cabe em 14 posições");
    return ZeroLeft(s, 14);
}

// Gives the two-digit command for position 76 of the detail. A type with no case goes out as "01",
// the entry, so a new command needs its own case here before titles use it.
// CodOcorrenciaToTipoRemessa is not an exact mirror: 06 and 08 are separate types here but read
// back as one.
std::string Comando(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaProrrogarVencimento: return "06";
        case toRemessaAlteracaoValorNominal: return "07";
        case toRemessaAlterarVencimento: return "08";
        case toRemessaNaoBaixarAutomaticamente: return "09";
        case toRemessaNaoProtestar: return "10";
        case toRemessaAlterarNumeroDiasProtesto: return "11";
        case toRemessaAlteracaoPercentualParaMinimo: return "12";
        case toRemessaAlteracaoPercentualParaMaximo: return "13";
        case toRemessaAlteracaoPercentualParaMinimoMaximo: return "14";
        case toRemessaAlteracaoQuantidadeParcela: return "15";
        case toRemessaSustarProtesto: return "18";
        case toRemessaProtestarUrgente: return "36";
        case toRemessaRegistrarDireta: return "48";
        default: return "01";
    }
}

}  // namespace

TOrviBancoVotorantim::TOrviBancoVotorantim(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

// Brings the nosso número to exactly nine digits for the printed field, the bar code and the
// remittance, so that the three agree. "0123456789" loses its leading zero, "123" becomes
// "000000123" and "1234567890" is refused. Zeros are dropped only while there are more than nine
// characters, so a number made of zeros keeps nine of them.
std::string TOrviBancoVotorantim::NossoNumeroNove(const TOrviTitulo& t) {
    std::string n = t.NossoNumero();
    while (n.size() > 9 && n.front() == '0') n.erase(0, 1);
    if (n.size() > 9)
        throw EOrviBoleto(TituloCampo(t, "nosso número") + ": o valor " + t.NossoNumero() +
                          " não cabe em 9 posições (o código de barras leva 9)");
    return ZeroLeft(n, 9);
}

// Weights 2 to 9; "1" for remainder 0, "0" for 1.
std::string TOrviBancoVotorantim::CalcularDigitoVerificador(const TOrviTitulo& t) {
    // fpModulo is a member that keeps its settings between calls, so the order matters: restore
    // the standard ones, set the document, calculate, and only then read the remainder.
    fpModulo.CalculoPadrao();
    // The digit is taken over ten positions, one more than the printed number has.
    fpModulo.Documento = ZeroLeft(t.NossoNumero(), 10);
    fpModulo.Calcular();
    const int r = fpModulo.ModuloFinal();
    // Subtracting from 11 would give 11 for remainder 0 and 10 for remainder 1, neither of which
    // is a single digit; hence the two special cases. Remainder 4 gives "7".
    return r == 0 ? "1" : r == 1 ? "0" : std::to_string(11 - r);
}

// Printed without the check digit.
std::string TOrviBancoVotorantim::MontarCampoNossoNumero(const TOrviTitulo& t) { return NossoNumeroNove(t); }

// Uses the agency and account, not CodigoCedente. Agency 1, account 12345 and digit 6 give "00001
// / 000123456"; longer values keep their rightmost 5 and 8 characters, and a missing digit prints
// as 0.
std::string TOrviBancoVotorantim::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return ZeroLeft(detail::RightStr(c.Agencia(), 5), 5) + " / " + ZeroLeft(detail::RightStr(c.Conta(), 8), 8) +
           ZeroLeft(c.ContaDigito, 1);
}

std::string TOrviBancoVotorantim::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    // The parts add up to 10 + 3 + 10 + 2 = 25 positions. Agreement 4567 and number 123 give
    // "0000004567", "500", "0000000123" and "00". As the number has nine digits, its ten positions
    // begin with 0.
    const std::string campo = ZeroLeft(Cedente().Convenio, 10) + "500" + ZeroLeft(NossoNumeroNove(t), 10) + "00";
    // Tests the finished text, so an agreement with a hyphen or a letter is refused here instead
    // of reaching the bar code. An empty agreement passes, as ten zeros.
    if (campo.size() != 25 || DigitsOnly(campo) != campo)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": convênio \"" + Cedente().Convenio +
                          "\" não compõe o código de barras");
    return campo;
}

void TOrviBancoVotorantim::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    // The three values match the rows of kHeader that are neither fixed nor blank. The whole line
    // is put in capitals here, while the detail line is written with its texts as they come.
    remessa.push_back(UpperAscii(Escrever(kHeader, {Cedente().Nome, sys::Now(), numeroRemessa})));
}

// Each CNAB 240 entry point throws at once, so a caller that picks that layout gets an error and
// not an empty or partial file.
std::string TOrviBancoVotorantim::GerarRegistroHeader240(int) { throw sys::Exception("CNAB 240 não implementado."); }
std::string TOrviBancoVotorantim::GerarRegistroTransacao240(TOrviTitulo&) {
    throw sys::Exception("CNAB 240 não implementado.");
}
std::string TOrviBancoVotorantim::GerarRegistroTrailler240(TStringList&) {
    throw sys::Exception("CNAB 240 não implementado.");
}
void TOrviBancoVotorantim::LerRetorno240(const TLinhasRetorno&) { throw sys::Exception("CNAB 240 não implementado."); }

void TOrviBancoVotorantim::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    // Both dates are tested before anything is written: an unset one is zero and would otherwise
    // go out as a real-looking day in a Data6 field.
    if (t.Vencimento() <= 0) throw EOrviBoleto(TituloCampo(t, "vencimento") + ": data não informada");
    if (t.DataDocumento <= 0) throw EOrviBoleto(TituloCampo(t, "data de emissão") + ": data não informada");
    const std::string e = util::Trim(t.EspecieDoc);
    // Species other than DS and CC, an empty one included, go as 01. LerRetorno400 turns the same
    // three codes back into DM, DS and CC.
    const char* especie = e == "DS" ? "08" : e == "CC" ? "31" : "01";
    // The document number goes twice: as it is in the company's own field, which the return reads
    // back as SeuNumero, and as digits only at 78, where "NF-12/3" becomes 123 and a number
    // without digits becomes 0. Both branches of the discount date are wrapped in ValorCampo
    // because a conditional needs one common type; with no date, six zeros are written. A payer
    // who is neither person nor company goes as "03". The sequence counts the lines already
    // present, so the first title after the header is 2.
    remessa.push_back(Escrever(
        kDetalhe,
        {c.TipoInscricao == pFisica ? "01" : "02", Inscricao(c.CNPJCPF(), t, "inscrição da empresa"), c.Convenio,
         t.NumeroDocumento, ZeroLeft(NossoNumeroNove(t), 10), t.Carteira(), Comando(t.OcorrenciaOriginal.Tipo),
         DigitsOnly(t.NumeroDocumento).empty() ? std::string("0") : DigitsOnly(t.NumeroDocumento), t.Vencimento(),
         t.ValorDocumento(), ZeroLeft(detail::RightStr(c.Agencia(), 5), 5), especie, t.Aceite == atSim ? "A" : "N",
         t.DataDocumento, ZeroLeft(util::Trim(t.Instrucao1()), 2), ZeroLeft(util::Trim(t.Instrucao2()), 2),
         t.ValorMoraJuros, detail::DataDoDesconto(t) > 0 ? ValorCampo(detail::DataDoDesconto(t)) : ValorCampo("000000"), t.ValorDesconto,
         t.ValorIOF, t.ValorAbatimento, s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "03",
         Inscricao(s.CNPJCPF, t, "inscrição do pagador"), s.NomeSacado,
         util::Trim(s.Logradouro) + " " + util::Trim(s.Numero), s.Bairro, s.CEP, s.Cidade, s.UF,
         s.SacadoAvalista.NomeAvalista, t.Vencimento(), t.DiasDeProtesto(),
         static_cast<std::int64_t>(remessa.size()) + 1},
        &t));
}

// Checks come first (bank, then payee code), then the payee and the header data change, and last
// the titles are rebuilt from the detail lines.
void TOrviBancoVotorantim::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // With no lines the header is empty and the bank reads as -1, so an empty file fails the bank
    // test below instead of reading past the end.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 77, 3, -1) != 655)
        throw sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    const std::string codigo = TrimDe(h, 27, 10);
    // The file's code is compared with the payee's filled to ten positions, so payee code 4567
    // must appear as "0000004567". With LeCedenteRetorno the test is skipped, because the payee
    // takes the file's code instead.
    if (!b.LeCedenteRetorno && codigo != ZeroLeft(c.CodigoCedente, 10))
        throw sys::Exception("Código do Cedente do arquivo inválido " + codigo);
    std::string_view primeira;
    // The loop ends as soon as a detail line is found, and leaves out the header and the last
    // line. If there is none, primeira stays empty.
    for (std::size_t i = 1; i + 1 < retorno.size() && primeira.empty(); ++i)
        if (!retorno[i].empty() && retorno[i][0] == '1') primeira = retorno[i];
    // The payee is edited as a copy and assigned back in one step below.
    TOrviCedente novo = c;
    // Applies with or without LeCedenteRetorno, as long as there is a detail line. Only 1 means a
    // person; any other value, or one that cannot be read, means a company.
    if (!primeira.empty()) novo.TipoInscricao = ToIntDe(primeira, 2, 2, 0) == 1 ? pFisica : pJuridica;
    if (b.LeCedenteRetorno) {
        try {
            novo.SetCNPJCPF(TrimDe(primeira, 4, 14));
        } catch (const sys::Exception&) {
            // A number the payee refuses leaves the payee's own.
        }
        novo.CodigoCedente = codigo;
    }
    c = novo;
    b.DataArquivo = ReadDateDe(h, 100, 6, DateForm::ddmmyy);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 395, 6, 0));
    // The old titles go only after the bank and payee code have been accepted, so a file refused
    // by those tests leaves the list as it was.
    b.ListadeBoletos().Clear();
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view linha = retorno[i];
        if (linha.empty() || linha[0] != '1') continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        auto valor = [&](long pos) { return ReadAmountDe(linha, pos, 13); };
        auto data = [&](long pos) { return ReadDateDe(linha, pos, 6, DateForm::ddmmyy); };
        t.SeuNumero.assign(CampoDe(linha, 38, 25));
        t.SetNossoNumero(CampoDe(linha, 63, 10));
        // An unreadable code becomes 0, which no row of kOcorrencias has, so the title gets
        // toRetornoOutrasOcorrencias.
        const int oc = static_cast<int>(ToIntDe(linha, 101, 2, 0));
        // Must be set before the reasons are read, since their description is looked up by this
        // type.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(oc);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(oc);
        t.SetCarteira(CampoDe(linha, 99, 2));
        t.DataOcorrencia = data(111);
        // Codes 3 and 16 are the two whose types have rows in kMotivos. Their reasons are four
        // pairs of characters, at 367, 369, 371 and 373; "00" and blanks are skipped, not taken as
        // the end of the list.
        if (oc == 3 || oc == 16) {
            for (long k = 0; k < 4; ++k) {
                const std::string m = Copy(linha, 367 + 2 * k, 2);
                if (m == "00" || util::Trim(m).empty()) continue;
                t.MotivoRejeicaoComando.push_back(m);
                // Every reason adds one entry to each list, with empty text when it is not
                // numeric, so the same index finds the code and its description.
                t.DescricaoMotivoRejeicaoComando.push_back(
                    DigitsOnly(m) == m ? CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(ToInt(m, 0)))
                                       : std::string());
            }
        }
        t.NumeroDocumento = Copy(linha, 117, 10);
        // Day "00" marks a date that was not filled in; the title then keeps its own due date. The
        // credit date below follows the same rule.
        if (!CampoIgual(linha, 147, 2, "00")) t.SetVencimento(data(147));
        t.SetValorDocumento(valor(153));
        const int especie = static_cast<int>(ToIntDe(linha, 174, 2, -1));
        // Undoes the mapping made for the remittance; a code outside the three is kept as the two
        // characters of the file.
        t.EspecieDoc = especie == 1 ? "DM" : especie == 8 ? "DS" : especie == 31 ? "CC" : Copy(linha, 174, 2);
        // The amounts lie 13 positions apart from 176 on; the one at 202 is not read.
        t.ValorDespesaCobranca = valor(176);
        t.ValorOutrasDespesas = valor(189);
        t.ValorIOF = valor(215);
        t.ValorAbatimento = valor(228);
        t.ValorDesconto = valor(241);
        t.ValorPago = valor(254);
        // The file's single amount at 254 serves as both paid and received.
        t.ValorRecebido = t.ValorPago;
        t.ValorMoraJuros = valor(267).ToDouble();
        t.ValorOutrosCreditos = valor(280);
        if (!CampoIgual(linha, 296, 2, "00")) t.DataCredito = data(296);
    }
}

// A code outside the table is grouped under one general type, and the number itself survives only
// where the caller stores it, as LerRetorno400 does with DefinirCodigoRetorno.
TOrviTipoOcorrencia TOrviBancoVotorantim::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    return toRetornoOutrasOcorrencias;
}

// The same table searched from the other side: toRetornoLiquidado gives "06". A type without a row
// gives "02", and TipoOcorrenciaToDescricao, which starts from this code, then returns the text of
// 02.
std::string TOrviBancoVotorantim::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return IntDigits(o.codigo, 2);
    return "02";
}

std::string TOrviBancoVotorantim::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    const int codigo = static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0));
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto;
    return {};
}

// A code outside the table reads as itself, not as an entry confirmed.
std::string TOrviBancoVotorantim::CodOcorrenciaToDescricao(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto;
    // Code 99, for instance, gives "99 - desconhecido".
    return IntDigits(codigo, 2) + " - desconhecido";
}

std::string TOrviBancoVotorantim::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    // Other types have no reasons here, so they get empty text and not the general wording used
    // below for an unknown code.
    if (tipo != toRetornoInstrucaoRejeitada && tipo != toRetornoRegistroRecusado) return {};
    for (const Motivo& m : kMotivos)
        if (m.tipo == tipo && m.codigo == codigo) return m.texto;
    // The number is filled to three positions to match the texts of the table: 60 gives "060 -
    // Outros Motivos".
    return IntDigits(codigo, 3) + " - Outros Motivos";
}

// Reads a command number back into a remittance type. Some numbers share a type, 6 with 8 and 9
// with 18, so converting the result again with Comando need not give the number that came in. A
// number without a case counts as a registration, the same default that Comando uses.
TOrviTipoOcorrencia TOrviBancoVotorantim::CodOcorrenciaToTipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 4: return toRemessaConcederAbatimento;
        case 6:
        case 8: return toRemessaAlterarVencimento;
        case 7: return toRemessaAlterarExclusivoCliente;
        case 9:
        case 18: return toRemessaCancelarInstrucaoProtestoBaixa;
        case 10: return toRemessaNaoProtestar;
        case 11: return toRemessaAlterarNumeroDiasBaixa;
        case 12: return toRemessaAlterarValorMinimo;
        case 13: return toRemessaAlterarValorMaximo;
        case 14: return toRemessaAlterarValorMinimoMaximo;
        case 15: return toRemessaAlteracaoQuantidadeParcela;
        case 36: return toRemessaProtestarUrgente;
        case 48: return toRemessaRegistrarDireta;
        default: return toRemessaRegistrar;
    }
}

}  // namespace boleto
