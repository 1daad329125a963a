// Joining service orders on a database made from db/.
#include "pos/paf/ordem_servico.h"

#include "pos/tests/station.h"

#include <gtest/gtest.h>

namespace pos::paf {
namespace {

class OrdemServico : public pos::testing::Estacao {
protected:
    void SetUp() override {
        Estacao::SetUp();
        Sql({"INSERT INTO ORDEM_SERVICO (CODIGO, SEQUENCIA_DAV, DATA_ABERTURA, COD_EMP, FLAG_TRANSFERIDA) VALUES (1, "
             "10, CURRENT_DATE, 1, 0)",
             "INSERT INTO ORDEM_SERVICO (CODIGO, SEQUENCIA_DAV, DATA_ABERTURA, COD_EMP, FLAG_TRANSFERIDA) VALUES (2, "
             "11, CURRENT_DATE, 1, 0)",
             "INSERT INTO ORDEM_SERVICO (CODIGO, SEQUENCIA_DAV, DATA_ABERTURA, COD_EMP, FLAG_TRANSFERIDA) VALUES (3, "
             "12, CURRENT_DATE, 2, 0)",
             "INSERT INTO ITENS_ORDEM_SERVICO (CODIGO, ORDEM, COD_PRO, COD_EMP, COD_VEND, QUANT, VALOR, CANCELADO) "
             "VALUES (1, 1, 7, 1, 1, 1, 10, 0)",
             "INSERT INTO ITENS_ORDEM_SERVICO (CODIGO, ORDEM, COD_PRO, COD_EMP, COD_VEND, QUANT, VALOR, CANCELADO) "
             "VALUES (1, 2, 7, 1, 1, 1, 10, 1)",
             "INSERT INTO ITENS_ORDEM_SERVICO (CODIGO, ORDEM, COD_PRO, COD_EMP, COD_VEND, QUANT, VALOR, CANCELADO) "
             "VALUES (2, 1, 8, 1, 2, 2, 5, 0)",
             "INSERT INTO ITENS_ORDEM_SERVICO (CODIGO, ORDEM, COD_PRO, COD_EMP, COD_VEND, QUANT, VALOR, CANCELADO) "
             "VALUES (2, 2, 9, 1, 2, 1, 3, 1)",
             "INSERT INTO ORDEM_SERVICO_ANTERIOR (CODIGO, SEQUENCIA_DAV) VALUES (2, 9)"});
    }
};

TEST_F(OrdemServico, JoinCopiesCancelledLinesAndHistory) {
    EXPECT_EQ(JuntaOrdemServico(dm, 1, 10), "OS não encontrada");  // its own number
    EXPECT_EQ(JuntaOrdemServico(dm, 1, 12), "OS não encontrada");  // another company's
    EXPECT_EQ(JuntaOrdemServico(dm, 1, 11), "");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_ORDEM_SERVICO WHERE CODIGO = 1"), "4");
    EXPECT_EQ(Um("SELECT COD_PRO FROM ITENS_ORDEM_SERVICO WHERE CODIGO = 1 AND ORDEM = 3"), "8");
    EXPECT_EQ(Um("SELECT CANCELADO FROM ITENS_ORDEM_SERVICO WHERE CODIGO = 1 AND ORDEM = 4"), "1");
    EXPECT_EQ(Um("SELECT COD_VEND FROM ITENS_ORDEM_SERVICO WHERE CODIGO = 1 AND ORDEM = 4"), "2");
    EXPECT_EQ(Um("SELECT LIST(SEQUENCIA_DAV, ',') FROM (SELECT SEQUENCIA_DAV FROM ORDEM_SERVICO_ANTERIOR WHERE "
                 "CODIGO = 1 ORDER BY SEQUENCIA_DAV)"),
              "9,11");
    EXPECT_EQ(Um("SELECT FLAG_TRANSFERIDA FROM ORDEM_SERVICO WHERE CODIGO = 2"), "1");
    // Once joined it is not found again.
    EXPECT_EQ(JuntaOrdemServico(dm, 1, 11), "OS não encontrada");
}

}  // namespace
}  // namespace pos::paf
