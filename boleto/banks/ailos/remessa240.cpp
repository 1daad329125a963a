// Ailos CNAB 240 remittance (087/045): headers, segments P and Q for every
// title, R with a fine, S with a message, trailers counting the R and S
// segments written. The counters start at the header and move once a
// title's segments are made; species and codes are worked out in locals, so
// the titles are not changed by writing.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/ailos/bancoailos.h"
#include "boleto/banks/ailos/registros240.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace ailos {
// Declared here and defined beside the 400 writer, so both layouts pad and refuse in the same way.
// A changed signature has to be changed in both places, or the link fails.
std::string ZerosAEsquerda(const TOrviTitulo* t, const std::string& s, std::size_t n, const char* campo);
}  // namespace ailos

namespace {

// The first character, "0" when empty.
std::string UmOuZero(const std::string& s) { return s.empty() ? std::string("0") : s.substr(0, 1); }

// The fine in segment R may have no date. Zero or a negative value then fills the eight places
// with zeros, so the date is not formatted.
std::string Data8OuZeros(TDateTime d) { return d > 0 ? sys::FormatDateTime("ddmmyyyy", d) : std::string("00000000"); }

}  // namespace

// Maps the requested operation to the 240 movement code. These numbers are not those of
// CodigoRemessa400: "07" grants a discount here but changes the participant's control there, and a
// changed name or address is "31" here and "12" there. Types without a case go out as "01".
std::string TOrviBancoAilos::CodigoRemessa240(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaConcederDesconto: return "07";
        case toRemessaCancelarDesconto: return "08";
        case toRemessaProtestar: return "09";
        // The two cancellations keep separate codes in this layout, "10" and "11"; the 400 table
        // sends "10" for both.
        case toRemessaCancelarInstrucaoProtestoBaixa: return "10";
        case toRemessaCancelarInstrucaoProtesto: return "11";
        case toRemessaAlterarNomeEnderecoSacado: return "31";
        case toRemessaNegativacaoSerasa: return "93";
        case toRemessaExcluirNegativacaoSerasa: return "94";
        default: return "01";
    }
}

// Starts a remittance: clears the totals, then returns the file header and the batch header joined
// by one CRLF, with none at the end. It has to run before the first title, since
// GerarRegistroTransacao240 only adds to the totals.
std::string TOrviBancoAilos::GerarRegistroHeader240(int numeroRemessa) {
    const TOrviCedente& c = Cedente();
    // The clock is read once, so the date and time of the file header and the date of the batch
    // header come from the same instant, even around midnight.
    const TDateTime agora = sys::Now();
    // Without this reset a second remittance from the same object would carry over the counts and
    // the value of the first.
    fCountRegR = fCountRegS = 0;
    fValorTotalCentavos = 0;
    QtdRegsLote = 0;
    QtdRegsCobranca = 0;
    // Whatever is not pJuridica goes out as "1"; the 400 detail refuses other types instead.
    const char* inscricao = c.TipoInscricao == pJuridica ? "2" : "1";
    const std::string documento = LettersDigitsUpper(c.CNPJCPF());
    // No title exists yet, so nullptr is passed, and a branch longer than 5 digits is reported as
    // "Remessa, agência".
    const std::string agencia = ailos::ZerosAEsquerda(nullptr, DigitsOnly(c.Agencia()), 5, "agência");
    const std::string conta = ailos::ZerosAEsquerda(nullptr, DigitsOnly(c.Conta()), 12, "conta");
    const std::string arquivo = Escrever(
        ailos240::kHeaderArquivo,
        {fpNumero, inscricao, ailos::ZerosAEsquerda(nullptr, documento, 14, "inscrição da empresa"), c.Convenio,
         agencia, UmOuZero(c.AgenciaDigito), conta, UmOuZero(c.ContaDigito), c.DigitoVerificadorAgenciaConta,
         UpperAscii(StripAccents(c.Nome)), fpNome, agora, sys::FormatDateTime("hhnnss", agora), numeroRemessa,
         fpLayoutVersaoArquivo});
    // The same document is padded to 15 places here and to 14 in the file header, which is why it
    // is kept unpadded above.
    const std::string lote = Escrever(
        ailos240::kHeaderLote,
        {fpNumero, fpLayoutVersaoLote, inscricao, ailos::ZerosAEsquerda(nullptr, documento, 15, "inscrição da empresa"),
         c.Convenio, agencia, UmOuZero(c.AgenciaDigito), conta, UmOuZero(c.ContaDigito),
         c.DigitoVerificadorAgenciaConta, c.Nome, numeroRemessa, agora});
    return arquivo + "\r\n" + lote;
}

