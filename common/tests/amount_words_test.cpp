/*
 * Pins the exact wording of two amount writers that follow different rules: Extenso takes text
 * with a decimal comma and answers in lower case, ExtensoMaiusculo takes a double and answers in
 * capitals. Whole strings are compared, so joiners, commas and spaces count as much as the words.
 * The last test covers the smaller pieces for tens, hundreds and thousands.
 */
#include <common/amount_words.h>

#include <platform/sys/error.h>

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* entrada;
    const char* esperado;
};

TEST(Extenso, Table) {
    // The joiner after the thousands depends on what follows: 2300 and 2340 take "e", while 2345,
    // with hundreds, tens and units all filled, takes a comma. A single decimal digit counts as
    // tenths, so "2,5" ends in fifty centavos, and a zero fraction adds no centavos.
    const Caso casos[] = {
        {"1,00", "um reais"},
        {"1,01", "um reais e um centavos"},
        {"2,5", "dois reais e cinquenta centavos"},
        {"0,50", " reais e cinquenta centavos"},
        {"100,00", "cem reais"},
        {"101,00", "cento e um reais"},
        {"115,00", "cento e quinze reais"},
        {"200,00", "duzentos reais"},
        {"1000,00", "mil reais"},
        {"2000,00", "dois mil reais"},
        {"1100,00", "mil e cem reais"},
        {"2300,00", "dois mil e trezentos reais"},
        {"2340,00", "dois mil e trezentos e quarenta reais"},
        {"2345,00", "dois mil, trezentos e quarenta e cinco reais"},
        {"1345,00", "mil trezentos e quarenta e cinco reais"},
        {"10000,00", "dez mil reais"},
        {"12100,00", "doze mil e cem reais"},
        {"12345,00", "doze mil, trezentos e quarenta e cinco reais"},
        {"100000,00", "cem mil reais"},
        {"210000,00", "duzentos e dez mil reais"},
        {"123100,00", "cento e vinte e três mil e cem reais"},
        {"250345,00", "duzentos e cinquenta mil, trezentos e quarenta e cinco reais"},
        {"1000000,00", " reais"},
        {"150", "cento e cinquenta reais"},
        // Zero hundreds before tens or units: no empty word between joiners.
        {"2040,00", "dois mil e quarenta reais"},
        {"2005,00", "dois mil e cinco reais"},
        {"12045,00", "doze mil e quarenta e cinco reais"},
        {"200300,00", "duzentos mil e trezentos reais"},
        {"5,0", "cinco reais"},
    };
    // The input is printed on a mismatch, since the loop goes on through the remaining rows.
    for (const auto& c : casos) EXPECT_EQ(common::Extenso(c.entrada), c.esperado) << c.entrada;
}

// A sign, a thousands point and an inner space each raise the platform's exception instead of
// being skipped, so callers must pass plain digits with at most the decimal comma.
TEST(Extenso, NonDigitFailsLikeTheIntegerConversion) {
    for (const char* s : {"-5,00", "1.000,00", "1 0,00"})
        EXPECT_THROW(common::Extenso(s), platform::sys::Exception) << s;
}

// The last joiner moves with the centavos: 1500 gives "MIL E QUINHENTOS", but in 1500.5 the "E"
// goes before the centavos and a comma follows "MIL". Round millions take "DE" before the
// currency; 1500000 does not, because thousands follow.
TEST(ExtensoMaiusculo, Table) {
    const struct {
        double valor;
        const char* esperado;
    } casos[] = {
        {0, "ZERO"},
        {0.01, "UM CENTAVO"},
        {0.5, "CINQUENTA CENTAVOS"},
        {1, "UM REAL"},
        {1.5, "UM REAL E CINQUENTA CENTAVOS"},
        {2, "DOIS REAIS"},
        {100, "CEM REAIS"},
        {101, "CENTO E UM REAIS"},
        {110, "CENTO E DEZ REAIS"},
        {1000, "UM MIL REAIS"},
        {1500, "UM MIL E QUINHENTOS REAIS"},
        {1500.5, "UM MIL, QUINHENTOS REAIS E CINQUENTA CENTAVOS"},
        {1000000, "UM MILHAO DE REAIS"},
        {2000000, "DOIS MILHOES DE REAIS"},
        {1500000, "UM MILHAO, QUINHENTOS MIL REAIS"},
        {1000000000, "UM BILHAO DE REAIS"},
        {-1, "UM REAIS"},
        {-2.5, "DOIS REAIS E CINQUENTA CENTAVOS"},
    };
    for (const auto& c : casos) EXPECT_EQ(common::ExtensoMaiusculo(c.valor), c.esperado) << c.valor;
}

// "509" is read as "50" and the 9 is ignored. Zeros give an empty text, not a word for zero, and a
// hundreds digit of 1 gives "cento", the form used when more follows.
TEST(ExtensoDezena, OnlyTheFirstTwoCharactersCount) {
    EXPECT_EQ(common::ExtensoDezena("0"), "");
    EXPECT_EQ(common::ExtensoDezena("00"), "");
    EXPECT_EQ(common::ExtensoDezena("19"), "dezenove");
    EXPECT_EQ(common::ExtensoDezena("509"), "cinquenta");
    EXPECT_EQ(common::ExtensoCentena("0"), "");
    EXPECT_EQ(common::ExtensoCentena("1"), "cento");
    EXPECT_EQ(common::ExtensoMil(), "mil");
}

}  // namespace
