// Banco Fibra: carteira aliases, check digit, free field, printed fields,
// document kinds and the CNAB 400 remittance (header, detail, NF-e records,
// guarantor record; the trailer is the base's).
#include "boleto/banks/fibra/bancofibra.h"

#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/fibra/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Removes punctuation but keeps letters, then fills with zeros to 14: an 11-digit CPF gets three
// in front. A longer value is refused with the title and field named, because cutting it would
// write a different registration.
std::string Inscricao(std::string_view documento, const TOrviTitulo& t, const char* campo) {
    const std::string s = LettersDigitsUpper(documento);
    if (s.size() > 14) throw EOrviBoleto(TituloCampo(t, campo) + ": o valor " + s + " não cabe em 14 posições");
    return ZeroLeft(s, 14);
}

// A number of exactly n digits (zero-filled), refused when longer or not digits.
std::string Digitos(std::string_view v, std::size_t n, const TOrviTitulo& t, const char* campo) {
    // Only outer blanks are forgiven; a dot or dash inside the value is refused. An empty value
    // passes and becomes n zeros.
    const std::string s(util::Trim(std::string(v)));
    if (DigitsOnly(s) != s || s.size() > n)
        throw EOrviBoleto(TituloCampo(t, campo) + ": o valor " + s + " não cabe em " + std::to_string(n) + " posições");
    return ZeroLeft(s, n);
}

// Builds one 80-column invoice slot: number 15, amount in cents 13, date 8, key 44. An unset date
// becomes eight zeros to hold the key in place.
std::string NotaFiscal(const TOrviDadosNFe& n, const TOrviTitulo& t) {
    return BlankRight(n.NumNFe, 15) + NumeroCampo(Cents(n.ValorNFe), 13, TituloCampo(t, "valor da NF-e")) +
           (n.EmissaoNFe > 0 ? sys::FormatDateTime("ddmmyyyy", n.EmissaoNFe) : std::string(8, '0')) +
           Digitos(n.ChaveNFe, 44, t, "chave da NF-e");
}

}  // namespace

TOrviBancoFibra::TOrviBancoFibra(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

std::string TOrviBancoFibra::GetLocalPagamento() { return "Pagavel em toda rede bancaria"; }

// Empty on purpose of form: neither call raises an error, so an agency or account without a check
// digit gets past both.
void TOrviBancoFibra::EhObrigatorioAgenciaDV() {}
void TOrviBancoFibra::EhObrigatorioContaDV() {}

int TOrviBancoFibra::DefinePosicaoNossoNumeroRetorno() { return Boleto().LayoutRemessa == c240 ? 38 : 63; }

// Brings the aliases to the numeric code used in the check digit and the barcode. "D" gives "110";
// "6" and "06" both give "121", as the comparison is by number. The letter is matched in upper
// case only, and other values are returned trimmed.
std::string TOrviBancoFibra::CarteiraCodigo(const std::string& carteira) {
    const std::string c = util::Trim(carteira);
    if (c == "D") return "110";
    if (!c.empty() && DigitsOnly(c) == c && ToInt(c, 0) == 6) return "121";
    return c;
}

// Goes the other way, to the single character the detail carries. Normalising first makes alias
// and code equal: "06" becomes "121" and then "6", and "110" gives "D". Other values keep just
// their first character, and an empty one gives a blank.
std::string TOrviBancoFibra::CarteiraRemessa(const std::string& carteira) {
    const std::string c = CarteiraCodigo(carteira);
    if (DigitsOnly(c) == c && !c.empty()) {
        if (ToInt(c, 0) == 110) return "D";
        if (ToInt(c, 0) == 121) return "6";
    }
    return c.empty() ? std::string(" ") : c.substr(0, 1);
}

// Modulo 10 over 17 digits: agency 4, carteira 3, number 10. Digitos guarantees plain digits,
// which the *it - '0' step relies on. Agency 1, carteira 110 and number 123 give
// 00011100000000123; the weighted sum is 14, so the digit is 6.
std::string TOrviBancoFibra::CalcularDigitoVerificador(const TOrviTitulo& t) {
    const std::string base = Digitos(Cedente().Agencia(), 4, t, "agência") +
                             Digitos(CarteiraCodigo(t.Carteira()), 3, t, "carteira") +
                             Digitos(t.NossoNumero(), 10, t, "nosso número");
    int soma = 0, peso = 2;
    for (auto it = base.rbegin(); it != base.rend(); ++it) {
        // Weights alternate 2 and 1 from the right. A product above 9 counts as the sum of its
        // digits: 8 x 2 = 16 adds 7.
        const int p = (*it - '0') * peso;
        soma += p > 9 ? p / 10 + p % 10 : p;
        peso = peso == 2 ? 1 : 2;
    }
    // A sum that is a multiple of 10 must give 0 directly, since the subtraction would yield 10,
    // two characters instead of one.
    return std::to_string(soma % 10 == 0 ? 0 : 10 - soma % 10);
}

// The widths add up to the 25 positions of a barcode free field: 4 + 3 + 7 + 10 + 1. Digitos
// refuses a part that is too long, so one field cannot push the next out of place.
std::string TOrviBancoFibra::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    return Digitos(Cedente().Agencia(), 4, t, "agência") + Digitos(CarteiraCodigo(t.Carteira()), 3, t, "carteira") +
           Digitos(Cedente().Operacao, 7, t, "operação") + Digitos(t.NossoNumero(), 10, t, "nosso número") +
           CalcularDigitoVerificador(t);
}

