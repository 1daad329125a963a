// Return-file fields read by the fast paths: whole numbers of any width up
// to 18 digits against a plain parse, the texts that fall back to the
// general one, and dates of both forms; amounts to cents and upper-casing
// by their fast paths.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <random>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {
namespace {

using namespace boleto::detail;

TEST(Campos, NumerosDeTodaLarguraComoNaLeituraSimples) {
    std::mt19937_64 gerador(17);
    for (int i = 0; i < 200000; ++i) {
        const std::size_t n = 1 + gerador() % 18;
        std::string s(n, '0');
        for (auto& c : s) c = static_cast<char>('0' + gerador() % 10);
        std::int64_t esperado = 0;
        std::from_chars(s.data(), s.data() + s.size(), esperado);
        ASSERT_EQ(ToInt(s, -1), esperado) << s;
        // One byte just outside the digits anywhere makes it no plain number.
        std::string ruim = s;
        ruim[gerador() % n] = gerador() % 2 ? ':' : '/';
        ASSERT_EQ(ToInt(ruim, -1), -1) << ruim;
    }
}

TEST(Campos, TextosQueNaoSaoSoDigitos) {
    const std::pair<const char*, std::int64_t> casos[] = {
        {"", -1},         {" 42", 42},         {"42 ", 42},           {"4 2", -1},           {"-12", -12},
        {"0x1F", -1},     {"$1F", -1},         {"12345678a", -1},     {"        ", -1},      {"  12345678  ", 12345678},
        {"0000000000000", 0}, {"0000000015000", 15000}, {"0000001000000", 1000000}, {"000000000000000", 0},
        {"00000000 0000", -1}, {"0000000000000000", 0}, {"123456789012345678", 123456789012345678}};
    for (const auto& [texto, valor] : casos) EXPECT_EQ(ToInt(texto, -1), valor) << '"' << texto << '"';
}

TEST(Campos, Datas) {
    using platform::sys::EncodeDate;
    EXPECT_EQ(ReadDate("151226", DateForm::ddmmyy), EncodeDate(2026, 12, 15));
    EXPECT_EQ(ReadDate("010170", DateForm::ddmmyy), EncodeDate(1970, 1, 1));
    EXPECT_EQ(ReadDate("29022024", DateForm::ddmmyyyy), EncodeDate(2024, 2, 29));
    for (const char* nula : {"000000", "310226", "15 226", "1512266"}) EXPECT_EQ(ReadDate(nula, DateForm::ddmmyy), 0) << nula;
    EXPECT_EQ(ReadDate("29022023", DateForm::ddmmyyyy), 0);
}

// Dates read again (as a return's do, title after title) give what a fresh
// conversion gives, valid or not.
TEST(Campos, DatasLidasDeNovo) {
    for (int volta = 0; volta < 2; ++volta)
        for (int ano : {1999, 2023, 2024, 2069})
            for (int mes = 0; mes <= 13; ++mes)
                for (int dia = 0; dia <= 32; ++dia) {
                    char texto[9];
                    std::snprintf(texto, sizeof texto, "%02d%02d%04d", dia, mes, ano);
                    double esperado = 0;
                    if (!platform::sys::TryEncodeDate(ano, mes, dia, esperado)) esperado = 0;
                    ASSERT_EQ(ReadDate(texto, DateForm::ddmmyyyy), esperado) << texto;
                    ASSERT_EQ(ReadDate(std::string(texto, 4) + std::string(texto + 6, 2), DateForm::ddmmyy), esperado)
                        << texto;
                }
    // The six bytes of a short date followed by two NULs are no long date.
    using namespace std::string_literals;
    ASSERT_EQ(ReadDate("010124", DateForm::ddmmyy), platform::sys::EncodeDate(2024, 1, 1));
    EXPECT_EQ(ReadDate("010124\0\0"s, DateForm::ddmmyyyy), 0);
}

// Amounts to cents by the fast paths give what the decimal rounding gives:
// halves (to even, the ABNT tolerance), binary noise, signs, both ends.
TEST(Campos, CentavosComoNoArredondamentoDecimal) {
    namespace sys = platform::sys;
    auto centavos = [](double v) { return static_cast<std::int64_t>(sys::RoundABNT(v * 100.0, 0)); };
    const double casos[] = {0.0,    -0.0,     0.005,   0.015,     0.025,       1.005,       1.015,      2.675,
                            150.25, -150.255, -2.675,  0.0049999, 0.00500001, 123456.785,  1e9 + 0.125, 9999999999.995,
                            1e10,   -1e10,    1e12,    5e12 + 0.5, 0.12345678, 33.333333333, 0.1 + 0.2,  -0.004};
    for (double v : casos) EXPECT_EQ(Cents(v), centavos(v)) << v;
    std::mt19937_64 gerador(29);
    for (int i = 0; i < 200000; ++i) {
        // Cents and halves of cents near and far from the tolerance, any sign.
        const double base = static_cast<double>(static_cast<std::int64_t>(gerador() % 2000000001) - 1000000000) / 1000;
        const double ruido = (static_cast<double>(gerador() % 2001) - 1000) * 1e-9;
        const double v = i % 2 ? base : base + ruido;
        ASSERT_EQ(Cents(v), centavos(v)) << v;
    }
    auto centavosMoeda = [](sys::Currency c) { return c.RoundHalfEven(2).Raw() / 100; };
    const std::int64_t brutos[] = {0,          50,         150,        250,          -50,         -150,
                                   49,         51,         -49,        -51,          1502500,     1502550,
                                   -1502550,   1502650,    (std::int64_t{1} << 62) - 1, -(std::int64_t{1} << 62) + 1,
                                   std::int64_t{1} << 62, -(std::int64_t{1} << 62)};
    for (std::int64_t b : brutos) EXPECT_EQ(Cents(sys::Currency::FromRaw(b)), centavosMoeda(sys::Currency::FromRaw(b))) << b;
    for (int i = 0; i < 100000; ++i) {
        const auto b = static_cast<std::int64_t>(gerador() >> (gerador() % 60)) * (i % 2 ? 1 : -1);
        ASSERT_EQ(Cents(sys::Currency::FromRaw(b)), centavosMoeda(sys::Currency::FromRaw(b))) << b;
    }
}

// Upper-casing touches a..z only, at every length and alignment, and leaves
// the bytes of other characters (UTF-8, Windows-1252) as they are.
TEST(Campos, MaiusculasSoDeAaZ) {
    std::mt19937_64 gerador(31);
    for (int i = 0; i < 20000; ++i) {
        std::string s(gerador() % 70, ' ');
        for (auto& c : s) c = static_cast<char>(gerador() % 4 ? 'Z' + gerador() % 40 : gerador() % 256);
        std::string esperado = s;
        for (auto& c : esperado)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        ASSERT_EQ(UpperAscii(std::string_view(s)), esperado) << s;
    }
    EXPECT_EQ(UpperAscii(std::string_view("rua das flores, nº 10 - ação `{@[")), "RUA DAS FLORES, Nº 10 - AçãO `{@[");
}

// The last characters of a text and a text filled on the right, by bytes or
// by characters, as the general functions give them.
TEST(Campos, FimDoTexto) {
    const std::pair<std::string_view, std::size_t> casos[] = {
        {"0012345678", 8}, {"123", 8}, {"", 3}, {"12345678", 8}, {"12345678", 0}, {"çãoé12", 3}, {"Conta Ç", 9}};
    for (const auto& [texto, n] : casos) {
        EXPECT_EQ(RightStr(texto, n), platform::util::RightStr(texto, n)) << texto;
        EXPECT_EQ(PadRight(texto, n, '0'), platform::util::PadRight(texto, n, '0')) << texto;
    }
    EXPECT_EQ(RightStr("0012345678", 8), "12345678");
    EXPECT_EQ(RightStr("çãoé12", 3), "é12");
}

// Whole numbers zero-filled (or cut to their first digits) as their text is.
TEST(Campos, NumerosPreenchidosComoOTexto) {
    const std::pair<std::int64_t, std::size_t> casos[] = {{5, 3},  {12345, 3}, {-5, 3},   {0, 1},
                                                           {7, 0},  {-123, 2},  {0, 8},    {9223372036854775807, 20},
                                                           {42, 2}, {100, 10},  {-1, 1}};
    for (const auto& [v, n] : casos) EXPECT_EQ(IntDigits(v, n), ZeroLeft(std::to_string(v), n)) << v << " " << n;
}

// An address joined from its fields has one blank between each two, empty ones too.
TEST(Campos, PartesJuntas) {
    EXPECT_EQ(JuntarComBrancos({"Rua das Flores", "10", "", "Centro"}), "Rua das Flores 10  Centro");
    EXPECT_EQ(JuntarComBrancos({"Av. Ação", "s/n", "bloco 2"}), "Av. Ação s/n bloco 2");
    EXPECT_EQ(JuntarComBrancos({"", "", ""}), "  ");
}

// A byte above 0x7F anywhere in a field of any length is seen, and the
// length in characters follows.
TEST(Campos, TextoAsciiDeTodoTamanho) {
    for (std::size_t n = 0; n <= 40; ++n) {
        const std::string limpo(n, 'a');
        EXPECT_TRUE(IsAscii(limpo)) << n;
        EXPECT_EQ(Length(limpo), n);
        for (std::size_t i = 0; i < n; ++i) {
            std::string s = limpo;
            s[i] = '\xC3';
            EXPECT_FALSE(IsAscii(s)) << n << " " << i;
            if (i + 1 < n) {
                s[i + 1] = '\xA7';  // ç: two bytes, one character
                EXPECT_EQ(Length(s), n - 1) << n << " " << i;
            }
        }
    }
}

}  // namespace
}  // namespace boleto
