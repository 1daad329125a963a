/*
 * Checks the text and document helpers against fixed inputs and exact results, with no state
 * shared between the tests. The CPF and CNPJ tables print the quoted input on a failure, so blank
 * cases can be told apart. The other tests pin the edges: text that already has its mask, lengths
 * with no format, characters outside the accent list and numbers that do not parse.
 */
#include <common/text_helpers.h>

#include <platform/sys/error.h>

#include <gtest/gtest.h>

namespace {

using namespace common;

TEST(Documentos, CpfTable) {
    // 52998224724 differs from the valid number only in its last check digit; the rows of one
    // repeated digit would pass the arithmetic and are refused by a separate test.
    const struct {
        const char* cpf;
        bool valido;
    } casos[] = {
        {"52998224725", true}, {"52998224724", false}, {"00000000000", false}, {"11111111111", false},
        {"", false},           {"   ", false},         {"5", false},           {"5299822472", false},
    };
    for (const auto& c : casos) EXPECT_EQ(ValidaCPF(c.cpf), c.valido) << "'" << c.cpf << "'";
    // The mask must be stripped first.
    EXPECT_THROW(ValidaCPF("529.982.247-25"), platform::sys::Exception);
    EXPECT_TRUE(ValidaCPF(RetiraMascara("529.982.247-25")));
}

TEST(Documentos, CnpjTable) {
    const struct {
        const char* cnpj;
        bool valido;
    } casos[] = {
        {"11.222.333/0001-81", true}, {"11222333000181", true}, {"11.222.333/0001-82", false},
        {"", true},                   {"  .   .   /    -  ", true}, {"00000000000000", false},
        {"1122233300018", false},
    };
    for (const auto& c : casos) EXPECT_EQ(ValidaCNPJ(c.cnpj), c.valido) << "'" << c.cnpj << "'";
}

TEST(Documentos, Formatting) {
    EXPECT_EQ(FormataCPFCNPJ("529.982.247-25"), "529.982.247-25");
    EXPECT_EQ(FormataCPFCNPJ("52998224725"), "529.982.247-25");
    EXPECT_EQ(FormataCPFCNPJ("11222333000181"), "11.222.333/0001-81");
    EXPECT_EQ(FormataCPFCNPJ("112223330001"), "");
    EXPECT_EQ(FormataCEP("01001000"), "01001-000");
    EXPECT_EQ(FormataCEP("01001-000"), "01001-000");
    EXPECT_EQ(FormataCEP("01001"), "01001");
}

TEST(Documentos, CstAndLeapYears) {
    EXPECT_TRUE(ValidaCST("041"));
    EXPECT_TRUE(ValidaCST("260"));
    EXPECT_FALSE(ValidaCST("341"));
    // 45 is not a listed situation, while 341 fails on its origin digit.
    EXPECT_FALSE(ValidaCST("045"));
    EXPECT_FALSE(ValidaCST("04"));
    EXPECT_TRUE(AnoBissexto(2024));
    EXPECT_TRUE(AnoBissexto(2000));
    EXPECT_FALSE(AnoBissexto(1900));
    EXPECT_FALSE(AnoBissexto(2026));
}

TEST(Texto, Table) {
    EXPECT_EQ(RetiraMascara("1..2//3"), "123");
    EXPECT_EQ(RetiraMascara("11.222.333/0001-81"), "11222333000181");
    EXPECT_EQ(RetiraMascara("12:30,5"), "12305");
    // The blank is not punctuation here and stays.
    EXPECT_EQ(RetiraPontuacao("(11) 3333-4444"), "11 33334444");
    EXPECT_EQ(TrocaPontoVirgula("1.234,56"), "1,234.56");
    EXPECT_EQ(RetiraQuebraLinha("a\r\nb\rc\nd"), "a b\rc\nd");
    EXPECT_EQ(RetiraAcentos("ação É fácil, è ì ò ù î ä ö"), "acao E facil, è ì ò ù î ä ö");
    EXPECT_EQ(PrimeiraMaiuscula("são paulo  do sul"), "São Paulo  Do Sul");
    // É takes two bytes in UTF-8, neither in a-z, so it stays; the O and S are not lowered either.
    EXPECT_EQ(PrimeiraMaiuscula("ÉRICA dOS"), "ÉRICA DOS");
    EXPECT_EQ(PrimeiraMaiuscula(""), "");
    EXPECT_EQ(IIfStr(true, "a", "b"), "a");
    EXPECT_EQ(IIfInt(false, 1, 2), 2);
}

TEST(Texto, Padding) {
    EXPECT_EQ(CompletaEsquerda("12", "6", "0"), "000012");
    EXPECT_EQ(CompletaEsquerda("12345", "3", "0"), "12345");
    // Two characters are missing and each one adds the whole fill text, so the result is longer
    // than three.
    EXPECT_EQ(CompletaEsquerda("7", "3", "ab"), "abab7");
    // ção counts as three characters although it takes five bytes.
    EXPECT_EQ(CompletaDireita("ção", "5", "."), "ção..");
    EXPECT_THROW(CompletaDireita("x", "dez", " "), platform::sys::Exception);
}

TEST(Texto, SeparaEndereco) {
    std::string rua, bairro, cidade, uf, mun;
    SeparaEndereco(" Praça da Sé , Sé,São Paulo , SP, 3550308 , sobra", rua, bairro, cidade, uf, mun);
    EXPECT_EQ(rua, "Praça da Sé");
    EXPECT_EQ(bairro, "Sé");
    EXPECT_EQ(cidade, "São Paulo");
    EXPECT_EQ(uf, "SP");
    EXPECT_EQ(mun, "3550308");
}

}  // namespace
