// Sicredi CNAB 240 remittance: segments P, Q, R and, with a PIX key, Y. A
// title's segments are numbered by its place in the list; the trailers count
// the remittance's entries with the records per title of the last one.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/sicredi/bancosicredi.h"
#include "boleto/banks/sicredi/registros240.h"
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
// Keeps an absent date eight characters wide, as the Livre date rows need. The caller's flag
// decides, not the date, so a date that is set is still dropped when its amount is zero.
std::string Data8OuZeros(bool tem, TDateTime d) { return tem ? Data8(d) : std::string(8, '0'); }

// The fallback for a person who is neither física nor jurídica depends on the role: "9" for the
// beneficiary and the payer, "0" for the guarantor.
std::string Inscricao(TOrviPessoa p, const char* outra) {
    return p == pFisica ? "1" : p == pJuridica ? "2" : outra;
}
// An empty document becomes 15 blanks, not zeros, so a title without a guarantor leaves the field
// blank. A 14-character "12345678000190" becomes "012345678000190".
std::string Documento15(const std::string& doc) {
    return doc.empty() ? std::string(15, ' ') : ZeroLeft(LettersDigitsUpper(doc), 15);
}

// The match is exact and case-sensitive: "DR" gives "06", while "dr" or an empty text falls
// through to "99".
std::string Especie240(const std::string& especie) {
    static constexpr std::string_view k[][2] = {{"DMI", "03"}, {"DSI", "05"}, {"DR", "06"}, {"LC", "07"},
                                                {"NP", "12"},  {"NPR", "13"}, {"NS", "16"}, {"RC", "17"},
                                                {"ND", "19"},  {"BP", "32"}};
    for (const auto& row : k)
        if (especie == row[0]) return std::string(row[1]);
    return "99";
}

std::string Emissao(TOrviResponEmissao r) {
    switch (r) {
        case tbCliEmite: return "22";
        case tbBancoEmite: return "11";
        case tbBancoReemite: return "41";
        case tbBancoNaoReemite: return "52";
        // The layout gives pre-issued titles no code: the bank's own issue, so the field keeps its width.
        case tbBancoPreEmite: return "11";
    }
    // Reached only by a value outside the cases above. With no default label, compilers can warn
    // when the enum gains a member.
    return "22";
}

}  // namespace

// Occurrences without a case of their own go out as "01". GerarRegistroTransacao240 compares the
// result with "75" and "76", so changing those two codes means changing that test as well.
std::string TOrviBancoSicredi::CodigoMovimento240(TOrviTipoOcorrencia tipo) {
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
        case toRemessaOutrasOcorrencias: return "31";
        case toRemessaNegativacaoSerasa: return "45";
        case toRemessaExcluirNegativacaoSerasa: return "75";
        case toRemessaAlterarJurosMora: return "12";
        case toRemessaAlterarDesconto: return "16";
        case toRemessaNaoConcederDesconto: return "17";
        case toRemessaExcluirNegativacaoSerasaBaixar: return "76";
        default: return "01";
    }
}

// Returns both headers as one string joined by CRLF. The trailer relies on this: it takes them as
// a single list entry when it works out the number of titles.
std::string TOrviBancoSicredi::GerarRegistroHeader240(int numeroRemessa) {
    const TOrviCedente& c = Cedente();
    // The clock is read once so that both headers and the time field agree, even around midnight.
    const TDateTime agora = sys::Now();
    const std::string tipo = Inscricao(c.TipoInscricao, "9");
    const std::string arquivo = Escrever(
        sicredi240::kHeaderArquivo,
        {tipo, ZeroLeft(LettersDigitsUpper(c.CNPJCPF()), 14), DigitsOnly(c.Agencia()), DigitsOnly(c.Conta()),
         c.ContaDigito.empty() ? std::string("0") : c.ContaDigito.substr(0, 1), c.DigitoVerificadorAgenciaConta,
         c.Nome, Data8(agora), sys::FormatDateTime("hhnnss", agora), numeroRemessa, fpLayoutVersaoArquivo});
    // Unlike the file header, the account digit goes in as it is, with no "0" standing in for an
    // empty one.
    const std::string lote = Escrever(
        sicredi240::kHeaderLote,
        {fpLayoutVersaoLote, tipo, ZeroLeft(LettersDigitsUpper(c.CNPJCPF()), 15), DigitsOnly(c.Agencia()),
         DigitsOnly(c.Conta()), c.ContaDigito, c.DigitoVerificadorAgenciaConta, c.Nome, numeroRemessa, Data8(agora)});
    return UpperAscii(arquivo + "\r\n" + lote);
}

