// CrediSIS CNAB 240 remittance (101/060 "CSP"): headers, segments P, Q and R
// for every title, trailers. The batch counter starts at the header and moves
// once a title's segments are made; the species is worked out in a local, so
// titles are not changed by writing.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/credisis/bancocredisis.h"
#include "boleto/banks/credisis/registros240.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace credisis {
// Defined in remessa400.cpp, not here, so the two signatures must stay identical or the link
// fails. Callers write credisis::Zeros to name this function.
std::string Zeros(const TOrviTitulo* t, const std::string& s, std::size_t n, const char* campo);
}  // namespace credisis

namespace {

// The account digit field has one column, so only the first character is used; an empty digit
// becomes "0".
std::string UmOuZero(const std::string& s) { return s.empty() ? std::string("0") : s.substr(0, 1); }

// Maps the species text to the layout's two-digit code by exact match. Text not in the table
// passes through unchanged, so a title that already holds "03" keeps "03".
std::string Especie240(const std::string& e) {
    static constexpr const char* k[][2] = {{"DMI", "03"}, {"DSI", "05"}, {"NP", "12"},
                                           {"RC", "17"},  {"NE", "21"},  {"NF", "23"}};
    for (const auto& row : k)
        if (e == row[0]) return row[1];
    return e;
}

}  // namespace

// Only three occurrences have a code of their own here. All others, including types added to the
// enum later, go out as "01".
std::string TOrviBancoCredisis::CodigoRemessa240(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "50";
        case toRemessaCancelarInstrucao: return "51";
        case toRemessaAlterarDadosEmissaoBloqueto: return "31";
        default: return "01";
    }
}

// Starts a file: it must run before the first title because it resets both counters on which
// record numbers and trailer totals depend. Returns the file header and batch header as one text,
// joined by CR LF with no line end after the second.
std::string TOrviBancoCredisis::GerarRegistroHeader240(int numeroRemessa) {
    const TOrviCedente& c = Cedente();
    // The clock is read once so that the date and time in both headers agree, even when writing
    // happens around midnight.
    const TDateTime agora = sys::Now();
    QtdRegsLote = 0;
    QtdRegsCobranca = 0;
    // Anything other than pJuridica is written as "1".
    const char* inscricao = c.TipoInscricao == pJuridica ? "2" : "1";
    // Letters are kept as well as digits, so an alphanumeric number survives. The same text is
    // padded to 14 columns for the file header and 15 for the batch header: an 11-digit CPF gets
    // three zeros in one and four in the other.
    const std::string documento = LettersDigitsUpper(c.CNPJCPF());
    const std::string convenio = credisis::Zeros(nullptr, c.Convenio, 20, "convênio");
    const std::string agencia = credisis::Zeros(nullptr, c.Agencia(), 5, "agência");
    const std::string conta = credisis::Zeros(nullptr, DigitsOnly(c.Conta()), 12, "conta");
    const std::string arquivo = Escrever(
        credisis240::kHeaderArquivo,
        {fpNumero, inscricao, credisis::Zeros(nullptr, documento, 14, "inscrição da empresa"), convenio, agencia,
         conta, UmOuZero(c.ContaDigito), UpperAscii(StripAccents(c.Nome)), agora, sys::FormatDateTime("hhnnss", agora),
         numeroRemessa});
    const std::string lote = Escrever(
        credisis240::kHeaderLote,
        {fpNumero, inscricao, credisis::Zeros(nullptr, documento, 15, "inscrição da empresa"), convenio, agencia,
         conta, UmOuZero(c.ContaDigito), c.Nome, numeroRemessa, agora});
    return arquivo + "\r\n" + lote;
}

