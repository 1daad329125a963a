/*
 * Checks the stock update procedure by its effect on the ESTOQUE table: one helper calls it, the
 * other reads back how many rows a company, product and location have and their stock. The calls
 * build on one another inside one transaction, which is rolled back at the end.
 */
#include <db/testing/temp_database.h>

#include <platform/db/query.h>
#include <platform/db/storedproc.h>
#include <platform/db/transaction.h>

using namespace platform::db;

namespace {

class AtualizaEstoque : public db::testing::DatabaseTest {
protected:
    void Atualiza(int emp, int pro, double quant, int local) {
        StoredProc sp(db(), "SP_ATUALIZA_ESTOQUE");
        sp.ParamByName("CODEMP").SetAsInteger(emp);
        sp.ParamByName("CODPRO").SetAsInteger(pro);
        sp.ParamByName("QUANT").SetAsFloat(quant);
        sp.ParamByName("LOCAL").SetAsInteger(local);
        sp.ExecProc();
    }
    // COUNT and MAX without GROUP BY give one row even when nothing matches, so no Eof check is
    // needed. "1:2.500" means one row with that stock; a duplicate row would show as "2:".
    std::string Estoque(int emp, int pro, int local) {
        Query q(db());
        q.SetSQL("SELECT COUNT(*) AS N, CAST(MAX(ESTOQUE) AS VARCHAR(24)) AS E FROM ESTOQUE"
                 " WHERE COD_EMP = :E AND COD_PRO = :P AND CODIGO_LOCAL_ESTOQUE = :L");
        q.ParamByName("E").SetAsInteger(emp);
        q.ParamByName("P").SetAsInteger(pro);
        q.ParamByName("L").SetAsInteger(local);
        q.Open();
        return q.FieldByName("N").AsString() + ":" + q.FieldByName("E").AsString();
    }
};

TEST_F(AtualizaEstoque, AddsTheSignedQuantityCreatingTheRowOnce) {
    Atualiza(1, 900001, 2.5, 1);
    EXPECT_EQ(Estoque(1, 900001, 1), "1:2.500");
    // 2.5 - 4 = -1.5: the stock may go below zero, and the row is updated, not added again.
    Atualiza(1, 900001, -4, 1);
    EXPECT_EQ(Estoque(1, 900001, 1), "1:-1.500");
    // Another location and another company keep rows of their own.
    Atualiza(1, 900001, 3, 2);
    Atualiza(2, 900001, 7, 1);
    EXPECT_EQ(Estoque(1, 900001, 1), "1:-1.500");
    EXPECT_EQ(Estoque(1, 900001, 2), "1:3.000");
    EXPECT_EQ(Estoque(2, 900001, 1), "1:7.000");
    // A row whose stock is empty counts from zero.
    Query q(db());
    // ESTOQUE is left out of the insert. In SQL, NULL + 1.25 is NULL, so the procedure has to take
    // the empty stock as zero to reach 1.250.
    q.SetSQL("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (900002, 1, 1)");
    q.ExecSQL();
    Atualiza(1, 900002, 1.25, 1);
    EXPECT_EQ(Estoque(1, 900002, 1), "1:1.250");
    db().DefaultTransaction().Rollback();
}

}  // namespace
