// Banco da Amazônia CNAB 240 remittance: headers, segments P, Q and R per
// title (numbered 3i + 1..3 by the title's place in the file), trailers. The
// title count belongs to the remittance being written in this layout object
// (the header starts it). Titles are not changed by writing: the species code
// is worked out on a copy. CNAB 400 is refused.
#include <platform/sys/datetime.h>
#include <platform/sys/error.h>
#include <platform/util/text.h>

#include "boleto/banks/amazonia/bancoamazonia.h"
#include "boleto/banks/amazonia/registros240.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

namespace {

// Builds the fixed-width text of a CNAB 240 remittance in three stages that share FTitulos and
// FLargura20. GerarRegistroHeader240 resets both and must come first, GerarRegistroTransacao240
// runs once per title and updates them, and GerarRegistroTrailler240 turns them into the closing
// records. Small helpers supply a filler or a code for payee and title data, and Escrever writes
// the values by the record tables of amazonia240. The value lists carry no field names, so their
// order has to follow those tables. Records within one result are joined by CRLF, with none after
// the last.
std::string Data8OuZeros(TDateTime d) { return d > 0 ? sys::FormatDateTime("ddmmyyyy", d) : std::string(8, '0'); }

std::string UmOuZero(const std::string& s) { return s.empty() ? std::string("0") : s.substr(0, 1); }

// Anything other than pFisica counts as "2". The payer in segment Q has the opposite default: "1"
// unless it is pJuridica.
std::string TipoInscricao(const TOrviCedente& c) { return c.TipoInscricao == pFisica ? "1" : "2"; }

// "DM" becomes "02"; a two-character code without a row passes unchanged, and a shorter one is
// filled with blanks.
std::string Especie(const std::string& e) {
    static constexpr std::string_view k[][2] = {{"DM", "02"}, {"RC", "17"}, {"NP", "12"},
                                                {"NS", "16"}, {"ND", "19"}, {"DS", "04"}};
    for (const auto& row : k)
        if (e == row[0]) return std::string(row[1]);
    return e.size() < 2 ? BlankRight(e, 2) : e;  // longer: refused by its field
}

// There is no default code: an unmapped mode raises an exception naming the title, before any of
// its segments is returned.
std::string Emissao(const TOrviTitulo& t, TOrviResponEmissao r) {
    switch (r) {
        case tbCliEmite: return "22";
        case tbBancoEmite: return "11";
        case tbBancoReemite: return "41";
        case tbBancoNaoReemite: return "52";
        default: break;
    }
    throw EOrviBoleto(TituloCampo(t, "emissão") + ": o modo de emissão do beneficiário não tem código neste layout");
}

}  // namespace

// An occurrence without a case is written as "01", the same as a new entry, so a new kind of
// instruction needs its own case here.
std::string TOrviBancoAmazonia::CodigoMovimento240(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaConcederDesconto: return "07";
        case toRemessaCancelarDesconto: return "08";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtesto: return "10";
        case toRemessaDispensarJuros: return "31";
        case toRemessaAlterarNomeEnderecoSacado: return "12";
        default: return "01";
    }
}

// The three CNAB 400 methods throw at once and leave the list as it was.
void TOrviBancoAmazonia::GerarRegistroHeader400(int, TStringList&) {
    throw sys::Exception("CNAB 400 não implementado.");
}
void TOrviBancoAmazonia::GerarRegistroTransacao400(TOrviTitulo&, TStringList&) {
    throw sys::Exception("CNAB 400 não implementado.");
}
void TOrviBancoAmazonia::GerarRegistroTrailler400(TStringList&) { throw sys::Exception("CNAB 400 não implementado."); }