// Prints the number as the title holds it, while the digit is computed on its ten-digit form. The
// carteira appears as its code, so "D" is shown as 110.
std::string TOrviBancoFibra::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return CarteiraCodigo(t.Carteira()) + "/" + t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TOrviBancoFibra::MontarCampoCodigoCedente(const TOrviTitulo&) {
    return ZeroLeft(Cedente().Agencia(), 4) + "/" + ZeroLeft(Cedente().Conta(), 9);
}

// An unlisted kind is written as its own text; the detail refuses one that
// is not two characters long.
std::string TOrviBancoFibra::DefineEspecieDoc(const TOrviTitulo& t) {
    static constexpr std::string_view k[][2] = {{"DM", "01"}, {"NP", "02"}, {"CQ", "03"}, {"LC", "04"}, {"REC", "05"},
                                                {"AS", "08"}, {"DS", "12"}, {"CC", "31"}, {"OUT", "99"}};
    // Matching ignores case and outer blanks, so " dm " gives "01". The fallback below returns the
    // original text, not this cleaned copy.
    const std::string e = UpperAscii(util::Trim(t.EspecieDoc));
    for (const auto& row : k)
        if (e == row[0]) return std::string(row[1]);
    return t.EspecieDoc;
}

// "0" means no fine, "1" a percentage and "2" a fixed amount. PercentualMulta is tested first, so
// a fixed fine also needs it above zero.
std::string TOrviBancoFibra::DefineTipoMulta(const TOrviTitulo& t) {
    if (t.PercentualMulta <= 0) return "0";
    return t.MultaValorFixo ? "2" : "1";
}

// Packs three invoices into each record, so four invoices give two records. The sequencia argument
// is the number of the first one; later ones add the count of lines already built here. No
// invoices, no records.
std::vector<std::string> TOrviBancoFibra::RegistrosNFe(const TOrviTitulo& t, std::int64_t sequencia) {
    std::vector<std::string> linhas;
    const TOrviListadeNFes& notas = t.ListaDadosNFe();
    for (int i = 0; i < notas.Count(); i += 3) {
        // A record always has three slots. An unused one is 15 blanks and 65 zeros, the same 80
        // columns as a real invoice with the number blank and amount, date and key at zero.
        std::string slot[3];
        for (int k = 0; k < 3; ++k)
            slot[k] = i + k < notas.Count() ? NotaFiscal(notas[i + k], t) : std::string(15, ' ') + std::string(65, '0');
        linhas.push_back(UpperAscii(Escrever(
            fibra400::kNFe, {slot[0], slot[1], slot[2], sequencia + static_cast<std::int64_t>(linhas.size())}, &t)));
    }
    return linhas;
}

void TOrviBancoFibra::GerarRegistroHeader400(int, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    remessa.push_back(UpperAscii(Escrever(fibra400::kHeader, {c.CodigoCedente, c.Nome, sys::Now()})));
}

