/*
 * Builds the nosso número, its check digit, the printed payee code and the bar code, and
 * translates occurrence and reason codes to types and texts. The tables are constant and searched
 * in order; reading and writing occurrences use separate tables, because more types can be written
 * than are recognised on reading. Descriptions by type go through the code first, and reason texts
 * depend on the occurrence type as well as the number. TextoNossoNumero is the shared base of the
 * check digit and the printed number, while the bar code joins convênio and number itself after
 * checking their lengths.
 */
#include "boleto/banks/brasilsicoob/bancobrasilsicoob.h"

#include <span>

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/ocorrencias.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

// One code paired with one type; kLeitura is searched by codigo and kEscrita by tipo.
struct Leitura {
    int codigo;
    TOrviTipoOcorrencia tipo;
};

// Codes 20, 32, 41, 46 and 72 are absent here though kEscrita has them, so they read as
// toRetornoOutrasOcorrencias. Their texts are still found, since kDescricoes is searched by
// number.
constexpr Leitura kLeitura[] = {
    {2, toRetornoRegistroConfirmado}, {3, toRetornoComandoRecusado}, {5, toRetornoLiquidadoSemRegistro},
    {6, toRetornoLiquidado}, {7, toRetornoLiquidadoPorConta}, {9, toRetornoBaixado}, {10, toRetornoBaixaSolicitada},
    {11, toRetornoTituloEmSer}, {12, toRetornoAbatimentoConcedido}, {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado}, {15, toRetornoLiquidadoEmCartorio},
    {19, toRetornoRecebimentoInstrucaoProtestar}, {21, toRetornoRecebimentoInstrucaoAlterarNomeSacado},
    {22, toRetornoRecebimentoInstrucaoAlterarEnderecoSacado}, {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoProtestoSustado}, {25, toRetornoJurosDispensados}, {28, toRetornoManutencaoTituloVencido},
    {31, toRetornoDescontoConcedido}, {96, toRetornoDespesasProtesto}, {97, toRetornoDespesasSustacaoProtesto},
    {98, toRetornoDebitoCustasAntecipadas},
};

// Each type occurs once, so the order of the rows does not affect the result. A second row for the
// same type would never be reached.
constexpr Leitura kEscrita[] = {
    {13, toRetornoAbatimentoCancelado}, {12, toRetornoAbatimentoConcedido}, {41, toRetornoAcertoControleParticipante},
    {9, toRetornoBaixado}, {10, toRetornoBaixaSolicitada}, {3, toRetornoComandoRecusado},
    {98, toRetornoDebitoCustasAntecipadas}, {20, toRetornoDebitoEmConta}, {32, toRetornoDescontoCancelado},
    {31, toRetornoDescontoConcedido}, {96, toRetornoDespesasProtesto}, {97, toRetornoDespesasSustacaoProtesto},
    {23, toRetornoEncaminhadoACartorio}, {25, toRetornoJurosDispensados}, {6, toRetornoLiquidado},
    {15, toRetornoLiquidadoEmCartorio}, {7, toRetornoLiquidadoPorConta}, {5, toRetornoLiquidadoSemRegistro},
    {28, toRetornoManutencaoTituloVencido}, {24, toRetornoProtestoSustado},
    {22, toRetornoRecebimentoInstrucaoAlterarEnderecoSacado}, {21, toRetornoRecebimentoInstrucaoAlterarNomeSacado},
    {19, toRetornoRecebimentoInstrucaoProtestar}, {2, toRetornoRegistroConfirmado}, {72, toRetornoTipoCobrancaAlterado},
    {11, toRetornoTituloEmSer}, {46, toRetornoTituloPagoEmCheque}, {14, toRetornoVencimentoAlterado},
};

struct Texto {
    int codigo;
    const char* texto;  // null: listed by the bank without a published text
};

