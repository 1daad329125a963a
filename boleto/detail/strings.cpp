#include "boleto/detail/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace boleto::detail {

namespace util = platform::util;
namespace sys = platform::sys;

bool IsAsciiLongo(std::string_view s) { return sys::IsAscii(s); }

LinhaAscii::LinhaAscii(std::string_view linha) : anterior_(tlLinhaAscii) {
    tlLinhaAscii = IsAscii(linha) ? std::string_view(linha) : std::string_view();
}

LinhaAscii::LinhaAscii(std::string_view linha, bool ascii) : anterior_(tlLinhaAscii) {
    tlLinhaAscii = ascii || IsAscii(linha) ? std::string_view(linha) : std::string_view();
}

LinhaAscii::~LinhaAscii() { tlLinhaAscii = anterior_; }

std::string CopyLento(std::string_view s, long index, long count) {
    if (index < 1) index = 1;
    if (count <= 0) return {};
    const std::size_t start = static_cast<std::size_t>(index - 1);
    const std::size_t end = std::min(s.size(), start + static_cast<std::size_t>(count));
    if (LinhaAsciiDaThread(s) || IsAscii(s.substr(0, end))) return start < s.size() ? std::string(s.substr(start, end - start)) : std::string();
    return util::Copy(s, index, count);
}

std::string_view CopyViewLento(std::string_view s, long index, long count, std::string& tmp) {
    tmp = Copy(s, index, count);
    return tmp;
}

void PorNaColuna(std::string& linha, long pos, std::string_view v) {
    const long n = static_cast<long>(Length(v));
    linha = Copy(linha, 1, pos - 1) + std::string(v) + Copy(linha, pos + n, static_cast<long>(Length(linha)));
}

std::size_t LengthLento(std::string_view s) { return util::Length(s); }

std::string DigitsOnly(std::string_view s) {
    std::string out(s.size(), '\0');
    std::size_t k = 0;
    for (char c : s)
        if (c >= '0' && c <= '9') out[k++] = c;
    out.resize(k);
    return out;
}

std::string LettersDigitsUpper(std::string_view s) {
    std::string out(s.size(), '\0');
    std::size_t k = 0;
    for (char ch : s) {
        if (ch >= 'a' && ch <= 'z') out[k++] = static_cast<char>(ch - 'a' + 'A');
        else if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) out[k++] = ch;
    }
    out.resize(k);
    return out;
}

std::string JuntarComBrancos(std::initializer_list<std::string_view> partes) {
    std::size_t n = partes.size();
    for (std::string_view p : partes) n += p.size();
    std::string out;
    out.reserve(n);
    for (const std::string_view* p = partes.begin(); p != partes.end(); ++p) {
        if (p != partes.begin()) out += ' ';
        out.append(*p);
    }
    return out;
}

std::string PadRight(std::string_view s, std::size_t width, char fill) {
    if (!IsAscii(s)) return platform::util::PadRight(s, width, fill);
    std::string out(s.substr(0, width));
    out.resize(width, fill);
    return out;
}

std::string RightStr(std::string_view s, std::size_t count) {
    if (!IsAscii(s)) return platform::util::RightStr(s, count);
    return std::string(s.substr(s.size() > count ? s.size() - count : 0));
}

std::string StripAccents(std::string_view s) {
    // ASCII text (most of a remittance) keeps its bytes: only controls become blanks.
    if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string out(s);
        for (char& c : out)
            if (!((c >= 0x20 && c < 0x7F) || c == 0x08 || c == 0x0A || c == 0x0D)) c = ' ';
        return out;
    }
    const std::u32string cps = sys::Utf8ToCodePoints(util::RemoveAccents(s));
    std::string out;
    out.reserve(cps.size());
    for (char32_t c : cps) {
        const bool keep = (c >= 0x20 && c < 0x7F) || c == 0x08 || c == 0x0A || c == 0x0D;
        out += keep ? static_cast<char>(c) : ' ';
    }
    return out;
}

std::string UpperAscii(std::string&& s) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes a step: signed compares leave the bytes above 0x7F alone.
    const __m128i antesDeA = _mm_set1_epi8('a' - 1), depoisDeZ = _mm_set1_epi8('z' + 1), k20 = _mm_set1_epi8(0x20);
    for (; i + 16 <= s.size(); i += 16) {
        char* p = s.data() + i;
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i minuscula = _mm_and_si128(_mm_cmpgt_epi8(w, antesDeA), _mm_cmplt_epi8(w, depoisDeZ));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_sub_epi8(w, _mm_and_si128(minuscula, k20)));
    }
