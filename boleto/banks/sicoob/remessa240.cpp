// Sicoob CNAB 240 remittance: one batch, segments P, Q, R and S per title,
// numbered by the batch counter; the batch trailer carries the count and the
// total of the titles written since the header. The interest code and the
// payer's kind are worked out for the record: the title keeps its own.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/sicoob/bancosicoob.h"
#include "boleto/banks/sicoob/registros240.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

namespace {

std::string Data8(TDateTime d) { return sys::FormatDateTime("ddmmyyyy", d); }
std::string Data8Se(bool tem, TDateTime d) { return tem ? Data8(d) : std::string(8, '0'); }

std::string Inscricao(TOrviPessoa p) { return p == pFisica ? "1" : p == pJuridica ? "2" : "9"; }

// Exact match, with no trimming or case folding: "DM" gives 02, while "dm" or "DM " ends as 99,
// and so does an empty kind. Especie400 differs: it trims first and hands an unknown kind back.
std::string Especie240(const std::string& especie) {
    static constexpr std::string_view k[][2] = {
        {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"}, {"LC", "07"},
        {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},  {"NPR", "13"}, {"TM", "14"},
        {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"},  {"AP", "20"}, {"ME", "21"},
        {"PC", "22"},  {"NF", "23"},  {"DD", "24"},  {"BDP", "32"}};
    for (const auto& row : k)
        if (especie == row[0]) return std::string(row[1]);
    return "99";
}

std::string Emissao(TOrviResponEmissao r) {
    switch (r) {
        case tbCliEmite: return "2";
        case tbBancoEmite: return "1";
        case tbBancoReemite: return "3";
        case tbBancoNaoReemite: return "4";
        // Pre-issued by the bank: the bank's issue, one character as the field asks.
        case tbBancoPreEmite: return "1";
    }
    return "2";
}

}  // namespace

// An occurrence without a case goes out as 01, so a new occurrence type needs its case here before
// it is used. The codes are not those of CodigoRemessa400: toRemessaDispensarJuros is 13 here and
// 11 there.
std::string TOrviBancoSicoob::CodigoMovimento240(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaConcederDesconto: return "07";
        case toRemessaCancelarDesconto: return "08";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtestoBaixa: return "10";
        case toRemessaCancelarInstrucaoProtesto: return "11";
        case toRemessaAlterarJurosMora: return "12";
        case toRemessaDispensarJuros: return "13";
        case toRemessaAlterarMulta: return "14";
        case toRemessaDispensarMulta: return "15";
        case toRemessaAlterarPrazoLimiteRecebimento: return "19";
        case toRemessaDispensarPrazoLimiteRecebimento: return "20";
        case toRemessaAlterarDadosPagador: return "23";
        case toRemessaOutrasOcorrencias:
        case toRemessaAlterarOutrosDados: return "31";
        case toRemessaNegativacaoSemProtesto: return "45";
        default: return "01";
    }
}

// Returns the file header and the batch header as one string with CRLF between them. It has to run
// before the titles, since it restarts the segment counter and the total that
// GerarRegistroTransacao240 adds to.
std::string TOrviBancoSicoob::GerarRegistroHeader240(int numeroRemessa) {
    FNumeroSequencialRegistroNoLote = 0;
    // A remittance that failed half-way leaves no total behind for the next one.
    fpValorTotalDocs = Currency();
    const TOrviCedente& c = Cedente();
    // Read once, so that the file date, file time and batch date agree even when the run crosses
    // midnight.
    const TDateTime agora = sys::Now();
    // Both 810 and -81 are written as 81; another version goes out unchanged.
    const int versao = fpLayoutVersaoArquivo == 810 || fpLayoutVersaoArquivo == -81 ? 81 : fpLayoutVersaoArquivo;
    const std::string tipo = Inscricao(c.TipoInscricao);
    return Escrever(sicoob240::kHeaderArquivo,
                    {fpAOwner->Numero(), tipo, ZeroLeft(LettersDigitsUpper(c.CNPJCPF()), 14), c.Convenio,
                     DigitsOnly(c.Agencia()), ZeroLeft(c.AgenciaDigito, 1), DigitsOnly(c.Conta()),
                     ZeroLeft(c.ContaDigito, 1), ZeroLeft(c.DigitoVerificadorAgenciaConta, 1), c.Nome, Data8(agora),
                     sys::FormatDateTime("hhnnss", agora), DigitsOnly(std::to_string(numeroRemessa)), versao}) +
           "\r\n" +
           Escrever(sicoob240::kHeaderLote,
                    {fpAOwner->Numero(), fpLayoutVersaoLote, tipo, ZeroLeft(LettersDigitsUpper(c.CNPJCPF()), 15),
                     DigitsOnly(c.Agencia()), ZeroLeft(c.AgenciaDigito, 1), DigitsOnly(c.Conta()),
                     ZeroLeft(c.ContaDigito, 1), c.Nome, numeroRemessa, Data8(agora)});
}

// Returns the segments joined by CRLF, without a final line break. A title uses four consecutive
// numbers: the first gets 1 to 4, the second 5 to 8. GerarRegistroTrailler240 counts on exactly
// four lines per title, so a segment added or made optional here changes its sums too.
std::string TOrviBancoSicoob::GerarRegistroTransacao240(TOrviTitulo& titulo) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    const std::string movimento = CodigoMovimento240(t.OcorrenciaOriginal.Tipo);

