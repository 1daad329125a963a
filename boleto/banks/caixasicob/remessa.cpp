// Caixa SICOB CNAB 240 and 400 remittance. No batch counters: a segment's
// number follows its title's place in the list and the trailers count the
// remittance's entries. Writing does not change the title.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/caixasicob/bancocaixasicob.h"
#include "boleto/banks/caixasicob/registros.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Dates for Livre fields are made into text here, so that a run of zeros can take their place when
// there is no date.
std::string Data8(TDateTime d) { return sys::FormatDateTime("ddmmyyyy", d); }
std::string Data6(TDateTime d) { return sys::FormatDateTime("ddmmyy", d); }

// The last n characters; a shorter text comes back whole, so callers that need a fixed width fill
// it with zeros afterwards.
std::string Ultimos(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(s.size() - n) : s; }

// Movement code for the three segments of a title. A type without a line of its own, including a
// plain registration, goes out as "01", so a new instruction needs a case here or it is sent as
// that.
std::string Movimento240(TOrviTipoOcorrencia tipo) {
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
        default: return "01";
    }
}

// Not interchangeable with the CNAB 240 table: cancelling a discount is "32" here and "08" there,
// and "31" means other occurrences here but the waiver of interest there. Both ways of cancelling
// a protest share "10". Types not listed become "01".
std::string Ocorrencia400(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaCancelarDesconto: return "32";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtestoBaixa: return "10";
        case toRemessaCancelarInstrucaoProtesto: return "10";
        case toRemessaDispensarJuros: return "11";
        case toRemessaAlterarNomeEnderecoSacado: return "12";
        case toRemessaAlterarNumeroControle: return "08";
        case toRemessaOutrasOcorrencias: return "31";
        case toRemessaAlterarControleParticipante: return "07";
        default: return "01";
    }
}

// The match is exact, capitals included: "DM" gives "02", while "dm" or an unknown abbreviation
// gives "99".
std::string Especie240(const std::string& especie) {
    static constexpr std::string_view k[][2] = {
        {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"}, {"LC", "07"},
        {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},  {"NPR", "13"}, {"TM", "14"},
        {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"},  {"AP", "20"}, {"ME", "21"},
        {"PC", "22"}};
    for (const auto& row : k)
        if (especie == row[0]) return std::string(row[1]);
    return "99";
}

// A shorter table with its own numbers: "DM" is "01" here but "02" in CNAB 240, and an unlisted
// kind gives "00", not "99".
std::string Especie400(const std::string& especie) {
    static constexpr std::string_view k[][2] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                                                {"LC", "08"}, {"DS", "12"}, {"ND", "13"}};
    for (const auto& row : k)
        if (especie == row[0]) return std::string(row[1]);
    return "00";
}

std::string Inscricao(TOrviPessoa p) { return p == pFisica ? "1" : "2"; }

// The caller chooses the answer for a person type outside the three cases: "0" for the payer, a
// blank for the guarantor.
std::string Pessoa240(TOrviPessoa p, const char* outra) {
    switch (p) {
        case pFisica: return "1";
        case pJuridica: return "2";
        case pOutras: return "9";
        default: return outra;
    }
}

}  // namespace

// Finds the title by its address, not its contents, so two titles with equal data keep separate
// places. posicao_ remembers the last answer, which spares a search of the whole list per title;
// out of order, the loop still finds the right place. The title must be the object in the list: a
// copy raises.
int TOrviCaixaEconomicaSICOB::PosicaoDoTitulo(const TOrviTitulo& t) {
    const TListadeBoletos& lista = Boleto().ListadeBoletos();
    // The driver writes the titles in order: the place after the last one is tried first.
    if (posicao_ + 1 < lista.Count() && &lista[posicao_ + 1] == &t) return ++posicao_;
    for (int i = 0; i < lista.Count(); ++i)
        if (&lista[i] == &t) return posicao_ = i;
    throw EOrviBoleto("Título " + t.NumeroDocumento + " não está na lista de boletos");
}

