// Banco Industrial do Brasil: check digit, free field, printed fields and the
// CNAB 400 remittance (header, detail, guarantor and NF-e records; the
// trailer is the base's).
#include "boleto/banks/industrialbrasil/bancoindustrialbrasil.h"

#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/fibra/bancofibra.h"
#include "boleto/banks/fibra/registros400.h"
#include "boleto/banks/industrialbrasil/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Drops punctuation but keeps letters, in upper case, then pads: an 11-digit CPF gains three
// zeros. A longer value is refused, since cutting it would name another holder.
std::string Inscricao(std::string_view documento, const TOrviTitulo& t, const char* campo) {
    const std::string s = LettersDigitsUpper(documento);
    if (s.size() > 14) throw EOrviBoleto(TituloCampo(t, campo) + ": o valor " + s + " não cabe em 14 posições");
    return ZeroLeft(s, 14);
}

// Stricter than Inscricao: after trimming, punctuation is refused rather than dropped, so "12-3"
// throws. "123" with n = 10 becomes "0000000123", and an empty value passes as zeros.
std::string Digitos(std::string_view v, std::size_t n, const TOrviTitulo& t, const char* campo) {
    const std::string s(util::Trim(std::string(v)));
    if (DigitsOnly(s) != s || s.size() > n)
        throw EOrviBoleto(TituloCampo(t, campo) + ": o valor " + s + " não cabe em " + std::to_string(n) + " posições");
    return ZeroLeft(s, n);
}

// Matches the kind exactly, without trimming; a kind not in the table is returned unchanged.
std::string EspecieRemessa(const std::string& especie) {
    static constexpr std::string_view k[][2] = {{"DM", "01"}, {"NP", "02"}, {"CHQ", "03"}, {"LC", "04"}, {"RC", "05"},
                                                {"AS", "08"}, {"DS", "12"}, {"CC", "31"},  {"OUT", "99"}};
    for (const auto& row : k)
        if (especie == row[0]) return std::string(row[1]);
    return especie;
}

}  // namespace

TOrviBancoIndustrialBrasil::TOrviBancoIndustrialBrasil(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpLeRetorno = true;
}

std::string TOrviBancoIndustrialBrasil::GetLocalPagamento() { return "Pagavel em qualquer banco até o vencimento."; }

// Codes other than these three, "110" and "121" among them, come back trimmed but otherwise
// unchanged.
std::string TOrviBancoIndustrialBrasil::CarteiraCodigo(const std::string& carteira) {
    const std::string c = util::Trim(carteira);
    if (c == "D" || c == "4") return "110";
    if (c == "6") return "121";
    return c;
}

// Each character counts as its code minus that of "0": a carteira "D" counts
// as 20, as the bank computes it.
std::string TOrviBancoIndustrialBrasil::CalcularDigitoVerificador(const TOrviTitulo& t) {
    // The carteira goes in as the title holds it, not through CarteiraCodigo, so "4" and "110" can
    // give different digits. Agency "0001", carteira "110" and number 1 sum to 2 + 1 + 2 + 1 = 6,
    // which gives digit 4.
    const std::string base = Cedente().Agencia() + t.Carteira() + Digitos(t.NossoNumero(), 10, t, "nosso número");
    int soma = 0, peso = 2;
    for (auto it = base.rbegin(); it != base.rend(); ++it) {
        // Weights run 2, 1, 2, 1 from the right. Products above 9 are folded to one digit: a "D"
        // under weight 2 gives 40, then 4.
        int p = (static_cast<unsigned char>(*it) - '0') * peso;
        // Characters below "0" give negative products, which the folding loop would skip. A blank
        // under weight 2 gives -32, taken as 32 and folded to 5.
        if (p < 0) p = -p;
        while (p > 9) p = p / 10 + p % 10;
        soma += p;
        peso = peso == 2 ? 1 : 2;
    }
    // A sum ending in 0 needs its own case, as 10 - 0 would yield two characters; a sum of 27
    // gives 3.
    return std::to_string(soma % 10 == 0 ? 0 : 10 - soma % 10);
}

// The parts must fill the 25 positions of a bar code's free field: 4 + 3 + 7 + 10 + 1. Digitos
// refuses a part that is too long, so none can push the next one along.
std::string TOrviBancoIndustrialBrasil::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    return Digitos(Cedente().Agencia(), 4, t, "agência") + Digitos(CarteiraCodigo(t.Carteira()), 3, t, "carteira") +
           Digitos(Cedente().Operacao, 7, t, "operação") + Digitos(t.NossoNumero(), 10, t, "nosso número") +
           CalcularDigitoVerificador(t);
}

// Tests the carteira as typed, so "D", "4" and "6" are refused here although the free field
// translates them. Agency "0001" with digit "9", carteira "110" and number 1 print as
// "00019/110/0000000001-4".
std::string TOrviBancoIndustrialBrasil::MontarCampoNossoNumero(const TOrviTitulo& t) {
    const std::string carteira = util::Trim(t.Carteira());
    if (carteira != "121" && carteira != "110")
        throw platform::sys::Exception("Carteira Inválida.\nUtilize \"121\" ou \"110\"");
    return Cedente().Agencia() + Cedente().AgenciaDigito + "/" + carteira + "/" + ZeroLeft(t.NossoNumero(), 10) +
           "-" + CalcularDigitoVerificador(t);
}

std::string TOrviBancoIndustrialBrasil::MontarCampoCodigoCedente(const TOrviTitulo&) {
    return Cedente().Agencia() + Cedente().AgenciaDigito + "/" + Cedente().CodigoCedente;
}

