// Unicred ES: digit, printed number, codes, and the remittances (CNAB 240
// headers and segments, CNAB 400 detail). Titles are not changed by writing:
// the payee-in-SC document number and the fine code are worked out in locals.
#include "boleto/banks/unicredes/bancounicredes.h"

#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/unicredes/registros.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace unicredrs {
// Both are only declared here, so a changed parameter list in their definitions shows up at link
// time and not when this file compiles.
std::string Zeros(const TOrviTitulo& t, const std::string& s, std::size_t n, const char* campo);
std::string Um(const std::string& s);
}  // namespace unicredrs

using unicredrs::Um;
using unicredrs::Zeros;

namespace {

// Zero-filled on the left for the headers; a longer text is refused.
std::string ZerosRemessa(const std::string& s, std::size_t n, const char* campo) {
    // The length test has to come before the subtraction below: both sizes are unsigned, so a
    // longer text would wrap to a huge count of zeros. "1234" in 5 positions gives "01234", and an
    // empty text gives all zeros.
    if (s.size() > n)
        throw EOrviBoleto(std::string("Remessa, ") + campo + ": o valor " + s + " não cabe em " + std::to_string(n) +
                          " posições");
    return std::string(n - s.size(), '0') + s;
}

}  // namespace

TOrviBancoUnicredES::TOrviBancoUnicredES(TOrviBanco& owner) : TOrviBancoUnicredRS(owner) {}

std::string TOrviBancoUnicredES::MontarCampoCalculoDigito(const TOrviTitulo& t) { return t.NossoNumero(); }

std::string TOrviBancoUnicredES::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

// GerarRegistroTransacao240 branches on these strings: "1" and "2" demand protest days, "4" and
// "5" demand negativation days. A code changed here must be changed there too.
std::string TOrviBancoUnicredES::DefineCodigoNegativacao(const TOrviTitulo& t) {
    switch (t.CodigoNegativacao) {
        case cnProtestarCorrido: return "1";
        case cnProtestarUteis: return "2";
        case cnNaoProtestar: return "3";
        case cnNegativar: return "4";
        case cnNegativarUteis: return "5";
        case cnNaoNegativar: return "6";
        default: return "0";
    }
}

// Used by segment P and by the CNAB 400 detail alike, so the file layout version decides the flag
// even when a CNAB 400 file is written. The species is tested before the characteristic, so a
// tcCaucionada title of species CC still gives "N".
std::string TOrviBancoUnicredES::DefineCaucionada(const TOrviTitulo& t) {
    if (fpAOwner->Numero() != 136 || fpLayoutVersaoArquivo != 85) return " ";
    if (t.EspecieDoc == "31" || t.EspecieDoc == "CC") return "N";
    return t.CaracTitulo == tcCaucionada ? "S" : "N";
}

std::string TOrviBancoUnicredES::NomeNosHeaders() const { return fpLayoutVersaoLote == 944 ? "UNICRED" : fpNome; }
// Only the batch header takes this mapped version; the file header writes fpLayoutVersaoArquivo as
// it is.
int TOrviBancoUnicredES::VersaoDoLote() const { return fpLayoutVersaoLote == 944 ? 44 : fpLayoutVersaoLote; }

// The base method has no parameter for the bank's name, so the name is swapped in fpNome for the
// length of the call. The destructor of the local struct puts it back, also when the base throws.
void TOrviBancoUnicredES::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    struct Restaura {
        std::string& nome;
        std::string antes;
        ~Restaura() { nome = antes; }
    } restaura{fpNome, fpNome};
    // Must stay after the guard is built: the guard copies the old name, and in the other order
    // "UNICRED" would be kept for good.
    fpNome = NomeNosHeaders();
    TOrviBancoUnicredRS::GerarRegistroHeader400(numeroRemessa, remessa);
}

