// Caixa CNAB 240 remittance: headers, segments P, Q, R (and S with
// messages), trailers, and the movement codes both ways. The batch counters
// start again at each header, so an abandoned remittance does not raise the
// next one's.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/caixa/bancocaixa.h"
#include "boleto/banks/caixa/registros240.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

std::string Data8(TDateTime d) { return sys::FormatDateTime("ddmmyyyy", d); }

// Every kind other than pFisica gives "2". Segment Q tests the payer the other way round, so there
// a kind that is neither pFisica nor pJuridica gives "1".
std::string Inscricao(TOrviPessoa p) { return p == pFisica ? "1" : "2"; }

// The species is compared without regard to case but with its spaces kept: "dmi" gives "03", while
// an empty or unlisted species falls through to "99".
std::string EspecieCaixa(const std::string& especie) {
    static constexpr std::string_view k[][2] = {
        {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"}, {"LC", "07"},
        {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},  {"NPR", "13"}, {"TM", "14"},
        {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"},  {"AP", "20"}, {"ME", "21"},
        {"PC", "22"},  {"NF", "23"},  {"DD", "24"},  {"CPR", "25"}};
    const std::string e = UpperAscii(especie);
    for (const auto& row : k)
        if (e == row[0]) return std::string(row[1]);
    return "99";
}

// A missing line gives an empty text and not 40 blanks, so a caller that needs the full width has
// to pad the result itself, as segment R does for its second message.
std::string Linha40(const TStringList& m, std::size_t i) { return i < m.size() ? BlankRight(m[i], 40) : std::string(); }

}  // namespace

// Types with no case of their own go out as "01", the registration code. Two types share "31", so
// CodOcorrenciaToTipoRemessa can give back only one of them.
std::string TOrviCaixaEconomica::TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaConcederDesconto: return "07";
        case toRemessaCancelarDesconto: return "08";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtestoBaixa: return "10";
        case toRemessaCancelarInstrucaoProtesto: return "11";
        case toRemessaDispensarJuros: return "13";
        case toRemessaAlterarNomeEnderecoSacado: return "31";
        case toRemessaAlterarPrazoDevolucao: return "31";
        case toRemessaAlterarValorTitulo: return "47";
        case toRemessaAlterarJurosMora: return "12";
        case toRemessaAlterarMulta: return "14";
        case toRemessaDispensarMulta: return "15";
        case toRemessaAlterarDesconto: return "16";
        case toRemessaNaoConcederDesconto: return "17";
        case toRemessaAlterarValorAbatimento: return "18";
        case toRemessaAlterarDadosPagador: return "37";
        case toRemessaAlterarDadosRateioCredito: return "33";
        case toRemessaPedidoCancelamentoDadosRateioCredito: return "34";
        default: return "01";
    }
}

// Goes from the number in a record back to the type. 1, 0 and any number not listed all become
// toRemessaRegistrar, so the caller can't tell an unknown code from a registration.
TOrviTipoOcorrencia TOrviCaixaEconomica::CodOcorrenciaToTipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        case 7: return toRemessaConcederDesconto;
        case 8: return toRemessaCancelarDesconto;
        case 9: return toRemessaProtestar;
        case 10: return toRemessaCancelarInstrucaoProtestoBaixa;
        case 11: return toRemessaCancelarInstrucaoProtesto;
        case 12: return toRemessaAlterarJurosMora;
        case 13: return toRemessaDispensarJuros;
        case 14: return toRemessaAlterarMulta;
        case 15: return toRemessaDispensarMulta;
        case 16: return toRemessaAlterarDesconto;
        case 17: return toRemessaNaoConcederDesconto;
        case 18: return toRemessaAlterarValorAbatimento;
        case 31: return toRemessaAlterarNomeEnderecoSacado;
        case 33: return toRemessaAlterarDadosRateioCredito;
        case 34: return toRemessaPedidoCancelamentoDadosRateioCredito;
        case 37: return toRemessaAlterarDadosPagador;
        case 47: return toRemessaAlterarValorTitulo;
        case 48: return toRemessaAlterarValorMinimo;
        default: return toRemessaRegistrar;
    }
}