std::string TOrviBancoIndustrialBrasil::CodigoComando(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaProtestar: return "09";
        case toRemessaNaoProtestar: return "10";
        case toRemessaSustarProtesto: return "18";
        case toRemessaAlterarValorTitulo: return "47";
        default: return "01";
    }
}

void TOrviBancoIndustrialBrasil::GerarRegistroHeader400(int, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    remessa.push_back(UpperAscii(Escrever(industrial400::kHeader, {c.CodigoCedente, c.Nome, sys::Now()})));
}

// Collects the title's detail, guarantor and NF-e lines in a local list and appends them to the
// remittance at the end. If a value is refused on the way, no partial set of lines has been added.
void TOrviBancoIndustrialBrasil::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    // An unset date would be written as 30/12/1899.
    if (t.Vencimento() <= 0) throw EOrviBoleto(TituloCampo(t, "vencimento") + ": data não informada");
    if (t.DataDocumento <= 0) throw EOrviBoleto(TituloCampo(t, "data de emissão") + ": data não informada");
    // A guarantor exists when its document is not blank. This decides both whose inscription the
    // detail carries and whether a guarantor record follows.
    const bool avalista = !util::Trim(a.CNPJCPF).empty();
    const std::string tipoAvalista = a.Pessoa == pFisica ? "03" : "04";
    const std::string tipoInscricao =
        avalista ? tipoAvalista : c.TipoInscricao == pFisica ? std::string("01") : std::string("02");
    const char* tipoMulta = t.MultaValorFixo ? "1" : t.PercentualMulta > 0 ? "2" : "0";
    // With the fixed-amount flag the fine is in cents: 150.00 at 2 percent is 150 * 2 = 300,
    // because dividing by 100 and converting to cents cancel out. Otherwise it is the rate with
    // four decimals, so 2 percent is 20000.
    const double multa = t.MultaValorFixo         ? t.ValorDocumento().ToDouble() * t.PercentualMulta
                         : t.PercentualMulta > 0 ? t.PercentualMulta * 10000
                                                 : 0;
    // Rounds first, because a plain cast would turn a product just under a whole number into one
    // less.
    const auto valorMulta = static_cast<std::int64_t>(std::nearbyint(multa));
    const std::int64_t carteira = ToInt(util::Trim(t.Carteira()), -1);
    const char* digitoCarteira = carteira == 4 || carteira == 110 ? "4" : carteira == 6 || carteira == 121 ? "6" : "0";
    int diasProtesto = t.DiasDeProtesto();
    // An explicit number of days wins; the protest date is used just when that number is 0. A
    // protest date before the due date ends as 0, which the detail writes with code "10" instead
    // of "00".
    if (diasProtesto == 0 && t.DataProtesto() > 0) diasProtesto = WholeDays(t.Vencimento(), t.DataProtesto());
    if (diasProtesto < 0) diasProtesto = 0;
    const bool desconto = detail::DataDoDesconto(t) > 0;
    TStringList linhas;
    // Counts the lines already in the remittance and those waiting here, at the moment of the
    // call. After the header alone, the detail is 2, a guarantor record 3 and the first NF-e
    // record 4.
    auto sequencia = [&] { return static_cast<std::int64_t>(remessa.size() + linhas.size()) + 1; };
    linhas.push_back(UpperAscii(Escrever(
        industrial400::kDetalhe,
        {tipoInscricao, Inscricao(avalista ? a.CNPJCPF : c.CNPJCPF(), t, "inscrição"), c.CodigoCedente,
         t.SeuNumero.view(), t.NossoNumero(), CalcularDigitoVerificador(t), tipoMulta, valorMulta,
         valorMulta >= 1 ? "01" : "00", digitoCarteira, CodigoComando(t.OcorrenciaOriginal.Tipo), t.NumeroDocumento,
         t.Vencimento(), t.ValorDocumento(), EspecieRemessa(t.EspecieDoc), t.Aceite == atSim ? "A" : "N",
         t.DataDocumento, diasProtesto < 1 ? "10" : "00", t.ValorMoraJuros,
         desconto ? sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t)) : std::string("000000"), t.ValorDesconto, t.ValorIOF,
         t.ValorAbatimento, s.Pessoa == pFisica ? "01" : "02", Inscricao(s.CNPJCPF, t, "inscrição do pagador"),
         StripAccents(s.NomeSacado), StripAccents(s.Logradouro + " " + s.Numero + " " + s.Complemento),
         StripAccents(s.Bairro), CepDigitos(t, s.CEP, "CEP do pagador"), StripAccents(s.Cidade), StripAccents(s.UF),
         a.NomeAvalista, static_cast<std::int64_t>(diasProtesto), sequencia()},
        &t)));
    // The guarantor goes straight after the detail, in the layout shared with Fibra, and must be
    // in the list before the NF-e records ask for their first number.
    if (avalista)
        linhas.push_back(UpperAscii(Escrever(
            fibra400::kAvalista,
            {static_cast<std::int64_t>(a.Pessoa == pFisica ? 3 : 4), Inscricao(a.CNPJCPF, t, "inscrição do avalista"),
             StripAccents(a.Logradouro + " " + a.Numero + " " + a.Complemento), StripAccents(a.Bairro),
             CepDigitos(t, a.CEP, "CEP do avalista"), StripAccents(a.Cidade), StripAccents(a.UF), sequencia()},
            &t)));
    // The range expression is evaluated once, so RegistrosNFe receives the number of its first
    // line and the appends in the loop do not alter it.
    for (std::string& l : TOrviBancoFibra::RegistrosNFe(t, sequencia())) linhas.push_back(std::move(l));
    for (std::string& l : linhas) remessa.push_back(std::move(l));
}

}  // namespace boleto