// Holds a text for every code in kEscrita; a code added there needs a row here, or
// TipoOcorrenciaToDescricao returns an empty string for it.
constexpr Texto kDescricoes[] = {
    {2, "02-Confirmação de Entrada de Título"}, {3, "03-Comando recusado"}, {5, "05-Liquidado sem registro"},
    {6, "06-Liquidação Normal"}, {7, "07-Liquidação por Conta"}, {9, "09-Baixa de Título"},
    {10, "10-Baixa Solicitada"}, {11, "11-Titulos em Ser"}, {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"}, {14, "14-Alteração de Vencimento do Titulo"},
    {15, "15-Liquidação em Cartório"}, {19, "19-Confirmação de recebimento de instruções para protesto"},
    {20, "20-Débito em Conta"}, {21, "21-Alteração do Nome do Sacado"}, {22, "22-Alteração do Endereço do Sacado"},
    {23, "23-Indicação de encaminhamento a cartório"}, {24, "24-Sustar Protesto"}, {25, "25-Dispensar Juros"},
    {28, "28-Manutenção de titulo vencido"}, {31, "31-Conceder desconto"}, {32, "32-Não conceder desconto"},
    {41, "41-Alteração do número do controle do participante (25 posições)"},
    {46, "46-Título pago com cheque, aguardando compensação"}, {72, "72-Alteração de tipo de cobrança"},
    {96, "96-Despesas de Protesto"}, {97, "97-Despesas de Sustação de Protesto"},
    {98, "98-Débito de Custas Antecipadas"},
};

// Reason numbers mean different things per occurrence: 0 is a customer's request in this table and
// magnetic media in kConfirmado. That is why the tables are kept apart.
constexpr Texto kBaixa[] = {{0, "00-Solicitada pelo cliente"}, {15, "15-Protestado"}, {90, "90-Baixa automática"}};
constexpr Texto kLiquidacao[] = {{1, "01-Liquidação normal"}, {9, "09-Liquidação em cartório"}};
constexpr Texto kConfirmado[] = {{0, "00-Por meio magnético"}, {11, "11-Por via convencional"},
                                 {16, "16-Por alteração do código do cedente"}, {17, "17-Por alteração da variação"},
                                 {18, "18-Por alteração de carteira"}};
// Only the refusals with a text of their own; the other accepted numbers get a generated text in
// CodMotivoRejeicaoToDescricao.
constexpr Texto kRecusaCitada[] = {
    {1, "01 – Código do banco inválido"}, {14, "14 - Identificação da distribuição do bloqueto inválida"},
    {19, "19 – Título a cargo de Bancos Correspondentes com vencimento inferior"},
    {25, "25 – Data da emissão posterior a data"}, {31, "31 – Concessão de desconto – já existe desconto anterior"},
    {67, "67 – Dados para débito incompatível com a identificação da emissão do bloqueto"},
    {88, "88 – Arquivo em duplicidade"}, {99, "99 – Contrato inexistente"},
};

// Null stands both for a code not in the table and for a row without text; the callers must test
// it before making a string.
const char* Procurar(std::span<const Texto> tabela, int codigo) {
    for (const Texto& t : tabela)
        if (t.codigo == codigo) return t.texto;
    return nullptr;
}

}  // namespace

TOrviBancoBrasilSICOOB::TOrviBancoBrasilSICOOB(TOrviBanco& owner) : TOrviBancoClass(owner) {}

// Convênio 123456 with number 0000789 gives 00001234560000789. The number is appended as the title
// holds it, with no filling here.
std::string TOrviBancoBrasilSICOOB::TextoNossoNumero(const TOrviTitulo& t) const {
    return ZeroLeft(Cedente().Convenio, 10) + t.NossoNumero();
}

// Works on the shared fpModulo, so the standard settings are loaded first, then the weights 9 to 2
// and the text, and only then is the result calculated.
std::string TOrviBancoBrasilSICOOB::CalcularDigitoVerificador(const TOrviTitulo& t) {
    fpModulo.CalculoPadrao();
    fpModulo.MultiplicadorInicial = 9;
    fpModulo.MultiplicadorFinal = 2;
    fpModulo.Documento = TextoNossoNumero(t);
    fpModulo.Calcular();
    const int r = fpModulo.ModuloFinal();
    // The remainder itself is the digit; 10 would take two characters and is written as 0.
    return r == 10 ? "0" : std::to_string(r);
}

std::string TOrviBancoBrasilSICOOB::MontarCampoNossoNumero(const TOrviTitulo& t) { return TextoNossoNumero(t); }

// Agency 1234-5 and account 6789 with digit 0 give 1234-5/00006789-0. An account that does not
// read as a number is printed as eight zeros.
std::string TOrviBancoBrasilSICOOB::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + IntDigits(ToInt(c.Conta(), 0), 8) + "-" + c.ContaDigito;
}

