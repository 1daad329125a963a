/*
 * Checks, without a form or a database, the functions that turn a stored one-letter code into the
 * text shown for it, and the rounding of an item's total.
 */
#include <backoffice/calc_fields.h>

#include <gtest/gtest.h>

namespace {

using namespace backoffice;
using platform::sys::Currency;

TEST(CalculatedFields, Table) {
    // Blanks around a code are ignored but case counts. An unlisted code gives one function's
    // second text and another's empty string, so the empty input is tried for each.
    const struct {
        std::string (*calc)(std::string_view);
        const char* coluna;
        const char* esperado;
    } casos[] = {
        {CalcNegativado, "S", "*"},          {CalcNegativado, " S ", "*"},     {CalcNegativado, "s", ""},
        {CalcNegativado, "", ""},            {CalcPisCofins, "S", "ISENTO"},  {CalcPisCofins, "N", "NORMAL"},
        {CalcPisCofins, "", "NORMAL"},       {CalcTabela, "N", "NORMAL"},     {CalcTabela, "S", "A PRAZO"},
        {CalcTabela, "", "A PRAZO"},         {CalcIcmsServico, "I", "ICMS"},  {CalcIcmsServico, "S", "SERVIÇO"},
        {CalcIcmsServico, "N", "NÃO FISCAL"}, {CalcIcmsServico, "", ""},      {CalcIcmsServico, "X", ""},
        {CalcReceitaDespesa, "D", "DESPESA"}, {CalcReceitaDespesa, "R", "RECEITA"}, {CalcReceitaDespesa, "", "RECEITA"},
        {CalcTipoCartao, "C", "CRÉDITO"},    {CalcTipoCartao, "D", "DÉBITO"}, {CalcTipoCartao, "A", "CRÉDITO/DÉBITO"},
        {CalcTipoCartao, "", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(c.calc(c.coluna), c.esperado) << "'" << c.coluna << "'";
}

// A raw unit is 0,0001. Raw 1 times 0,5 is half a unit and goes to the even 0; raw 3 gives 1,5
// units and goes to the even 2.
TEST(CalculatedFields, ItemTotalRoundsTiesToEven) {
    const Currency meio = Currency::FromRaw(5000);  // 0,5
    EXPECT_EQ(CalcTotalItem(Currency::FromRaw(1), meio), Currency::FromRaw(0));  // 0,00005 -> 0,0000
    EXPECT_EQ(CalcTotalItem(Currency::FromRaw(3), meio), Currency::FromRaw(2));  // 0,00015 -> 0,0002
    // 2,5 times 3,99 is 9,975, exact in four places, so nothing is rounded.
    EXPECT_EQ(CalcTotalItem(Currency::FromRaw(25000), Currency::FromRaw(39900)), Currency::FromRaw(99750));
}

}  // namespace
