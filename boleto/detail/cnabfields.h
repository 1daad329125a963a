#pragma once
// Conversions of return-file fields: amounts carry two implied decimals,
// dates count only when not all zeros. While a return is read (LeituraDeRetorno)
// a field that is not what its layout says refuses its line, naming it.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include "boleto/detail/strings.h"

namespace boleto {
class TOrviTitulo;
}

namespace boleto::detail {

// ddmmyy2000: "ddmmyy" always of 20yy, as some banks read it.
enum class DateForm { ddmmyy, ddmmyyyy, ddmmyy2000 };

// The lines of the return this thread reads and the line of the reader's last
// pass: a field found wrong names its line by them (its columns too, when it
// is a view into the line).
struct LeituraRetorno {
    const std::vector<std::string_view>* linhas = nullptr;
    std::size_t atual = 0;
    bool c240 = false;
};
inline thread_local LeituraRetorno tlLeitura;
// A detail record of a return (after the header): a CNAB 240 segment, a CNAB
// 400 line other than the trailer.
inline bool RegistroDeDetalhe(std::string_view l, bool c240) {
    return c240 ? l.size() > 13 && l[7] == '3' : !l.empty() && l[0] != '9';
}
inline bool LendoRetorno() { return tlLeitura.linhas != nullptr; }
class LeituraDeRetorno {
public:
    LeituraDeRetorno(const std::vector<std::string_view>& linhas, bool c240) : anterior_(tlLeitura) {
        tlLeitura = {&linhas, 0, c240};
    }
    ~LeituraDeRetorno() { tlLeitura = anterior_; }
    LeituraDeRetorno(const LeituraDeRetorno&) = delete;
    LeituraDeRetorno& operator=(const LeituraDeRetorno&) = delete;

private:
    LeituraRetorno anterior_;
};
// "Linha N do retorno: <oque> (colunas A-B) \"<valor>\" <problema>": an
// EOrviBoleto. `valor` is best a view into the line (its columns are named).
[[noreturn]] void RecusarCampo(std::string_view valor, std::string_view oque, std::string_view problema);
// The same for a field known by its columns (a copy of a line that is not ASCII).
[[noreturn]] void RecusarCampoEm(std::string_view linha, long pos, long n, std::string_view valor,
                                 std::string_view oque, std::string_view problema);
// The same for a value copied out of its line (trimmed): named by the first
// line of the read that holds it, with its columns there.
[[noreturn]] void RecusarTrecho(std::string_view valor, std::string_view oque, std::string_view problema);
// A return's payee number (agency, account) at its columns: blank (none), or
// digits with blanks around them; a letter or a blank among its digits
// refuses its line during a read, naming it.
void ConferirNumeroDoCedente(std::string_view linha, long pos, long n, std::string_view oque);
// "Linha N do retorno: " for the line `linha` is a view of (else the last pass's line).
std::string LinhaDoCampo(std::string_view linha);

inline bool SoAlgarismos(std::string_view s) {
    for (const char ch : s)
        if (static_cast<unsigned char>(ch - '0') > 9) return false;
    return true;
}
inline bool SoBrancos(std::string_view s) {
    for (const char ch : s)
        if (ch != ' ') return false;
    return true;
}
// A whole number of a return field: digits only, else the line is refused
// naming `oque` (a blank code is no code, not "00").
inline std::int64_t NumeroDoRetorno(std::string_view digits, std::string_view oque) {
    if (digits.empty() || !SoAlgarismos(digits)) RecusarCampo(digits, oque, "não é numérico");
    return ToInt(digits, 0);
}

// A date field that holds something other than zeros or blanks (then read
// it: a text that is no date refuses its line, never skips the field).
inline bool DataPreenchida(std::string_view v) {
    for (const char ch : v)
        if (ch != '0' && ch != ' ') return true;
    return false;
}
inline bool DataPreenchidaDe(std::string_view linha, long pos, long n) {
    std::string tmp;
    return DataPreenchida(CopyView(linha, pos, n, tmp));
}

// The date of "ddmmyy" / "ddmmyyyy" digits: 0 for zeros or blanks (no date),
// kDataInvalida for any other text that is not a real date.
inline constexpr platform::sys::TDateTime kDataInvalida = -1;
// ReadDate without the table of dates already read.
platform::sys::TDateTime ReadDateLido(std::string_view digits, DateForm form);
// "ddmmyy" / "ddmmyyyy" digits; 0 for zeros or blanks. An invalid date refuses
// its line during a return read, and is 0 elsewhere.
// Two-digit years: 00-69 are 2000-2069, 70-99 are 1970-1999.
// The dates of a return repeat from title to title: the last few are kept by
// their bytes (all-NUL bytes, the empty entry's key, read as 0 anyway).
platform::sys::TDateTime DataRecusada(std::string_view digits);
inline platform::sys::TDateTime ReadDate(std::string_view digits, DateForm form) {
    const std::size_t n = form == DateForm::ddmmyyyy ? 8 : 6;
    if (digits.size() != n) return DataRecusada(digits);
    // Whole loads, not a memcpy of n bytes into a wider word (the CPU cannot
    // forward those narrow stores to the wide load and stalls).
    std::uint64_t chave;
    if (n == 8) {
        std::memcpy(&chave, digits.data(), 8);
    } else {
        std::uint32_t a;
        std::uint16_t b;
        std::memcpy(&a, digits.data(), 4);
        std::memcpy(&b, digits.data() + 4, 2);
        chave = a | std::uint64_t{b} << 32;
    }
    struct Conhecida {
        std::uint64_t chave;
        platform::sys::TDateTime data;
    };
    // One table per form: "010124" and "010124\0\0" have one key but not one date.
    thread_local Conhecida conhecidas[3][16];
    Conhecida& c = conhecidas[static_cast<int>(form)][(chave * 0x9E3779B97F4A7C15ULL) >> 60];
    if (c.chave != chave) c = {chave, ReadDateLido(digits, form)};
    return c.data == kDataInvalida ? DataRecusada(digits) : c.data;
}
platform::sys::Currency ValorRecusado(std::string_view digits);
// The number divided by 100; 0 for blanks, the digits of a number padded on the
// left with blanks. Any other text that is not digits refuses its line during
// a return read (0 elsewhere).
// Inline: a return line has a dozen amounts.
inline platform::sys::Currency ReadAmount(std::string_view digits) {
    if (!SoAlgarismos(digits)) return ValorRecusado(digits);
    return platform::sys::Currency::FromRaw(ToInt(digits, 0) * 100);
}

// A whole number zero-filled to n digits for a remittance field. A number with
// more digits (or a negative one) raises EOrviBoleto naming `onde` (the
// title and field, or the record) instead of being cut to its first digits.
std::string NumeroCampo(std::int64_t v, std::size_t n, std::string_view onde);
// The date a fine runs from: the title's, else the day after the due date
// (never a zero date written beside a fine).
platform::sys::TDateTime DataDaMulta(const TOrviTitulo& t);
// The date interest runs from: the title's, else the day after the due date
// when the title has interest (0 without it).
platform::sys::TDateTime DataDaMora(const TOrviTitulo& t);
// The date a discount holds up to: the title's, else the due date when the
// title has a discount (0 without it).
platform::sys::TDateTime DataDoDesconto(const TOrviTitulo& t);
// "Título <document number>, <field>" (the nosso número when the title has no
// document number), for NumeroCampo.
std::string TituloCampo(const TOrviTitulo& t, const char* campo);
// The face value in cents as the bar code's 10 digits; a value they cannot
// hold raises EOrviBoleto naming the title (cut, it would read as another amount).
std::string ValorDoCodigoDeBarras(const TOrviTitulo& t);
// The digits of a CEP for a numeric field (a stored mask goes); more than 8
// digits raises EOrviBoleto naming the title and field instead of being cut.
std::string CepDigitos(const TOrviTitulo& t, std::string_view cep, const char* campo);


// Fields read straight from a line by 1-based column (Copy's text, without a
// copy on ASCII text): as a number, an amount, a date. A line known to be
// ASCII (LinhaAscii, RegiaoAscii) is read in place; others through Copy.
std::int64_t ToIntDeLento(std::string_view linha, long pos, long n, std::int64_t def);
std::string TrimDeLento(std::string_view linha, long pos, long n);
inline std::int64_t ToIntDe(std::string_view linha, long pos, long n, std::int64_t def) {
    if (LinhaAsciiDaThread(linha)) return ToInt(CampoAscii(linha, pos, n), def);
    return ToIntDeLento(linha, pos, n, def);
}
platform::sys::Currency ReadAmountDeLento(std::string_view linha, long pos, long n);
inline platform::sys::Currency ReadAmountDe(std::string_view linha, long pos, long n) {
    if (LinhaAsciiDaThread(linha)) return ReadAmount(CampoAscii(linha, pos, n));
    return ReadAmountDeLento(linha, pos, n);
}
// NumeroDoRetorno of a field by its columns.
std::int64_t NumeroDeLento(std::string_view linha, long pos, long n, std::string_view oque);
inline std::int64_t NumeroDe(std::string_view linha, long pos, long n, std::string_view oque) {
    if (LinhaAsciiDaThread(linha)) return NumeroDoRetorno(CampoAscii(linha, pos, n), oque);
    return NumeroDeLento(linha, pos, n, oque);
}
// Copy's text equals `texto` (a field compared without a string for it).
inline bool CampoIgual(std::string_view linha, long pos, long n, std::string_view texto) {
    if (LinhaAsciiDaThread(linha)) return CampoAscii(linha, pos, n) == texto;
    std::string tmp;
    return CopyViewLento(linha, pos, n, tmp) == texto;
}
// util::Trim of Copy's text, without copying the blanks around it.
inline std::string TrimDe(std::string_view linha, long pos, long n) {
    if (LinhaAsciiDaThread(linha)) return std::string(TrimView(CampoAscii(linha, pos, n)));
    return TrimDeLento(linha, pos, n);
}
// Copy's text of a field for a call that takes a view (t.SeuNumero.assign,
// SetNossoNumero, SetCarteira): the line's own bytes when it is ASCII, else a
// copy this object holds while it lives. No string per field on a return.
class CampoDe {
public:
    CampoDe(std::string_view linha, long pos, long n) {
        if (LinhaAsciiDaThread(linha)) {
            v_ = CampoAscii(linha, pos, n);
        } else {
            tmp_ = CopyLento(linha, pos, n);
            ascii_ = false;
        }
    }
    CampoDe(const CampoDe&) = delete;
    CampoDe& operator=(const CampoDe&) = delete;
    operator std::string_view() const { return ascii_ ? v_ : std::string_view(tmp_); }

private:
    bool ascii_ = true;
    std::string_view v_;
    std::string tmp_;
};
platform::sys::TDateTime ReadDateDeLento(std::string_view linha, long pos, long n, DateForm form);
inline platform::sys::TDateTime ReadDateDe(std::string_view linha, long pos, long n, DateForm form) {
    if (LinhaAsciiDaThread(linha)) return ReadDate(CampoAscii(linha, pos, n), form);
    return ReadDateDeLento(linha, pos, n, form);
}
// A date read only when the field holds one (a layout whose column holds a
// date for some occurrences and other text for others): 0 otherwise.
inline platform::sys::TDateTime DataSeHouverDe(std::string_view linha, long pos, long n, DateForm form) {
    std::string tmp;
    const platform::sys::TDateTime d = ReadDateLido(CopyView(linha, pos, n, tmp), form);
    return d == kDataInvalida ? 0 : d;
}

}  // namespace boleto::detail
