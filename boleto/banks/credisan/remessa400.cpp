// Credisan CNAB 400 remittance. The charges are checked before anything is
// added; rates are written in ten-thousandths with fixed formatting (never
// the machine's decimal separator).
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/credisan/bancocredisan.h"
#include "boleto/banks/credisan/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

namespace {

// The search is an exact, case-sensitive match on the short code, so "DM" gives "01" and "dm"
// falls through. An empty or unlisted kind is not refused here: it leaves as "00".
std::string Especie(const std::string& especie) {
    static constexpr std::string_view k[][2] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DR", "06"}, {"LC", "08"},
        {"WR", "09"}, {"CQ", "10"}, {"DS", "12"}, {"ND", "13"}, {"TM", "14"}, {"TS", "15"},
        {"FT", "18"}, {"AS", "20"}, {"ME", "21"}, {"PC", "22"}, {"OT", "99"}};
    for (const auto& row : k)
        if (especie == row[0]) return std::string(row[1]);
    return "00";
}

// Keeps one character for a one-column check digit. An empty value becomes "0", so the header
// column still gets a digit.
std::string Primeiro(const std::string& s) { return s.empty() ? std::string("0") : s.substr(0, 1); }

}  // namespace

// Kinds without a case, including every toRetorno kind, take the default "01". A new instruction
// therefore needs its own case here, or it goes out under the default code without any error.
std::string TOrviBancoCredisan::CodigoRemessa(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaDebitarEmConta: return "03";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaAlterarControleParticipante: return "07";
        case toRemessaAlterarNumeroControle: return "08";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtestoBaixa: return "10";
        case toRemessaDispensarJuros: return "11";
        case toRemessaAlterarNomeEnderecoSacado: return "12";
        case toRemessaRecusaAlegacaoSacado: return "30";
        case toRemessaOutrasOcorrencias: return "31";
        case toRemessaBaixaporPagtoDiretoCedente: return "34";
        default: return "01";
    }
}

// The rate is multiplied by 100 before Cents scales it again, which gives the four implied
// decimals. A rate of 2.5 becomes 250, then 25000, and is written as "025000" in the six
// positions. campo only names the field in the error text.
std::string TOrviBancoCredisan::Taxa(const TOrviTitulo& t, double taxa, const char* campo) {
    return NumeroCampo(Cents(taxa * 100), 6, TituloCampo(t, campo));
}

void TOrviBancoCredisan::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    fNumeroRemessa = numeroRemessa;
    const TOrviCedente& c = Cedente();
    // The values are matched to kHeader by position, so a change in the order or number of fields
    // there must be repeated here. Upper-casing comes after the line is assembled and so covers
    // the literal text too.
    remessa.push_back(UpperAscii(Escrever(
        credisan400::kHeader,
        {"COBRANÇA", detail::RightStr(c.Agencia(), 4), Primeiro(c.AgenciaDigito), ZeroLeft(c.Conta(), 8),
         Primeiro(c.ContaDigito), ZeroLeft(util::Trim(c.Convenio), 6), fpNome, fpNumero, UpperAscii(fpNome),
         sys::FormatDateTime("ddmmyy", sys::Now()), numeroRemessa})));
}

