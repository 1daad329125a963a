// Banestes CNAB 240 remittance: headers, segments P, Q, R and S per title,
// the batch trailer with titles by kind of collection and the file trailer
// with the real counts. Counters belong to the remittance being written in
// this layout object (the header starts them). Titles are not changed.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/banestes/bancobanestes.h"
#include "boleto/banks/banestes/registros240.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

namespace {

// The position in the list is the code minus 1: CH is 01, DM is 02, NP is 12 and DD is 24.
// Inserting or reordering an entry shifts the codes, and EspecieRetorno in retorno.cpp holds the
// same order for the way back.
constexpr const char* kEspecies[] = {"CH",  "DM",  "DMI", "DS", "DSI", "DR", "LC", "NCC", "NCE", "NCI", "NCR", "NP",
                                     "NPR", "TM",  "TS",  "NS", "RC",  "FAT", "ND", "AP",  "ME",  "PC",  "NF",  "DD"};

// The match is exact, case included; a text outside the table, an empty one too, becomes 99.
std::string Especie(const std::string& e) {
    for (std::size_t i = 0; i < std::size(kEspecies); ++i)
        if (e == kEspecies[i]) return IntDigits(static_cast<std::int64_t>(i) + 1, 2);
    return "99";
}

// A zero TDateTime means no date, and formatting it would print a day of 1899.
std::string Data8OuZeros(TDateTime d) { return d > 0 ? sys::FormatDateTime("ddmmyyyy", d) : std::string(8, '0'); }

// A missing message line gives empty text, so segments R and S are written with their full number
// of values whatever the title holds.
std::string Linha(const TOrviTitulo& t, std::size_t n) { return n < t.Mensagem().size() ? t.Mensagem()[n] : std::string(); }

bool SemDesconto(TOrviTipoDesconto d) { return d == tdNaoConcederDesconto || d == tdCancelamentoDesconto; }

}  // namespace

// Must run before the titles of each remittance, since it clears the sequence and the totals that
// the batch trailer reports. It returns two lines joined by CR LF, with none at the end.
std::string TOrviBancoBanestes::GerarRegistroHeader240(int numeroRemessa) {
    const TOrviCedente& c = Cedente();
    fSequencialRegistro = 0;
    for (int i = 0; i < 3; ++i) fQuantidade[i] = fTotalCentavos[i] = 0;
    // Read once, so the date and time in both headers come from the same instant.
    const TDateTime agora = sys::Now();
    const std::string tipo = c.TipoInscricao == pJuridica ? "2" : "1";
    const std::string documento = LettersDigitsUpper(c.CNPJCPF());
    const std::string conta = ZeroLeft(DigitsOnly(c.Conta()), 12);
    return Escrever(banestes240::kHeaderArquivo,
                    {tipo, ZeroLeft(documento, 14), conta, c.Nome, agora, sys::FormatDateTime("hhnnss", agora),
                     numeroRemessa, fpLayoutVersaoArquivo}) +
           "\r\n" +
           Escrever(banestes240::kHeaderLote,
                    {fpLayoutVersaoLote, tipo, ZeroLeft(documento, 15), conta, c.Nome, numeroRemessa, agora});
}

