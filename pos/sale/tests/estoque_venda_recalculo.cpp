// The stock the sale books, checked against the back office's stock
// recalculation on the same database: after sales, item cancellations and a
// cancelled sale, rebuilding ESTOQUE from the movements changes nothing.
#include "pos/sale/tests/venda_fixture.h"

#include <backoffice/stock/recalculo.h>

#include <gtest/gtest.h>

namespace pos {
namespace {

using testing::VendaTeste;

class EstoqueVenda : public VendaTeste {
protected:
    void SetUp() override {
        VendaTeste::SetUp();
        // Rice is sold as a kit taking 0,25 of a can and 2 waters per unit; the cheese is not counted.
        Sql({"INSERT INTO SETORES_ESTOQUE (CODIGO, DESCRICAO, COD_USU, DATA_INICIO_ESTOQUE) VALUES (1, 'LOJA', 1, "
             "'2026-01-01')",
             "UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'S', CODIGO_SETOR_ESTOQUE = 1 WHERE COD_PRO IN (2701, 2702, 2704)",
             "UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'N', CODIGO_SETOR_ESTOQUE = 1 WHERE COD_PRO = 2703",
             "INSERT INTO PRODUTOS_COMPOSICAO (COD_PRO, COD_PRO_COMPOSICAO, QUANT) VALUES (2701, 2702, 0.25)",
             "INSERT INTO PRODUTOS_COMPOSICAO (COD_PRO, COD_PRO_COMPOSICAO, QUANT) VALUES (2701, 2704, 2)"});
    }
    // "product=stock" of the sales location, for every product with a row.
    std::string Estoque() {
        return Um("SELECT LIST(COD_PRO || '=' || ESTOQUE, ' ') FROM (SELECT COD_PRO, ESTOQUE FROM ESTOQUE WHERE "
                  "COD_EMP = 1 AND CODIGO_LOCAL_ESTOQUE = 1 ORDER BY COD_PRO)");
    }
    void Vende(const char* quant, const char* codigo) {
        tela->EdtQuant = C(quant);
        tela->EntraCodigo(codigo);
    }
};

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

TEST_F(EstoqueVenda, BaixaQueFalhaDesfazOItem) {
    Sql({"CREATE EXCEPTION SEM_ESTOQUE_TESTE 'estoque bloqueado'",
         "CREATE TRIGGER ESTOQUE_TESTE_BI FOR ESTOQUE BEFORE INSERT AS BEGIN IF (NEW.COD_PRO = 2704) THEN "
         "EXCEPTION SEM_ESTOQUE_TESTE; END"});
    Abre();
    Vende("1", "7896006711117");  // the kit takes waters too: refused whole
    Vende("1", "7894900011517");
    EXPECT_EQ(Um("SELECT LIST(COD_PRO) FROM ITENS_VENDA"), "2702");
    EXPECT_EQ(Estoque(), "2702=-1.000");
    EXPECT_NE(Avisos().find("Erro ao gravar o produto na venda"), std::string::npos);
}

}  // namespace
}  // namespace pos