    std::string nosso = t.NossoNumero();
    // An empty or all-zero number bypasses MontarCampoNossoNumero and ends up as ten zeros in
    // segment P.
    if (nosso.find_first_not_of('0') != std::string::npos) {
        nosso = MontarCampoNossoNumero(t);
        std::erase(nosso, '-');
    }
    std::string texto;
    // The lines are joined without a separator, and breaks inside them are removed because they
    // would split the record. Segment S takes five slices of 40, so 95 characters fill 40, 40 and
    // 15, and text past 200 is dropped.
    for (const std::string& linha : t.Mensagem()) texto += linha;
    std::erase(texto, '\r');
    std::erase(texto, '\n');
    // Decided by length, not by s.Pessoa: up to 11 characters, an empty document included, count
    // as pFisica, and a 14-character one as pJuridica.
    const TOrviPessoa pessoa = LettersDigitsUpper(s.CNPJCPF).size() > 11 ? pJuridica : pFisica;

    std::string mora = t.CodigoMora();
    // The title's own code wins; without one, a positive value gives 1 for cjValorDia, 2 for
    // cjTaxaMensal and 0 otherwise.
    if (mora.empty()) {
        mora = "0";
        if (t.ValorMoraJuros > 0 && t.CodigoMoraJuros == cjValorDia) mora = "1";
        if (t.ValorMoraJuros > 0 && t.CodigoMoraJuros == cjTaxaMensal) mora = "2";
    }
    // Overrides an explicit code as well: code 2 with value 0 is written as 0, with a zero date
    // and amount.
    if (t.ValorMoraJuros <= 0) mora = "0";
    const std::string dataJuros = Data8Se(t.ValorMoraJuros > 0 && detail::DataDaMora(t) > 0, detail::DataDaMora(t));

    std::string protesto;
    switch (t.CodigoNegativacao) {
        case cnProtestarCorrido: protesto = "1"; break;
        case cnProtestarUteis: protesto = "2"; break;
        case cnNegativar: protesto = "8"; break;
        default: protesto = t.TipoDiasProtesto() == diUteis ? "2" : "1";
    }
    int dias = protesto == "8" ? t.DiasDeNegativacao() : t.DiasDeProtesto();
    // Without days there is no instruction: cnProtestarUteis with 5 days gives 2 and 5, but with 0
    // days it gives 3 and 0. The code is settled before the days because it selects which day
    // count is read.
    if (dias <= 0) {
        protesto = "3";
        dias = 0;
    }
    const std::string modalidade = util::Trim(c.Modalidade).empty() ? std::string("02") : ZeroLeft(c.Modalidade, 2);
    const bool desconto = t.ValorDesconto > Currency() && detail::DataDoDesconto(t) > 0;
    const bool desconto2 = t.ValorDesconto2() > Currency() && t.DataDesconto2() > 0;
    const bool multa = t.PercentualMulta > 0;
    // Increments before returning, so the first segment after the header gets 1. Call it once per
    // segment; an extra call would leave a gap in the numbering.
    const auto seq = [this] { return ++FNumeroSequencialRegistroNoLote; };