std::string TOrviBancoBrasilSICOOB::MontarCodigoBarras(const TOrviTitulo& t) {
    const std::string& convenio = Cedente().Convenio;
    // The free field is published for a convênio of ten digits and a number of seven.
    if (convenio.size() != 10 || DigitsOnly(convenio) != convenio || t.NossoNumero().size() != 7)
        throw EOrviBoleto(TituloCampo(t, "código de barras") + ": convênio \"" + convenio + "\" e nosso número \"" +
                          t.NossoNumero() + "\" não têm 10 e 7 dígitos");
    std::string carteira = t.Carteira();
    // Forces the carteira to the bank's width, filling with zeros on the right or cutting the
    // excess, so that the length of the code does not vary with the title.
    carteira.resize(static_cast<std::size_t>(fpTamanhoCarteira), '0');
    // With a two-character carteira this makes 43 digits: bank 3, currency 1, due factor 4, amount
    // 10, then a free field of 6 + 10 + 7 + 2. An amount of 150.75 becomes 0000015075.
    const std::string codigo = IntDigits(fpAOwner->Numero(), 3) + "9" + CalcularFatorVencimento(t.Vencimento()) +
                               IntDigits(Cents(t.ValorDocumento()), 10) + "000000" + convenio + t.NossoNumero() +
                               carteira;
    // The check digit is calculated over the code without it and then inserted as the fifth
    // character, giving 44.
    return codigo.substr(0, 4) + CalcularDigitoCodigoBarras(codigo) + codigo.substr(4);
}

// An unlisted code yields a general type and not an exception, so one unfamiliar occurrence does
// not stop the reading of a return.
TOrviTipoOcorrencia TOrviBancoBrasilSICOOB::CodOcorrenciaToTipo(int codigo) {
    for (const Leitura& l : kLeitura)
        if (l.codigo == codigo) return l.tipo;
    return toRetornoOutrasOcorrencias;
}

std::string TOrviBancoBrasilSICOOB::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    for (const Leitura& l : kEscrita)
        if (l.tipo == tipo) return IntDigits(l.codigo, 2);
    // Types absent from kEscrita share this code with toRetornoRegistroConfirmado, so "02" does
    // not by itself identify the type.
    return "02";
}

std::string TOrviBancoBrasilSICOOB::CodOcorrenciaToDescricao(int codigo) {
    const char* t = Procurar(kDescricoes, codigo);
    return t ? std::string(t) : std::string();
}

// Goes from type to code to text: toRetornoLiquidado gives "06", then 6, then "06-Liquidação
// Normal".
std::string TOrviBancoBrasilSICOOB::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    return CodOcorrenciaToDescricao(static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0)));
}

// The counterpart of CodigoMovimento; both must change together. Code 1 and unlisted codes are
// taken as a registration.
TOrviTipoOcorrencia TOrviBancoBrasilSICOOB::CodOcorrenciaToTipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        case 7: return toRemessaConcederDesconto;
        case 8: return toRemessaCancelarDesconto;
        case 9: return toRemessaProtestar;
        case 10: return toRemessaCancelarInstrucaoProtestoBaixa;
        case 31: return toRemessaOutrasOcorrencias;
        default: return toRemessaRegistrar;
    }
}

// The same number can give different texts: 15 is "15-Protestado" for a write-off and empty for a
// settlement. Types without a table give an empty string.
std::string TOrviBancoBrasilSICOOB::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    const char* t = nullptr;
    switch (tipo) {
        case toRetornoBaixado:
        case toRetornoBaixaSolicitada: t = Procurar(kBaixa, codigo); break;
        case toRetornoLiquidado:
        case toRetornoLiquidadoEmCartorio: t = Procurar(kLiquidacao, codigo); break;
        case toRetornoRegistroConfirmado: t = Procurar(kConfirmado, codigo); break;
        case toRetornoComandoRecusado:
            // 01-67, 88 and 99 are the bank's refusals; the unquoted ones in its form.
            if ((codigo >= 1 && codigo <= 67) || codigo == 88 || codigo == 99) {
                t = Procurar(kRecusaCitada, codigo);
                // Code 50 has no row of its own and gives "50 – Recusa (motivo 50)"; code 70 is
                // outside the accepted numbers and gives an empty string.
                if (!t) return IntDigits(codigo, 2) + " – Recusa (motivo " + IntDigits(codigo, 2) + ")";
            }
            break;
        default: break;
    }
    return t ? std::string(t) : std::string();
}

}  // namespace boleto
