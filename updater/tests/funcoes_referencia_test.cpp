// The rights catalogue brought from the reference: an older database that
// lacks the new access codes gets them (a code number it already uses moved
// to a free one, its own rows and grants kept), and a second run adds none.
#include <updater/funcoes_referencia.h>

#include <common/funcoes_pdv.h>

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

// A shop's database from before the point of sale asked its codes: a group of
// cashiers keeps selling (the ordinary sale forms come granted to it), the
// supervisors' functions and a group without cashiers get nothing, and a
// grant the administrator takes away later is not given back.
TEST(FuncoesDaReferencia, ThePointOfSalesSaleFormsComeGrantedToTheCashiersGroups) {
    db::testing::TempDatabase referencia(false), viva(false);
    const int faltam = static_cast<int>(pdb::QueryInt(viva.Db(), "SELECT COUNT(*) FROM FUNCOES WHERE ITEM_MENU STARTING WITH 'PDV_'"));
    EXPECT_EQ(faltam, static_cast<int>(common::FuncoesPDV().size()));
    Sql(viva.Db(), "DELETE FROM FUNCOES_GRUPO_USUARIO WHERE COD_FUNCAO IN (SELECT COD_FUNCAO FROM FUNCOES WHERE ITEM_MENU STARTING WITH 'PDV_')");
    Sql(viva.Db(), "DELETE FROM FUNCOES WHERE ITEM_MENU STARTING WITH 'PDV_'");
    Sql(viva.Db(), "INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (2, 'CAIXAS', 'N')");
    Sql(viva.Db(), "INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (3, 'ESTOQUE', 'N')");
    Sql(viva.Db(), "INSERT INTO USUARIO (COD_USU, NOME_USU, COD_GRUPO, OPERADOR_CAIXA) VALUES (2, 'ANA', 2, 'S')");
    Sql(viva.Db(), "INSERT INTO USUARIO (COD_USU, NOME_USU, COD_GRUPO, OPERADOR_CAIXA) VALUES (3, 'RUI', 3, 'N')");
    EXPECT_EQ(updater::CopiaFuncoesDaReferencia(referencia.Db(), viva.Db()), faltam);
    const auto concedidas = [&](int grupo, const char* item) {
        return pdb::QueryInt(viva.Db(), "SELECT COUNT(*) FROM FUNCOES_GRUPO_USUARIO G JOIN FUNCOES F ON F.COD_FUNCAO = G.COD_FUNCAO"
                                        " WHERE G.COD_GRUPO = " + std::to_string(grupo) + " AND F.ITEM_MENU = '" + item + "'");
    };
    int vendas = 0;
    for (const common::FuncaoPDV& f : common::FuncoesPDV()) {
        SCOPED_TRACE(f.codigo);
        EXPECT_EQ(concedidas(2, f.codigo), f.supervisor ? 0 : 1);
        EXPECT_EQ(concedidas(3, f.codigo), 0);
        vendas += !f.supervisor;
    }
    EXPECT_GT(vendas, 15);
    Sql(viva.Db(), "DELETE FROM FUNCOES_GRUPO_USUARIO WHERE COD_GRUPO = 2 AND COD_FUNCAO ="
                   " (SELECT COD_FUNCAO FROM FUNCOES WHERE ITEM_MENU = 'PDV_M001')");
    EXPECT_EQ(updater::CopiaFuncoesDaReferencia(referencia.Db(), viva.Db()), 0);
    EXPECT_EQ(concedidas(2, common::direito::kVendas), 0);
}

}  // namespace