#endif
    // Eight bytes a step: the bytes 'a'..'z' (high bit clear) lose 0x20.
    constexpr std::uint64_t k7F = 0x7F7F7F7F7F7F7F7FULL, k80 = 0x8080808080808080ULL;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        const std::uint64_t x = w & k7F;
        const std::uint64_t desdeA = x + 0x1F1F1F1F1F1F1F1FULL;  // high bit: >= 'a'
        const std::uint64_t aposZ = x + 0x0505050505050505ULL;   // high bit: > 'z'
        const std::uint64_t minuscula = desdeA & ~aposZ & ~w & k80;
        if (minuscula == 0) continue;
        w ^= minuscula >> 2;
        std::memcpy(s.data() + i, &w, 8);
    }
    for (; i < s.size(); ++i)
        if (s[i] >= 'a' && s[i] <= 'z') s[i] = static_cast<char>(s[i] - 'a' + 'A');
    return std::move(s);
}

std::string UpperAscii(std::string_view s) { return UpperAscii(std::string(s)); }

namespace {

// ASCII text is filled by bytes (one character each); other text by code points.
std::string FillLeft(std::string_view s, std::size_t n, char fill) {
    if (!IsAscii(s)) return util::PadLeft(s, n, fill);
    if (s.size() >= n) return std::string(s.substr(0, n));
    std::string out(n, fill);
    if (!s.empty()) std::memcpy(out.data() + (n - s.size()), s.data(), s.size());
    return out;
}

}  // namespace

std::string ZeroLeft(std::string_view s, std::size_t n) { return FillLeft(s, n, '0'); }
std::string BlankRight(std::string_view s, std::size_t n) {
    if (!IsAscii(s)) return util::PadRight(s, n, ' ');
    std::string out(s.substr(0, n));
    out.resize(n, ' ');
    return out;
}
std::string BlankLeft(std::string_view s, std::size_t n) { return FillLeft(s, n, ' '); }

std::string IntDigits(std::int64_t v, std::size_t n) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    const auto k = static_cast<std::size_t>(r.ptr - buf);
    // Digits and a sign are ASCII: FillLeft's byte path, without asking.
    if (k >= n) return std::string(buf, n);
    std::string out(n, '0');
    std::memcpy(out.data() + (n - k), buf, k);
    return out;
}

std::int64_t Cents(sys::Currency v) {
    // Four decimals to two, half to even, as RoundHalfEven(2) does; the
    // general path (and its overflow check) only at the ends of the range.
    const std::int64_t raw = v.Raw();
    constexpr std::int64_t kLimite = std::int64_t{1} << 62;
    if (raw > -kLimite && raw < kLimite) {
        std::int64_t q = raw / 100;
        const std::int64_t r = raw % 100;
        const std::int64_t dobro = (r < 0 ? -r : r) * 2;
        if (dobro > 100 || (dobro == 100 && q % 2 != 0)) q += raw < 0 ? -1 : 1;
        return q;
    }
    return v.RoundHalfEven(2).Raw() / 100;
}

// Rounded as the decimal value the double stands for (1.015 is 101.4999... in binary).
std::int64_t Cents(double v) {
    // Away from a half the decimal reading rounds as the double itself does:
    // below 1e12 fifteen digits move the value by under 0.001, so a fraction
    // outside 0.49-0.51 gives the nearest whole number.
    const double x = v * 100.0;
    if (x == 0) return 0;
    if (x > -1e12 && x < 1e12) {
        const double inteiro = std::floor(x);
        const double fracao = x - inteiro;
        if (fracao < 0.49) return static_cast<std::int64_t>(inteiro);
        if (fracao > 0.51) return static_cast<std::int64_t>(inteiro) + 1;
    }
    return static_cast<std::int64_t>(sys::RoundABNT(x, 0));
}

std::int64_t ToIntLento(std::string_view s, std::int64_t def) {
    std::int64_t v = 0;
    // A blank field (most motive columns) is known without a string.
    const std::string_view t = TrimView(s);
    if (t.empty()) return def;
    // Digits between blanks ("0 ", " 12"): their value at once.
    if (t.size() <= 18 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        std::int64_t d = 0;
        for (const char c : t) d = d * 10 + (c - '0');
        return d;
    }
    if (t[0] == '$' || t.find("0x") != std::string_view::npos) return def;
    return sys::TryStrToInt64(t, v) ? v : def;
}

bool IsPositiveInteger(std::string_view s) { return ToInt(s, 0) > 0; }

int WholeDays(sys::TDateTime from, sys::TDateTime to) {
    return static_cast<int>(std::trunc(to) - std::trunc(from));
}

}  // namespace boleto::detail