// The printed payee code is built from a title, so the first one stands for the file; the empty
// list is refused before lista[0] is read.
std::string TOrviCaixaEconomicaSICOB::CampoCodigoCedente400() {
    const TListadeBoletos& lista = Boleto().ListadeBoletos();
    if (lista.Count() == 0) throw EOrviBoleto("Nenhum título na remessa");
    return DigitsOnly(MontarCampoCodigoCedente(lista[0]));
}

// Returns both headers as one text, which makes them a single entry for the trailer's count. The
// check digits need a title, and the first in the list supplies it, hence the error on an empty
// list. Restarting posicao_ lets the first title be found without a search.
std::string TOrviCaixaEconomicaSICOB::GerarRegistroHeader240(int numeroRemessa) {
    posicao_ = -1;
    const TOrviCedente& c = Cedente();
    const TListadeBoletos& lista = Boleto().ListadeBoletos();
    if (lista.Count() == 0) throw EOrviBoleto("Nenhum título na remessa");
    // Read once, so that date and time belong to the same instant and both headers carry the same
    // date.
    const TDateTime agora = sys::Now();
    const std::string documento = LettersDigitsUpper(c.CNPJCPF());
    // Keeps the last four characters: "01234" becomes "1234", while the five-digit field gets all
    // the digits.
    const std::string agencia4 = ZeroLeft(DigitsOnly(detail::RightStr(c.Agencia(), 4)), 4);
    const std::string codigo = detail::PadRight(c.CodigoCedente, 11, '0');
    const std::string dvAg = CalcularDVCedente(lista[0], true), dvCod = CalcularDVCedente(lista[0], false);
    const std::string dv8 = CalcularDVAgenciaCodigo(false);
    const std::string agenciaDigito = util::PadLeft(c.AgenciaDigito, 1, '0');
    // The account field holds the end of the payee code: "12345678901" gives "45678901", then
    // "000045678901".
    const std::string conta = ZeroLeft(Ultimos(c.CodigoCedente, 8), 12);
    const std::string arquivo = Escrever(
        caixasicob240::kHeaderArquivo,
        {fpNumero, Inscricao(c.TipoInscricao), ZeroLeft(documento, 14), agencia4, codigo, dvAg,
         DigitsOnly(c.Agencia()), agenciaDigito, conta, dvCod, dv8, c.Nome, agora, sys::FormatDateTime("hhnnss", agora),
         numeroRemessa, Boleto().Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO"});
    const std::string lote =
        Escrever(caixasicob240::kHeaderLote,
                 {fpNumero, Inscricao(c.TipoInscricao), ZeroLeft(documento, 15), agencia4, codigo, dvAg,
                  DigitsOnly(c.Agencia()), agenciaDigito, conta, dvCod, dv8, c.Nome, numeroRemessa, agora});
    return arquivo + "\r\n" + lote;
}

std::string TOrviCaixaEconomicaSICOB::GerarRegistroTransacao240(TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    // Zero-based. The first title gets records 1, 2 and 3, the second 4, 5 and 6.
    const std::int64_t i = PosicaoDoTitulo(t);
    const std::string movimento = Movimento240(t.OcorrenciaOriginal.Tipo);
    std::string emissao = "22";  // the payee prints (also for a pre-printed form, which has no code here)
    switch (c.ResponEmissao) {
        case tbBancoEmite: emissao = "11"; break;
        case tbBancoReemite: emissao = "41"; break;
        case tbBancoNaoReemite: emissao = "52"; break;
        default: break;
    }
    // A 15-digit form is cut to its first 11 characters, as the bank's field holds.
    const std::string nosso = ZeroLeft(FormatarNossoNumero(t) + CalcularDigitoVerificador(t), 11).substr(0, 11);
    const bool juros = t.ValorMoraJuros > 0;
    // Without a date of its own, interest runs from the day after the due date.
    const TDateTime dataJuros = detail::DataDaMora(t) > 0 ? detail::DataDaMora(t) : sys::IncDay(t.Vencimento(), 1);
    const bool desconto = t.ValorDesconto > Currency();
    // A protest date counts only when it is later than the due date. Due on the 10th and protested
    // on the 15th sends "1" and 5 days; a protest date on the 10th itself sends "3" and 0. The
    // write-off below follows the same rule with "1" and "2".
    const bool protesto = t.DataProtesto() > 0 && t.DataProtesto() > t.Vencimento();
    const bool baixa = t.DataBaixa != 0 && t.DataBaixa > t.Vencimento();
    // A company-use field left blank falls back to the document number.
    const std::string seuNumero = util::Trim(std::string(t.SeuNumero.view())).empty() ? t.NumeroDocumento
                                                                                       : t.SeuNumero.str();
    std::string bloco = Escrever(
        caixasicob240::kSegmentoP,
        {fpNumero, 3 * i + 1, movimento, DigitsOnly(c.Agencia()), util::PadLeft(c.AgenciaDigito, 1, '0'),
         ZeroLeft(Ultimos(c.CodigoCedente, 8), 12), CalcularDVCedente(t, false), CalcularDVAgenciaCodigo(true), nosso,
         emissao, t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(), Especie240(t.EspecieDoc),
         t.Aceite == atSim ? "A" : "N", t.DataDocumento, juros ? "1" : "0",
         juros ? Data8(dataJuros) : std::string(8, '0'), juros ? t.ValorMoraJuros : 0.0, desconto ? "1" : "0",
         desconto && detail::DataDoDesconto(t) > 0 ? Data8(detail::DataDoDesconto(t)) : std::string(8, '0'),
         desconto ? t.ValorDesconto : Currency(), t.ValorIOF, t.ValorAbatimento, seuNumero, protesto ? "1" : "3",
         protesto ? WholeDays(t.Vencimento(), t.DataProtesto()) : 0, baixa ? "1" : "2",
         baixa ? WholeDays(t.Vencimento(), t.DataBaixa) : 0},
        &t);
    bloco += "\r\n" + Escrever(caixasicob240::kSegmentoQ,
                               {fpNumero, 3 * i + 2, movimento, Pessoa240(s.Pessoa, "0"),
                                ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 15), s.NomeSacado,
                                s.Logradouro + " " + s.Numero + " " + s.Complemento, s.Bairro,
                                CepDigitos(t, s.CEP, "CEP do pagador"), s.Cidade, s.UF, Pessoa240(a.Pessoa, " "),
                                ZeroLeft(LettersDigitsUpper(a.CNPJCPF), 15), a.NomeAvalista},
                               &t);
    const bool multa = t.PercentualMulta > 0;
    // Used only when there is a fine; otherwise the segment carries code "0" and a zero date.
    const TDateTime dataMulta = t.DataMulta > 0 ? t.DataMulta : sys::IncDay(t.Vencimento(), 1);
    bloco += "\r\n" + Escrever(caixasicob240::kSegmentoR,
                               {fpNumero, 3 * i + 3, movimento, multa ? "2" : "0",
                                multa ? Data8(dataMulta) : std::string(8, '0'), t.PercentualMulta},
                               &t);
    return bloco;
}

std::string TOrviCaixaEconomicaSICOB::GerarRegistroTrailler240(TStringList& remessa) {
    // Counts entries, not lines: the two headers are one entry and each title is one. With two
    // titles n is 3, so the batch has 3 * 3 - 1 = 8 records (its header, six segments, its
    // trailer) and the file 3 * 3 + 1 = 10. Splitting the headers or a title into more entries
    // would break both totals.
    const auto n = static_cast<std::int64_t>(remessa.size());
    return Escrever(caixasicob240::kTrailerLote, {fpNumero, 3 * n - 1}) + "\r\n" +
           Escrever(caixasicob240::kTrailerArquivo, {fpNumero, 3 * n + 1});
}

void TOrviCaixaEconomicaSICOB::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    remessa.push_back(UpperAscii(Escrever(caixasicob400::kHeader,
                                          {ZeroLeft(CampoCodigoCedente400(), 16), Cedente().Nome, fpNumero,
                                           "C ECON FEDERAL", sys::Now(), numeroRemessa})));
}

