#include "fixture.h"

#include <platform/db/lookup.h>

#include <chrono>
#include <iostream>

#include <platform/db/dberror.h>
#include <platform/db/detail/fb.h>
#include <platform/db/services.h>
#include <platform/db/testing/firebird_server.h>
#include <platform/net/tests/free_port.h>

using namespace platform::db;
using platform::db::testing::FirebirdServer;
using platform::sys::Currency;

namespace {

// The server's SYSDBA on a database file under its folder.
ConnectionSettings NoServidor(const FirebirdServer& server, const std::string& arquivo) {
    ConnectionSettings settings;
    settings.database = server.DatabaseName(arquivo);
    settings.user = server.User();
    settings.password = server.Password();
    return settings;
}

TEST(FirebirdServerTest, ConnectsThroughLoopbackWithPortAndPassword) {
    if (!FirebirdServer::Available()) GTEST_SKIP() << "Firebird server binary (/usr/sbin/firebird) not installed";
    const auto dir = platform::db::testing::MakeTempDir();
    {
        FirebirdServer server(dir);
        ConnectionSettings settings = NoServidor(server, "rede.fdb");
        {
            Database db(settings);
            db.Create();
            ScriptRunner(db).Run("CREATE TABLE T (ID INTEGER, NOME VARCHAR(20), VALOR NUMERIC(18,4));");
            Query q(db);
            q.SetSQL("INSERT INTO T VALUES (:ID, :NOME, :VALOR)");
            q.ParamByName("ID").SetAsInteger(7);
            q.ParamByName("NOME").SetAsString("Conceição");
            q.ParamByName("VALOR").SetAsCurrency(Currency::FromRaw(12345));
            q.ExecSQL();
            db.DefaultTransaction().Commit();
        }
        Database db(settings);
        db.Open();
        Query q(db);
        q.SetSQL("SELECT NOME, VALOR FROM T WHERE ID = :ID");
        q.ParamByName("ID").SetAsInteger(7);
        q.Open();
        EXPECT_EQ(q.FieldByName("NOME").AsString(), "Conceição");
        EXPECT_EQ(q.FieldByName("VALOR").AsCurrency(), Currency::FromRaw(12345));
        q.Close();

        // The services manager of the server backs the file up on its side.
        Services(settings).Backup((server.DataDir() / "rede.fdb").string(),
                                  (server.DataDir() / "rede.fbk").string());
        EXPECT_TRUE(std::filesystem::exists(server.DataDir() / "rede.fbk"));

        ConnectionSettings wrong = settings;
        wrong.password = "errada";
        Database denied(wrong);
        try {
            denied.Open();
            FAIL() << "wrong password accepted";
        } catch (const DbError& e) {
            EXPECT_EQ(e.GdsCode(), 335544472) << e.what();  // login failed
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace

// A file the server holds, opened by the embedded engine (and the other way
// round): the refusal says in Portuguese what holds it, and keeps the engine's words.
TEST(FirebirdServerTest, FileHeldByAnotherEngineNamesTheCause) {
    if (!FirebirdServer::Available()) GTEST_SKIP() << "Firebird server binary (/usr/sbin/firebird) not installed";
    const auto dir = platform::db::testing::MakeTempDir();
    {
        FirebirdServer server(dir);
        ConnectionSettings remote;
        remote.database = server.DatabaseName("preso.fdb");
        remote.user = server.User();
        remote.password = server.Password();
        ConnectionSettings local;
        local.database = (server.DataDir() / "preso.fdb").string();
        const auto refused = [](const ConnectionSettings& s) {
            Database db(s);
            try {
                db.Open();
            } catch (const DbError& e) {
                return std::string(e.what());
            }
            return std::string("opened");
        };
        {
            Database held(remote);
            held.Create();
            const std::string e = refused(local);
            EXPECT_NE(e.find("já está aberto por outro programa"), std::string::npos) << e;
            EXPECT_NE(e.find("already opened"), std::string::npos) << e;
        }
        {
            Database held(local);
            held.Open();
            const std::string e = refused(remote);
            EXPECT_NE(e.find("já está aberto por outro programa"), std::string::npos) << e;
        }
        // Once let go, either engine opens it.
        EXPECT_EQ(refused(remote), "opened");
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

namespace {

// A server that is not there (its port closed): the connection could not be made, and the
// error names the database it was for; it is no connection that ended.
TEST(FirebirdServerTest, ServerDownSaysItCouldNotConnectAndToWhat) {
    ConnectionSettings settings;
    settings.database = "127.0.0.1/" + std::to_string(platform::net::testing::FreeLoopbackPort()) + ":/dados/BANCO.GDB";
    settings.user = "SYSDBA";
    settings.password = "x";
    Database db(settings);
    try {
        db.Open();
        FAIL() << "connected to a closed port";
    } catch (const DbError& e) {
        EXPECT_FALSE(ConnectionLost(e)) << e.what();
        const std::string erro = e.what();
        EXPECT_EQ(erro.rfind("Não foi possível conectar ao banco de dados " + settings.database + ": ", 0), 0u) << erro;
        EXPECT_EQ(erro.find("foi encerrada"), std::string::npos) << erro;
    }
    EXPECT_FALSE(db.Connected());
}

// A connection another attachment ends (DELETE FROM MON$ATTACHMENTS, as an
// administrator or a station taking a seat back does) fails its next call at
// once with an error that says, in the shop's words, that the connection is
// gone, and never hangs: not in a statement, a commit, a rollback or the end
// of the connection.
TEST(FirebirdServerTest, ACutConnectionFailsAtOnceAndSaysSo) {
    if (!FirebirdServer::Available()) GTEST_SKIP() << "Firebird server binary (/usr/sbin/firebird) not installed";
    const auto dir = platform::db::testing::MakeTempDir();
    {
        FirebirdServer server(dir);
        const ConnectionSettings settings = NoServidor(server, "corte.fdb");
        {
            Database db(settings);
            db.Create();
            ScriptRunner(db).Run("CREATE TABLE T (ID INTEGER);");
        }
        const struct {
            const char* caso;
            int passo;  // what the cut connection does next: 0 a statement, 1 a commit, 2 a rollback, 3 its end
        } casos[] = {{"statement", 0}, {"commit", 1}, {"rollback", 2}, {"scope's end", 3}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.caso);
            const std::size_t listadas = platform::db::detail::OpenConnectionCount();
            auto caixa = std::make_unique<Database>(settings);
            caixa->Open();
            const std::int64_t id = QueryInt(*caixa, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
            auto& t = caixa->DefaultTransaction();
            t.StartTransaction();
            Execute(t, "INSERT INTO T VALUES (1)");
            {
                Database admin(settings);
                admin.Open();
                Execute(admin, "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID", {{"ID", id}});
            }
            const auto inicio = std::chrono::steady_clock::now();
            std::string erro;
            try {
                if (c.passo == 0) Execute(t, "INSERT INTO T VALUES (2)");
                if (c.passo == 1) t.Commit();
                if (c.passo == 2) t.Rollback();
                if (c.passo == 3) caixa.reset();
            } catch (const DbError& e) {
                erro = e.what();
                EXPECT_TRUE(ConnectionLost(e)) << e.what();
                EXPECT_EQ(erro.rfind("A conexão com o banco de dados foi encerrada (pelo servidor, por outro programa "
                                     "ou pela rede): feche o programa e abra-o novamente.\n",
                                     0),
                          0u);
            }
            if (caixa && c.passo != 2 && c.passo != 3) {
                EXPECT_FALSE(erro.empty());
            }
            caixa.reset();
            // A cut connection whose end failed is gone all the same: the
            // engine's end at exit must not close it again.
            EXPECT_EQ(platform::db::detail::OpenConnectionCount(), listadas);
            const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
            std::cout << c.caso << ": " << segundos << " s " << erro << "\n";
            EXPECT_LT(segundos, 5.0);
        }
        Database db(settings);
        db.Open();
        EXPECT_EQ(QueryInt(db, "SELECT COUNT(*) FROM T"), 0);  // nothing of the cut work was kept
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
