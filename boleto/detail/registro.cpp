/*
 * Builds a fixed-width record by walking its field list once and appending each field's bytes to a
 * string through a cursor. Constant fields are written straight from the list, while the others
 * take the next caller value, which is dispatched by field kind to a digit, text or date writer.
 * Columns are not looked up while writing: each field lands where the previous one ended, so the
 * list must be contiguous and every writer must fill its exact width. A value that does not suit
 * its field ends in an exception, and the partial record is dropped with it. Decoded dates are the
 * one state kept between calls, per thread.
 */
#include "boleto/detail/registro.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"
#include "boleto/types.h"

namespace boleto::detail {

namespace sys = platform::sys;

namespace {

// Without a title, or for a field whose name starts with "Remessa", the list's own name is the
// label; otherwise TituloCampo builds it from the title.
std::string Onde(const Campo& c, const TOrviTitulo* t) {
    const std::string_view nome(c.nome);
    if (!t || nome.starts_with("Remessa")) return std::string(nome);
    return TituloCampo(*t, c.nome);
}

[[noreturn]] void Recusar(const Campo& c, const TOrviTitulo* t, const std::string& porque) {
    throw EOrviBoleto(Onde(c, t) + ": " + porque);
}

// Empty text passes, so callers that need a minimum length must check it themselves.
bool SoDigitos(std::string_view s) {
    for (char ch : s)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// The record as it is written: bytes put at a cursor in a string sized
// ahead (to the record's length); it grows only for text wider in bytes than
// in characters, and takes its final size at the end.
class Saida {
public:
    Saida(std::string& s, std::size_t previsto) : s_(s) {
        s_.resize(previsto);
        p_ = s_.data();
        fim_ = p_ + s_.size();
    }
    char* Reservar(std::size_t n) {
        // The room left is compared as a count, so no pointer past the buffer is ever formed. The
        // returned pointer holds until the next call that grows the string.
        if (n > static_cast<std::size_t>(fim_ - p_)) [[unlikely]]
            Crescer(n);
        char* r = p_;
        p_ += n;
        return r;
    }
    // Fields are short: up to 16 bytes are moved in place by two words.
    void Por(std::string_view v) {
        const std::size_t n = v.size();
        if (n == 0) return;
        char* p = Reservar(n);
        const char* s = v.data();
        // The two words overlap when n is under 16: for n = 10 they cover bytes 0-7 and 2-9. Below
        // 8 bytes a word would read and write outside the field, hence the byte loop.
        if (n >= 8 && n <= 16) {
            std::uint64_t a, b;
            std::memcpy(&a, s, 8);
            std::memcpy(&b, s + n - 8, 8);
            std::memcpy(p, &a, 8);
            std::memcpy(p + n - 8, &b, 8);
        } else if (n < 8) {
            for (std::size_t i = 0; i < n; ++i) p[i] = s[i];
        } else {
            std::memcpy(p, s, n);
        }
    }
    void Encher(std::size_t n, char c) {
        char* p = Reservar(n);
        if (n >= 8 && n <= 16) {
            // The multiplication repeats the byte in all eight positions: a blank, 0x20, becomes
            // 0x2020202020202020. The unsigned cast keeps a char above 0x7F from being
            // sign-extended into the product.
            const std::uint64_t w = 0x0101010101010101ULL * static_cast<unsigned char>(c);
            std::memcpy(p, &w, 8);
            std::memcpy(p + n - 8, &w, 8);
        } else if (n < 8) {
            for (std::size_t i = 0; i < n; ++i) p[i] = c;
        } else {
            std::memset(p, c, n);
        }
    }
    // Cuts the unused tail, such as the room reserved for an optional field that was left out;
    // without this the record would end in NUL bytes.
    void Fim() { s_.resize(static_cast<std::size_t>(p_ - s_.data())); }

private:
    [[gnu::noinline]] void Crescer(std::size_t n) {
        // The resize may move the buffer, so the cursor is saved as an offset and both pointers
        // are rebuilt. Taking the larger of the two sizes covers a request that doubling would not
        // satisfy, including a string that started empty.
        const std::size_t pos = static_cast<std::size_t>(p_ - s_.data());
        s_.resize(std::max(s_.size() * 2, pos + n));
        p_ = s_.data() + pos;
        fim_ = s_.data() + s_.size();
    }

    std::string& s_;
    char* p_;
    char* fim_;
};

// Digits given as text: only digits, and no more than the field holds.
void DigitosDoTexto(Saida& linha, const Campo& c, std::string_view v, const TOrviTitulo* t) {
    // "123" in a field of 5 gives "00123", and empty text gives all zeros. The width check must
    // precede the fill, because n - v.size() is unsigned and would wrap.
    const std::size_t n = static_cast<std::size_t>(c.tamanho);
    if (!SoDigitos(v)) Recusar(c, t, "o valor \"" + std::string(v) + "\" não é numérico");
    if (v.size() > n)
        Recusar(c, t, "o valor \"" + std::string(v) + "\" não cabe em " + std::to_string(n) +
                          (n == 1 ? " posição" : " posições"));
    linha.Encher(n - v.size(), '0');
    linha.Por(v);
}

// Text filled to the field; ASCII byte by byte, other text by code points.
void TextoNoCampo(Saida& linha, std::string_view v, std::size_t n, bool direita) {
    if (!IsAscii(v)) {
        linha.Por(direita ? BlankLeft(v, n) : BlankRight(v, n));
        return;
    }
    // Right-aligned text that is too long also keeps its first n characters, not its last.
    if (v.size() >= n) {
        linha.Por(v.substr(0, n));
    } else if (direita) {
        linha.Encher(n - v.size(), ' ');
        linha.Por(v);
    } else {
        linha.Por(v);
        linha.Encher(n - v.size(), ' ');
    }
}

// Expects v in 0..99; a larger value would give a first character that is not a digit.
void DoisDigitos(char* p, int v) {
    p[0] = static_cast<char>('0' + v / 10);
    p[1] = static_cast<char>('0' + v % 10);
}

// The last dates decoded on this thread (the titles of a file mostly share
// them), placed by the low bits of the day.
struct DataDecodificada {
    std::uint64_t bits = 0;
    // Tells an unused slot from a cached date whose bits are all zero.
    bool cheia = false;
    int ano = 0, mes = 0, dia = 0;
};
thread_local DataDecodificada tlDatas[4];

// ddmmyy or ddmmyyyy, as FormatDateTime writes them.
void DataNoCampo(Saida& linha, double data, bool seis) {
    std::uint64_t bits;
    std::memcpy(&bits, &data, sizeof bits);
    // For day numbers 32768 to 65535 the units bit of the day is bit 37 of the double, so
    // consecutive days fall in different slots. The full bits are compared afterwards, so a
    // collision costs a new decode and not a wrong date.
    DataDecodificada& d = tlDatas[((bits >> 37) ^ (bits >> 39)) & 3];
    if (!d.cheia || d.bits != bits) {
        // Cleared before decoding: if DecodeDate throws, the slot is not left pairing old bits
        // with half-changed parts.
        d.cheia = false;
        sys::DecodeDate(data, d.ano, d.mes, d.dia);
        d.bits = bits;
        d.cheia = true;
    }
    const int ano = d.ano, mes = d.mes, dia = d.dia;
    // Years outside four digits would break the two-digit writes below.
    if (ano < 1 || ano > 9999) {
        linha.Por(sys::FormatDateTime(seis ? "ddmmyy" : "ddmmyyyy", data));
        return;
    }
    char* p = linha.Reservar(seis ? 6 : 8);
    DoisDigitos(p, dia);
    DoisDigitos(p + 2, mes);
    // The century goes at offset 4 and the cursor moves on two, so the last line serves both
    // widths: 2024 gives "20" then "24", or just "24" in the short form.
    if (!seis) {
        DoisDigitos(p + 4, ano / 100);
        p += 2;
    }
    DoisDigitos(p + 4, ano % 100);
}

// A whole number zero-filled to the field; the refusal's text is built only
// when it does not fit.
constexpr auto kPares = [] {
    std::array<char, 200> a{};
    for (int i = 0; i < 100; ++i) {
        a[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        a[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return a;
}();

// n zeros; most amounts of a remittance are zero.
void Zeros(char* p, std::size_t n) {
    constexpr std::uint64_t kOito = 0x3030303030303030ULL;
    if (n < 8) {
        for (std::size_t i = 0; i < n; ++i) p[i] = '0';
        return;
    }
    // The last word is aligned to the end and may overlap the previous one: 13 zeros are written
    // as bytes 0-7 and then 5-12.
    for (std::size_t i = 0; i + 8 <= n; i += 8) std::memcpy(p + i, &kOito, 8);
    std::memcpy(p + n - 8, &kOito, 8);
}

void Inteiro(Saida& linha, const Campo& c, std::int64_t v, const TOrviTitulo* t) {
    const std::size_t n = static_cast<std::size_t>(c.tamanho);
    if (v < 0) NumeroCampo(v, n, Onde(c, t));
    // Digits from the field's end, two at a time; what is left of it is zeros.
    char* p = linha.Reservar(n);
    char* q = p + n;
    auto u = static_cast<std::uint64_t>(v);
    // With 12345 in a field of 7, this writes "45" and "23", the next loop writes "1", and two
    // zeros complete "0012345". The room check stops the pairs when a single position is left.
    while (u >= 100 && q - p >= 2) {
        q -= 2;
        std::memcpy(q, kPares.data() + 2 * (u % 100), 2);
        u /= 100;
    }
    while (u != 0 && q != p) {
        *--q = static_cast<char>('0' + u % 10);
        u /= 10;
    }
    // Digits remaining here mean the field was too narrow: 12345 in 3 positions leaves 12.
    if (u != 0) NumeroCampo(v, n, Onde(c, t));
    Zeros(p, static_cast<std::size_t>(q - p));
}

void Acrescentar(Saida& linha, const Campo& c, const ValorCampo& v, const TOrviTitulo* t) {
    const std::size_t n = static_cast<std::size_t>(c.tamanho);
    using T = ValorCampo::Tipo;
    switch (c.tipo) {
        case TipoCampo::Numero:
            if (v.tipo_ == T::Inteiro) Inteiro(linha, c, v.inteiro_, t);
            else if (v.tipo_ == T::Texto) DigitosDoTexto(linha, c, v.texto_, t);
            else Recusar(c, t, "valor de tipo inválido para um número");
            return;
        // Currency and double amounts are converted to cents, so 10.5 becomes 1050; a whole number
        // or digit text is taken as already in cents.
        case TipoCampo::Valor:
            if (v.tipo_ == T::Moeda) Inteiro(linha, c, Cents(v.moeda_), t);
            else if (v.tipo_ == T::Real) Inteiro(linha, c, Cents(v.real_), t);
            else if (v.tipo_ == T::Inteiro) Inteiro(linha, c, v.inteiro_, t);
            else if (v.tipo_ == T::Texto) DigitosDoTexto(linha, c, v.texto_, t);
            return;
        case TipoCampo::Data6:
        case TipoCampo::Data8:
            // A date given as a whole number is refused; text must have exactly the field's width
            // in digits, so empty text is refused too.
            if (v.tipo_ == T::Real) {
                DataNoCampo(linha, v.real_, c.tipo == TipoCampo::Data6);
            } else if (v.tipo_ == T::Texto && v.texto_.size() == n && SoDigitos(v.texto_)) {
                linha.Por(v.texto_);
            } else {
                Recusar(c, t, "data inválida");
            }
            return;
        case TipoCampo::Texto:
        case TipoCampo::TextoDireita:
            if (v.tipo_ != T::Texto) Recusar(c, t, "valor de tipo inválido para um texto");
            TextoNoCampo(linha, v.texto_, n, c.tipo == TipoCampo::TextoDireita);
            return;
        case TipoCampo::Livre:
            // Length counts characters, so accented text can fit the width and still take more
            // bytes, which is when the output grows.
            if (v.tipo_ != T::Texto || Length(v.texto_) != n)
                Recusar(c, t, "o valor não tem " + std::to_string(n) + " posições");
            linha.Por(v.texto_);
            return;
        // Escrever writes these kinds itself and does not pass them here.
        case TipoCampo::Fixo:
        case TipoCampo::Brancos:
        case TipoCampo::Zeros:
            return;
    }
}

}  // namespace

std::string DescreverProblema(const Registro& r, const ProblemaCampo& p) {
    std::string s = std::string("Registro ") + r.nome + ": " + (p.motivo ? p.motivo : "sem problema");
    // An index of -1 marks a fault of the whole record, which has no field to name.
    if (p.campo >= 0 && static_cast<std::size_t>(p.campo) < r.campos.size()) {
        const Campo& c = r.campos[static_cast<std::size_t>(p.campo)];
        s += std::string(" (campo ") + c.nome + ", coluna " + std::to_string(c.inicio) + ")";
    }
    return s;
}

std::string Escrever(const Registro& r, std::initializer_list<ValorCampo> valores, const TOrviTitulo* t) {
    std::string texto;
    // Sized for the longest form of the record, so ASCII values normally need no growth.
    Saida linha(texto, static_cast<std::size_t>(r.extendido ? r.extendido : r.comprimento));
    const ValorCampo* v = valores.begin();
    for (const Campo& c : r.campos) {
        const std::size_t n = static_cast<std::size_t>(c.tamanho);
        switch (c.tipo) {
            case TipoCampo::Fixo: linha.Por(c.fixo); continue;
            case TipoCampo::Brancos: linha.Encher(n, ' '); continue;
            case TipoCampo::Zeros: linha.Encher(n, '0'); continue;
            default: break;
        }
        if (v == valores.end())
            throw EOrviBoleto(std::string("Registro ") + r.nome + ": faltam valores a partir do campo " + c.nome);
        // An omitted optional field still consumes its value; skipping the increment would shift
        // every later value to the wrong field.
        if (c.opcional && v->tipo_ == ValorCampo::Tipo::Texto && v->texto_.empty()) {
            ++v;
            continue;
        }
        Acrescentar(linha, c, *v, t);
        ++v;
    }
    // Leftover values are refused because they suggest the call and the list are out of step, and
    // earlier fields may then hold the wrong data.
    if (v != valores.end()) throw EOrviBoleto(std::string("Registro ") + r.nome + ": valores além do último campo");
    linha.Fim();
    return texto;
}

}  // namespace boleto::detail
