// Sicredi CNAB 400 remittance. The interest letter and the species letter are
// worked out for the record only: the title keeps its own codes, so a second
// run writes the same file.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/sicredi/bancosicredi.h"
#include "boleto/banks/sicredi/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

namespace {

// A date before the year 2000, the zero of an unset date included, becomes six zeros; later ones
// go as day, month and two-digit year.
std::string Data6(TDateTime d) { return d < sys::EncodeDate(2000, 1, 1) ? std::string("000000") : sys::FormatDateTime("ddmmyy", d); }

// Keeps letters as well as digits, since a CNPJ may hold letters, and fills with zeros on the left
// to 14: an 11-digit CPF gains three zeros.
std::string Inscricao(const std::string& doc) { return ZeroLeft(LettersDigitsUpper(doc), 14); }

// An empty part still gets its comma, so the parts keep their places: a street, no number and a
// district come out as "Rua A,,Centro".
std::string Juntar(std::initializer_list<std::string_view> partes) {
    std::string out;
    bool primeiro = true;
    for (std::string_view p : partes) {
        if (!primeiro) out += ",";
        out += p;
        primeiro = false;
    }
    return out;
}

// The instalment number and the total both pass through here, and both depend on Parcela() being 1
// or more in a carnê. Otherwise the field is two blanks, not "00".
std::string Parcela(const TOrviTitulo& t, int valor, const char* campo) {
    if (t.TipoImpressao != tipCarne || t.Parcela() < 1) return "  ";
    return NumeroCampo(valor, 2, TituloCampo(t, campo));
}

// "06" and the days when the date lies at least three days after the due date.
struct Instrucao {
    // The defaults are what a title without the instruction sends: "00" and zero days.
    std::string codigo = "00";
    int dias = 0;
};
// Serves protest and negativação alike. With the due date on day 10, day 13 gives {"06", 3} and
// day 12 gives {"00", 0}; the test data > 0 keeps an unset date out.
Instrucao InstrucaoComDias(const TOrviTitulo& t, TDateTime data) {
    if (data > 0 && data >= sys::IncDay(t.Vencimento(), 3)) return {"06", WholeDays(t.Vencimento(), data)};
    return {};
}

}  // namespace

// Kinds without a case go out as "01". GerarRegistroTransacao400 compares the result with "31" to
// decide on the complement, so a change to that code has to be made there too.
std::string TOrviBancoSicredi::CodigoRemessa(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtestoBaixa: return "18";
        case toRemessaCancelarInstrucaoProtesto: return "19";
        case toRemessaOutrasOcorrencias: return "31";
        case toRemessaNegativacaoSerasa: return "45";
        case toRemessaExcluirNegativacaoSerasa: return "75";
        case toRemessaExcluirNegativacaoSerasaBaixar: return "76";
        default: return "01";
    }
}

void TOrviBancoSicredi::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    remessa.push_back(UpperAscii(Escrever(sicredi400::kHeader,
                                          {ZeroLeft(c.CodigoCedente, 5), Inscricao(c.CNPJCPF()),
                                           sys::FormatDateTime("yyyymmdd", sys::Now()), numeroRemessa})));
}

