// Safra CNAB 240 remittance: headers, segment P for every title and Q and R
// for entries, trailers with the titles by carteira kind. The counters start
// at the header and move once a title's segments are made; the instructions
// are worked out on copies: titles are not changed by writing.
#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/safra/bancosafra.h"
#include "boleto/banks/safra/registros240.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnab240registros.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace safra {

// Zero-filled on the left, never cut: a longer value is refused by its field.
std::string ZerosAEsquerda(const std::string& s, std::size_t n) {
    // The size is compared first because n - s.size() is unsigned and would wrap to a huge count
    // for a longer text. "7" at width 3 gives "007"; "1234" stays as it is.
    return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}

// Zeros go after the text, so "1234" at width 5 becomes "12340".
std::string ZerosADireita(const std::string& s, std::size_t n) {
    return s.size() >= n ? s : s + std::string(n - s.size(), '0');
}

// The first character, or a blank.
std::string Primeiro(const std::string& s) { return s.empty() ? std::string(" ") : s.substr(0, 1); }

}  // namespace safra

namespace {

// Code of the person type for payer and guarantor; a type without a code of its own is sent as
// "0".
const char* Pessoa(TOrviPessoa p) {
    switch (p) {
        case pFisica: return "1";
        case pJuridica: return "2";
        case pOutras: return "9";
        default: return "0";
    }
}

// An index past the end of the list gives a blank text, so a title with a single message still
// fills both halves of the field.
std::string Mensagem(const TStringList& m, std::size_t i) {
    return BlankRight(i < m.size() ? std::string_view(m[i]) : std::string_view(), 40);
}

}  // namespace

// Types that are not listed become "01", the entry, and an entry also gets segments Q and R. A new
// instruction type therefore needs a case here, or its title is written as a new registration.
std::string TOrviBancoSafra::CodigoMovimento240(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaAlterarControleParticipante: return "07";
        case toRemessaAlterarNumeroControle: return "08";
        case toRemessaProtestar: return "09";
        case toRemessaConcederDesconto: return "10";
        case toRemessaCancelarDesconto: return "11";
        case toRemessaCancelarInstrucaoProtesto: return "18";
        case toRemessaAlterarOutrosDados: return "31";
        case toRemessaNaoProtestar: return "98";
        default: return "01";
    }
}

// Has to run before the first title, since it sets the record number and the four totals back to
// zero. Returns file header and batch header as one text with a line break between them.
std::string TOrviBancoSafra::GerarRegistroHeader240(int numeroRemessa) {
    const TOrviBoleto& b = Boleto();
    const TOrviCedente& c = Cedente();
    // The clock is read once, so date and time in the file header and the date in the batch header
    // belong to the same moment, even around midnight.
    const TDateTime agora = sys::Now();
    FSequencia = 0;
    for (int i = 0; i < 4; ++i) FQuantidade[i] = FValorCentavos[i] = 0;
    FNumeroRemessa = numeroRemessa;
    const char* inscricao = c.TipoInscricao == pFisica ? "1" : "2";
    // Drops the punctuation but keeps letters. The same number is then filled to 14 columns for
    // the file header and to 15 for the batch header.
    const std::string documento = LettersDigitsUpper(c.CNPJCPF());
    // The agency is filled with zeros on the right and the account on the left: agency "1234"
    // becomes "12340", account "567" becomes "000000000567".
    const std::string agencia = safra::ZerosADireita(c.Agencia(), 5);
    const std::string conta = safra::ZerosAEsquerda(c.Conta(), 12);
    const std::string digito = safra::Primeiro(c.ContaDigito);
    const std::string arquivo = Escrever(
        safra240::kHeaderArquivo, {fpNumero, inscricao, safra::ZerosAEsquerda(documento, 14), agencia, conta, digito,
                                   c.Nome, agora, sys::FormatDateTime("hhnnss", agora), numeroRemessa,
                                   fpLayoutVersaoArquivo});
    // Without a credit date the field gets eight zeros in place of a date.
    const std::string lote = Escrever(
        safra240::kHeaderLote,
        {fpNumero, fpLayoutVersaoLote, inscricao, safra::ZerosAEsquerda(documento, 15), agencia, conta, digito, c.Nome,
         numeroRemessa, agora,
         b.DataCreditoLanc == 0 ? std::string("00000000") : sys::FormatDateTime("ddmmyyyy", b.DataCreditoLanc)});
    return UpperAscii(arquivo) + "\r\n" + UpperAscii(lote);
}