// Returns two records, file header and batch header, joined by CRLF. It also starts the batch
// count again, so it has to run before the first GerarRegistroTransacao240 of a file.
std::string TOrviBancoUnicredES::GerarRegistroHeader240(int numeroRemessa) {
    QtdRegsLote = 0;
    QtdRegsCobranca = 0;
    VlrRegsCobranca = 0;
    const TOrviCedente& c = Cedente();
    // One reading of the clock serves the date and hour of the file header and the date of the
    // batch header, so they cannot fall on different sides of midnight.
    const TDateTime agora = sys::Now();
    const std::string inscricao = DefineTipoInscricao();
    // Keeps letters as well as digits; only punctuation goes. The file header pads the result to
    // 14 and the batch header to 15.
    const std::string documento = LettersDigitsUpper(c.CNPJCPF());
    const std::string agenciaDigito = DefineAgenciaDigito();
    // The values stand in the order of the rows of kCamposHeaderArquivo that are neither Fixo nor
    // Brancos, thirteen in all.
    const std::string arquivo = Escrever(
        unicredes240::kHeaderArquivo,
        {fpNumero, inscricao, ZerosRemessa(documento, 14, "inscrição da empresa"),
         ZerosRemessa(DigitsOnly(c.Agencia()), 5, "agência"), agenciaDigito,
         ZerosRemessa(util::Trim(DefineCodigoCedenteHeader240()), 14, "código do beneficiário"), c.Nome,
         NomeNosHeaders(), agora, sys::FormatDateTime("hhnnss", agora), numeroRemessa, fpLayoutVersaoArquivo,
         ZerosRemessa(fpDensidadeGravacao, 5, "densidade")});
    const std::string lote = Escrever(
        unicredes240::kHeaderLote,
        {fpNumero, VersaoDoLote(), inscricao, ZerosRemessa(documento, 15, "inscrição da empresa"),
         ZerosRemessa(c.Agencia(), 5, "agência"), agenciaDigito, ZerosRemessa(c.Conta(), 13, "conta"),
         DefineContaDigito(), c.Nome, numeroRemessa, agora});
    return arquivo + "\r\n" + lote;
}

std::int64_t TOrviBancoUnicredES::MultaTruncada(const TOrviTitulo& t) {
    const double v = t.ValorDocumento().ToDouble();
    const double multa = v * (1 + t.PercentualMulta / 100.0) - v;
    // Noise beyond the ninth decimal goes before the cut.
    const double nano = std::round(multa * 1e9);
    return static_cast<std::int64_t>(std::floor(nano / 1e7));
}