std::string TOrviBancoBanestes::GerarRegistroTransacao240(TOrviTitulo& titulo) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    const std::int64_t carteira = ToInt(t.Carteira(), 0);
    // Chooses the trailer pair: 2 for descontada, 1 for caucionada, 0 for simples. This compares
    // the text "01", while the code below compares the number, so "01" and "11" are both sent as 1
    // but are totalled in pairs 2 and 0. "13" is sent as 3 and totalled in pair 1.
    const int par = t.Carteira() == "01" ? 2 : (t.Carteira() == "13" || carteira == 3) ? 1 : 0;
    const std::string codigoCarteira =
        carteira == 1 || carteira == 11 ? "1" : carteira == 13 ? "3" : BlankRight(t.Carteira(), 1);
    const std::string conta = ZeroLeft(DigitsOnly(c.Conta()), 12);
    const char* protesto = "0";
    switch (t.CodigoNegativacao) {
        case cnProtestarCorrido: protesto = "1"; break;
        case cnProtestarUteis: protesto = "2"; break;
        case cnNaoProtestar: protesto = "3"; break;
        case cnCancelamento: protesto = "9"; break;
        default: break;
    }
    // A write-off date on or before the due date counts as none and sends code 2 with 0 days. One
    // 40 days after the due date sends code 1 with 40.
    const bool baixa = t.DataBaixa > 0 && t.DataBaixa > t.Vencimento();
    // Interest without its date is written with zeros, not as a date of 1899.
    const std::string dataJuros = t.CodigoMora() == "3" ? std::string(8, '0') : Data8OuZeros(detail::DataDaMora(t));
    // The field holds the number followed by its check digits, with zeros on the left.
    const std::string nosso = ZeroLeft(t.NossoNumero() + CalcularDigitoVerificador(t), 10);
    // Two positions are reserved for the digits, so the number itself may have up to 8 characters.
    // The refusal comes before the sequence is advanced, so it leaves the counters as they were.
    if (t.NossoNumero().size() + 2 > 10)
        throw EOrviBoleto(TituloCampo(t, "nosso número") + ": " + t.NossoNumero() + " não cabe com os dígitos em 10 posições");

    // The values follow the rows of kCamposSegmentoP. Each segment takes the next sequence number
    // by pre-increment, so the first title gets 1 to 4 and the second 5 to 8.
    std::string r = Escrever(
        banestes240::kSegmentoP,
        {++fSequencialRegistro, movimento, conta, nosso, codigoCarteira,
         c.ResponEmissao == tbCliEmite ? "2" : c.ResponEmissao == tbBancoEmite ? "1" : "4",
         t.CarteiraEnvio == tceCedente ? "2" : "1", t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(),
         Especie(t.EspecieDoc), t.Aceite == atSim ? "A" : "N", t.DataDocumento, BlankRight(t.CodigoMora(), 1),
         dataJuros, Cents(t.ValorMoraJuros), TipoDescontoToString(t.TipoDesconto).substr(0, 1),
         SemDesconto(t.TipoDesconto) ? std::string(8, '0') : Data8OuZeros(detail::DataDoDesconto(t)), t.ValorDesconto,
         t.ValorIOF, t.ValorAbatimento, t.SeuNumero.view(), protesto, t.DiasDeProtesto(), baixa ? "1" : "2",
         baixa ? WholeDays(t.Vencimento(), t.DataBaixa) : 0},
        &t);
    r += "\r\n";
    r += Escrever(banestes240::kSegmentoQ,
                  {++fSequencialRegistro, movimento, s.Pessoa == pJuridica ? "2" : "1",
                   ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 15), s.NomeSacado, s.Logradouro, s.Bairro,
                   ZeroLeft(DigitsOnly(s.CEP), 8), s.Cidade, s.UF,
                   a.Pessoa == pFisica ? "1" : a.Pessoa == pJuridica ? "2" : "0",
                   ZeroLeft(LettersDigitsUpper(a.CNPJCPF), 15), a.NomeAvalista},
                  &t);
    r += "\r\n";
    // With a fine percentage the date comes from DataDaMulta; without one the title's own
    // DataMulta is used, or zeros if that is empty.
    r += Escrever(banestes240::kSegmentoR,
                  {++fSequencialRegistro, movimento, TipoDescontoToString(t.TipoDesconto2()).substr(0, 1),
                   SemDesconto(t.TipoDesconto2()) ? std::string(8, '0') : Data8OuZeros(t.DataDesconto2()),
                   t.ValorDesconto2(), t.CodigoMulta == cmValorFixo ? "1" : "2",
                   Data8OuZeros(t.PercentualMulta > 0 ? detail::DataDaMulta(t) : t.DataMulta),
                   Cents(t.PercentualMulta), Linha(t, 0), Linha(t, 1)},
                  &t);
    r += "\r\n";
    // The first two message lines go in both R and S; the third to the fifth go only in S.
    r += Escrever(banestes240::kSegmentoS, {++fSequencialRegistro, movimento, Linha(t, 0), Linha(t, 1), Linha(t, 2),
                                            Linha(t, 3), Linha(t, 4)},
                  &t);
    // Counted after the four segments are built, so an exception on the way leaves the totals by
    // kind without this title.
    ++fQuantidade[par];
    fTotalCentavos[par] += Cents(t.ValorDocumento());
    return r;
}

std::string TOrviBancoBanestes::GerarRegistroTrailler240(TStringList&) {
    // The sequence counts segments only. Adding the batch header and trailer gives the batch
    // count, and adding the two file records gives the file count: two titles make 8 segments, so
    // 10 and 12. The list parameter is not used, and the file has one batch.
    return Escrever(banestes240::kTrailerLote,
                    {fSequencialRegistro + 2, fQuantidade[0], fTotalCentavos[0], fQuantidade[1], fTotalCentavos[1],
                     fQuantidade[2], fTotalCentavos[2]}) +
           "\r\n" + Escrever(banestes240::kTrailerArquivo, {1, fSequencialRegistro + 4});
}

}  // namespace boleto