// Gives the file header and the batch header as one text joined by CRLF. The trailer counts titles
// as the list's entries less one, which holds as long as this pair is stored as a single entry and
// each title's block as another.
std::string TOrviCaixaEconomica::GerarRegistroHeader240(int numeroRemessa) {
    QtRegLote = 0;
    ValorTotalDocs = 0;
    const TOrviCedente& c = Cedente();
    // The clock is read once, so the date and time in the file header and the date in the batch
    // header belong to the same instant, even around midnight.
    const TDateTime agora = sys::Now();
    const std::string codigo = FormatarCodigoCedente();
    // Exactly one character comes out: an empty digit becomes "0" and a longer text keeps its
    // first character.
    const std::string agenciaDigito = detail::PadRight(c.AgenciaDigito, 1, '0').substr(0, 1);
    const std::string documento = LettersDigitsUpper(c.CNPJCPF());
    // The values carry no names, so only their order ties them to the fields of the record table.
    // A value added or moved here needs the same change in kHeaderArquivo. Minutes are "nn" in the
    // time format, since "mm" stands for the month.
    const std::string arquivo = Escrever(
        caixa240::kHeaderArquivo,
        {fpNumero, Inscricao(c.TipoInscricao), ZeroLeft(documento, 14), DigitsOnly(c.Agencia()), agenciaDigito,
         detail::PadRight(codigo, 7, '0'), c.Nome, agora, sys::FormatDateTime("hhnnss", agora), numeroRemessa,
         fpLayoutVersaoArquivo, Boleto().Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO"});
    // The document number is 15 wide here against 14 in the file header. The payee's code goes in
    // twice: filled to seven places, and again unfilled when it is exactly six long. A code of
    // seven leaves that second field at "000000".
    const std::string lote = Escrever(
        caixa240::kHeaderLote,
        {fpNumero, fpLayoutVersaoLote, Inscricao(c.TipoInscricao), ZeroLeft(documento, 15),
         detail::PadRight(codigo, 7, '0'), DigitsOnly(c.Agencia()), agenciaDigito,
         codigo.size() == 6 ? codigo : std::string("000000"), c.Nome, numeroRemessa, agora});
    return arquivo + "\r\n" + lote;
}

// Builds the P, Q and R segments of one title, and S when it has messages, as one text with CRLF
// between them. Each segment takes the next number in the batch and the same movement code, so
// after two titles of three segments the third title starts at 7.
std::string TOrviCaixaEconomica::GerarRegistroTransacao240(TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    const std::string codigo = detail::PadRight(FormatarCodigoCedente(), 7, '0');
    const std::string agenciaDigito = detail::PadRight(c.AgenciaDigito, 1, '0').substr(0, 1);
    std::string emissao = "20";
    switch (c.ResponEmissao) {
        case tbBancoEmite: emissao = "11"; break;
        case tbBancoReemite: emissao = "41"; break;
        case tbBancoNaoReemite: emissao = "50"; break;
        default: break;  // the payee prints (also for a pre-printed form, which has no code of its own)
    }
    // This flag governs the date and the amount of interest together: without a positive
    // ValorMoraJuros both go out as zeros.
    const bool juros = t.ValorMoraJuros > 0;
    // The title's own code comes first, cut to one character, and it is used even when there is no
    // interest amount. Only an empty code is derived from the amount: "1" with interest, "3"
    // without.
    std::string codigoJuros = t.CodigoMora().empty() ? (juros ? "1" : "3") : t.CodigoMora().substr(0, 1);
    const bool desconto = t.ValorDesconto > Currency();
    // Both the date and a positive number of days are needed. With just one of them the title goes
    // out with code "3" and zero days.
    const bool protesto = t.DataProtesto() != 0 && t.DiasDeProtesto() > 0;
    // A write-off date on or before the due date is ignored. With the due date on the 10th and
    // DataBaixa on the 25th of the same month, the segment carries code "1" and 15 days.
    const bool baixa = t.DataBaixa != 0 && t.DataBaixa > t.Vencimento();
    // Gives code "2" when the protest date is later than the due date and no usable write-off date
    // exists; a valid write-off date takes precedence over the protest here.
    const bool semBaixaComProtesto = t.DataProtesto() != 0 && t.DataProtesto() > t.Vencimento() && !baixa;
    // A title without a number sends 15 zeros. Otherwise the first two characters are dropped,
    // because the modality already has its own field, filled by CodigoModalidade.
    const std::string nossoNumero = util::Trim(t.NossoNumero()).empty()
                                        ? std::string(15, '0')
                                        : NossoNumeroComModalidade(t).substr(2);
    // Numbering runs on a local copy. If an exception leaves the method halfway, QtRegLote still
    // holds the last finished title's number, and the next title leaves no gap.
    int n = QtRegLote;
    std::string bloco = Escrever(
        caixa240::kSegmentoP,
        {fpNumero, ++n, movimento, DigitsOnly(c.Agencia()), agenciaDigito, codigo, CodigoModalidade(t), nossoNumero,
         emissao, t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(), EspecieCaixa(t.EspecieDoc),
         t.Aceite == atSim ? "A" : "N", t.DataDocumento, codigoJuros,
         juros && detail::DataDaMora(t) != 0 ? Data8(detail::DataDaMora(t)) : std::string(8, '0'), juros ? t.ValorMoraJuros : 0.0,
         desconto ? (t.TipoDesconto == tdPercentualAteDataInformada ? "2" : "1") : "0",
         desconto && detail::DataDoDesconto(t) > 0 ? Data8(detail::DataDoDesconto(t)) : std::string(8, '0'),
         desconto ? t.ValorDesconto : Currency(), t.ValorIOF, t.ValorAbatimento,
         t.SeuNumero.empty() ? std::string_view(t.NumeroDocumento) : t.SeuNumero.view(), protesto ? "1" : "3",
         protesto ? t.DiasDeProtesto() : 0, semBaixaComProtesto ? "2" : "1",
         baixa ? WholeDays(t.Vencimento(), t.DataBaixa) : 0},
        &t);
    // The guarantor's name alone decides whether there is one: with an empty name the type is "0"
    // and the document field is zeros, even if a CNPJCPF is filled in.
    const bool avalista = !a.NomeAvalista.empty();
    bloco += "\r\n" + Escrever(caixa240::kSegmentoQ,
                               {fpNumero, ++n, movimento, s.Pessoa == pJuridica ? "2" : "1",
                                ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 15), s.NomeSacado,
                                s.Logradouro + " " + s.Numero + " " + s.Complemento, s.Bairro,
                                CepDigitos(t, s.CEP, "CEP do pagador"), s.Cidade, s.UF,
                                avalista ? (a.Pessoa == pJuridica ? "2" : "1") : "0",
                                ZeroLeft(avalista ? LettersDigitsUpper(a.CNPJCPF) : std::string(), 15), a.NomeAvalista,
                                fpLayoutVersaoArquivo == 50 ? "   " : "000"},
                               &t);
    const TStringList& m = t.Mensagem();
    const bool multa = t.PercentualMulta > 0;
    // A fine without a date starts on the day after the due date. The value is used only when
    // there is a fine; otherwise the field is eight zeros.
    const TDateTime dataMulta = t.DataMulta > 0 ? t.DataMulta : sys::IncDay(t.Vencimento(), 1);
    // PercentualMulta holds either an amount or a percentage, and MultaValorFixo picks the code
    // that tells them apart. The first two messages go here; the second is padded again so that a
    // single message still fills both places.
    bloco += "\r\n" + Escrever(caixa240::kSegmentoR,
                               {fpNumero, ++n, movimento, multa ? (t.MultaValorFixo ? "1" : "2") : "0",
                                multa ? Data8(dataMulta) : std::string(8, '0'), multa ? t.PercentualMulta : 0.0,
                                m.empty() ? std::string() : Linha40(m, 0) + BlankRight(Linha40(m, 1), 40), s.Email},
                               &t);
    // One message is enough to bring segment S, even if R already holds it and the text here stays
    // empty. Messages three to seven go in: a title with four sends two in R and two here, and
    // those after the seventh are left out.
    if (!m.empty()) {
        std::string tres;
        for (std::size_t i = 2; i < 7 && i < m.size(); ++i) tres += Linha40(m, i);
        bloco += "\r\n" + Escrever(caixa240::kSegmentoS, {fpNumero, ++n, movimento, t.Verso ? "2" : "3", tres}, &t);
    }
    // The counters move once the title's segments are made.
    QtRegLote = n;
    ValorTotalDocs += t.ValorDocumento().ToDouble();
    return bloco;
}

std::string TOrviCaixaEconomica::GerarRegistroTrailler240(TStringList& remessa) {
    // The destructor clears the counters after the return text is built, and also when an
    // exception leaves the method. Clearing them by hand before the return would put zeros into
    // the trailers.
    struct Zera {
        TOrviCaixaEconomica& l;
        ~Zera() { l.QtRegLote = 0; l.ValorTotalDocs = 0; }
    } zera{*this};
    const std::int64_t titulos = remessa.empty() ? 0 : static_cast<std::int64_t>(remessa.size()) - 1;
    // Two records are added for the batch's own header and trailer, then two more below for those
    // of the file. Two titles of three segments make QtRegLote 6, so the trailers say 8 and 10.
    const std::string lote =
        Escrever(caixa240::kTrailerLote, {fpNumero, QtRegLote + 2, titulos, Cents(ValorTotalDocs)});
    return lote + "\r\n" + Escrever(caixa240::kTrailerArquivo, {fpNumero, QtRegLote + 4});
}

}  // namespace boleto
