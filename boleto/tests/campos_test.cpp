// Return-file fields read by the fast paths: whole numbers of any width up
// to 18 digits against a plain parse, the texts that fall back to the
// general one, and dates of both forms.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <random>

#include <platform/sys/datetime.h>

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

}  // namespace
}  // namespace boleto
