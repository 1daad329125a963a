// The pre-sale's closing password on a database made from db/.
#include "pos/paf/prevenda.h"

#include "pos/tests/station.h"

#include <gtest/gtest.h>

namespace pos::paf {
namespace {

class PreVenda : public pos::testing::Estacao {
protected:
    void SetUp() override {
        Estacao::SetUp();
        Sql({"INSERT INTO PRE_VENDA (COD_PRE, DATA_PRE, COD_EMP, STATUS_PRE) VALUES (1, CURRENT_DATE, 1, 0)",
             "INSERT INTO PRE_VENDA (COD_PRE, DATA_PRE, COD_EMP, STATUS_PRE) VALUES (2, CURRENT_DATE, 1, 0)",
             "INSERT INTO PRE_VENDA (COD_PRE, DATA_PRE, COD_EMP, STATUS_PRE, SENHA_FECHAR_VENDA) VALUES (3, "
             "CURRENT_DATE, 1, 1, '77')",
             "INSERT INTO PRE_VENDA (COD_PRE, DATA_PRE, COD_EMP, STATUS_PRE) VALUES (4, CURRENT_DATE, 2, 0)"});
    }
};

TEST_F(PreVenda, TwoOpenPreSalesCannotShareAPassword) {
    EXPECT_EQ(FechaPreVenda(dm, 1, Currency(10), Currency(1), "  ", ""), "Digite a Senha");
    EXPECT_EQ(FechaPreVenda(dm, 1, Currency(10), Currency(1), " 55 ", "  "), "");
    EXPECT_EQ(Um("SELECT SENHA_FECHAR_VENDA FROM PRE_VENDA WHERE COD_PRE = 1"), "55");
    EXPECT_EQ(Um("SELECT CAST(TOTAL_PRE AS INTEGER) FROM PRE_VENDA WHERE COD_PRE = 1"), "9");
    EXPECT_EQ(Um("SELECT COALESCE(OBS_PRE, 'nula') FROM PRE_VENDA WHERE COD_PRE = 1"), "nula");
    EXPECT_EQ(FechaPreVenda(dm, 2, Currency(5), Currency(), "55", ""), "Tem pré-venda aberta com a mesma senha");
    EXPECT_EQ(Um("SELECT COALESCE(SENHA_FECHAR_VENDA, '') FROM PRE_VENDA WHERE COD_PRE = 2"), "");
    // A pre-sale already sold does not block its password; closing again keeps one's own.
    EXPECT_EQ(FechaPreVenda(dm, 2, Currency(5), Currency(), "77", "entregar"), "");
    EXPECT_EQ(FechaPreVenda(dm, 1, Currency(10), Currency(), "55", ""), "");
    // Another company's pre-sale is not closed from here.
    EXPECT_EQ(FechaPreVenda(dm, 4, Currency(5), Currency(), "99", ""), "Erro ao atualizar a pre-venda");
}

}  // namespace
}  // namespace pos::paf
