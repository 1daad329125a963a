// Banco Mercantil: digit, composite nosso número, bar code, printed fields and
// the occurrence tables. Numbers are zero-filled on the left, as numbers are.
#include "boleto/banks/mercantil/bancomercantil.h"

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

// One row serves the lookups in both directions: code to type or text, and type to code or text.
struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
    const char* texto;
};

// Searches stop at the first match. No code or type appears twice, so going from code to type and
// back returns the same code; a new row that repeated a type would never be found by type.
constexpr Ocorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "Entrada confirmada"},
    {3, toRetornoRegistroRecusado, "Entrada rejeitada"},
    {4, toRetornoBaixaTransferenciaParaDesconto, "Transferência de contrato"},
    {6, toRetornoLiquidado, "Liquidado"},
    {9, toRetornoBaixaAutomatica, "Baixa Automática"},
    {10, toRetornoBaixadoViaArquivo, "Baixa pedido do cedente"},
    {12, toRetornoAbatimentoConcedido, "Abatimento/Desconto concedido"},
    {13, toRetornoAbatimentoCancelado, "Abatimento/Desconto cancelado"},
    {14, toRetornoVencimentoAlterado, "Alteração de vencimento"},
    {15, toRetornoLiquidadoEmCartorio, "Liquidado em cartório"},
    {16, toRetornoChequePendenteCompensacao, "Liquidado com cheque a compensar"},
    {19, toRetornoProtestado, "Alteração de instrução protesto"},
    {22, toRetornoAlteracaoSeuNumero, "Alteração de seu número"},
    {23, toRetornoDebitoEmConta, "Liquidado por débito em conta"},
    {24, toRetornoLiquidadoPorConta, "Liquidado pelo Banco Correspondente"},
    {31, toRetornoBaixadoFrancoPagamento, "Baixa franco de pagamento"},
    {55, toRetornoAlteracaoInstrucao, "Instrução codificada"},
    {56, toRetornoSustacaoSolicitada, "Sustar protesto e manter em carteira"},
    {65, toRetornoSegundaViaInstrumentoProtesto, "Emissão de Segunda via de aviso"},
    {83, toRetornoTarifaInstrucao, "Cobrança automática de tarifas"},
    {85, toRetornoBaixaPorProtesto, "Baixa de título protestado"},
};

}  // namespace

TOrviBancoMercantil::TOrviBancoMercantil(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

// Accepts the payee's modality only if exactly two characters remain after trimming: "7" or an
// empty value becomes "22". Letters pass here and are refused later, when the composite number is
// checked for digits.
std::string TOrviBancoMercantil::Modalidade() const {
    const std::string m = util::Trim(Cedente().Modalidade);
    return m.size() == 2 ? m : std::string("22");
}

// The digit covers the same pieces, in the same order, as the composite number. Agency 12,
// modality 22, carteira 06 and number 123 give the document "00122206000123".
std::string TOrviBancoMercantil::CalcularDigitoVerificador(const TOrviTitulo& t) {
    fpModulo.CalculoPadrao();
    // Set after CalculoPadrao so that the starting multiplier is 2 whatever that call sets.
    // fpModulo is a shared member, so it is prepared again for each calculation.
    fpModulo.MultiplicadorAtual = 2;
    fpModulo.Documento =
        ZeroLeft(DigitsOnly(Cedente().Agencia()), 4) + Modalidade() + t.Carteira() + ZeroLeft(t.NossoNumero(), 6);
    fpModulo.Calcular();
    return std::to_string(fpModulo.DigitoFinal());
}

// Bar code, printed number and remittance detail all take the number from here, so all three
// refuse the same bad input.
std::string TOrviBancoMercantil::MontarNossoNumeroComposto(const TOrviTitulo& t) {
    const std::string agencia = DigitsOnly(Cedente().Agencia());
    const std::string composto = ZeroLeft(agencia, 4) + Modalidade() + t.Carteira() + ZeroLeft(t.NossoNumero(), 6) +
                                 CalcularDigitoVerificador(t);
    // The agency's length is tested separately because the total can hide it: a five-digit agency
    // with a one-digit carteira also makes 5 + 2 + 1 + 6 + 1 = 15. The last test refuses letters,
    // which the length cannot show.
    if (agencia.size() > 4 || composto.size() != 15 || DigitsOnly(composto) != composto)
        throw EOrviBoleto(TituloCampo(t, "nosso número") + ": agência \"" + Cedente().Agencia() + "\", modalidade \"" +
                          Modalidade() + "\" e carteira \"" + t.Carteira() + "\" não formam os 15 dígitos");
    return composto;
}

// Drops the four agency digits, leaving 11: modality, carteira, number and check digit.
std::string TOrviBancoMercantil::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return MontarNossoNumeroComposto(t).substr(4);
}

std::string TOrviBancoMercantil::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.CodigoCedente;
}

// Builds the 43 digits without the general check digit: bank 3, currency 1, due-date factor 4,
// amount in cents 10, composite number 15, payee code 9, and a last digit that is "0" for a title
// with a discount and "2" otherwise.
std::string TOrviBancoMercantil::MontarCodigoBarras(const TOrviTitulo& t) {
    const std::string codigo = IntDigits(fpNumero, 3) + "9" + CalcularFatorVencimento(t.Vencimento()) +
                               IntDigits(Cents(t.ValorDocumento()), 10) + MontarNossoNumeroComposto(t) +
                               NumeroCampo(ToInt(DigitsOnly(Cedente().CodigoCedente), 0), 9,
                                           TituloCampo(t, "código do beneficiário")) +
                               (t.ValorDesconto > Currency() ? "0" : "2");
    // The check digit is calculated over the other 43 digits and then inserted fifth, after bank
    // and currency, which makes 44.
    return codigo.substr(0, 4) + CalcularDigitoCodigoBarras(codigo) + codigo.substr(4);
}

TOrviTipoOcorrencia TOrviBancoMercantil::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    return toTipoOcorrenciaNenhum;
}

// The code is padded to two digits, so 6 becomes "06"; a type outside the table gives an empty
// string.
std::string TOrviBancoMercantil::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return IntDigits(o.codigo, 2);
    return {};
}

// A type outside the table gives "00-", whereas the search by code below gives an empty string.
// Callers testing for "not found" must allow for the difference.
std::string TOrviBancoMercantil::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return IntDigits(o.codigo, 2) + "-" + o.texto;
    return "00-";
}

std::string TOrviBancoMercantil::CodOcorrenciaToDescricao(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return IntDigits(o.codigo, 2) + "-" + o.texto;
    return {};
}

// Remittance codes are a set apart from the return table: 2 is a write-off request here, but a
// confirmed entry in kOcorrencias. Every code not listed, 1 included, counts as a registration.
TOrviTipoOcorrencia TOrviBancoMercantil::CodOcorrenciaToTipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        case 7: return toRemessaAlterarUsoEmpresa;
        case 9: return toRemessaProtestar;
        case 10: return toRemessaNaoProtestar;
        case 18: return toRemessaCancelarInstrucaoProtestoBaixa;
        case 19: return toRemessaCancelarInstrucaoProtesto;
        case 31: return toRemessaOutrasOcorrencias;
        case 34: return toRemessaBaixaporPagtoDiretoCedente;
        case 90: return toRemessaOutrasAlteracoes;
        default: return toRemessaRegistrar;
    }
}

}  // namespace boleto
