// Bic on Bradesco: the two nosso-número digits, bar code, printed fields and
// the occurrence tables.
#include "boleto/banks/bic/bancobic.h"

#include <platform/util/text.h>

#include "boleto/banks/bradesco/bradescocomum.h"
#include "boleto/banks/nordeste/banconordeste.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

// Characters 2-3 of the payee's modality.
std::string Modalidade23(const TOrviCedente& c) { return util::Copy(c.Modalidade, 2, 2); }

// One row links a return code, its type and the printed text. The text already starts with the
// code, so callers need not add it.
struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
    const char* texto;
};

// Searched from the top by code or by type, the first match winning. Codes and types each occur
// once, which makes the two directions agree; a second row with a type already listed would never
// be found by type.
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
    {29, toRetornoOcorrenciasDoSacado, "29-Ocorrências do Sacado"},
    {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {32, toRetornoComandoRecusado, "32-Instrução Rejeitada"},
    {33, toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
    {34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {35, toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
};

}  // namespace

TOrviBancoBic::TOrviBancoBic(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

// The digit covers carteira, characters 2-3 of the modality, client code and number, in that
// order, the same parts MontarCampoNossoNumero prints. The 7 is set after CalculoPadrao so that
// the defaults do not replace it.
std::string TOrviBancoBic::CalcularDigitoVerificador(const TOrviTitulo& t) {
    fpModulo.CalculoPadrao();
    fpModulo.MultiplicadorFinal = 7;
    fpModulo.Documento = t.Carteira() + Modalidade23(Cedente()) + Cedente().CodigoCedente + t.NossoNumero();
    fpModulo.Calcular();
    return bradesco::DigitoP(fpModulo);
}

// A second digit, over the whole modality and the number, without carteira or client code.
// fpModulo is shared with CalcularDigitoVerificador, so CalculoPadrao must run first to drop the 7
// left there. A final remainder of 0 gives "1".
std::string TOrviBancoBic::CalcularDigitoVerificadorArquivo(const TOrviTitulo& t) {
    fpModulo.CalculoPadrao();
    fpModulo.Documento = Cedente().Modalidade + t.NossoNumero();
    fpModulo.Calcular();
    return fpModulo.ModuloFinal() == 0 ? "1" : std::to_string(fpModulo.DigitoFinal());
}

std::string TOrviBancoBic::MontarCodigoBarras(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    // Agency 4, carteira 2, modality 2, client code 3, account 7 and the closing zero make 19,
    // which leaves six digits for the number. A longer account keeps its last seven characters, a
    // shorter one gets zeros on the left.
    const std::string campo = ZeroLeft(DigitsOnly(c.Agencia()), 4) + t.Carteira() + Modalidade23(c) + c.CodigoCedente +
                              t.NossoNumero() + ZeroLeft(detail::RightStr(c.Conta(), 7), 7) + "0";
    // Carteira of 2, modality of 3 and a client code of 3 characters only fill the 25 digits.
    if (campo.size() != 25 || DigitsOnly(campo) != campo)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": carteira \"" + t.Carteira() + "\", modalidade \"" +
                          c.Modalidade + "\" e código \"" + c.CodigoCedente + "\" não compõem o código de barras");
    // Everything but the check digit: 4 + 4 + 10 + 25 = 43 digits. An amount of 150.00 goes in as
    // "0000015000".
    const std::string codigo =
        "2379" + CalcularFatorVencimento(t.Vencimento()) + IntDigits(Cents(t.ValorDocumento()), 10) + campo;
    // The digit is worked out over the 43 and then put in fifth place, which gives the 44 of the
    // bar code.
    return codigo.substr(0, 4) + CalcularDigitoCodigoBarras(codigo) + codigo.substr(4);
}

// With carteira "09", modality "123", client code "456" and number "000001" this prints
// "09/23456000001-" and the digit.
std::string TOrviBancoBic::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return t.Carteira() + "/" + Modalidade23(Cedente()) + Cedente().CodigoCedente + t.NossoNumero() + "-" +
           CalcularDigitoVerificador(t);
}

std::string TOrviBancoBic::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

TOrviTipoOcorrencia TOrviBancoBic::CodOcorrenciaToTipo(int codigo) {
    // Code 99 has no row and shares the type of code 3. Going back from the type therefore gives
    // "03", not "99".
    if (codigo == 99) return toRetornoRegistroRecusado;
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    return toRetornoOutrasOcorrencias;
}

// Gives two digits, as in "02"; a type without a row gives "01".
std::string TOrviBancoBic::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return IntDigits(o.codigo, 2);
    return "01";
}

// A type without a row gives an empty string.
std::string TOrviBancoBic::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return o.texto;
    return {};
}

std::string TOrviBancoBic::CodOcorrenciaToDescricao(int codigo) {
    // Goes through the type, so the text belongs to the type's row: 99 gives "03-Entrada
    // Rejeitada", and an unknown code becomes toRetornoOutrasOcorrencias, which has no row and
    // gives an empty text.
    return TipoOcorrenciaToDescricao(CodOcorrenciaToTipo(codigo));
}

std::string TOrviBancoBic::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    // Reasons and remittance types come from the functions shared with Nordeste, so a change there
    // also changes the results here.
    return nordeste::MotivoRejeicao(tipo, codigo);
}

TOrviTipoOcorrencia TOrviBancoBic::CodOcorrenciaToTipoRemessa(int codigo) { return nordeste::TipoRemessa(codigo); }

}  // namespace boleto
