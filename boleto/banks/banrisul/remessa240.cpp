// Banrisul CNAB 240 remittance: headers, per title segments P and Q, R with a
// fine, Y-04 with the payee's PIX key, Y-52 with the invoices (version 103),
// trailers. The segments are numbered as they are written, on one counter
// the header starts (the numbers the bank expects across all titles), so no
// record already written is touched again; the counts and the sum belong to
// this layout object. Titles are not changed: the write-off default is
// worked out on a copy.
#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/sys/error.h>
#include <platform/util/text.h>

#include "boleto/banks/banrisul/bancobanrisul.h"
#include "boleto/banks/banrisul/registros240.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

namespace {

// A date of zero or less counts as not filled and gives eight zeros; 5 March 2024 gives
// "05032024".
std::string Data8OuZeros(TDateTime d) { return d > 0 ? sys::FormatDateTime("ddmmyyyy", d) : std::string(8, '0'); }

std::string TipoInscricao(TOrviPessoa p) { return p == pFisica ? "1" : p == pJuridica ? "2" : "9"; }

// The code is trimmed and compared exactly, case included. One that is not in the table, or is
// empty, goes out as "02", the same as DM.
std::string Especie(const std::string& e) {
    static constexpr std::string_view k[][2] = {{"DM", "02"}, {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"},
                                                {"LC", "07"}, {"NP", "12"},  {"PC", "22"},  {"CC", "31"},
                                                {"BDP", "32"}, {"OUTROS", "99"}};
    const std::string t = util::Trim(e);
    for (const auto& row : k)
        if (t == row[0]) return std::string(row[1]);
    return "02";
}

// One invoice takes 15 + 15 + 8 + 44 = 82 characters: number, value in cents, issue date, key. The
// filler for a missing second invoice in segment Y-52 must keep this length.
std::string NFe(const TOrviTitulo& t, const TOrviDadosNFe& n) {
    return BlankRight(n.NumNFe, 15) + NumeroCampo(Cents(n.ValorNFe), 15, TituloCampo(t, "valor da NF-e")) +
           Data8OuZeros(n.EmissaoNFe) + BlankRight(n.ChaveNFe, 44);
}

}  // namespace

// The result goes into every segment of a title. Types without a case of their own share "01"
// through the default.
std::string TOrviBanrisul::CodigoMovimento240(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtestoBaixa: return "18";
        case toRemessaCancelarInstrucaoProtesto: return "19";
        case toRemessaOutrasOcorrencias: return "31";
        case toRemessaAlterarJurosMora: return "12";
        case toRemessaAlterarMulta: return "14";
        default: return "01";
    }
}

// Must run before the first title: it sets to zero the sequence, the title count and the sum that
// GerarRegistroTransacao240 adds to and GerarRegistroTrailler240 writes. Both header records come
// back in one string, parted by a line break. Version 103 wants blanks in places where the older
// layout has zeros, and aligns the name to the left.
std::string TOrviBanrisul::GerarRegistroHeader240(int numeroRemessa) {
    const TOrviCedente& c = Cedente();
    FiQtdSegmentoR = FiQtdSegmentoY = FSequencia240 = 0;
    FTitulos240 = FSomaCentavos240 = 0;
    const TDateTime agora = sys::Now();
    const std::string tipo = TipoInscricao(c.TipoInscricao);
    const std::string documento = LettersDigitsUpper(c.CNPJCPF());
    const bool v103 = Versao103();
    // An account digit of one character is used as it is; an empty one becomes a blank, so the
    // column stays filled.
    const std::string contaDigito = c.ContaDigito.size() == 1 ? c.ContaDigito : BlankLeft(c.ContaDigito, 1);
    return Escrever(banrisul240::kHeaderArquivo,
                    {tipo, ZeroLeft(documento, 14), ZeroLeft(DigitsOnly(c.Convenio), 13),
                     ZeroLeft(DigitsOnly(c.Agencia()), 4), c.AgenciaDigito, ZeroLeft(DigitsOnly(c.Conta()), 12),
                     contaDigito, c.Nome, sys::FormatDateTime("ddmmyyyyhhnnss", agora), numeroRemessa,
                     fpLayoutVersaoArquivo}) +
           "\r\n" +
           Escrever(banrisul240::kHeaderLote,
                    {v103 ? "  " : "00", fpLayoutVersaoLote, tipo, ZeroLeft(documento, 15),
                     ZeroLeft(v103 ? LettersDigitsUpper(c.Convenio) : DigitsOnly(c.Convenio), 13),
                     ZeroLeft(DigitsOnly(c.Agencia()), 5), c.AgenciaDigito, ZeroLeft(DigitsOnly(c.Conta()), 12),
                     contaDigito, v103 ? BlankRight(c.Nome, 30) : BlankLeft(c.Nome, 30), numeroRemessa, agora,
                     v103 ? std::string(8, ' ') : std::string(8, '0')});
}