// Every check, and the whole assembly of the line, runs before push_back. If any of them throws,
// remessa still holds just the earlier records and its sequence numbers stay unbroken.
void TOrviBancoCredisan::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    // The record carries interest as a rate written by Taxa. Any code other than monthly rate or
    // exempt is refused, because its value would be written as if it were a percentage.
    if (t.CodigoMoraJuros != cjTaxaMensal && t.CodigoMoraJuros != cjIsento)
        throw EOrviBoleto("Permitido somente Taxa Juros Mensal");
    if (t.CodigoMulta != cmPercentual && t.CodigoMulta != cmIsento)
        throw EOrviBoleto("Permitido somente Taxa (Percentual) Multa Mensal");
    // This flag is separate from CodigoMulta: a title marked cmPercentual but holding a fixed
    // amount passes the test above and is stopped here.
    if (t.MultaValorFixo) throw EOrviBoleto("Permitido somente Taxa Multa Mensal");
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    // Decides who numbers the title. When the client issues, the record carries the real number,
    // its digit and "109"; otherwise eleven zeros, a blank digit and "112". The three choices
    // below must stay in step.
    const bool cliente = c.ResponEmissao == tbCliEmite;
    std::string mensagem;
    const TStringList& m = t.Mensagem();
    // Just the first message line is used, and the size test must come before m[0]. A blank first
    // line falls through to the guarantor even if later lines have text.
    if (!m.empty() && !m[0].empty()) {
        mensagem = m[0];
    } else if (!a.CNPJCPF.empty()) {
        // The name is cut so that both forms end at the same width with an unpunctuated document:
        // 21 + 5 + 14 = 40 for a company, 25 + 4 + 11 = 40 for a person.
        mensagem = a.Pessoa == pJuridica ? Copy(a.NomeAvalista, 1, 21) + " CNPJ" + a.CNPJCPF
                                         : Copy(a.NomeAvalista, 1, 25) + " CPF" + a.CNPJCPF;
    }
    const std::string endereco =
        util::Trim(s.Logradouro) + ", " + util::Trim(s.Numero) + ", " + util::Trim(s.Complemento);
    // The last value is the record's sequence number. It is computed before push_back adds the
    // line, so with just the header present size() is 1 and the first detail gets 2. The discount
    // date is written only for a positive discount dated after 1 January 2000, otherwise six
    // zeros. Negativação days, when at least 1, take the place of the protest days in the shared
    // field.
    remessa.push_back(Escrever(
        credisan400::kDetalhe,
        {c.TipoInscricao == pFisica ? "01" : "02", ZeroLeft(LettersDigitsUpper(c.CNPJCPF()), 14),
         ZeroLeft(c.Agencia(), 4), c.AgenciaDigito, ZeroLeft(c.Conta(), 8), c.ContaDigito,
         ZeroLeft(util::Trim(c.Convenio), 6), t.SeuNumero.view(),
         cliente ? ZeroLeft(t.NossoNumero(), 11) : std::string(11, '0'),
         cliente ? CalcularDigitoVerificador(t) : std::string(" "), t.Parcela(), a.CNPJCPF.empty() ? " " : "A",
         cliente ? "109" : "112", ZeroLeft(t.Carteira(), 2), CodigoRemessa(t.OcorrenciaOriginal.Tipo),
         t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(), fpNumero, ZeroLeft(c.Agencia(), 4),
         Especie(t.EspecieDoc), t.Aceite == atSim ? "A" : "N", t.DataDocumento, ZeroLeft(t.Instrucao1(), 2),
         ZeroLeft(t.Instrucao2(), 2), Taxa(t, t.ValorMoraJuros, "taxa de juros"),
         Taxa(t, t.PercentualMulta, "taxa de multa"),
         t.ValorDesconto > Currency() && detail::DataDoDesconto(t) > sys::EncodeDate(2000, 1, 1)
             ? sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t))
             : std::string("000000"),
         t.ValorDesconto, t.ValorIOF, t.ValorAbatimento,
         s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "00",
         ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 14), s.NomeSacado, endereco, util::Trim(s.Bairro),
         CepDigitos(t, s.CEP, "CEP do pagador"), util::Trim(s.Cidade), s.UF, mensagem,
         t.DiasDeNegativacao() >= 1 ? t.DiasDeNegativacao() : t.DiasDeProtesto(),
         static_cast<std::int64_t>(remessa.size()) + 1},
        &t));
}

// Must run after the last detail, since its number comes from the lines already present: a header
// and two details make size() 3, so the trailer is numbered 4.
void TOrviBancoCredisan::GerarRegistroTrailler400(TStringList& remessa) {
    remessa.push_back(UpperAscii(Escrever(credisan400::kTrailer, {static_cast<std::int64_t>(remessa.size()) + 1})));
}

}  // namespace boleto
