/*
 * Checks the price arithmetic without a database: markup, real margin and profit from cost and
 * price, the price worked back from either percentage, and the full profit statement. Results are
 * held to four decimals, and later figures are computed from the rounded earlier ones. Inputs that
 * would lead to a division by zero give an empty result instead of a number.
 */
#include <gtest/gtest.h>

#include "backoffice/stock/prices/price_calc.h"

namespace backoffice::stock::prices {
namespace {

Currency C(const char* text) { return Currency::FromString(text); }

TEST(PriceLineTest, SimplesFiguresOfTheExample) {
    auto line = ComputeLine(C("10"), C("15"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Markup, C("50"));
    EXPECT_EQ(line->MargemReal, C("33,3333"));
    EXPECT_EQ(line->Lucro, C("5"));

    // 10 / (1 - 25 / 100) is 13,3333 after rounding. Worked forward again, 3,3333 / 13,3333 gives
    // 24,9998, so a margin does not survive the round trip exactly.
    auto byMargin = PriceFromRealMargin(C("10"), C("25"));
    ASSERT_TRUE(byMargin);
    EXPECT_EQ(*byMargin, C("13,3333"));
    line = ComputeLine(C("10"), *byMargin);
    EXPECT_EQ(line->Markup, C("33,333"));
    EXPECT_EQ(line->MargemReal, C("24,9998"));  // kept, shown 25.00

    EXPECT_EQ(PriceFromMarkup(C("10"), C("40")), C("14"));
}

TEST(PriceLineTest, DivisionsWithoutAResultGiveNothing) {
    EXPECT_FALSE(ComputeLine(C("0"), C("15")));
    EXPECT_FALSE(ComputeLine(C("10"), C("0")));
    EXPECT_FALSE(PriceFromMarkup(C("0"), C("40")));
    EXPECT_FALSE(PriceFromRealMargin(C("10"), C("100")));
    EXPECT_FALSE(PriceFromRealMargin(C("10"), C("120")));
    // Just under 100 there is still a price: 10 / 0,0001. From 100 upwards the divisor is zero or
    // negative.
    EXPECT_EQ(PriceFromRealMargin(C("10"), C("99,99")), C("100000"));
}

TEST(StatementTest, FigureOfTheExampleHalvesToEven) {
    // The last rate, 1,80, is an ICMS credit in money per unit and enters the statement as it
    // stands; the others are percentages.
    FormationRates r{C("18"), C("1,65"), C("7,6"), C("5"), C("9"), C("15"), C("1,80")};
    auto s = ComputeStatement(C("20"), C("10"), r);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->CreditoIcms, C("1,80"));
    EXPECT_EQ(s->CreditoPis, C("0,165"));
    EXPECT_EQ(s->CreditoCofins, C("0,76"));
    EXPECT_EQ(s->DebitoIcms, C("3,60"));
    EXPECT_EQ(s->DebitoPis, C("0,33"));
    EXPECT_EQ(s->DebitoCofins, C("1,52"));
    EXPECT_EQ(s->ReceitaLiquida, C("14,55"));
    EXPECT_EQ(s->CustoLiquido, C("7,275"));
    EXPECT_EQ(s->LucroBruto, C("7,275"));
    EXPECT_EQ(s->DespOperacionais, C("1"));
    EXPECT_EQ(s->LucroAntes, C("6,275"));
    // Both taxes fall on a half: 0,56475 goes up to the even 8 and 0,94125 down to the even 2. Net
    // profit subtracts the rounded values: 6,275 - 0,5648 - 0,9412 = 4,769.
    EXPECT_EQ(s->ContribSocial, C("0,5648"));  // 0.56475
    EXPECT_EQ(s->ImpostoRenda, C("0,9412"));   // 0.94125
    EXPECT_EQ(s->LucroLiquido, C("4,769"));
    EXPECT_EQ(s->LucroLiquidoPerc, C("23,845"));
    EXPECT_FALSE(ComputeStatement(C("0"), C("10"), r));
}

}  // namespace
}  // namespace backoffice::stock::prices