// Returns all segments of a title as one CRLF-joined string, so that a title is one list entry.
// The title must be the very object held in the list, because its index is looked up by address.
std::string TOrviBancoSicredi::GerarRegistroTransacao240(TOrviTitulo& titulo) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    const bool pix = !c.PIX.Chave.empty();
    // Depends on the beneficiary's key, not on the title, so the count is the same for all titles
    // while the key stays the same. It must equal the number of segments written below, since both
    // the numbering and the trailers multiply by it.
    fpQtdRegsCobranca = pix ? 4 : 3;
    const TListadeBoletos& lista = Boleto().ListadeBoletos();
    const int indice = lista.IndexOf(&t);
    // A negative index would produce record numbers of zero or less, so it stops here before
    // anything is written.
    if (indice < 0) throw EOrviBoleto(TituloCampo(t, "fora da lista de títulos da remessa"));
    // With a PIX key, the title at index 2 has base 2 * 4 = 8 and its segments are numbered 9 to
    // 12; without one, base 6 and 7 to 9.
    const std::int64_t base = static_cast<std::int64_t>(indice) * fpQtdRegsCobranca;
    const std::string movimento = CodigoMovimento240(t.OcorrenciaOriginal.Tipo);

    std::string protesto = "3";
    int dias = 0;
    // Protest is tested first and wins over negativation. The date must fall after the due date:
    // due on the 10th with protest on the 15th gives "1" and 5 days, while protest on the 10th
    // itself does not count. Negativation needs at least three days, so the 13th gives "8" and 3,
    // and the 12th leaves "3" and 0.
    if (t.DataProtesto() > 0 && t.DataProtesto() > t.Vencimento()) {
        protesto = "1";
        dias = WholeDays(t.Vencimento(), t.DataProtesto());
    } else if (t.DataNegativacao() > 0 && t.DataNegativacao() >= sys::IncDay(t.Vencimento(), 3)) {
        protesto = "8";
        dias = WholeDays(t.Vencimento(), t.DataNegativacao());
    }
    // Comes after the date tests because it overrides their code; the day count stays as they set
    // it.
    if (movimento == "75" || movimento == "76") protesto = "9";

    std::string nosso = DigitsOnly(MontarCampoNossoNumero(t));
    // Pads with zeros on the right, so "123456789" becomes "12345678900000000000"; anything beyond
    // 20 digits is cut.
    nosso.resize(20, '0');
    std::string bloco = Escrever(
        sicredi240::kSegmentoP,
        {fpNumero, base + 1, movimento, DigitsOnly(c.Agencia()), DigitsOnly(c.Conta()), BlankRight(c.ContaDigito, 1),
         nosso, DefineTipoDocumento(), Emissao(c.ResponEmissao), t.NumeroDocumento, t.Vencimento(),
         t.ValorDocumento(), Especie240(t.EspecieDoc), t.Aceite == atSim ? "A" : "N", t.DataDocumento,
         DefineCodigoMoraJuros(t), Data8OuZeros(detail::DataDaMora(t) > 0, detail::DataDaMora(t)), t.ValorMoraJuros,
         TipoDescontoToString(t.TipoDesconto), DefineDataDesconto(t, "ddmmyyyy"), t.ValorDesconto, t.ValorIOF,
         t.ValorAbatimento, t.SeuNumero.view(), protesto, dias},
        &t);

    // Eight characters keep both substr calls in range: "01310100" splits into "01310" and "100".
    const std::string cep = ZeroLeft(CepDigitos(t, s.CEP, "CEP do pagador"), 8);
    std::string endereco = s.Logradouro;
    // The comma is added only along with a number, so a street without one does not end in ", ".
    if (!s.Numero.empty()) endereco += ", " + s.Numero;
    bloco += "\r\n" + Escrever(sicredi240::kSegmentoQ,
                               {fpNumero, base + 2, movimento, Inscricao(s.Pessoa, "9"), Documento15(s.CNPJCPF),
                                StripAccents(s.NomeSacado), util::Trim(endereco), StripAccents(s.Bairro),
                                cep.substr(0, 5), cep.substr(5, 3), StripAccents(s.Cidade), s.UF,
                                Inscricao(a.Pessoa, "0"), Documento15(a.CNPJCPF), StripAccents(a.NomeAvalista)},
                               &t);

    // Goes out as hundredths of a percent, so 2% is sent as 200. Without a penalty, both the date
    // and the amount are zero.
    const double multa = CalcularPercentualMulta(t);
    // Written even when there is no second or third discount and no penalty, because the numbering
    // counts on this segment for every title.
    bloco += "\r\n" + Escrever(sicredi240::kSegmentoR,
                               {fpNumero, base + 3, movimento, TipoDescontoToString(t.TipoDesconto2()),
                                Data8OuZeros(t.ValorDesconto2() != Currency(), t.DataDesconto2()), t.ValorDesconto2(),
                                TipoDescontoToString(t.TipoDesconto3()),
                                Data8OuZeros(t.ValorDesconto3() != Currency(), t.DataDesconto3()), t.ValorDesconto3(),
                                Data8OuZeros(multa > 0, detail::DataDaMulta(t)), multa > 0 ? Cents(multa) : 0},
                               &t);
    if (!pix) return UpperAscii(bloco);
    // With a PIX key the segments go as built: the key and the txid keep their case.
    bloco += "\r\n" + Escrever(sicredi240::kSegmentoY, {fpNumero, base + 4, c.PIX.Chave, titulo.QrCode().txId}, &t);
    return bloco;
}

std::string TOrviBancoSicredi::GerarRegistroTrailler240(TStringList& remessa) {
    // Call this while the list holds only the header entry and the titles: the header entry is the
    // one subtracted. The size is made signed first, so an empty list cannot wrap around.
    const auto titulos = static_cast<std::int64_t>(remessa.size()) - 1;
    // The batch count adds its header and trailer, and the file count adds the file's own two as
    // well. Five titles with PIX give 5 * 4 + 2 = 22 and 24; no titles give 2 and 4.
    return Escrever(sicredi240::kTrailerLote, {fpNumero, titulos * fpQtdRegsCobranca + 2}) + "\r\n" +
           Escrever(sicredi240::kTrailerArquivo, {titulos * fpQtdRegsCobranca + 4});
}

}  // namespace boleto