// Builds the optional parts as strings first, then writes P and Q, and R, Y-04 and Y-52 when their
// conditions hold. The records come back in one string with line breaks between them and none at
// the end. The checks on the write-off code and the interest percentage throw before the first
// sequence number is taken.
std::string TOrviBanrisul::GerarRegistroTransacao240(TOrviTitulo& titulo) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const bool v103 = Versao103();
    const TDateTime venc = t.Vencimento();
    const std::string movimento = CodigoMovimento240(t.OcorrenciaOriginal.Tipo);

    // One digit of code and two of days: due on the 10th with protest on the 15th gives "105".
    // With no protest date, or one equal to the due date, it stays "000".
    std::string protesto = "000";
    if (t.DataProtesto() > 0) {
        const std::string dias = NumeroCampo(std::abs(WholeDays(venc, t.DataProtesto())), 2, TituloCampo(t, "dias de protesto"));
        if (dias != "00") protesto = "1" + dias;
    }
    // Comes after the day count on purpose: in version 103 a title marked not to be protested gets
    // "300" even if it has a protest date.
    if (v103 && t.CodigoNegativacao == cnNaoProtestar) protesto = "300";
    std::string baixa = util::Trim(t.Instrucao2());
    // The test is on the untrimmed instruction, so one made of blanks goes into the check and is
    // refused. Only a truly empty one gets the default: "1" when the write-off date is after the
    // due date, otherwise a blank.
    if (!t.Instrucao2().empty()) {
        if (baixa != "0" && baixa != "1" && baixa != "2")
            throw sys::Exception("Código de Baixa/Devolução informado incorretamente!");
    } else {
        baixa = t.DataBaixa > 0 && t.DataBaixa > venc ? "1" : " ";
    }
    const std::string diasBaixa = t.DataBaixa > 0 ? NumeroCampo(std::abs(WholeDays(venc, t.DataBaixa)), 3,
                                                                TituloCampo(t, "dias para baixa"))
                                                  : std::string(3, ' ');
    // All branches must give 24 characters: one of code, eight of date, 15 of amount. That is why
    // code 3 is followed by 23 zeros.
    std::string juros;
    if (!v103) {
        juros = detail::DataDaMora(t) <= 0 ? std::string(24, '0')
                                     : "1" + Data8OuZeros(detail::DataDaMora(t)) +
                                           NumeroCampo(Cents(t.ValorMoraJuros), 15, TituloCampo(t, "juros de mora"));
    } else if (t.CaracTitulo == tcDescontada) {
        juros = "3" + std::string(23, '0');
    } else {
        // A mora code that is not a number reads as 0 and so ends as 3, as does any code other
        // than 1 or 2. Codes 1 and 2 also fall back to 3 when the interest is zero or less.
        const std::int64_t codigo = ToInt(t.CodigoMora(), 0);
        const int cod = codigo == 1 ? 1 : codigo == 2 ? 2 : 3;
        if (cod == 3 || t.ValorMoraJuros <= 0) {
            juros = "3" + std::string(23, '0');
        } else {
            // The limit applies to code 2, where the value is a percentage; code 1 is an amount
            // and may be larger. Both are written in hundredths, so 2.5 ends in "250".
            if (cod == 2 && t.ValorMoraJuros > 99.99)
                throw sys::Exception("Percentual ValorMoraJuros não pode ser maior que 99,99% !");
            juros = std::to_string(cod) + Data8OuZeros(detail::DataDaMora(t)) +
                    NumeroCampo(Cents(t.ValorMoraJuros), 15, TituloCampo(t, "juros de mora"));
        }
    }
    // The contract number is written in version 103 alone, filled with zeros to ten digits:
    // "805076" becomes "0000805076". Kinds that set none give ten zeros.
    std::string carteira = "1", contrato;
    switch (t.CaracTitulo) {
        case tcSimples: contrato = "805076"; break;
        case tcVinculada: carteira = "2"; break;
        case tcCaucionada: carteira = "3"; break;
        case tcDescontada: carteira = "4"; contrato = "603015"; break;
        default: break;
    }
    const bool pix = !c.PIX.Chave.empty();
    // In version 103 a PIX key comes before the payee's own choice of who distributes.
    const std::string distribuicao =
        !v103 ? "0" : pix ? "P" : c.IdentDistribuicao == tbClienteDistribui ? "2" : "1";
    // Without a discount its code, date and amount all go out as zero. With one, the code is "1"
    // if it has a date and "3" if not.
    const bool desconto = t.ValorDesconto > Currency();
    const std::string nosso = ZeroLeft(DigitsOnly(MontarCampoNossoNumero(t)), 10);

    // Adds one before returning, so the first P after the header is 1 and its Q is 2. Call it once
    // for each record, in the order of writing; a call for a record that is not written would
    // leave a gap and raise the trailer's counts.
    auto numero = [this] { return static_cast<std::int64_t>(++FSequencia240); };
    std::string r = Escrever(
        banrisul240::kSegmentoP,
        {numero(), movimento, ZeroLeft(DigitsOnly(c.Agencia()), 5), c.AgenciaDigito,
         ZeroLeft(DigitsOnly(c.Conta()), 12), c.ContaDigito, nosso, carteira, v103 ? "1" : "0",
         c.ResponEmissao == tbCliEmite ? "2" : "1", distribuicao, t.NumeroDocumento, venc, t.ValorDocumento(),
         Especie(t.EspecieDoc), t.Aceite == atSim ? "A" : "N", Data8OuZeros(t.DataDocumento), juros,
         !desconto ? "0" : detail::DataDoDesconto(t) > 0 ? "1" : "3",
         desconto ? Data8OuZeros(detail::DataDoDesconto(t)) : std::string(8, '0'), desconto ? t.ValorDesconto : Currency(),
         t.ValorIOF, t.ValorAbatimento, t.SeuNumero.empty() ? t.NumeroDocumento : std::string(t.SeuNumero.view()),
         protesto, BlankRight(baixa, 1), diasBaixa, v103 ? ZeroLeft(contrato, 10) : std::string(10, '0'),
         v103 ? "1" : " "},
        &t);
    r += "\r\n";
    r += Escrever(banrisul240::kSegmentoQ,
                  {numero(), movimento, s.Pessoa == pJuridica ? "2" : "1", ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 15),
                   s.NomeSacado, s.Logradouro + " " + s.Numero + " " + s.Complemento, s.Bairro,
                   ZeroLeft(DigitsOnly(s.CEP), 8), s.Cidade, s.UF},
                  &t);
    if (t.PercentualMulta > 0) {
        // A fixed fine is written in cents. A percentage is rounded to one decimal and then scaled
        // to hundredths: 2.37 gives 23.7, rounded to 24, written as 240.
        const std::int64_t multa = t.MultaValorFixo ? Cents(t.PercentualMulta)
                                                    : static_cast<std::int64_t>(std::llround(t.PercentualMulta * 10)) * 10;
        // Both versions of the tail are 61 characters long, though split differently; a change to
        // one piece must keep that total.
        const std::string fim = v103 ? std::string(20, ' ') + std::string(8, '0') + "000" + "00000" + " " +
                                           std::string(12, '0') + "  " + "0" + std::string(9, ' ')
                                     : "000" "0000" + std::string(13, '0') + std::string(8, '0') + std::string(33, ' ');
        r += "\r\n";
        r += Escrever(banrisul240::kSegmentoR,
                      {numero(), movimento, t.MultaValorFixo ? "1" : "2",
                       Data8OuZeros(t.PercentualMulta > 0 ? detail::DataDaMulta(t) : t.DataMulta), multa, fim},
                      &t);
        ++FiQtdSegmentoR;
    }
    if (pix) {
        r += "\r\n";
        r += Escrever(banrisul240::kSegmentoY04, {numero(), movimento}, &t);
        ++FiQtdSegmentoY;
    }
    const TOrviListadeNFes& nfes = t.ListaDadosNFe();
    // The segment depends on the first invoice having a value above zero, and carries two invoices
    // at most. When there is no second, its place takes 15 blanks for the number and 67 zeros for
    // value, date and key, 82 in all.
    if (v103 && nfes.Count() > 0 && nfes[0].ValorNFe > Currency()) {
        r += "\r\n";
        r += Escrever(banrisul240::kSegmentoY52,
                      {numero(), movimento, NFe(t, nfes[0]),
                       nfes.Count() > 1 ? NFe(t, nfes[1]) : std::string(15, ' ') + std::string(67, '0')},
                      &t);
        ++FiQtdSegmentoY;
    }
    // Count and sum change after all segments are built, so a title whose writing throws is not in
    // the trailer's totals.
    ++FTitulos240;
    FSomaCentavos240 += Cents(t.ValorDocumento());
    return r;
}

std::string TOrviBanrisul::GerarRegistroTrailler240(TStringList&) {
    // Both fillers are 194 characters; the batch layout version decides where zeros give way to
    // blanks.
    const std::string totais = fpLayoutVersaoLote >= 60 ? std::string(69, '0') + std::string(125, ' ')
                                                        : std::string(77, '0') + std::string(117, ' ');
    // FSequencia240 counts the segments. The batch adds its header and trailer (+2), the file adds
    // its own two as well (+4): two titles with P and Q alone give 4, so 6 and 8.
    const std::string r = Escrever(banrisul240::kTrailerLote,
                                   {static_cast<std::int64_t>(FSequencia240) + 2, FTitulos240, FSomaCentavos240, totais}) +
                          "\r\n" +
                          Escrever(banrisul240::kTrailerArquivo, {static_cast<std::int64_t>(FSequencia240) + 4});
    FiQtdSegmentoR = FiQtdSegmentoY = 0;
    return r;
}

}  // namespace boleto
