// BRB remittance: the "DCB001" header, one detail per title (upper-cased with
// accents), the common trailer. The instructions are worked out in locals:
// the title keeps its own.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/brb/bancobrb.h"
#include "boleto/banks/brb/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

namespace {

// The comparison ignores case, so "dm" gives "21". A kind not listed, or an empty one, goes out as
// "39".
std::string Especie(const TOrviTitulo& t) {
    const std::string e = util::UpperCase(t.EspecieDoc);
    if (e == "DM") return "21";
    if (e == "NP") return "22";
    if (e == "RC") return "25";
    if (e == "DP") return "31";
    return "39";
}

// The two instruction slots of the detail, each a code with its days. "00" marks a free slot, and
// CalcularInstrucoes tests for exactly that text, so the defaults must stay as they are.
struct Instrucoes {
    std::string codigo1 = "00", dias1 = "00", codigo2 = "00", dias2 = "00", juros = "00";
};

// A negative count means the date falls before the due date; it is refused by name, since the two
// columns have no place for a sign.
std::string Dias(const TOrviTitulo& t, int dias, const char* campo) {
    if (dias < 0) throw EOrviBoleto(TituloCampo(t, campo) + ": a data é anterior ao vencimento");
    return NumeroCampo(dias, 2, TituloCampo(t, campo));
}

// Fills the slots in a fixed order: interest takes slot 1, a fine slot 2, the payment limit the
// first one still free, and protest goes last and claims slot 1. With both slots taken the limit
// is not sent.
Instrucoes CalcularInstrucoes(const TOrviTitulo& t) {
    Instrucoes i;
    if (t.ValorMoraJuros > 0) {
        i.juros = "50";
        i.codigo1 = "01";
    }
    if (t.PercentualMulta > 0) i.codigo2 = "03";
    if (t.DataLimitePagto() > 0) {
        // Worked out before a slot is looked for, so a limit earlier than the due date stops the
        // title even when no slot is free.
        const std::string dias = Dias(t, WholeDays(t.Vencimento(), t.DataLimitePagto()), "dias até o limite de pagamento");
        // The casts drop the time of day, so only the dates count: a limit on the due date itself
        // gives "13" with 00 days, a later one "94".
        const std::string codigo = static_cast<int>(t.DataLimitePagto()) != static_cast<int>(t.Vencimento()) ? "94" : "13";
        if (i.codigo1 == "00") {
            i.codigo1 = codigo;
            i.dias1 = dias;
        } else if (i.codigo2 == "00") {
            i.codigo2 = codigo;
            i.dias2 = dias;
        }
    }
    // A protest date on or before the due date is ignored, not refused.
    if (t.DataProtesto() > 0 && t.DataProtesto() > t.Vencimento()) {
        // Calendar days are counted between the two dates; for the other kinds of day the title's
        // own DiasDeProtesto is used, as the span between dates would count weekends too.
        const std::string dias = t.TipoDiasProtesto() != diCorridos
                                     ? Dias(t, t.DiasDeProtesto(), "dias de protesto")
                                     : Dias(t, WholeDays(t.Vencimento(), t.DataProtesto()), "dias de protesto");
        // Slot 1 moves down, replacing what slot 2 held. Interest "01" with protest after 5 days
        // ends as "09"/"05" in slot 1 and "01"/"00" in slot 2.
        if (i.codigo1 != "00") {
            i.codigo2 = i.codigo1;
            i.dias2 = i.dias1;
        }
        i.codigo1 = "09";
        i.dias1 = dias;
    }
    return i;
}

}  // namespace