// Writes segments P and Q, and R when there is a fine. Days, length of the number and other values
// are checked before the batch count is stored, so a title that throws takes no record numbers
// from the next one.
std::string TOrviBancoUnicredES::GerarRegistroTransacao240(TOrviTitulo& titulo) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const std::string protesto = DefineCodigoNegativacao(t);
    // Stays "00" for codes "3", "6" and "0", which carry no term.
    std::string dias = "00";
    if (protesto == "1" || protesto == "2") {
        if (t.DiasDeProtesto() < 1) throw platform::sys::Exception("Informar a propriedade DiasDeProtesto !");
        dias = Zeros(t, std::to_string(t.DiasDeProtesto()), 2, "dias de protesto");
    } else if (protesto == "4" || protesto == "5") {
        if (t.DiasDeNegativacao() < 1) throw platform::sys::Exception("Informar a propriedade DiasDeNegativacao !");
        dias = Zeros(t, std::to_string(t.DiasDeNegativacao()), 2, "dias de negativação");
    }
    // A payee in SC sends the first 10 characters, right-aligned in 15.
    const std::string documento =
        c.UF == "SC" ? BlankLeft(util::Copy(t.NumeroDocumento, 1, 10), 15) : t.NumeroDocumento;
    std::string nosso, digito;
    DefineNossoNumeroRemessa(t, nosso, digito);
    const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    const std::string nossoDigito = nosso + digito;
    // Also protects the padding in segment P, where 11 minus this length must not wrap. The
    // padding there goes on the right: a number and digit of 10 characters get one zero after
    // them.
    if (nossoDigito.size() > 11)
        throw EOrviBoleto(TituloCampo(t, "nosso número") + ": o valor " + nossoDigito + " não cabe em 11 posições");
    const std::string codigoJuros = DefineCodigoMoraJuros(t);
    // Code "5" sends zeros even when the title holds an interest amount, so the code and the
    // amount never contradict each other.
    const std::string juros = codigoJuros != "5" && t.ValorMoraJuros > 0
                                  ? NumeroCampo(Cents(t.ValorMoraJuros), 15, TituloCampo(t, "juros de mora"))
                                  : std::string(15, '0');
    // An unset date (zero) is sent as eight zeros and not formatted, and a date without a discount
    // amount is dropped.
    const std::string dataDesconto = t.ValorDesconto > Currency() && detail::DataDoDesconto(t) > 0
                                         ? sys::FormatDateTime("ddmmyyyy", detail::DataDoDesconto(t))
                                         : std::string("00000000");
    const std::string desconto = t.ValorDesconto > Currency()
                                     ? NumeroCampo(Cents(t.ValorDesconto), 15, TituloCampo(t, "valor do desconto"))
                                     : std::string(15, '0');
    // Counts on a local copy. A first title with a fine takes records 1 to 3, and a second one
    // without a fine takes 4 and 5.
    int registro = QtdRegsLote;
    std::string out = Escrever(
        unicredes240::kSegmentoP,
        {fpNumero, ++registro, movimento, Zeros(t, c.Agencia(), 5, "agência"), Um(c.AgenciaDigito),
         Zeros(t, c.Conta(), 12, "conta"), c.ContaDigito.empty() ? std::string("0") : c.ContaDigito.substr(0, 1),
         nossoDigito + std::string(11 - nossoDigito.size(), '0'),
         NumeroCampo(ToInt(util::Trim(t.Carteira()), 0), 2, TituloCampo(t, "carteira")), documento, t.Vencimento(),
         t.ValorDocumento(), DefineCaucionada(t), DefineAceite(t), t.DataDocumento, codigoJuros, juros,
         DefineCodigoDesconto(t), dataDesconto, desconto, t.ValorAbatimento, t.SeuNumero.view(), protesto, dias},
        &t);
    out += "\r\n" + SegmentoQ240(t, ++registro, movimento);
    if (t.PercentualMulta > 0) {
        const std::int64_t n = ToInt(DefineCodigoMulta(t), 3);
        std::int64_t valor = 0;
        // PercentualMulta has two meanings: with MultaValorFixo it is an amount of money,
        // otherwise a percentage. Code 1 without that flag turns the percentage into money, 2% of
        // 100.00 being 200 cents; code 2 sends the percentage itself with two decimals. Code 3
        // leaves zero.
        if (n == 1 && t.MultaValorFixo) valor = Cents(t.PercentualMulta);
        else if (n == 1) valor = MultaTruncada(t);
        else if (n == 2) valor = Cents(t.PercentualMulta);
        out += "\r\n" + SegmentoR240(t, ++registro, movimento, valor);
    }
    QtdRegsLote = registro;
    return out;
}

std::string TOrviBancoUnicredES::CodigoDescontoRemessa(const TOrviTitulo& t) {
    return t.CodigoDesconto == cdValorFixo ? "1" : "0";
}

std::string TOrviBancoUnicredES::CodigoMoraJurosRemessa(const TOrviTitulo& t) {
    // Rounded to four decimals first, so 0.00004 counts as no interest and 0.0001 still uses the
    // title's code.
    if (std::round(t.ValorMoraJuros * 10000) == 0) return "5";
    switch (t.CodigoMoraJuros) {
        case cjValorDia: return "1";
        case cjTaxaMensal: return "2";
        case cjValorMensal: return "3";
        case cjTaxaDiaria: return "4";
        default: return "5";
    }
}