// Appends one detail, in form A or C, and then the records the title calls for: messages,
// informativo, avalista, second discount and PIX, in that order. The values handed to Escrever
// carry no field names, so their order must follow the layout in registros400.h.
void TOrviBancoSicredi::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    // Read through a const title: the printing and terms groups are not made by reading them.
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    // 1 is also the fallback, so a Modalidade that cannot be read as a number takes form A.
    const bool cobrancaA = ToInt(c.Modalidade, 1) == 1;
    const std::string tipoCobranca = cobrancaA ? "A" : "C";
    // The key belongs to the payee, not the title: it puts "H" in the detail and adds the PIX
    // record at the end.
    const bool pix = !c.PIX.Chave.empty();
    const std::string nosso = ZeroLeft(DigitsOnly(MontarCampoNossoNumero(t)), 9);
    const std::string seuNumero = t.SeuNumero.view().empty() ? t.NumeroDocumento : t.SeuNumero.str();
    const std::string ocorrencia = CodigoRemessa(t.OcorrenciaOriginal.Tipo);
    // Chosen by length without punctuation: 11 characters give "1" and 14 give "2". An empty
    // document also counts as "1".
    const std::string pessoa = LettersDigitsUpper(s.CNPJCPF).size() < 12 ? "1" : "2";
    const std::string avalista = a.CNPJCPF.empty() ? std::string(14, ' ') : Inscricao(a.CNPJCPF);
    const std::string cep = CepDigitos(t, s.CEP, "CEP do pagador");
    // Sent in hundredths, so a fine of 2% goes as 200.
    const std::int64_t multa = Cents(CalcularPercentualMulta(t));
    const double juros = CalcularJurosDia(t);
    const std::string impressao = t.TipoImpressao == tipCarne ? "B" : "A";
    const std::string postagem = t.CarteiraEnvio == tceBanco ? "S" : "N";
    const std::string parcela = Parcela(t, t.Parcela(), "número da parcela");
    const std::string total = Parcela(t, t.TotalParcelas(), "total de parcelas");
    const std::string desconto = TipoDescontoToString(t.TipoDesconto);
    const std::string mora = NormalizarCodigoMora(t);
    const std::string especie = EspecieLetra(t.EspecieDoc);
    // Reads the list's size when called, before the record is pushed: with the header and one
    // detail in place, the next record gets 3.
    const auto seq = [&remessa] { return static_cast<std::int64_t>(remessa.size()) + 1; };

    if (cobrancaA) {
        const Instrucao protesto = InstrucaoComDias(t, t.DataProtesto());
        const Instrucao negativacao = InstrucaoComDias(t, t.DataNegativacao());
        const std::string complemento =
            ocorrencia == "31" ? CompOcorrenciaOutrosDadosToCodigo(t.OcorrenciaOriginal.ComplementoOutrosDados)
                               : std::string(" ");
        // "B" needs both conditions, the client issuing and the cedente sending; if either fails
        // the field is "A".
        const std::string emissao = c.ResponEmissao != tbCliEmite || t.CarteiraEnvio != tceCedente ? "A" : "B";
        remessa.push_back(UpperAscii(Escrever(
            sicredi400::kDetalheA,
            {tipoCobranca, "A", impressao, pix ? "H" : " ", desconto, mora, nosso,
             sys::FormatDateTime("yyyymmdd", sys::Now()), complemento, postagem, emissao, parcela, total,
             t.ValorDescontoAntDia(), multa, ocorrencia, seuNumero, t.Vencimento(), t.ValorDocumento(), especie,
             t.Aceite == atSim ? "S" : "N", t.DataDocumento, protesto.codigo, protesto.dias, juros,
             Data6(detail::DataDoDesconto(t)), t.ValorDesconto, negativacao.codigo, negativacao.dias, t.ValorAbatimento, pessoa,
             Inscricao(s.CNPJCPF), StripAccents(s.NomeSacado),
             StripAccents(Juntar({s.Logradouro, s.Numero, s.Bairro, s.Cidade, s.UF})), cep, avalista,
             StripAccents(a.NomeAvalista), seq()},
            &t)));
    } else {
        // Form C has fields of their own for city and state, so Juntar gets three address parts
        // here against five in form A. Protest, negativação and avalista are not part of this
        // detail.
        remessa.push_back(UpperAscii(Escrever(
            sicredi400::kDetalheC,
            {tipoCobranca, " ", impressao, pix ? "H" : " ", desconto, mora, nosso, postagem, parcela, total,
             t.ValorDescontoAntDia(), multa, ocorrencia, seuNumero, t.Vencimento(), t.ValorDocumento(), especie,
             t.DataDocumento, juros, Data6(detail::DataDoDesconto(t)), t.ValorDesconto, pessoa, Inscricao(s.CNPJCPF),
             StripAccents(s.NomeSacado), StripAccents(Juntar({s.Logradouro, s.Numero, s.Bairro})), cep,
             StripAccents(s.Cidade), s.UF, seq()},
            &t)));
    }

    const TStringList& m = t.Mensagem();
    auto linha = [](const TStringList& l, std::size_t i) { return i < l.size() ? l[i] : std::string(); };
    // A write-off request sends no messages. Otherwise one record holds the first four lines, with
    // empty texts for those missing.
    if (!m.empty() && t.OcorrenciaOriginal.Tipo != toRemessaBaixar)
        remessa.push_back(UpperAscii(Escrever(
            sicredi400::kMensagens, {nosso, linha(m, 0), linha(m, 1), linha(m, 2), linha(m, 3), seuNumero, seq()},
            &t)));

    const TStringList& info = t.Informativo();
    const std::string identificacao = cobrancaA ? seuNumero : ZeroLeft(nosso, 10);
    for (std::size_t bloco = 0; bloco < 2 && bloco * 4 < info.size(); ++bloco) {
        const std::size_t i = bloco * 4;
        const auto n = [&](std::size_t k) { return IntDigits(static_cast<std::int64_t>(i + k + 1), 2); };
        remessa.push_back(UpperAscii(Escrever(
            sicredi400::kInformativo,
            {ZeroLeft(c.CodigoCedente, 5), identificacao, bloco == 0 ? tipoCobranca : std::string("A"), n(0),
             linha(info, i), n(1), linha(info, i + 1), n(2), linha(info, i + 2), n(3), linha(info, i + 3), seq()},
            &t)));
    }

    const auto preenchido = [](const std::string& v) { return !util::Trim(v).empty(); };
    // Number, district and complement may be blank; if one of the six fields tested here is blank,
    // the whole record is left out.
    if (preenchido(a.NomeAvalista) && preenchido(a.CNPJCPF) && preenchido(a.Logradouro) && preenchido(a.CEP) &&
        preenchido(a.UF) && preenchido(a.Cidade))
        remessa.push_back(UpperAscii(Escrever(
            sicredi400::kAvalista,
            {nosso, seuNumero, Inscricao(a.CNPJCPF), StripAccents(a.NomeAvalista),
             StripAccents(Juntar({a.Logradouro, a.Numero, a.Bairro, a.Complemento})), StripAccents(a.Cidade),
             CepDigitos(t, a.CEP, "CEP do avalista"), a.UF, seq()},
            &t)));

    if (t.ValorDesconto2() > Currency() && t.DataDesconto2() > 0)
        remessa.push_back(UpperAscii(Escrever(sicredi400::kDesconto2,
                                              {nosso, seuNumero, Inscricao(s.CNPJCPF), Inscricao(a.CNPJCPF),
                                               Data6(t.DataDesconto2()), t.ValorDesconto2(), seq()},
                                              &t)));

    if (pix)
        remessa.push_back(UpperAscii(
            Escrever(sicredi400::kPix, {nosso, seuNumero, titulo.QrCode().txId, seq()}, &t)));
}

// Has to run last: its number is the size before it plus one, so a header and two records give 4.
void TOrviBancoSicredi::GerarRegistroTrailler400(TStringList& remessa) {
    remessa.push_back(UpperAscii(Escrever(sicredi400::kTrailer, {ZeroLeft(Cedente().CodigoCedente, 5),
                                                                  static_cast<std::int64_t>(remessa.size()) + 1})));
}

}  // namespace boleto
