// HSBC CNAB 400 remittance: header and one detail per title; the trailer is
// the base's. A CNR nosso número with its check characters does not fit the
// detail's 11 columns and is refused; CNAB 240 is refused at its header.
// Titles are not changed by writing.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/hsbc/bancohsbc.h"
#include "boleto/banks/hsbc/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Pads but does not cut: "123" with n = 4 becomes "0123", while "12345" comes back whole and its
// excess reaches Escrever. The size test also keeps the unsigned n - s.size() from wrapping round.
std::string ZerosAEsquerda(const std::string& s, std::size_t n) {
    return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}

// Turns a document kind into the bank's two-digit code. The comparison ignores outer blanks, but a
// kind not in the table is returned as it came, so a title that already holds "01" keeps it.
std::string Especie(const std::string& especie) {
    static constexpr std::string_view k[][2] = {{"DP", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                                                {"SD", "08"}, {"CE", "09"}, {"DS", "10"}, {"PD", "98"}};
    const std::string e = util::Trim(especie);
    for (const auto& row : k)
        if (e == row[0]) return std::string(row[1]);
    return especie;
}

}  // namespace

// Kinds not listed become "01". GerarRegistroTransacao400 also uses the result to decide what goes
// into columns 206 to 218, so a changed code here must be changed there.
std::string TOrviBancoHSBC::CodigoOcorrenciaRemessa(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaAlterarNumeroControle: return "08";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtestoBaixa: return "18";
        case toRemessaCancelarInstrucaoProtesto: return "19";
        case toRemessaOutrasOcorrencias: return "31";
        default: return "01";
    }
}

// HSBC writes no CNAB 240 detail: the base trailers would count records never written.
std::string TOrviBancoHSBC::GerarRegistroHeader240(int) {
    throw EOrviBoleto("Não permitido para o layout deste banco.");
}

void TOrviBancoHSBC::GerarRegistroHeader400(int, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TDateTime data = sys::Now();
    // The agency fills both agency fields. Account and check digits share one seven-column field:
    // account "1234" with digit "5" is written "0012345".
    const std::string agencia = ZerosAEsquerda(DigitsOnly(c.Agencia()), 4);
    remessa.push_back(UpperAscii(Escrever(
        hsbc400::kHeader, {agencia, agencia, ZerosAEsquerda(DigitsOnly(c.Conta()) + c.ContaDigito, 7), c.Nome, data})));
}

// Builds one detail line from the title and appends it. The value list at the end must stay in the
// order of kDetalhe.
void TOrviBancoHSBC::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const std::string agencia = ZerosAEsquerda(DigitsOnly(c.Agencia()), 4);
    const std::string conta = ZerosAEsquerda(DigitsOnly(c.Conta()) + c.ContaDigito, 7);
    const std::string ocorrencia = CodigoOcorrenciaRemessa(t.OcorrenciaOriginal.Tipo);
    // A discount date before 2000, which includes an unset one, counts as no date and is written
    // as six zeros.
    const std::string dataDesconto = detail::DataDoDesconto(t) < sys::EncodeDate(2000, 1, 1)
                                         ? std::string("000000")
                                         : sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t));
    // Rebate, or the fine by the first instruction.
    const std::string instrucao1 = util::Trim(t.Instrucao1());
    // Whatever branch fills this block must produce exactly 13 characters, since the field is
    // Livre. It stays all zeros when there is neither rebate nor fine, or when the first
    // instruction is not one of those tested below.
    std::string bloco(13, '0');
    // The fine as an amount in cents: 2 percent of 150.00 is 3.00, so 300. The next value is the
    // rate itself in hundredths, so 2 percent is 200.
    const std::int64_t multa = Cents(t.PercentualMulta / 100 * t.ValorDocumento().ToDouble());
    const std::int64_t percentual = Cents(t.PercentualMulta);
    // A rebate wins over a fine, but only for the commands that grant or cancel one and with an
    // amount above zero.
    if ((ocorrencia == "04" || ocorrencia == "05") && t.ValorAbatimento > Currency()) {
        bloco = NumeroCampo(Cents(t.ValorAbatimento), 13, TituloCampo(t, "abatimento"));
    } else if (t.PercentualMulta > 0) {
        // Distance in days between the due date and the date from DataDaMora; abs drops the
        // direction, and an unset date gives "000".
        const std::string dias = detail::DataDaMora(t) > 0 ? NumeroCampo(std::abs(WholeDays(detail::DataDaMora(t), t.Vencimento())), 3,
                                                                   TituloCampo(t, "dias da multa"))
                                                     : std::string("000");
        // The layouts add up to 13: date 6, rate 4 and 3 blanks; amount 10 and 3 days; or 6
        // blanks, rate 4 and 3 days.
        if (instrucao1 == "15" || instrucao1 == "16")
            bloco = sys::FormatDateTime("ddmmyy", detail::DataDaMora(t)) +
                    NumeroCampo(percentual, 4, TituloCampo(t, "percentual de multa")) + "   ";
        else if (instrucao1 == "22")
            bloco = NumeroCampo(multa, 10, TituloCampo(t, "multa")) + dias;
        else if (instrucao1 == "24")
            bloco = NumeroCampo(multa, 10, TituloCampo(t, "multa")) + "000";
        else if (instrucao1 == "73" || instrucao1 == "74")
            bloco = "      " + NumeroCampo(percentual, 4, TituloCampo(t, "percentual de multa")) + dias;
    }
    const char* pessoa = s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "99";
    const std::string cep = CepDigitos(t, s.CEP, "CEP do pagador");
    // Days from due date to protest date, so due on the 10th and protest on the 15th gives 5.
    // Without a protest date the field is two blanks, not zeros.
    const std::string protesto =
        t.DataProtesto() != 0
            ? NumeroCampo(WholeDays(t.Vencimento(), t.DataProtesto()), 2, TituloCampo(t, "prazo de protesto"))
            : std::string("  ");
    // The title's single discount fills all three discount groups. The sequence is the line count
    // before this append plus one: with just the header in the list, the first detail is 2.
    remessa.push_back(UpperAscii(Escrever(
        hsbc400::kDetalhe,
        {ZerosAEsquerda(LettersDigitsUpper(c.CNPJCPF()), 14), agencia, agencia, conta, t.SeuNumero.view(),
         DigitsOnly(MontarCampoNossoNumero(t)), dataDesconto, t.ValorDesconto, dataDesconto, t.ValorDesconto,
         ocorrencia, t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(), Especie(t.EspecieDoc), t.DataDocumento,
         ZerosAEsquerda(instrucao1, 2), ZerosAEsquerda(util::Trim(t.Instrucao2()), 2), Cents(t.ValorMoraJuros),
         dataDesconto, t.ValorDesconto, t.ValorIOF, bloco, pessoa, ZerosAEsquerda(LettersDigitsUpper(s.CNPJCPF), 14),
         s.NomeSacado, s.Logradouro + s.Numero + s.Complemento, s.Bairro, ZeroLeft(util::Copy(cep, 1, 5), 5),
         ZeroLeft(util::Copy(cep, 6, 3), 3), s.Cidade, s.UF, s.SacadoAvalista.NomeAvalista,
         c.ResponEmissao != tbCliEmite ? "S" : " ", protesto, static_cast<std::int64_t>(remessa.size()) + 1},
        &t)));
}

}  // namespace boleto
