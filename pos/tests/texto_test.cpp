/*
 * Pins down the text helpers by example, from document numbers and masks to the printer's date
 * strings, and what TDLLBemaMFD answers when its library is absent. The tests share no state.
 */
#include "pos/core/texto.h"

#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

namespace pos {
namespace {

TEST(Documentos, CpfECnpjComMascaraEDigitosRepetidos) {
    EXPECT_TRUE(ValidaCPFCNPJ("529.982.247-25"));
    EXPECT_TRUE(ValidaCPFCNPJ("52998224725"));
    // The weighted sums 295 and 347 give check digits 2 and 5, so 24 fails on the last one.
    EXPECT_FALSE(ValidaCPFCNPJ("529.982.247-24"));
    EXPECT_TRUE(ValidaCPFCNPJ("11.222.333/0001-81"));
    EXPECT_FALSE(ValidaCPFCNPJ("11.222.333/0001-82"));
    EXPECT_FALSE(ValidaCPFCNPJ("5299822472"));     // ten digits
    EXPECT_FALSE(ValidaCPFCNPJ("111.111.111-11"));  // the arithmetic passes; refused
    EXPECT_FALSE(ValidaCPFCNPJ("00000000000000"));
}

TEST(Textos, EmbaralhamentoMascaraEParametros) {
    const std::string t = "SNSção";
    const std::string c = Criptografa(t, "4821");
    EXPECT_NE(c, t);
    // The same call with the same key undoes the scrambling.
    EXPECT_EQ(Criptografa(c, "4821"), t);
    // A one-character key is combined with every character; the key's own
    // character stays as it is.
    EXPECT_EQ(Criptografa("AB", "A"), std::string("A") + static_cast<char>('B' ^ 'A'));
    // The blank survives; only the brackets and the hyphen go.
    EXPECT_EQ(RetiraMascaraCompleta("(11) 3456-7890"), "11 34567890");
    EXPECT_EQ(RetiraMascaraCompleta("12.345-678//:,"), "12345678");
    bool a = false, b = false, d = false;
    EXPECT_TRUE(LeParametrosConf("SNS", a, b, d));
    EXPECT_TRUE(a && !b && d);
    // Exactly three letters, each S or N, are accepted.
    EXPECT_FALSE(LeParametrosConf("SN", a, b, d));
    EXPECT_FALSE(LeParametrosConf("SXN", a, b, d));
}

TEST(Textos, RecibosEDatasDaImpressora) {
    EXPECT_EQ(CopiaEntre("Mesa [12] aberta", "[", "]"), "12");
    EXPECT_EQ(CopiaEntre("]12[", "[", "]"), "");
    // Five columns are spare, so two go on each side and the result is seven long, not eight.
    EXPECT_EQ(CentralizaTexto("abc", "8", "*"), "**abc**");
    EXPECT_EQ(CentralizaTexto("texto longo", "4", " "), "texto longo");
    // The digits run day, month, year, hour, minute, second; outer blanks are ignored.
    EXPECT_EQ(FormataDataECF(" 171226093015 "), "17/12/26");
    EXPECT_EQ(FormataHoraECF("171226093015"), "09:30:15");
    EXPECT_EQ(FormataDataECF(""), platform::sys::DateToStr(platform::sys::Date()));
}

TEST(BibliotecaMFD, SemBibliotecaAsChamadasDevolvemMenosUm) {
    TDLLBemaMFD mfd;
    EXPECT_FALSE(mfd.DLLLoaded());
    EXPECT_EQ(mfd.BemaGeraTxtPorCOO("a", "b", 1, 1, 2), -1);
    // Setting the flag makes MP2100Loaded true, yet the call still returns -1.
    mfd.MP2100 = true;
    EXPECT_EQ(mfd.BemaGeraRegistrosTipoE("", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                         "", ""),
              -1);
    EXPECT_TRUE(mfd.MP2100Loaded());
}

}  // namespace
}  // namespace pos