// Works out every value first, then writes P, Q and the optional R and S, and moves the totals
// last. An exception on the way leaves the totals as they were, so numbering goes on without a gap
// if the caller continues with another title.
std::string TOrviBancoAilos::GerarRegistroTransacao240(TOrviTitulo& titulo) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const std::string nosso = MontarNossoNumeroComConta(t);
    const std::string agencia = ailos::ZerosAEsquerda(&t, c.Agencia(), 5, "agência");
    const std::string conta = ailos::ZerosAEsquerda(&t, c.Conta(), 12, "conta");
    const std::string movimento = CodigoRemessa240(t.OcorrenciaOriginal.Tipo);
    // Only "DM" has its own code here; other species, blank included, go out as "04".
    const char* especie = t.EspecieDoc == "DM" ? "02" : "04";
    // Interest.
    std::string codigoJuros = t.CodigoMoraJuros == cjValorDia ? "1" : t.CodigoMoraJuros == cjTaxaMensal ? "2" : "3";
    std::string dataJuros = "00000000", juros(15, '0');
    // A date goes out only when there is both an interest value and a date. If either is missing,
    // the code falls back to "3" and the date stays zero, whatever CodigoMoraJuros says.
    if (t.ValorMoraJuros > 0 && detail::DataDaMora(t) > 0) dataJuros = sys::FormatDateTime("ddmmyyyy", detail::DataDaMora(t));
    else codigoJuros = "3";
    if (t.ValorMoraJuros > 0) juros = NumeroCampo(Cents(t.ValorMoraJuros), 15, TituloCampo(t, "juros de mora"));
    // Discount.
    const bool comDesconto = t.ValorDesconto > Currency() && detail::DataDoDesconto(t) > 0;
    // Needs amount and date together: a discount date on a title without a discount amount stays
    // out of the record.
    const std::string dataDesconto = comDesconto ? sys::FormatDateTime("ddmmyyyy", detail::DataDoDesconto(t)) : "00000000";
    const std::string desconto = t.ValorDesconto > Currency()
                                     ? NumeroCampo(Cents(t.ValorDesconto), 15, TituloCampo(t, "valor do desconto"))
                                     : std::string(15, '0');
    // Protest or negativation.
    const std::string codigoProtesto = DefineCodigoNegativacao(t);
    // Zero stands for "no instruction". With a code other than "1" or "2" both values stay zero,
    // and the days below become "00".
    TDateTime dataProtesto = 0;
    int diasProtesto = 0;
    if (codigoProtesto == "1") {
        dataProtesto = t.DataProtesto();
        diasProtesto = t.DiasDeProtesto();
    } else if (codigoProtesto == "2") {
        dataProtesto = t.DataNegativacao();
        diasProtesto = t.DiasDeNegativacao();
    }
    // Days count only when the date falls after the due date; on the due date or before it the
    // field is "00". The field has two places, so 5 days become "05" and 100 days are refused with
    // an exception.
    const std::string dias = dataProtesto != 0 && dataProtesto > t.Vencimento()
                                 ? ailos::ZerosAEsquerda(&t, std::to_string(diasProtesto), 2, "dias de protesto")
                                 : std::string("00");
    // Issue and distribution.
    const char* emissao = nullptr;
    switch (c.ResponEmissao) {
        case tbCliEmite: emissao = "22"; break;
        case tbBancoEmite: emissao = "11"; break;
        case tbBancoReemite: emissao = "41"; break;
        case tbBancoNaoReemite: emissao = "52"; break;
        // An issue mode without a code stops the title here, before a record is written, and
        // emissao is not used as a null pointer.
        default:
            throw EOrviBoleto(TituloCampo(t, "emissão e distribuição") + ": sem código para esta emissão no layout");
    }
    const char* carteira = t.CaracTitulo == tcVinculada    ? "2"
                           : t.CaracTitulo == tcCaucionada ? "3"
                           : t.CaracTitulo == tcDescontada ? "4"
                                                           : "1";
    // Numbering goes on in a local copy. Braced lists are evaluated from left to right, so each
    // ++registro takes the next number: with QtdRegsLote at 4, a title with fine and message gets
    // 5, 6, 7 and 8.
    int registro = QtdRegsLote;
    // The values carry no names, so their order has to follow the fields of kSegmentoP; adding or
    // moving one means changing the table too.
    std::string out = Escrever(
        ailos240::kSegmentoP,
        {fpNumero, ++registro, movimento, agencia, UmOuZero(c.AgenciaDigito), conta, UmOuZero(c.ContaDigito), nosso,
         carteira, emissao, t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(), especie,
         t.Aceite == atSim ? "A" : "N", t.DataDocumento, codigoJuros, dataJuros, juros, 
         t.CodigoDesconto != cdSemDesconto ? "1" : "0", dataDesconto, desconto, t.ValorIOF, t.ValorAbatimento,
         t.SeuNumero.view(), codigoProtesto, dias},
        &t);
    // Street, number and complement share one field, joined by single spaces. The document is
    // padded to 15 places and the CEP to 8, and a longer one is refused.
    out += "\r\n" + Escrever(ailos240::kSegmentoQ,
                             {fpNumero, ++registro, movimento, s.Pessoa == pJuridica ? "2" : "1",
                              ailos::ZerosAEsquerda(&t, LettersDigitsUpper(s.CNPJCPF), 15, "inscrição do pagador"),
                              s.NomeSacado, s.Logradouro + " " + s.Numero + " " + s.Complemento, s.Bairro,
                              ailos::ZerosAEsquerda(&t, DigitsOnly(s.CEP), 8, "CEP do pagador"), s.Cidade, s.UF},
                             &t);
    // Each is 0 or 1 for this title and reaches the member counts only at the end, because the
    // trailer needs to know how many optional segments were really written.
    int r = 0, sCount = 0;
    if (t.PercentualMulta > 0) {
        // Decides whether the fine goes out as an amount (code "1") or as a rate (code "2"). With
        // 2 percent on a title of 150.00, the first gives 2 / 100 * 150 = 3.00, written as 300;
        // the second writes the rate itself in hundredths, 200.
        const bool valorFixo = t.CodigoMulta == cmPercentual || t.MultaValorFixo;
        const std::int64_t valor = valorFixo ? Cents(t.PercentualMulta / 100.0 * t.ValorDocumento().ToDouble())
                                             : Cents(t.PercentualMulta);
        out += "\r\n" + Escrever(ailos240::kSegmentoR,
                                 {fpNumero, ++registro, movimento, valorFixo ? "1" : "2",
                                  Data8OuZeros(detail::DataDaMora(t)),
                                  NumeroCampo(valor, 15, TituloCampo(t, "valor da multa"))},
                                 &t);
        r = 1;
    }
    const TStringList& m = t.Mensagem();
    // The list decides, not its text: a list holding only blank lines still produces a segment S,
    // and it is counted.
    if (!m.empty()) {
        // The lines are trimmed and joined by one space before the text is cut into five pieces of
        // 40, so line breaks are lost and a word may be split between two pieces. A text of 90
        // characters gives 40, 40 and 10; beyond 200 characters nothing is written.
        std::string texto;
        for (const std::string& linha : m) texto += util::Trim(linha) + " ";
        texto = util::Trim(texto);
        out += "\r\n" + Escrever(ailos240::kSegmentoS,
                                 {fpNumero, ++registro, movimento, Copy(texto, 1, 40), Copy(texto, 41, 40),
                                  Copy(texto, 81, 40), Copy(texto, 121, 40), Copy(texto, 161, 40)},
                                 &t);
        sCount = 1;
    }
    // From here on nothing more is written for the title, so the totals can move. Keep new
    // segments above this line.
    QtdRegsLote = registro;
    ++QtdRegsCobranca;
    fCountRegR += r;
    fCountRegS += sCount;
    // Summed in whole cents, so that many titles add up without the drift of floating point.
    fValorTotalCentavos += Cents(t.ValorDocumento());
    return out;
}

// Closes batch and file from the totals alone; the list is not used. Each title has P and Q, hence
// 2 * titulos, and the last 2 are the batch header and trailer. Three titles with one fine and two
// messages give 6 + 1 + 2 + 2 = 11 records in the batch and 13 in the file, which adds the file's
// own header and trailer.
std::string TOrviBancoAilos::GerarRegistroTrailler240(TStringList&) {
    const std::int64_t titulos = QtdRegsCobranca;
    const std::int64_t lote = 2 * titulos + fCountRegR + fCountRegS + 2;
    const std::string out =
        Escrever(ailos240::kTrailerLote, {fpNumero, lote, titulos, fValorTotalCentavos}) + "\r\n" +
        Escrever(ailos240::kTrailerArquivo, {fpNumero, lote + 2});
    // Only the record number starts again here; the other totals keep their values until the next
    // header clears them.
    QtdRegsLote = 0;
    return out;
}

}  // namespace boleto
