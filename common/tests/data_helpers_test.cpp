#include <common/data_helpers.h>
#include <platform/db/lookup.h>

#include <db/testing/temp_database.h>
#include <platform/db/database.h>
#include <platform/db/dberror.h>

#include <gtest/gtest.h>

namespace {

using platform::db::Database;
using platform::db::Query;
using platform::db::Transaction;

class DataHelpers : public db::testing::DatabaseTest {};

void InsereGrupo(Database& base, Transaction& t, int codigo, const std::string& nome) {
    Query q(base, t);
    q.SetSQL("INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (:COD, :NOME, 'N')");
    q.ParamByName("COD").SetAsInteger(codigo);
    q.ParamByName("NOME").SetAsString(nome);
    q.ExecSQL();
}

TEST_F(DataHelpers, PrxcodIsHighestPlusOneAndOneForAnEmptyTable) {
    Query q(db());
    EXPECT_EQ(common::Prxcod("CHEQUE", "COD_CHE", q), 1);  // an empty table
    EXPECT_EQ(common::Prxcod("GRUPO_USUARIO", "COD_GRUPO", q), 2);
    EXPECT_FALSE(db().DefaultTransaction().InTransaction());
    EXPECT_THROW(common::Prxcod("GRUPO_USUARIO; DROP TABLE X", "COD_GRUPO", q), platform::sys::Exception);
}

// Two stations read the same next code; the one that saves second gets the
// duplicate key and saves under the following code instead.
TEST_F(DataHelpers, TwoStationsNeverSaveTheSameCode) {
    Database outra(temp().Settings());
    outra.Open();
    Transaction tA(db()), tB(outra);
    Query codA(db()), codB(outra);

    std::vector<int> tentativasB;
    const int codigoB = common::GravaComProximoCodigo("GRUPO_USUARIO", "COD_GRUPO", codB, tB, [&](int codigo) {
        tentativasB.push_back(codigo);
        if (tentativasB.size() == 1) {
            // Station A saves the same code between B's read and B's insert.
            const int codigoA = common::GravaComProximoCodigo("GRUPO_USUARIO", "COD_GRUPO", codA, tA,
                                                              [&](int c) { InsereGrupo(db(), tA, c, "A"); });
            EXPECT_EQ(codigoA, codigo);
        }
        InsereGrupo(outra, tB, codigo, "B");
    });
    ASSERT_EQ(tentativasB.size(), 2u);
    EXPECT_EQ(tentativasB[0], 2);
    // Past the code that clashed, perhaps one further (a station that lost
    // the race does not aim where every other one aims).
    EXPECT_TRUE(codigoB == 3 || codigoB == 4) << codigoB;
    EXPECT_EQ(codigoB, tentativasB[1]);

    Query q(db());
    q.SetSQL("SELECT COD_GRUPO, NOME_GRUPO FROM GRUPO_USUARIO ORDER BY COD_GRUPO");
    q.Open();
    std::vector<std::string> linhas;
    for (; !q.Eof(); q.Next()) linhas.push_back(q.Fields(0).AsString() + q.Fields(1).AsString());
    EXPECT_EQ(linhas, (std::vector<std::string>{"1ADMINISTRADORES", "2A", std::to_string(codigoB) + "B"}));
}

// The other station's row is not committed yet: MAX cannot see it, so the
// retry steps past the code that clashed.
TEST_F(DataHelpers, AnUncommittedClashStepsPastTheCode) {
    Database outra(temp().Settings());
    outra.Open();
    Transaction tA(db()), tB(outra);
    tA.StartTransaction();
    InsereGrupo(db(), tA, 2, "A");  // not committed

    Query codB(outra);
    std::vector<int> tentativas;
    const int codigo = common::GravaComProximoCodigo("GRUPO_USUARIO", "COD_GRUPO", codB, tB, [&](int c) {
        tentativas.push_back(c);
        InsereGrupo(outra, tB, c, "B");
    });
    ASSERT_EQ(tentativas.size(), 2u);
    EXPECT_EQ(tentativas[0], 2);
    EXPECT_GE(tentativas[1], 3);  // past the clash, perhaps a code further
    EXPECT_LE(tentativas[1], 4);
    EXPECT_EQ(codigo, tentativas[1]);
    tA.Commit();
}

// With a generator of the table's name the code is drawn from it, raised
// first past rows saved without it.
TEST_F(DataHelpers, ATableWithAGeneratorDrawsFromIt) {
    {
        Query ddl(db());
        ddl.SetSQL("CREATE SEQUENCE GEN_GRUPO_USUARIO_ID");
        ddl.ExecSQL();
        db().DefaultTransaction().Commit();
    }
    Transaction t(db());
    Query cod(db());
    auto grava = [&](const std::string& nome) {
        return common::GravaComProximoCodigo("GRUPO_USUARIO", "COD_GRUPO", cod, t,
                                             [&](int c) { InsereGrupo(db(), t, c, nome); });
    };
    EXPECT_EQ(grava("A"), 2);  // generator at 0, ADMINISTRADORES holds 1
    EXPECT_EQ(grava("B"), 3);
    {
        Transaction fora(db());
        fora.StartTransaction();
        InsereGrupo(db(), fora, 10, "SEM GERADOR");
        fora.Commit();
    }
    EXPECT_EQ(grava("C"), 11);
    Query q(db());
    q.SetSQL("SELECT GEN_ID(GEN_GRUPO_USUARIO_ID, 0) FROM RDB$DATABASE");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 11);
}

TEST_F(DataHelpers, OtherErrorsPropagateAfterRollback) {
    Transaction t(db());
    Query cod(db());
    EXPECT_THROW(common::GravaComProximoCodigo("GRUPO_USUARIO", "COD_GRUPO", cod, t,
                                               [&](int) {
                                                   Query q(db(), t);
                                                   q.SetSQL("INSERT INTO GRUPO_USUARIO (NOME_GRUPO) VALUES ('X')");
                                                   q.ExecSQL();
                                               }),
                 platform::db::DbError);
    EXPECT_FALSE(t.InTransaction());
}

TEST_F(DataHelpers, BuscaDescricao) {
    Query q(db());
    auto& t = db().DefaultTransaction();
    EXPECT_EQ(common::BuscaDescricao("GRUPO_USUARIO", "1", "COD_GRUPO", "NOME_GRUPO", t, q), "ADMINISTRADORES");
    EXPECT_EQ(common::BuscaDescricao("GRUPO_USUARIO", "99", "COD_GRUPO", "NOME_GRUPO", t, q), "");
    EXPECT_FALSE(t.InTransaction());
    EXPECT_FALSE(q.Active());
    // A code that is no number fails in the database: empty, rolled back.
    EXPECT_EQ(common::BuscaDescricao("GRUPO_USUARIO", "1'--", "COD_GRUPO", "NOME_GRUPO", t, q), "");
    EXPECT_FALSE(t.InTransaction());
}

// A statement of its own: kept when it runs; the database's refusal goes
// on to the caller and leaves the first row as it was.
TEST_F(DataHelpers, AStatementOfItsOwnIsCommittedOrLeavesNothing) {
    const std::string sql = "INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (:COD, :NOME, 'N')";
    auto insere = [&](int cod) {
        platform::db::Execute(db(), sql, {{"COD", cod}, {"NOME", std::string("CAIXAS")}});
    };
    insere(7);
    EXPECT_THROW(insere(7), platform::db::DbError);
    Query q(db());
    q.SetSQL("SELECT COUNT(*) FROM GRUPO_USUARIO WHERE COD_GRUPO = 7");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 1);
    q.Close();
    db().DefaultTransaction().Commit();
}

}  // namespace
