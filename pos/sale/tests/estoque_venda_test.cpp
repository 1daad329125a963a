// The stock the sale books: a stock write that fails undoes the item whole.
// (The stock after sales and cancellations is checked against the back
// office's recalculation in scenario/estoque_venda_test.cpp.)
#include "pos/sale/tests/estoque_fixture.h"

#include <gtest/gtest.h>

namespace pos {
namespace {

using testing::EstoqueVenda;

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