std::string TOrviBancoFibra::GerarRegistroHeader240(int) {
    throw platform::sys::Exception("Não implementado CNAB240");
}

// Writes a title's lines in a set order: detail, NF-e records, then the guarantor. Both dates are
// checked before anything is built.
void TOrviBancoFibra::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    // An unset date would be written as 30/12/1899.
    if (t.Vencimento() <= 0) throw EOrviBoleto(TituloCampo(t, "vencimento") + ": data não informada");
    if (t.DataDocumento <= 0) throw EOrviBoleto(TituloCampo(t, "data de emissão") + ": data não informada");
    const bool multa = t.PercentualMulta > 0;
    // Days from the due date to the start of the fine: due on the 10th with a fine from the 12th
    // gives 2. Without a fine, or with a fine date not after the due date, it is 0, so no negative
    // count reaches the field.
    const std::int64_t diasMulta =
        multa && detail::DataDaMulta(t) > t.Vencimento() ? WholeDays(t.Vencimento(), detail::DataDaMulta(t)) : 0;
    // A discount date before 1 January 2000 counts as not given and is written as "000000". This
    // also catches an unset date.
    const bool desconto = detail::DataDoDesconto(t) >= sys::EncodeDate(2000, 1, 1);
    // Records of one title are made first and appended together: a refused
    // NF-e leaves no detail behind.
    TStringList linhas;
    // Counts the waiting lines as well as those already in remessa, since this title's are not
    // there yet. With only the header written, the detail gets 2 and the next record 3.
    auto sequencia = [&] { return static_cast<std::int64_t>(remessa.size() + linhas.size()) + 1; };
    // The fine goes out in hundredths, 2% as 200. It is rounded before the cast because a binary
    // product can fall just short: 1.15 x 100 may come to 114.999..., which a plain cast would cut
    // to 114.
    linhas.push_back(UpperAscii(Escrever(
        fibra400::kDetalhe,
        {ZeroLeft(DefineTipoInscricao(), 2), Inscricao(c.CNPJCPF(), t, "inscrição da empresa"), c.CodigoCedente,
         t.NumeroDocumento, t.NossoNumero() + CalcularDigitoVerificador(t), DefineTipoMulta(t),
         multa ? static_cast<std::int64_t>(std::nearbyint(t.PercentualMulta * 100)) : std::int64_t{0}, diasMulta,
         CarteiraRemessa(t.Carteira()), TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo), t.SeuNumero.view(),
         t.Vencimento(), t.ValorDocumento(), DefineEspecieDoc(t), DefineAceite(t), t.DataDocumento,
         DefineInstrucoesProtesto(t), t.ValorMoraJuros,
         desconto ? sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t)) : std::string("000000"), t.ValorDesconto, t.ValorIOF,
         t.ValorAbatimento, DefineTipoSacado(t), Inscricao(s.CNPJCPF, t, "inscrição do pagador"), s.NomeSacado,
         s.Logradouro + " " + s.Numero + " " + s.Complemento, s.Bairro, CepDigitos(t, s.CEP, "CEP do pagador"),
         s.Cidade, s.UF, a.NomeAvalista, t.DiasDeProtesto(), sequencia()},
        &t)));
    // sequencia() is evaluated once, before the loop adds anything, and RegistrosNFe numbers its
    // own lines from there.
    for (std::string& l : RegistrosNFe(t, sequencia())) linhas.push_back(std::move(l));
    // The guarantor's record depends on the registration number alone. The name goes in the detail
    // either way. It comes after the invoices, so its sequence is read once they are in linhas.
    if (!util::Trim(a.CNPJCPF).empty())
        linhas.push_back(UpperAscii(Escrever(
            fibra400::kAvalista,
            {ToInt(DefineTipoSacadoAvalista(t), 0), Inscricao(a.CNPJCPF, t, "inscrição do avalista"),
             a.Logradouro + " " + a.Numero + " " + a.Complemento, a.Bairro, CepDigitos(t, a.CEP, "CEP do avalista"),
             a.Cidade, a.UF, sequencia()},
            &t)));
    for (std::string& l : linhas) remessa.push_back(std::move(l));
}

}  // namespace boleto
