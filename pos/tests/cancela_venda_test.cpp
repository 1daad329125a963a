// The data module's cancellation of a coupon's sale: only today's sale of
// this company and register, once, its stock given back in the same unit
// of work. On a database made from db/.
#include "station.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pos {
namespace {

class CancelaVenda : public testing::Estacao {
protected:
    void SetUp() override {
        Estacao::SetUp();
        auto venda = [](int cod, int emp, int cai, int coo, int cancelada, const char* data = "CURRENT_DATE") {
            return "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, TOTAL_VEN, CANCELADA_VEN, "
                   "CUPOM_FISCAL_VEN) VALUES (" +
                   std::to_string(cod) + ", " + std::to_string(emp) + ", " + std::to_string(cai) + ", " + data +
                   ", 9, " + std::to_string(cancelada) + ", " + std::to_string(coo) + ")";
        };
        Sql({venda(9201, 1, 1, 55, 0), venda(9202, 1, 2, 55, 0), venda(9203, 2, 1, 55, 0), venda(9204, 1, 1, 56, 1),
             venda(9205, 1, 1, 57, 0), venda(9206, 1, 1, 58, 0, "CURRENT_DATE - 1"),
             "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, CANCELADO) VALUES "
             "(9201, 1, 1, 1, 1, 9, 0)"});
    }
};

TEST_F(CancelaVenda, OnlyThisRegistersSaleOnceWithItsStockFirst) {
    std::vector<int> estornos;
    auto estorno = [&](int cod) { estornos.push_back(cod); };
    EXPECT_EQ(dm.CancelaVenda(55, estorno), 9201);
    EXPECT_EQ(estornos, std::vector<int>{9201});
    EXPECT_EQ(Um("SELECT LIST(CANCELADA_VEN, ',') FROM (SELECT CANCELADA_VEN FROM VENDAS WHERE COD_VEN IN (9201, "
                 "9202, 9203) ORDER BY COD_VEN)"),
              "1,0,0");  // another register's and another company's coupon 55 stay
    EXPECT_EQ(Um("SELECT VENDA_CANCELADA FROM ITENS_VENDA WHERE COD_VEN = 9201"), "1");
    // A cancelled sale is not found again, so its stock is never given back twice.
    EXPECT_EQ(dm.CancelaVenda(55, estorno), 0);
    EXPECT_EQ(dm.CancelaVenda(56, estorno), 0);
    EXPECT_EQ(dm.CancelaVenda(58, estorno), 0);  // yesterday's
    EXPECT_EQ(estornos, std::vector<int>{9201});
    // When the stock cannot be given back the sale stays as it was.
    EXPECT_THROW(dm.CancelaVenda(57, [](int) { throw std::runtime_error("estoque"); }), std::runtime_error);
    EXPECT_EQ(Um("SELECT CANCELADA_VEN FROM VENDAS WHERE COD_VEN = 9205"), "0");
}

}  // namespace
}  // namespace pos