// Built by joining text, not from a field list, so nothing else checks its columns:
// 6+3+3+6+1+8+6+6 must make 39. The last number counts one record per title plus this header, so
// the title list has to be complete before the call.
void TOrviBancoBRB::GerarRegistroHeader400(int, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TDateTime agora = sys::Now();
    const std::string header = "DCB001" + IntDigits(fpLayoutVersaoArquivo, 3) +
                               NumeroCampo(ToInt(DigitsOnly(c.Agencia()), 0), 3, "Remessa, agência do header") +
                               NumeroCampo(ToInt(DigitsOnly(c.Conta()), 0), 6, "Remessa, conta do header") +
                               ZeroLeft(c.ContaDigito, 1) + sys::FormatDateTime("yyyymmdd", agora) +
                               sys::FormatDateTime("hhnnss", agora) +
                               NumeroCampo(Boleto().ListadeBoletos().Count() + 1, 6, "Remessa, registros do header");
    if (header.size() != static_cast<std::size_t>(brb400::kTamanhoHeader))
        throw EOrviBoleto("Remessa, header do BRB: " + std::to_string(header.size()) + " posições em vez de 39");
    remessa.push_back(header);
}

void TOrviBancoBRB::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    // An unset TDateTime is 0, which would be formatted as a real day in 1899, so both dates are
    // required before anything is written.
    if (t.Vencimento() <= 0) throw EOrviBoleto(TituloCampo(t, "vencimento") + ": data não informada");
    if (t.DataDocumento <= 0) throw EOrviBoleto(TituloCampo(t, "data de emissão") + ": data não informada");
    const Instrucoes i = CalcularInstrucoes(t);
    const std::string modalidade = util::Trim(c.Modalidade);
    const int mod = static_cast<int>(ToInt(modalidade, 1));
    // Modalities 1 and 2 send the number taken from the ASBACE key; another one, such as 3, sends
    // 12 zeros. Text that is not a number counts as 1 and so meets the checks of
    // MontarChaveASBACE.
    const std::string nosso = mod == 1 || mod == 2 ? ZeroLeft(MontarCampoNossoNumero(t), 12) : std::string(12, '0');
    std::string convenio = "0050";
    if (!util::Trim(c.Convenio).empty()) {
        // Four characters exactly: a shorter agreement would move every later column.
        if (Length(c.Convenio) < 4)
            throw EOrviBoleto(TituloCampo(t, "convênio") + ": \"" + c.Convenio + "\" não tem 4 posições");
        convenio = util::Copy(c.Convenio, 1, 4);
    }
    // Decides the code, "53" or "00". A discount without a date keeps "53" and sends eight zeros
    // as its date.
    const bool desconto = t.ValorDesconto > Currency();
    std::string cep = DigitsOnly(s.CEP);
    if (cep.size() > 8) throw EOrviBoleto(TituloCampo(t, "CEP do pagador") + ": \"" + s.CEP + "\" não cabe em 8 posições");
    // Zeros go on the right, so "70040" becomes "70040000". The size test above must come first:
    // with more than 8 digits the unsigned subtraction would wrap to a huge count.
    cep.append(8 - cep.size(), '0');
    // Values are matched to kCamposDetalhe by order, leaving out its Fixo and Brancos entries. A
    // field added or moved there needs the same change in this list.
    remessa.push_back(util::UpperCase(Escrever(
        brb400::kDetalhe,
        {DigitsOnly(c.Agencia()), DigitsOnly(c.Conta()), ZeroLeft(c.ContaDigito, 1), LettersDigitsUpper(s.CNPJCPF),
         s.NomeSacado, s.Logradouro + ", " + s.Numero + " " + s.Complemento, s.Cidade, s.UF, cep,
         s.Pessoa == pFisica ? "1" : s.Pessoa == pJuridica ? "2" : "9", t.SeuNumero.view(),
         BlankRight(modalidade, 1), t.DataDocumento, Especie(t), convenio, t.Vencimento(), t.ValorDocumento(), nosso,
         i.juros, t.ValorMoraJuros, t.ValorAbatimento, desconto ? "53" : "00",
         desconto && detail::DataDoDesconto(t) > 0 ? sys::FormatDateTime("ddmmyyyy", detail::DataDoDesconto(t)) : std::string(8, '0'),
         t.ValorDesconto, i.codigo1, i.dias1, i.codigo2, i.dias2, t.PercentualMulta, c.Nome},
        &t)));
}

}  // namespace boleto
