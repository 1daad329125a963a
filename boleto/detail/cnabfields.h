#pragma once
// Conversions of return-file fields: numbers that do not convert count as 0,
// amounts carry two implied decimals, dates count only when not all zeros.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include "boleto/detail/strings.h"

namespace boleto {
class TOrviTitulo;
}

namespace boleto::detail {

enum class DateForm { ddmmyy, ddmmyyyy };

// ReadDate without the table of dates already read.
platform::sys::TDateTime ReadDateLido(std::string_view digits, DateForm form);
// "ddmmyy" / "ddmmyyyy" digits; 0 for zeros, blanks or an invalid date.
// Two-digit years: 00-69 are 2000-2069, 70-99 are 1970-1999.
// The dates of a return repeat from title to title: the last few are kept by
// their bytes (all-NUL bytes, the empty entry's key, read as 0 anyway).
inline platform::sys::TDateTime ReadDate(std::string_view digits, DateForm form) {
    const std::size_t n = form == DateForm::ddmmyy ? 6 : 8;
    if (digits.size() != n) return 0;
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
    thread_local Conhecida conhecidas[2][16];
    Conhecida& c = conhecidas[n == 8][(chave * 0x9E3779B97F4A7C15ULL) >> 60];
    if (c.chave == chave) return c.data;
    const platform::sys::TDateTime data = ReadDateLido(digits, form);
    c = {chave, data};
    return data;
}
// The number divided by 100; 0 when not a number.
// Inline: a return line has a dozen amounts.
inline platform::sys::Currency ReadAmount(std::string_view digits) {
    return platform::sys::Currency::FromRaw(ToInt(digits, 0) * 100);
}

// A whole number zero-filled to n digits for a remittance field. A number with
// more digits (or a negative one) raises EOrviBoleto naming `onde` (the
// title and field, or the record) instead of being cut to its first digits.
std::string NumeroCampo(std::int64_t v, std::size_t n, std::string_view onde);
// "Título <document number>, <field>" (the nosso número when the title has no
// document number), for NumeroCampo.
std::string TituloCampo(const TOrviTitulo& t, const char* campo);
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
inline platform::sys::Currency ReadAmountDe(std::string_view linha, long pos, long n) {
    return platform::sys::Currency::FromRaw(ToIntDe(linha, pos, n, 0) * 100);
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

}  // namespace boleto::detail