std::string TOrviBancoUnicredES::CodigoMultaRemessa(TOrviCodigoMulta codigo) {
    switch (codigo) {
        case cmValorFixo: return "1";
        case cmPercentual: return "2";
        default: return "3";
    }
}

// Adds one 400-column record to the list. The code and amount pairs for the fine are settled in
// locals first, since the amount's meaning depends on the code.
void TOrviBancoUnicredES::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    std::string nosso, digito;
    DefineNossoNumeroRemessa(t, nosso, digito);
    // A fixed-value fine is code 1 whatever the title's code says.
    const TOrviCodigoMulta codigoMulta = t.MultaValorFixo ? cmValorFixo : t.CodigoMulta;
    const bool multa = t.PercentualMulta > 0;
    // Without a fine the code is "3" and the amount zero, whatever code the title has.
    const std::string codigo = multa ? CodigoMultaRemessa(codigoMulta) : std::string("3");
    std::int64_t valorMulta = 0;
    if (multa) {
        const std::int64_t n = ToInt(codigo, 3);
        if (n == 1) valorMulta = t.MultaValorFixo ? Cents(t.PercentualMulta) : MultaTruncada(t);
        else if (n == 2) valorMulta = Cents(t.PercentualMulta);
    }
    std::string protesto = "3", dias = "00";
    // Both a protest date and a number of days are needed; with either missing the record says "3"
    // and "00" and the title's negativation code is not looked at.
    if (t.DataProtesto() != 0 && t.DiasDeProtesto() > 0) {
        protesto = DefineCodigoNegativacao(t);
        dias = Zeros(t, std::to_string(t.DiasDeProtesto()), 2, "dias de protesto");
    }
    const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    // The rebate travels only with movement "04"; any other movement, a registration included,
    // sends thirteen zeros.
    const std::string abatimento = movimento == "04"
                                       ? NumeroCampo(Cents(t.ValorAbatimento), 13, TituloCampo(t, "abatimento"))
                                       : std::string(13, '0');
    // The cut at 2000 also catches the unset date, which would otherwise be printed as a real day.
    const std::string dataDesconto = detail::DataDoDesconto(t) < sys::EncodeDate(2000, 1, 1)
                                         ? std::string("000000")
                                         : sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t));
    // The sequence is the number of lines already in the list plus one, read before this record is
    // added: after a single header line the first title is number 2.
    remessa.push_back(UpperAscii(Escrever(
        unicredes400::kDetalhe,
        {ToInt(DigitsOnly(c.Agencia()), 0), c.AgenciaDigito, ToInt(DigitsOnly(c.Conta()), 0), c.ContaDigito,
         ToInt(util::Trim(t.Carteira()), 0), t.SeuNumero.view(), codigo, valorMulta, CodigoMoraJurosRemessa(t),
         DefineCaucionada(t), movimento, t.SeuNumero.view(), t.Vencimento(), t.ValorDocumento(),
         CodigoDescontoRemessa(t), t.DataDocumento, protesto, dias, Cents(t.ValorMoraJuros), dataDesconto,
         t.ValorDescontoAntDia(), nosso + digito, abatimento, DefineTipoSacado(t),
         Zeros(t, LettersDigitsUpper(s.CNPJCPF), 14, "inscrição do pagador"), s.NomeSacado,
         s.Logradouro + " " + s.Numero, s.Bairro, DigitsOnly(s.CEP), s.Cidade, s.UF,
         static_cast<std::int64_t>(remessa.size()) + 1},
        &t)));
}

// No message record follows the detail in this layout.
std::string TOrviBancoUnicredES::MontaInstrucoesCNAB400(const TOrviTitulo&, int) { return {}; }

}  // namespace boleto