    // Installment 0 is written as 1, and wallet 9 as 1. By now mora holds at least one character,
    // so substr(0, 1) yields its code.
    std::string bloco = Escrever(
        sicoob240::kSegmentoP,
        {fpAOwner->Numero(), seq(), movimento, DigitsOnly(c.Agencia()), ZeroLeft(c.AgenciaDigito, 1),
         DigitsOnly(c.Conta()), ZeroLeft(c.ContaDigito, 1), ZeroLeft(nosso, 10), t.Parcela() == 0 ? 1 : t.Parcela(),
         modalidade, t.Carteira() == "9" ? std::string("1") : t.Carteira(), Emissao(c.ResponEmissao),
         t.CarteiraEnvio == tceCedente ? "2" : "1", t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(),
         Especie240(t.EspecieDoc), t.Aceite == atSim ? "A" : "N", t.DataDocumento, mora.substr(0, 1), dataJuros,
         mora != "0" ? Cents(t.ValorMoraJuros) : 0, TOrviBancoClass::TipoDescontoToString(t.TipoDesconto),
         Data8Se(desconto, detail::DataDoDesconto(t)), t.ValorDesconto > Currency() ? Cents(t.ValorDesconto) : 0, t.ValorIOF,
         t.ValorAbatimento, t.SeuNumero.view(), protesto, dias, ToInt(DigitsOnly(c.Operacao), 0)},
        &t);
    std::string tipoAvalista = "0";
    if (!a.CNPJCPF.empty())
        tipoAvalista = a.Pessoa == pFisica ? "1" : a.Pessoa == pJuridica ? "2" : a.Pessoa == pOutras ? "9" : " ";
    bloco += "\r\n" + Escrever(sicoob240::kSegmentoQ,
                               {fpAOwner->Numero(), seq(), movimento, Inscricao(pessoa),
                                ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 15), s.NomeSacado,
                                s.Logradouro + " " + s.Numero + " " + s.Complemento, s.Bairro,
                                ZeroLeft(CepDigitos(t, s.CEP, "CEP do pagador"), 8), s.Cidade, s.UF, tipoAvalista,
                                ZeroLeft(LettersDigitsUpper(a.CNPJCPF), 15), a.NomeAvalista},
                               &t);
    // The fine is coded 0 for none, 1 for a fixed amount and 2 for a percentage; PercentualMulta
    // supplies the number in both cases.
    bloco += "\r\n" + Escrever(sicoob240::kSegmentoR,
                               {fpAOwner->Numero(), seq(), movimento,
                                TOrviBancoClass::TipoDescontoToString(t.TipoDesconto2()),
                                Data8Se(desconto2, t.DataDesconto2()),
                                t.ValorDesconto2() > Currency() ? Cents(t.ValorDesconto2()) : 0,
                                !multa ? "0" : t.MultaValorFixo ? "1" : "2",
                                Data8Se(multa, detail::DataDaMulta(t)), multa ? Cents(t.PercentualMulta) : 0,
                                Data8Se(t.DataLimitePagto() > 0, t.DataLimitePagto())},
                               &t);
    bloco += "\r\n" + Escrever(sicoob240::kSegmentoS,
                               {fpAOwner->Numero(), seq(), movimento, Copy(texto, 1, 40), Copy(texto, 41, 40),
                                Copy(texto, 81, 40), Copy(texto, 121, 40), Copy(texto, 161, 40)},
                               &t);
    // Counted once the title's segments are all made.
    fpValorTotalDocs = fpValorTotalDocs + t.ValorDocumento();
    return bloco;
}

// The list must hold one entry for the two headers together and one per title, so n is the number
// of titles. The batch has 4n segments plus its own header and trailer, and the file adds two more
// lines: three titles give 14 and 16.
std::string TOrviBancoSicoob::GerarRegistroTrailler240(TStringList& remessa) {
    const auto n = static_cast<std::int64_t>(remessa.size()) - 1;
    const std::string texto =
        Escrever(sicoob240::kTrailerLote, {fpAOwner->Numero(), 4 * n + 2, n, Cents(fpValorTotalDocs)}) + "\r\n" +
        Escrever(sicoob240::kTrailerArquivo, {fpAOwner->Numero(), 4 * n + 4});
    // Cleared after the text is built, since the batch trailer above still reads it.
    fpValorTotalDocs = Currency();
    return texto;
}

}  // namespace boleto
