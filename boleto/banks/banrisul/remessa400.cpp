// Banrisul CNAB 400 remittance: header, one detail per title, the trailer with
// the sum of the titles written since the header (kept in this layout object,
// in cents). The instruction and interest defaults are worked out on copies:
// the title keeps its own. Every record is upper-cased.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/banrisul/bancobanrisul.h"
#include "boleto/banks/banrisul/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

namespace {

// Lines already in the list plus one. After the header the list holds one line, so the first
// detail is number 2, following the fixed "000001". It must be worked out before the new record is
// added, and the list must hold this remittance alone.
std::int64_t Sequencia(const TStringList& r) { return static_cast<std::int64_t>(r.size()) + 1; }

// Up to four characters of the agency, then the digits of the payee code, filled with zeros on the
// left to 13: "1234" and "567890" give "0001234567890".
std::string AgenciaCodigo(const TOrviCedente& c) {
    return ZeroLeft(util::LeftStr(util::Trim(c.Agencia()), 4) + DigitsOnly(c.CodigoCedente), 13);
}

// An amount of zero or less is written as n blanks, not zeros.
std::string ValorOuBrancos(Currency v, std::size_t n, const TOrviTitulo& t, const char* campo) {
    return v > Currency() ? NumeroCampo(Cents(v), n, TituloCampo(t, campo)) : std::string(n, ' ');
}

}  // namespace

// This table is not the same as the one for CNAB 240: codes "10" and "16" exist here alone. Other
// types go out as "01".
std::string TOrviBanrisul::CodigoMovimento400(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaProtestar: return "09";
        case toRemessaSustarProtesto: return "10";
        case toRemessaAlterarNumeroDiasProtesto: return "16";
        default: return "01";
    }
}

// Must come before the details: it starts the sum again, and its line makes the sequence numbers
// begin at 2.
void TOrviBanrisul::GerarRegistroHeader400(int, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    FSomaCentavos400 = 0;
    const TDateTime data = sys::Now();
    remessa.push_back(UpperAscii(Escrever(banrisul400::kHeader, {AgenciaCodigo(c), c.Nome, data})));
}

void TOrviBanrisul::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TDateTime venc = t.Vencimento();
    const std::string mora = t.CodigoMora().empty() ? std::string("0") : t.CodigoMora();
    // Protest and write-off count only when dated after the due date. Protest is tested first
    // below, so it wins when both apply, for the instruction and for the days alike.
    const bool protesto = t.DataProtesto() > 0 && t.DataProtesto() > venc;
    const bool baixa = t.DataBaixa > 0 && t.DataBaixa > venc;
    std::string instrucao1 = util::Trim(t.Instrucao1());
    if (protesto) {
        if (instrucao1.empty()) instrucao1 = "09";
    } else if (baixa) {
        if (instrucao1.empty()) instrucao1 = "15";
    } else {
        // With neither protest nor write-off ahead, "23" replaces even an instruction set on the
        // title; in the two branches above a set instruction is kept.
        instrucao1 = "23";
    }
    std::string instrucao2 = util::Trim(t.Instrucao2());
    // A fine fills the second instruction just when the title has none.
    if (t.PercentualMulta > 0 && instrucao2.empty()) instrucao2 = "18";
    const char* documento = c.ResponEmissao == tbBancoEmite ? "06" : c.ResponEmissao == tbBancoReemite ? "04" : "08";
    const char* carteira = t.CaracTitulo == tcVinculada ? "C" : t.CaracTitulo == tcVendor ? "F" : "1";
    // Two blanks when neither applies. Due on the 10th with protest on the 15th gives "05".
    std::string dias = "  ";
    if (protesto) dias = NumeroCampo(WholeDays(venc, t.DataProtesto()), 2, TituloCampo(t, "dias de protesto"));
    else if (baixa) dias = NumeroCampo(WholeDays(venc, t.DataBaixa), 2, TituloCampo(t, "dias para baixa"));
    // Stays 0 if interest starts on the due date, before it, or has no date.
    const int diasJuros = detail::DataDaMora(t) > 0 && detail::DataDaMora(t) > venc ? WholeDays(venc, detail::DataDaMora(t)) : 0;
    // The check digits are worked out from this zero-filled form, so they match the eight digits
    // written beside them.
    const std::string nosso = ZeroLeft(t.NossoNumero(), 8);
    // The values follow the order of kCamposDetalhe. The fine goes out as three digits with one
    // decimal: 2% times 0.1 is 0.20, 20 cents, "020". Sequencia is read while the arguments are
    // built, before the line joins the list.
    remessa.push_back(UpperAscii(Escrever(
        banrisul400::kDetalhe,
        {AgenciaCodigo(c), t.SeuNumero.view(), nosso, CalculaDigitosChaveASBACE(nosso),
         t.Mensagem().empty() ? std::string() : t.Mensagem()[0], carteira, CodigoMovimento400(t.OcorrenciaOriginal.Tipo),
         t.NumeroDocumento, venc, t.ValorDocumento(), documento, t.Aceite == atSim ? "A" : "N", t.DataDocumento,
         instrucao1, instrucao2, util::Trim(mora),
         t.ValorMoraJuros > 0 ? NumeroCampo(Cents(t.ValorMoraJuros), 12, TituloCampo(t, "juros de mora"))
                              : std::string(12, ' '),
         detail::DataDoDesconto(t) > 0 ? sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t)) : std::string(6, ' '),
         ValorOuBrancos(t.ValorDesconto, 13, t, "valor do desconto"), ValorOuBrancos(t.ValorIOF, 13, t, "valor do IOF"),
         ValorOuBrancos(t.ValorAbatimento, 13, t, "valor do abatimento"),
         s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "99", ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 14),
         s.NomeSacado, s.Logradouro + " " + s.Numero + " " + s.Complemento,
         t.PercentualMulta > 0 ? NumeroCampo(Cents(t.PercentualMulta * 0.1), 3, TituloCampo(t, "multa"))
                               : std::string(3, ' '),
         diasJuros,
         // The CEP's digits on the left, as a CEP is read.
         ZeroLeft(DigitsOnly(s.CEP), 8), s.Cidade, s.UF, dias, Sequencia(remessa)},
        &t)));
    // Added after the line is in the list, so a title that fails to be written does not count.
    FSomaCentavos400 += Cents(t.ValorDocumento());
}

void TOrviBanrisul::GerarRegistroTrailler400(TStringList& remessa) {
    // The sum is in cents: titles of 150.00 and 49.90 give 19990, filled to 13 digits. With one
    // header and two details the trailer is number 4.
    remessa.push_back(Escrever(banrisul400::kTrailer, {FSomaCentavos400, Sequencia(remessa)}));
}

}  // namespace boleto