std::string TOrviBancoAmazonia::GerarRegistroHeader240(int numeroRemessa) {
    const TOrviBoleto& b = Boleto();
    const TOrviCedente& c = Cedente();
    // The same object can write more than one file; without this reset the next file would
    // continue the numbering of the last.
    FTitulos = 0;
    FLargura20 = false;
    // Read once, so that the dates and the time in the two headers cannot fall on different sides
    // of midnight.
    const TDateTime agora = sys::Now();
    const std::string documento = LettersDigitsUpper(c.CNPJCPF());
    const std::string agencia = ZeroLeft(DigitsOnly(c.Agencia()), 5);
    const std::string conta = ZeroLeft(c.Conta(), 12);
    const std::string nome = StripAccents(c.Nome);
    return Escrever(amazonia240::kHeaderArquivo,
                    {fpNumero, TipoInscricao(c), ZeroLeft(documento, 14), DigitsOnly(c.Convenio), agencia,
                     UmOuZero(c.AgenciaDigito), conta, ZeroLeft(c.ContaDigito, 1), nome, agora,
                     sys::FormatDateTime("hhnnss", agora), numeroRemessa,
                     b.Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO"}) +
           "\r\n" +
           Escrever(amazonia240::kHeaderLote,
                    {fpNumero, TipoInscricao(c), ZeroLeft(documento, 15), DigitsOnly(c.Convenio), agencia,
                     UmOuZero(c.AgenciaDigito), conta, UmOuZero(c.ContaDigito), nome, numeroRemessa, agora});
}

std::string TOrviBancoAmazonia::GerarRegistroTransacao240(TOrviTitulo& titulo) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const std::string movimento = CodigoMovimento240(t.OcorrenciaOriginal.Tipo);
    const int largura = CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), "");
    const std::int64_t carteira = ToInt(t.Carteira(), 0);
    const std::size_t convenio = c.Convenio.size();

    std::string nosso, digito;
    const bool bancoEmite = carteira == 11 || carteira == 31 || carteira == 51 || carteira == 12 || carteira == 15 ||
                            carteira == 17;
    // In these carteiras, a title whose number reads as 0 takes a zero number and a blank digit
    // when the payee does not print the boleto. Other titles go through FormatarNossoNumero.
    if (bancoEmite && c.ResponEmissao != tbCliEmite && ToInt(t.NossoNumero(), 0) == 0) {
        nosso = std::string(20, '0');
        digito = " ";
    } else {
        nosso = FormatarNossoNumero(t);
        if (!(largura == 20 || convenio == 7 || (convenio == 6 && largura == 17))) digito = CalcularDigitoVerificador(t);
    }
    // Zeros are stripped before the digit is joined, and a number of only zeros keeps its last
    // one. Example: "0000012345" with digit "6" becomes "123456", then "0123456" to reach 7
    // characters, then 13 blanks complete the 20.
    const std::size_t primeiro = nosso.find_first_not_of('0');
    nosso = nosso.substr(primeiro == std::string::npos ? nosso.size() - 1 : primeiro) + digito;
    // Every digit is kept: short numbers are zero-filled to 7, none is cut.
    if (nosso.size() < 7) nosso = ZeroLeft(nosso, 7);
    if (nosso.size() > 20)
        throw EOrviBoleto(TituloCampo(t, "nosso número") + ": " + nosso + " não cabe em 20 posições");
    nosso = BlankRight(nosso, 20);

    const TDateTime venc = t.Vencimento();
    // A write-off or protest date counts only when it is later than the due date; an unset, equal
    // or earlier one gives 0 days below.
    const bool baixaDepois = t.DataBaixa > 0 && t.DataBaixa > venc;
    const bool protesto = t.DataProtesto() > 0 && t.DataProtesto() > venc;
    std::string codigoBaixa = "1";
    if (movimento == "31" && baixaDepois) codigoBaixa = "3";
    else if (protesto && !baixaDepois) codigoBaixa = "2";
    const int diasBaixa = baixaDepois ? WholeDays(venc, t.DataBaixa) : 0;
    const int diasProtesto = protesto ? WholeDays(venc, t.DataProtesto()) : 0;
    // A protest 5 days after the due date gives "2" and one after 6 days gives "1"; without a
    // protest the code is "3" with 0 days.
    const std::string codigoProtesto = protesto ? (diasProtesto > 5 ? "1" : "2") : "3";

    const bool juros = t.ValorMoraJuros > 0;
    const bool desconto = t.ValorDesconto > Currency();
    const int tipoDocumento = c.TipoDocumento == 0 ? 1 : c.TipoDocumento;
    const std::int64_t seq = 3 * static_cast<std::int64_t>(FTitulos);

    // Code, date and amount must agree within each group. Without interest the code is "3" with a
    // zero date and amount. The discount code is "0" without an amount, "1" with a discount date
    // and "3" without one. Only the first digit of the carteira is sent, so 17 goes out as "1".
    std::string r = Escrever(
        amazonia240::kSegmentoP,
        {fpNumero, seq + 1, movimento, ZeroLeft(c.Agencia(), 5), UmOuZero(c.AgenciaDigito), ZeroLeft(c.Conta(), 12),
         UmOuZero(c.ContaDigito), nosso, std::to_string(carteira).substr(0, 1), tipoDocumento,
         Emissao(t, c.ResponEmissao), t.NumeroDocumento, venc, t.ValorDocumento(), ZeroLeft(c.Agencia(), 5),
         UmOuZero(c.AgenciaDigito), Especie(t.EspecieDoc), t.Aceite == atSim ? "A" : "N", t.DataDocumento,
         juros ? "1" : "3", juros ? Data8OuZeros(detail::DataDaMora(t)) : std::string(8, '0'),
         juros ? Cents(t.ValorMoraJuros) : std::int64_t{0}, !desconto ? "0" : detail::DataDoDesconto(t) > 0 ? "1" : "3",
         desconto ? Data8OuZeros(detail::DataDoDesconto(t)) : std::string(8, '0'), desconto ? t.ValorDesconto : Currency(),
         t.ValorIOF, t.ValorAbatimento, t.SeuNumero.view(), codigoProtesto, diasProtesto, codigoBaixa, diasBaixa},
        &t);
    r += "\r\n";
    r += Escrever(amazonia240::kSegmentoQ,
                  {fpNumero, seq + 2, movimento, s.Pessoa == pJuridica ? "2" : "1",
                   ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 15), StripAccents(s.NomeSacado),
                   StripAccents(s.Logradouro + " " + s.Numero + " " + s.Complemento), StripAccents(s.Bairro),
                   ZeroLeft(DigitsOnly(s.CEP), 8), StripAccents(s.Cidade), StripAccents(s.UF)},
                  &t);
    r += "\r\n";
    const bool multa = t.PercentualMulta > 0;
    // Written even without a fine, with code "0" and zeros, because the numbering and the trailers
    // count three segments per title.
    r += Escrever(amazonia240::kSegmentoR,
                  {fpNumero, seq + 3, movimento, multa ? "2" : "0",
                   multa ? Data8OuZeros(detail::DataDaMora(t)) : std::string(8, '0'),
                   multa ? Cents(t.PercentualMulta) : std::int64_t{0}},
                  &t);
    // Counted only after the three segments are built, so a title refused by an exception uses up
    // no sequence numbers.
    ++FTitulos;
    // One title of width 20 marks the whole file for the trailer; later titles do not clear the
    // mark.
    FLargura20 = FLargura20 || largura == 20;
    return r;
}

std::string TOrviBancoAmazonia::GerarRegistroTrailler240(TStringList&) {
    const std::int64_t n = FTitulos;
    // The batch total adds its own header and trailer to the segments, and the file total adds two
    // more records: 2 titles give 8 and 10. The count comes from this object, not from the list
    // passed in.
    return Escrever(amazonia240::kTrailerLote, {fpNumero, 3 * n + 2}) + "\r\n" +
           Escrever(amazonia240::kTrailerArquivo, {fpNumero, 3 * n + 4, FLargura20 ? "000003" : "      "});
}

}  // namespace boleto
