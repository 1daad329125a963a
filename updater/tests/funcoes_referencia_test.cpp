// The rights catalogue brought from the reference: an older database that
// lacks the new access codes gets them (a code number it already uses moved
// to a free one, its own rows and grants kept), and a second run adds none.
#include <updater/funcoes_referencia.h>

#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <gtest/gtest.h>

namespace {

namespace pdb = platform::db;

void Sql(pdb::Database& d, const std::string& sql) {
    pdb::Query q(d);
    q.SetSQL(sql);
    q.ExecSQL();
    d.DefaultTransaction().Commit();
}

TEST(FuncoesDaReferencia, ALiveDatabaseGetsTheCodesItLacksOnce) {
    db::testing::TempDatabase referencia(false), viva(false);
    const int total = static_cast<int>(pdb::QueryInt(referencia.Db(), "SELECT COUNT(*) FROM FUNCOES"));
    // An older database: the menu's codes missing, one of their numbers taken by a shop's own
    // function, which a group holds.
    Sql(viva.Db(), "DELETE FROM FUNCOES WHERE COD_FUNCAO >= 8501");
    Sql(viva.Db(), "INSERT INTO FUNCOES (COD_FUNCAO, NOME_FUNCAO, TIPO_MENU, ITEM_MENU) VALUES (8501, 'PROPRIA', 'S', 'X1')");
    Sql(viva.Db(), "INSERT INTO FUNCOES_GRUPO_USUARIO (COD_FUNCAO, COD_GRUPO, INSERIR, ALTERAR, EXCLUIR)"
                   " VALUES (8501, 1, 'S', 'N', 'N')");
    const int faltam = total - static_cast<int>(pdb::QueryInt(viva.Db(), "SELECT COUNT(*) FROM FUNCOES")) + 1;
    ASSERT_GT(faltam, 150);
    EXPECT_EQ(updater::CopiaFuncoesDaReferencia(referencia.Db(), viva.Db()), faltam);
    EXPECT_EQ(pdb::QueryInt(viva.Db(), "SELECT COUNT(*) FROM FUNCOES"), total + 1);
    EXPECT_EQ(pdb::QueryString(viva.Db(), "SELECT ITEM_MENU FROM FUNCOES WHERE COD_FUNCAO = 8501"), "X1");
    EXPECT_EQ(pdb::QueryInt(viva.Db(), "SELECT COUNT(*) FROM FUNCOES_GRUPO_USUARIO WHERE COD_FUNCAO = 8501"), 1);
    // Every code of the reference, once.
    EXPECT_EQ(pdb::QueryInt(viva.Db(), "SELECT COUNT(*) FROM (SELECT UPPER(ITEM_MENU) AS I FROM FUNCOES"
                                       " GROUP BY UPPER(ITEM_MENU) HAVING COUNT(*) > 1)"),
              0);
    EXPECT_EQ(pdb::QueryString(viva.Db(), "SELECT NOME_FUNCAO FROM FUNCOES WHERE ITEM_MENU = 'C1'"), "Empresa");
    EXPECT_EQ(updater::CopiaFuncoesDaReferencia(referencia.Db(), viva.Db()), 0);
}

}  // namespace