// Works out every code and refuses what has none, then writes the segments, and moves the counters
// last. If anything throws on the way, the record number and the totals are still those of the
// previous title. The const reference keeps the rest of the method from changing the title.
std::string TOrviBancoSafra::GerarRegistroTransacao240(TOrviTitulo& titulo) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const std::string movimento = CodigoMovimento240(t.OcorrenciaOriginal.Tipo);
    // Species first: a refused one leaves nothing counted.
    std::string especie;
    {
        // Pairs of the letters used in the title and the layout's code, for instance "DM" and
        // "02".
        static constexpr std::string_view k[][2] = {{"DM", "02"}, {"DS", "04"}, {"NP", "12"}, {"NR", "13"},
                                                    {"RC", "17"}, {"AP", "20"}, {"CH", "97"}, {"ND", "98"}};
        const std::string e = util::Trim(t.EspecieDoc);
        for (const auto& row : k)
            if (e == row[0]) especie = row[1];
        if (especie.empty()) {
            // A title may also carry the layout's code itself, so "02" is accepted as it is. What
            // matches neither list is refused below.
            for (std::string_view codigo : {"02", "04", "12", "13", "17", "20", "97", "98"})
                if (t.EspecieDoc == codigo) especie = t.EspecieDoc;
        }
        if (especie.empty()) throw platform::sys::Exception("Espécie de documento informada incorretamente!");
    }
    // Index into the count and value arrays, where -1 keeps the title out of the trailer's totals.
    // It is not the code sent in the segment: linked titles have index 1 and code "5", caucionada
    // titles index 2 and code "3".
    int kind = -1;
    const char* codigoKind = nullptr;
    switch (c.CaracTitulo) {
        case tcSimples: kind = 0; codigoKind = "1"; break;
        case tcVinculada: kind = 1; codigoKind = "5"; break;
        case tcCaucionada: kind = 2; codigoKind = "3"; break;
        case tcDescontada: kind = 3; codigoKind = "4"; break;
        default: break;
    }
    // Batch layout 60 uses columns 61 and 62 for who issues and who distributes the boleto; the
    // other versions put the kind code and "2" there. So a kind without a code is refused just for
    // those versions, which also keeps a null pointer out of the value list.
    const bool versao60 = fpLayoutVersaoLote == 60;
    if (!versao60 && !codigoKind)
        throw EOrviBoleto(TituloCampo(t, "tipo de cobrança") + ": só há código para cobrança simples, vinculada, "
                                                               "caucionada ou descontada");
    // Interest.
    std::string codigoJuros = "3", dataJuros = "00000000", juros(15, '0');
    // Without interest the defaults stand: code "3", a zero date and fifteen zeros.
    if (t.ValorMoraJuros > 0) {
        codigoJuros = t.CodigoMora().empty() ? std::string("1") : t.CodigoMora();
        if (detail::DataDaMora(t) != 0) dataJuros = sys::FormatDateTime("ddmmyyyy", detail::DataDaMora(t));
        // Code "2" has its own formatter; with any other code the value is an amount in cents, so
        // 1.50 is sent as 000000000000150.
        juros = codigoJuros == "2" ? FormatarMoraJurosRemessa(15, t)
                                   : NumeroCampo(Cents(t.ValorMoraJuros), 15, TituloCampo(t, "juros de mora"));
    }
    // Protest, on a copy of the first instruction.
    const std::string tipoDias = t.TipoDiasProtesto() == diCorridos ? "1" : t.TipoDiasProtesto() == diUteis ? "2" : "0";
    std::string instrucao1 = t.Instrucao1();
    int diasProtesto = 0;
    // Protest needs both a date and a positive number of days; with one of them missing, code "3"
    // and zero days are sent.
    if (t.DataProtesto() != 0 && t.DiasDeProtesto() > 0) {
        // An instruction that is already a protest code is kept. Anything else is replaced by the
        // code of the day count: "1" for calendar days, "2" for working days, "0" for neither.
        if (instrucao1 != "1" && instrucao1 != "2" && instrucao1 != "4" && instrucao1 != "5" && instrucao1 != "8" &&
            instrucao1 != "9")
            instrucao1 = tipoDias;
        diasProtesto = t.DiasDeProtesto();
    } else {
        instrucao1 = "3";
    }
    const char* desconto = nullptr;
    switch (t.TipoDesconto) {
        case tdNaoConcederDesconto: desconto = "0"; break;
        case tdValorFixoAteDataInformada: desconto = "1"; break;
        case tdPercentualAteDataInformada: desconto = "2"; break;
        default:
            // Throwing here guarantees that desconto points to a code when the segment is written.
            throw EOrviBoleto(TituloCampo(t, "código de desconto") + ": tipo de desconto sem código neste layout");
    }
    const std::string agencia = safra::ZerosADireita(c.Agencia(), 5);
    // Numbering goes on in a local copy. The first entry of a batch gets records 1, 2 and 3 for P,
    // Q and R, and the next title starts at 4.
    int registro = FSequencia;
    // The values follow the rows of kSegmentoP that take one, and a braced list is evaluated from
    // left to right. The agency is passed twice, as the payee's own and as the collecting one. The
    // write-off days are the distance between due date and DataBaixa: 10 May to 9 June gives 30,
    // and no DataBaixa gives 0.
    std::string out = Escrever(
        safra240::kSegmentoP,
        {fpNumero, ++registro, movimento, agencia, safra::Primeiro(c.AgenciaDigito), safra::ZerosAEsquerda(c.Conta(), 12),
         safra::Primeiro(c.ContaDigito), t.NossoNumero(), safra::Primeiro(t.Carteira()),
         c.TipoCarteira == tctRegistrada ? "1" : "2", c.TipoDocumento == 2 ? "2" : "1",
         versao60 ? (c.ResponEmissao == tbBancoEmite ? "1" : "2") : codigoKind,
         versao60 ? (c.IdentDistribuicao == tbBancoDistribui ? "1" : "2") : "2",
         t.NumeroDocumento.empty() ? t.NossoNumero() : t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(), agencia,
         especie, t.Aceite == atSim ? "A" : "N", t.DataDocumento, codigoJuros, dataJuros, juros, desconto,
         t.ValorDesconto > Currency() && detail::DataDoDesconto(t) != 0 ? sys::FormatDateTime("ddmmyyyy", detail::DataDoDesconto(t))
                                                             : std::string("00000000"),
         t.ValorDesconto, t.ValorIOF, t.ValorAbatimento, t.SeuNumero.view(), safra::Primeiro(util::Trim(instrucao1)),
         diasProtesto, safra::Primeiro(util::Trim(t.Instrucao2())),
         t.DataBaixa > 0 ? std::abs(WholeDays(t.Vencimento(), t.DataBaixa)) : 0},
        &t);
    // Payer, fine and messages go out with an entry alone; any other movement is complete with
    // segment P.
    if (movimento == "01") {
        const std::string cep = CepDigitos(t, s.CEP, "CEP do pagador");
        const TOrviSacadoAvalista& a = s.SacadoAvalista;
        // An empty guarantor number selects type "0" and is filled up to fifteen zeros.
        const std::string documentoAvalista = LettersDigitsUpper(a.CNPJCPF);
        // The CEP is cut after the fifth digit to suit its two rows: "12345678" gives "12345" and
        // "678".
        out += "\r\n" + Escrever(safra240::kSegmentoQ,
                                 {fpNumero, ++registro, movimento, Pessoa(s.Pessoa),
                                  safra::ZerosAEsquerda(LettersDigitsUpper(s.CNPJCPF), 15), util::Trim(s.NomeSacado),
                                  s.Logradouro + " " + s.Numero + " " + s.Complemento, util::Trim(s.Bairro),
                                  ZeroLeft(util::Copy(cep, 1, 5), 5), ZeroLeft(util::Copy(cep, 6, 3), 3),
                                  util::Trim(s.Cidade), s.UF, documentoAvalista.empty() ? "0" : Pessoa(a.Pessoa),
                                  safra::ZerosAEsquerda(documentoAvalista, 15), a.NomeAvalista, fpNumero,
                                  t.NossoNumero()},
                                 &t);
        // PercentualMulta holds an amount when MultaValorFixo is set and a percentage otherwise.
        // Both are sent in hundredths, so 2.00 becomes 200, and the code "1" or "2" tells them
        // apart.
        const bool multa = t.PercentualMulta > 0;
        const TStringList& m = t.Mensagem();
        out += "\r\n" + Escrever(safra240::kSegmentoR,
                                 {fpNumero, ++registro, movimento, !multa ? "0" : t.MultaValorFixo ? "1" : "2",
                                  multa ? sys::FormatDateTime("ddmmyyyy", detail::DataDaMulta(t))
                                                           : std::string("00000000"),
                                  multa ? Cents(t.PercentualMulta) : 0,
                                  m.empty() ? std::string(80, ' ') : Mensagem(m, 0) + Mensagem(m, 1)},
                                 &t);
    }
    // The counters are stored after the last Escrever, the last step that could refuse a field.
    FSequencia = registro;
    if (kind >= 0) {
        ++FQuantidade[kind];
        // Totals are summed as whole cents, so adding many titles brings no rounding error.
        FValorCentavos[kind] += Cents(t.ValorDocumento());
    }
    return out;
}

// Reads the counters without resetting them, so it has to come after the last title and before the
// next header. The list passed in is not used.
std::string TOrviBancoSafra::GerarRegistroTrailler240(TStringList&) {
    // The two added records are the batch's own header and trailer: one entry with P, Q and R
    // gives 3 + 2 = 5.
    const std::string lote =
        Escrever(safra240::kTrailerLote, {fpNumero, FSequencia + 2, FQuantidade[0], FValorCentavos[0], FQuantidade[1],
                                          FValorCentavos[1], FQuantidade[2], FValorCentavos[2], FQuantidade[3],
                                          FValorCentavos[3]});
    // The file count also takes in the file header and this line, hence 4: the same single entry
    // gives 3 + 4 = 7.
    const std::string arquivo = Escrever(cnab240::kTrailerArquivo, {fpNumero, FSequencia + 4});
    return lote + "\r\n" + arquivo;
}

}  // namespace boleto