// Returns segments P, Q and R of one title, joined by CR LF. Everything that can be refused is
// worked out from the const reference t, and the counters are moved at the very end.
std::string TOrviBancoCredisis::GerarRegistroTransacao240(TOrviTitulo& titulo) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const std::string nosso = MontarCampoNossoNumero(t);
    const std::string agencia = credisis::Zeros(&t, c.Agencia(), 5, "agência");
    const std::string conta = credisis::Zeros(&t, c.Conta(), 12, "conta");
    const std::string movimento = CodigoRemessa240(t.OcorrenciaOriginal.Tipo);
    // Stays null only until the switch: every listed mode sets a code and the default throws, so a
    // null pointer does not reach Escrever.
    const char* emissao = nullptr;
    switch (c.ResponEmissao) {
        case tbCliEmite: emissao = "22"; break;
        case tbBancoEmite: emissao = "11"; break;
        case tbBancoReemite: emissao = "41"; break;
        case tbBancoNaoReemite: emissao = "52"; break;
        default:
            throw EOrviBoleto(TituloCampo(t, "emissão e distribuição") + ": sem código para esta emissão no layout");
    }
    // Without interest the code is "3" and both date and amount are zeros. With interest the code
    // is "1", and the date is still zeros when DataDaMora gives none.
    const bool juros = t.ValorMoraJuros > 0;
    const std::string dataJuros =
        juros && detail::DataDaMora(t) > 0 ? sys::FormatDateTime("ddmmyyyy", detail::DataDaMora(t)) : std::string("00000000");
    const std::string valorJuros =
        juros ? NumeroCampo(Cents(t.ValorMoraJuros), 13, TituloCampo(t, "juros de mora")) + "00" : std::string(15, '0');
    const bool desconto = t.ValorDesconto > Currency();
    // "0" means no discount here, "1" a discount with a limit date and "3" a discount without one.
    // A discount of 10.00 with no date therefore goes out as "3" with date 00000000.
    const char* codigoDesconto = !desconto ? "0" : detail::DataDoDesconto(t) > 0 ? "1" : "3";
    const std::string dataDesconto =
        desconto && detail::DataDoDesconto(t) > 0 ? sys::FormatDateTime("ddmmyyyy", detail::DataDoDesconto(t)) : std::string("00000000");
    const std::string valorDesconto =
        desconto ? NumeroCampo(Cents(t.ValorDesconto), 13, TituloCampo(t, "valor do desconto")) + "00"
                 : std::string(15, '0');
    // Shared by the explicit cnNegativar case and by the fallback on dates below, so both give the
    // same code for the same kind of days.
    const char* porDias = t.TipoDiasNegativacao() == diUteis ? "5" : "4";
    const char* protesto = "3";
    // An explicit CodigoNegativacao decides by itself. Otherwise the dates decide, negativação
    // before protest: a title with both dates and no explicit code gets "4" or "5", one with only
    // a protest date gets "1" or "2", and one with neither keeps "3".
    switch (t.CodigoNegativacao) {
        case cnProtestarCorrido: protesto = "1"; break;
        case cnProtestarUteis: protesto = "2"; break;
        case cnNaoProtestar: protesto = "3"; break;
        case cnNegativar: protesto = porDias; break;
        case cnNaoNegativar: protesto = "6"; break;
        default:
            if (t.DataNegativacao() > 0) protesto = porDias;
            else if (t.DataProtesto() > 0) protesto = t.TipoDiasProtesto() == diUteis ? "2" : "1";
            break;
    }
    // Days from due date to protest date in two digits: due on the 10th and protested on the 15th
    // gives "05". A protest date that is missing or not after the due date gives "00", and 100
    // days or more is refused by Zeros.
    const std::string dias = t.DataProtesto() > t.Vencimento()
                                 ? credisis::Zeros(&t, std::to_string(WholeDays(t.Vencimento(), t.DataProtesto())), 2,
                                                   "dias de protesto")
                                 : std::string("00");
    // Punctuation is removed before the split, so "12345-678" yields 12345 for the first field and
    // 678 for the second.
    const std::string cep = DigitsOnly(s.CEP);
    const std::string codigoDesconto2 = TipoDescontoToString(t.TipoDesconto2());
    const bool multa = t.PercentualMulta > 0;
    // Numbering goes on in a local copy. The first title after the header takes 1, 2 and 3, the
    // next one 4, 5 and 6. The braced lists evaluate from left to right, and the segments are
    // built in separate statements, so P, Q and R get their numbers in order.
    int registro = QtdRegsLote;
    std::string out = Escrever(
        credisis240::kSegmentoP,
        {fpNumero, ++registro, movimento, agencia, conta, UmOuZero(c.ContaDigito), nosso, emissao, t.NumeroDocumento,
         t.Vencimento(), t.ValorDocumento(), agencia, Especie240(t.EspecieDoc), t.Aceite == atSim ? "A" : "N",
         t.DataDocumento, juros ? "1" : "3", dataJuros, valorJuros, codigoDesconto, dataDesconto, valorDesconto,
         t.SeuNumero.view(), protesto, dias},
        &t);
    out += "\r\n" + Escrever(credisis240::kSegmentoQ,
                             {fpNumero, ++registro, movimento, s.Pessoa == pJuridica ? "2" : "1",
                              credisis::Zeros(&t, LettersDigitsUpper(s.CNPJCPF), 15, "inscrição do pagador"),
                              s.NomeSacado, s.Logradouro + " " + s.Numero + " " + s.Complemento, s.Bairro,
                              ZeroLeft(util::Copy(cep, 1, 5), 5), ZeroLeft(util::Copy(cep, 6, 3), 3), s.Cidade, s.UF,
                              nosso},
                             &t);
    // Without a second discount the date is zeros but the amount is 15 blanks. Without a fine it
    // is the other way round: a blank date and an amount of zeros.
    out += "\r\n" + Escrever(
                        credisis240::kSegmentoR,
                        {fpNumero, ++registro, movimento, codigoDesconto2,
                         codigoDesconto2 != "0" && t.DataDesconto2() > 0 ? sys::FormatDateTime("ddmmyyyy", t.DataDesconto2())
                                                : std::string("00000000"),
                         t.ValorDesconto2() > Currency()
                             ? NumeroCampo(Cents(t.ValorDesconto2()), 15, TituloCampo(t, "valor do desconto 2"))
                             : std::string(15, ' '),
                         multa ? "2" : "1",
                         multa ? sys::FormatDateTime("ddmmyyyy", detail::DataDaMulta(t))
                                                  : std::string(multa ? "00000000" : "        "),
                         multa ? NumeroCampo(Cents(t.PercentualMulta), 13, TituloCampo(t, "multa")) + "00"
                               : std::string(15, '0'),
                         t.Instrucao1(), t.Instrucao2()},
                        &t);
    // Reached only when all three segments were made. If any of them throws, neither counter has
    // moved, so the next title takes the numbers this one would have had.
    QtdRegsLote = registro;
    // Counts titles, not records; the trailer multiplies it by three.
    ++QtdRegsCobranca;
    return out;
}

// Totals come from the title counter and not from the list, which is why the parameter has no
// name. It relies on each title having produced exactly three segments.
std::string TOrviBancoCredisis::GerarRegistroTrailler240(TStringList&) {
    // With n titles there are 3n segments; the batch adds its header and trailer (3n + 2) and the
    // file adds two more (3n + 4). Two titles give 8 and 10. The sum is done in 64 bits.
    const std::int64_t n = QtdRegsCobranca;
    const std::string out = Escrever(credisis240::kTrailerLote, {fpNumero, 3 * n + 2}) + "\r\n" +
                            Escrever(credisis240::kTrailerArquivo, {fpNumero, 3 * n + 4});
    QtdRegsLote = 0;
    return out;
}

}  // namespace boleto
