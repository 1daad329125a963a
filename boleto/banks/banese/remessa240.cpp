// Banese CNAB 240 remittance: file and batch headers, segments P, Q and R per
// title numbered one per record, trailers with the records, titles and total
// of this remittance. Codes are worked out in locals; titles are not changed.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/banese/bancobanese.h"
#include "boleto/banks/banese/registros240.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

namespace {

// Too long a value throws, naming the field, because cutting it would send another account or
// registration number without notice. Shorter ones get zeros on the left: "1234" in 12 positions
// becomes "000000001234". An empty value becomes all zeros, which is how a missing guarantor's
// registration is sent.
std::string Preenchido(const std::string& v, std::size_t n, const std::string& onde) {
    if (Length(v) > n)
        throw EOrviBoleto(onde + ": o valor \"" + v + "\" não cabe em " + std::to_string(n) + " posições");
    return ZeroLeft(v, n);
}

// A date of zero or below means "not set" and goes out as "00000000" rather than as a formatted
// day.
std::string Data8OuZeros(TDateTime d) { return d > 0 ? sys::FormatDateTime("ddmmyyyy", d) : std::string(8, '0'); }

// The code is the place in the list counted from 1: "CH" gives "01", "DM" gives "02", "CPR" gives
// "25". Reordering the list or inserting in the middle would change the codes of all the entries
// after that point. Case and outer spaces are ignored, and a kind not listed gives "99".
std::string EspecieDocumento(const std::string& especie) {
    static constexpr const char* kEspecies[] = {"CH",  "DM",  "DMI", "DS",  "DSI", "DR", "LC", "NCC", "NCE",
                                                "NCI", "NCR", "NP",  "NPR", "TM",  "TS", "NS", "RC",  "FAT",
                                                "ND",  "AP",  "ME",  "PC",  "NF",  "DD", "CPR"};
    const std::string e = util::UpperCase(util::Trim(especie));
    for (std::size_t i = 0; i < std::size(kEspecies); ++i)
        if (e == kEspecies[i]) return IntDigits(static_cast<std::int64_t>(i + 1), 2);
    return "99";
}

}  // namespace

// Several commands share a code (10, 11 and 31), so the table cannot be read backwards to find the
// command. An empty result is the signal on which the title writer throws.
std::string TOrviBancoBanese::CodigoMovimento240(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaRegistrar: return "01";
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaConcederDesconto: return "07";
        case toRemessaCancelarDesconto: return "08";
        case toRemessaProtestar: return "09";
        case toRemessaSustarProtestoBaixarTitulo:
        case toRemessaCancelarInstrucaoProtestoBaixa: return "10";
        case toRemessaSustarProtestoManterCarteira:
        case toRemessaCancelarInstrucaoProtesto: return "11";
        case toRemessaAlterarJurosMora: return "12";
        case toRemessaDispensarJuros: return "13";
        case toRemessaAlterarMulta: return "14";
        case toRemessaDispensarMulta: return "15";
        case toRemessaAlterarDesconto: return "16";
        case toRemessaNaoConcederDesconto: return "17";
        case toRemessaAlterarValorAbatimento: return "18";
        case toRemessaAlterarSeuNumero: return "21";
        case toRemessaAlterarOutrosDados:
        case toRemessaOutrasAlteracoes: return "31";
        default: return {};
    }
}

