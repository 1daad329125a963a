// The door every opening goes through, on any connection it is given: a
// super group opens everything, another group what it was granted (the code
// read trimmed, letter case aside), B002-B004 stay the super group's, and the
// read never commits what the default transaction keeps pending.
#include <backoffice/base/abre_form.h>

#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <gtest/gtest.h>

namespace {

namespace pdb = platform::db;

// Runs one statement in a transaction of its own and commits it, so the rows are there for
// whatever transaction PodeAbrir reads in. Nothing touches the default transaction, which the last
// test relies on.
void Executa(pdb::Database& db, const std::string& sql) {
    pdb::Transaction t(db);
    pdb::TransactionScope escopo(t);
    pdb::Query q(db, t);
    q.SetSQL(sql);
    q.ExecSQL();
    escopo.Commit();
}

class PodeAbrir : public ::testing::Test {
protected:
    // Group 902 is granted ZZ01 and B003 but not ZZ02. B003 is granted on purpose: its refusal
    // below then comes from the reserved code and not from a missing grant.
    void SetUp() override {
        auto& db = tdb_.Db();
        Executa(db, "INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (901, 'TODOS', 'S')");
        Executa(db, "INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (902, 'CAIXA', 'N')");
        Executa(db, "INSERT INTO USUARIO (COD_USU, NOME_USU, COD_GRUPO) VALUES (901, 'CHEFE', 901)");
        Executa(db, "INSERT INTO USUARIO (COD_USU, NOME_USU, COD_GRUPO) VALUES (902, 'OPERA', 902)");
        for (const char* f : {"(99001, 'ZZ01')", "(99002, 'ZZ02')", "(99003, 'B003')"})
            Executa(db, std::string("INSERT INTO FUNCOES (COD_FUNCAO, ITEM_MENU) VALUES ") + f);
        for (const char* f : {"99001", "99003"})
            Executa(db, std::string("INSERT INTO FUNCOES_GRUPO_USUARIO (COD_FUNCAO, COD_GRUPO, INSERIR) VALUES (") + f +
                            ", 902, 'S')");
    }
    db::testing::TempDatabase tdb_{false};
};

TEST_F(PodeAbrir, SuperGroupGrantsAndTheReservedCodes) {
    struct Caso {
        int usuario;
        const char* item;
        bool pode;
    };
    // An empty item opens for the ordinary user too, while user 999, who has no row, is refused
    // even ZZ01. NENHUM has no FUNCOES row and is refused like a function without a grant.
    const Caso casos[] = {
        {901, "ZZ02", true},  {901, "B003", true},   {901, "", true},       {902, "ZZ01", true},
        {902, " zz01 ", true}, {902, "ZZ02", false}, {902, "NENHUM", false}, {902, "B003", false},
        {902, "", true},      {999, "ZZ01", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(backoffice::PodeAbrir(tdb_.Db(), c.usuario, c.item), c.pode) << c.usuario << " '" << c.item << "'";
}

TEST_F(PodeAbrir, LeavesThePendingWorkOfTheDefaultTransaction) {
    auto& db = tdb_.Db();
    auto& t = db.DefaultTransaction();
    // StartTransaction is called just when none is active, since the connection may already have
    // one open.
    if (!t.InTransaction()) t.StartTransaction();
    pdb::Query q(db, t);
    q.SetSQL("INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (903, 'PENDENTE', 'N')");
    q.ExecSQL();
    EXPECT_TRUE(backoffice::PodeAbrir(db, 902, "ZZ01"));
    // Had PodeAbrir committed the default transaction, group 903 would survive this rollback and
    // the query below would find it.
    t.Rollback();
    EXPECT_FALSE(pdb::QueryRow(db, "SELECT COD_GRUPO FROM GRUPO_USUARIO WHERE COD_GRUPO = 903", {}).has_value());
}

}  // namespace