void TOrviCaixaEconomicaSICOB::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const int carteira = CodigoCarteira(t);
    // "CS" (11) goes without a number, and so does "CR" (12) unless the client issues the slip:
    // ten zeros and a blank check digit. For the other codes the title's own number is sent.
    const bool semNosso = carteira == 11 || (carteira == 12 && c.ResponEmissao != tbCliEmite);
    const std::string nosso = semNosso ? std::string(10, '0') : BlankLeft(FormatarNossoNumero(t), 10).substr(0, 10);
    // Through a const reference only the const accessors can be called, so reading messages and
    // instructions cannot alter the title.
    const TOrviTitulo& lido = t;
    const TStringList& m = lido.Mensagem();
    const bool protesto = t.DataProtesto() > 0 && t.DataProtesto() > t.Vencimento();
    // Without a protest the record asks for "07"; the title keeps its own instruction.
    const std::string instrucao1 = protesto ? ZeroLeft(lido.Instrucao1(), 2) : std::string("07");
    // Zeros mean no discount. With a discount, a date up to 1 January 2000, which takes in an
    // unset one, goes out as 777777.
    std::string dataDesconto = "000000";
    if (t.ValorDesconto > Currency())
        dataDesconto = detail::DataDoDesconto(t) <= sys::EncodeDate(2000, 1, 1) ? "777777" : Data6(detail::DataDoDesconto(t));
    const bool dataJuros = t.ValorMoraJuros > 0 && detail::DataDaMora(t) > 0 && detail::DataDaMora(t) >= 0.00125;
    const auto multa =
        static_cast<std::int64_t>(sys::RoundABNT(t.ValorDocumento().ToDouble() * t.PercentualMulta / 100.0, 0));
    const std::string endereco =
        util::Trim(s.Logradouro) + ", " + util::Trim(s.Numero) + " " + util::Trim(s.Complemento);
    // CepDigitos is called just for a code of more than 8 digits, to raise the error; a shorter
    // one does not stop the remittance.
    const std::string cep = DigitsOnly(s.CEP);
    if (cep.size() > 8) CepDigitos(t, s.CEP, "CEP do pagador");  // raises naming the title
    // The record type depends on the length of the trimmed convênio: "123456" gives "1", "1234567"
    // gives "7". The sequence number is the lines already in the list plus one, so with only the
    // header there the first title is 2. Each line must therefore be pushed as a single entry, in
    // file order.
    remessa.push_back(UpperAscii(Escrever(
        caixasicob400::kDetalhe,
        {util::Trim(c.Convenio).size() < 7 ? "1" : "7", c.TipoInscricao == pFisica ? "01" : "02",
         ZeroLeft(LettersDigitsUpper(c.CNPJCPF()), 14), ZeroLeft(DigitsOnly(MontarCampoCodigoCedente(t)), 16),
         t.SeuNumero.view(), nosso, semNosso ? std::string(" ") : CalcularDigitoVerificador(t),
         m.empty() ? std::string() : m[0], carteira, Ocorrencia400(t.OcorrenciaOriginal.Tipo), t.NumeroDocumento,
         t.Vencimento(), t.ValorDocumento(), Especie400(t.EspecieDoc), t.Aceite == atSim ? "A" : "N", t.DataDocumento,
         instrucao1, ZeroLeft(lido.Instrucao2(), 2), t.ValorMoraJuros, dataDesconto, t.ValorDesconto, t.ValorIOF,
         t.ValorAbatimento, s.Pessoa == pFisica ? "01" : "02", ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 14),
         s.NomeSacado, endereco, s.Bairro, BlankLeft(cep, 8), util::Trim(s.Cidade), s.UF,
         dataJuros ? Data6(detail::DataDaMora(t)) : std::string(6, '0'), multa, s.NomeSacado,
         protesto ? WholeDays(t.Vencimento(), t.DataProtesto()) : 0,
         static_cast<std::int64_t>(remessa.size()) + 1},
        &t)));
}

void TOrviCaixaEconomicaSICOB::GerarRegistroTrailler400(TStringList& remessa) {
    // Numbered like the details: after a header and two titles the trailer is 4.
    remessa.push_back(Escrever(cnab400::kTrailer, {static_cast<std::int64_t>(remessa.size()) + 1}));
}

}  // namespace boleto