// Starts a remittance and must run before its titles: clearing the counters here keeps a previous
// run that stopped before its trailer from adding to this one. Returns both headers joined by a
// line break, with none after the last.
std::string TOrviBancoBanese::GerarRegistroHeader240(int numeroRemessa) {
    const TOrviBoleto& b = Boleto();
    const TOrviCedente& c = Cedente();
    fQtRegLote = 0;
    fRegLote = 0;
    fValorTotalDocs = 0;
    // Read once, so both headers carry the same day and the time belongs to it, even when the file
    // is made around midnight.
    const TDateTime agora = sys::Now();
    // Anything other than pFisica counts as a company here, while for payer and guarantor in
    // segment Q it is the reverse: anything other than pJuridica counts as a person.
    const std::string tipo = c.TipoInscricao == pFisica ? "1" : "2";
    const std::string documento = LettersDigitsUpper(c.CNPJCPF());
    const std::string convenio = Preenchido(c.Convenio, 20, "Remessa, convênio");
    const std::string agencia = DigitsOnly(c.Agencia());
    const std::string conta = Preenchido(c.Conta(), 12, "Remessa, conta");
    return Escrever(banese240::kHeaderArquivo,
                    {tipo, Preenchido(documento, 14, "Remessa, inscrição da empresa"), convenio, agencia,
                     ZeroLeft(c.AgenciaDigito, 1), conta, ZeroLeft(c.ContaDigito, 1), c.Nome, agora,
                     sys::FormatDateTime("hhnnss", agora), numeroRemessa,
                     b.Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO"}) +
           "\r\n" +
           Escrever(banese240::kHeaderLote,
                    {tipo, Preenchido(documento, 15, "Remessa, inscrição da empresa"), convenio, agencia,
                     ZeroLeft(c.AgenciaDigito, 1), conta, ZeroLeft(c.ContaDigito, 1), c.Nome, numeroRemessa, agora});
}

// Returns three joined records for one title. All checks and formatting that can throw come before
// the counters change, so a refused title leaves no gap in the numbering and nothing in the
// totals.
std::string TOrviBancoBanese::GerarRegistroTransacao240(TOrviTitulo& titulo) {
    // Working through a const reference lets the compiler enforce that the title is only read.
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    // Both dates are mandatory in segment P, and the due date is also the base for the write-off
    // days and the default fine date below.
    if (t.Vencimento() <= 0) throw EOrviBoleto(TituloCampo(t, "vencimento") + ": data não informada");
    if (t.DataDocumento <= 0) throw EOrviBoleto(TituloCampo(t, "data de emissão") + ": data não informada");
    const std::string movimento = CodigoMovimento240(t.OcorrenciaOriginal.Tipo);
    if (movimento.empty())
        throw EOrviBoleto(TituloCampo(t, "código de movimento") + ": a instrução não tem código no CNAB 240 do " +
                          fpNome);
    const bool juros = t.ValorMoraJuros > 0;
    // A code set on the title wins, cut to its first character; otherwise "1" is sent with
    // interest and "3" without. The date and amount depend only on the interest value.
    const std::string codigoJuros = !t.CodigoMora().empty() ? t.CodigoMora().substr(0, 1) : juros ? "1" : "3";
    const bool desconto = t.ValorDesconto > Currency();
    // Needs both a date and a number of days; with one missing, code "3" and zero days are sent.
    const bool protesto = t.DataProtesto() > 0 && t.DiasDeProtesto() > 0;
    const bool baixaDepois = t.DataBaixa > 0 && t.DataBaixa > t.Vencimento();
    // Code "2" is sent only when the protest date is after the due date and no later write-off
    // date was given; a write-off date after the due date takes precedence and gives "1".
    const std::string codigoBaixa = t.DataProtesto() > 0 && t.DataProtesto() > t.Vencimento() && !baixaDepois ? "2" : "1";
    // Counted from the due date: due on the 10th with DataBaixa on the 25th gives 15. A write-off
    // date that is missing, or not after the due date, gives the default of 60.
    const std::int64_t diasBaixa = baixaDepois ? WholeDays(t.Vencimento(), t.DataBaixa) : 60;
    // Falls back to the document number when the title has no SeuNumero. Either must fit in 25
    // positions or the title is refused.
    const std::string usoEmpresa = t.SeuNumero.empty() ? t.NumeroDocumento : std::string(t.SeuNumero.view());
    const bool multa = t.PercentualMulta > 0;
    const std::string agencia = DigitsOnly(c.Agencia());
    const std::string conta = Preenchido(c.Conta(), 12, TituloCampo(t, "conta"));
    // Every record of the batch has its own number.
    const std::int64_t p = fQtRegLote + 1;
    // Values follow the table's order exactly. The numbers come from the records already written:
    // the first title gets 1, 2 and 3, the second 4, 5 and 6. The field has five positions, enough
    // for 33333 titles at three records each.
    const std::string segmentoP = Escrever(
        banese240::kSegmentoP,
        {p, movimento, agencia, ZeroLeft(c.AgenciaDigito, 1), conta, ZeroLeft(c.ContaDigito, 1),
         DigitsOnly(t.NossoNumero()), t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(),
         EspecieDocumento(t.EspecieDoc), t.Aceite == atSim ? "A" : "N", t.DataDocumento, codigoJuros,
         juros ? Data8OuZeros(detail::DataDaMora(t)) : std::string(8, '0'), juros ? t.ValorMoraJuros : 0.0,
         desconto ? "1" : "0", desconto ? Data8OuZeros(detail::DataDoDesconto(t)) : std::string(8, '0'),
         desconto ? t.ValorDesconto : Currency(), t.ValorIOF, t.ValorAbatimento,
         Preenchido(usoEmpresa, 25, TituloCampo(t, "uso da empresa")), protesto ? "1" : "3",
         std::int64_t{protesto ? t.DiasDeProtesto() : 0}, codigoBaixa, diasBaixa},
        &t);
    // The guarantor's name decides whether there is one: without it the type is "0", whatever
    // Pessoa holds.
    const std::string segmentoQ = Escrever(
        banese240::kSegmentoQ,
        {p + 1, movimento, s.Pessoa == pJuridica ? "2" : "1",
         Preenchido(LettersDigitsUpper(s.CNPJCPF), 15, TituloCampo(t, "inscrição do pagador")), s.NomeSacado,
         s.Logradouro + " " + s.Numero + " " + s.Complemento, s.Bairro, CepDigitos(t, s.CEP, "CEP do pagador"),
         s.Cidade, s.UF, a.NomeAvalista.empty() ? "0" : a.Pessoa == pJuridica ? "2" : "1",
         Preenchido(LettersDigitsUpper(a.CNPJCPF), 15, TituloCampo(t, "inscrição do avalista")), a.NomeAvalista},
        &t);
    // Written even without a fine, with code "0" and zeros, so each title has exactly three
    // records. PercentualMulta holds an amount when MultaValorFixo is set (code "1") and a
    // percentage otherwise (code "2"). Without a DataMulta the fine starts the day after the due
    // date.
    const std::string segmentoR = Escrever(
        banese240::kSegmentoR,
        {p + 2, movimento, !multa ? "0" : t.MultaValorFixo ? "1" : "2",
         !multa ? std::string(8, '0') : Data8OuZeros(t.DataMulta > 0 ? t.DataMulta : t.Vencimento() + 1),
         multa ? t.PercentualMulta : 0.0},
        &t);
    // The counters move only once the title's records are made.
    fQtRegLote += 3;
    ++fRegLote;
    // Summed as whole cents, so the batch total has no rounding drift over many titles.
    fValorTotalDocs += Cents(t.ValorDocumento());
    return segmentoP + "\r\n" + segmentoQ + "\r\n" + segmentoR;
}

// Must follow the last title, since it turns the running counters into the two closing records.
std::string TOrviBancoBanese::GerarRegistroTrailler240(TStringList&) {
    // The batch count adds its own header and trailer, and the file count adds the file's two as
    // well. Two titles make six segments, so the batch trailer says 8 and the file trailer 10.
    const std::string texto =
        Escrever(banese240::kTrailerLote, {std::int64_t{fQtRegLote} + 2, std::int64_t{fRegLote}, fValorTotalDocs}) +
        "\r\n" + Escrever(banese240::kTrailerArquivo, {std::int64_t{fQtRegLote} + 4});
    // Cleared only after the text is built, so an error while writing the trailer leaves the
    // counts in place.
    fQtRegLote = 0;
    fRegLote = 0;
    fValorTotalDocs = 0;
    return texto;
}

}  // namespace boleto
