// The stock the point of sale books, checked against the back office's stock
// recalculation on the same database: after sales, item cancellations and a
// cancelled sale, rebuilding ESTOQUE from the movements changes nothing. Two
// programs' code meet here, so the test lives with the scenario.
#include "pos/sale/tests/estoque_fixture.h"

#include <backoffice/stock/recalculo.h>

#include <gtest/gtest.h>

namespace pos {
namespace {

using testing::EstoqueVenda;

TEST_F(EstoqueVenda, VendasECancelamentosConferemComORecalculo) {
    Abre();
    const TAuthUser supervisor{true, "GERENTE", 7};
    Vende("3", "7896006711117");  // rice kit: 2701 -3, 2702 -0,75, 2704 -6
    Vende("2", "7894900011517");  // can: 2702 -2, given back by the item's cancellation
    Vende("1", "7896065880014");  // water: 2704 -1
    peso = C("0,850");
    Vende("1", "000123");  // weighed cheese, not counted
    ASSERT_EQ(Itens(), 4) << Avisos();
    EXPECT_EQ(Estoque(), "2701=-3.000 2702=-2.750 2704=-7.000");
    ASSERT_TRUE(tela->CancelaItem("2", [&] { return supervisor; }));
    EXPECT_EQ(Estoque(), "2701=-3.000 2702=-0.750 2704=-7.000");
    // Cancelling the sale gives back what is still counted, once.
    ASSERT_TRUE(tela->CancelaTudo(true, supervisor));
    EXPECT_EQ(Estoque(), "2701=0.000 2702=0.000 2704=0.000");

    // A second sale stays; its stock is what the recalculation rebuilds.
    ASSERT_FALSE(tela->AbreVenda());
    Vende("1,5", "7896006711117");
    Vende("4", "7894900011517");
    ASSERT_TRUE(tela->CancelaItem("2", [&] { return supervisor; }));
    Vende("1", "7894900011517");
    const std::string vendido = Estoque();
    EXPECT_EQ(vendido, "2701=-1.500 2702=-1.375 2704=-3.000");
    Sql({"UPDATE ESTOQUE SET ESTOQUE = 77"});
    EXPECT_EQ(backoffice::stock::RecalculaEstoque(tdb.Db(), {1, 1, 1}), 3);
    EXPECT_EQ(Estoque(), vendido);
}

}  // namespace
}  // namespace pos
