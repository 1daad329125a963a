// A live database that lost every object it can lose (routines, views,
// triggers, indices) brought back to the reference, with objects whose names
// need quotes; and the program killed at random points, run again until the
// two agree.
#include "updater/estrutura.h"
#include "updater/tests/estacao.h"

#include <platform/db/scriptrunner.h>
#include <platform/sys/process.h>
#include <platform/util/text.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace db = platform::db;
using namespace updater;
using updater::testing::Sql;

std::vector<std::string> Nomes(db::Database& b, const std::string& sql) {
    if (!b.Connected()) b.Open();
    db::Transaction t(b);
    t.StartTransaction();
    db::Query q(b, t);
    q.SetSQL(sql);
    std::vector<std::string> out;
    for (q.Open(); !q.Eof(); q.Next()) out.push_back(platform::util::Trim(q.Fields(0).AsString()));
    q.Close();
    t.Commit();
    return out;
}

// Drops whatever the engine lets go, again and again until nothing more goes.
int RemoveTudoQueSaiu(db::Database& b) {
    const std::vector<std::pair<std::string, std::string>> tipos = {
        {"PROCEDURE", "SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"},
        {"FUNCTION", "SELECT RDB$FUNCTION_NAME FROM RDB$FUNCTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"},
        {"VIEW", "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                 "AND RDB$VIEW_BLR IS NOT NULL"},
        {"TRIGGER", "SELECT T.RDB$TRIGGER_NAME FROM RDB$TRIGGERS T WHERE COALESCE(T.RDB$SYSTEM_FLAG, 0) = 0 AND NOT "
                    "EXISTS (SELECT 1 FROM RDB$CHECK_CONSTRAINTS C WHERE C.RDB$TRIGGER_NAME = T.RDB$TRIGGER_NAME)"},
        {"INDEX", "SELECT I.RDB$INDEX_NAME FROM RDB$INDICES I WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS "
                  "(SELECT 1 FROM RDB$RELATION_CONSTRAINTS C WHERE C.RDB$INDEX_NAME = I.RDB$INDEX_NAME)"},
    };
    int removidos = 0;
    for (bool mudou = true; mudou;) {
        mudou = false;
        for (const auto& [tipo, sql] : tipos)
            for (const auto& nome : Nomes(b, sql)) {
                try {
                    Sql(b, "DROP " + tipo + " " + Identificador(nome));
                    ++removidos;
                    mudou = true;
                } catch (const std::exception&) {
                    if (b.DefaultTransaction().InTransaction()) b.DefaultTransaction().Rollback();
                }
            }
    }
    return removidos;
}

// Objects whose names the engine keeps only between quotes.
void AcrescentaNomesComAspas(db::Database& b) {
    for (const char* sql : {
             "CREATE DOMAIN \"dom loja\" AS VARCHAR(5)",
             "CREATE SEQUENCE \"gen; loja\"",
             "CREATE EXCEPTION \"erro da loja\" 'falhou'",
             "CREATE TABLE \"Vendas da loja\" (\"codigo loja\" INTEGER NOT NULL, \"valor; total\" NUMERIC(18,2), "
             "\"diz \"\"oi\"\"\" \"dom loja\", \"VALUE\" INTEGER, CONSTRAINT \"pk loja\" PRIMARY KEY (\"codigo loja\"))",
             "CREATE INDEX \"idx valor; total\" ON \"Vendas da loja\" (\"valor; total\")",
             "CREATE VIEW \"visao loja\" (\"codigo\", \"Valor\") AS SELECT \"codigo loja\", \"valor; total\" "
             "FROM \"Vendas da loja\"",
             "CREATE PROCEDURE \"soma da loja\" (\"de\" INTEGER) RETURNS (\"Soma\" TYPE OF COLUMN \"Vendas da loja\".\"valor; total\") "
             "AS BEGIN SELECT SUM(\"Valor\") FROM \"visao loja\" INTO :\"Soma\"; SUSPEND; END",
             "CREATE VIEW \"total loja\" (\"Soma\") AS SELECT \"Soma\" FROM \"soma da loja\"(0)",
             "CREATE TRIGGER \"trg loja\" FOR \"Vendas da loja\" BEFORE INSERT AS BEGIN "
             "NEW.\"valor; total\" = COALESCE(NEW.\"valor; total\", 0); END",
         }) {
        if (!b.Connected()) b.Open();
        db::ScriptRunner(b).Run(std::string("SET TERM ^ ;\n") + sql + "^\nSET TERM ; ^\n");
    }
}

// A database made from db/ stripped of everything droppable, made once per
// test binary; and how many objects went.
const std::string& Despida(int& removidos) {
    static platform::sys::TempFolder pasta{"updater-despida"};
    static int n = 0;
    static const std::string arquivo = [&] {
        ::db::testing::TempDatabase base{false};
        n = RemoveTudoQueSaiu(base.Db());
        base.Db().Close();
        fs::copy_file(base.Path(), pasta.File("despida.fdb"));
        return pasta.File("despida.fdb");
    }();
    removidos = n;
    return arquivo;
}

class Reconstrucao : public updater::testing::Estacao {
protected:
    void SetUp() override {
        db::ConnectionSettings ref;
        ref.database = pasta_.File("BaseNova/BANCO.GDB");
        db::Database nova(ref);
        AcrescentaNomesComAspas(nova);
        nova.Close();
        viva_.Db().Close();
        fs::copy_file(Despida(removidos_), viva_.Path(), fs::copy_options::overwrite_existing);
    }
    // The change script that is still due (empty when the two agree).
    std::vector<std::string> Falta() {
        db::ConnectionSettings ref;
        ref.database = pasta_.File("BaseNova/BANCO.GDB");
        db::Database nova(ref);
        nova.Open();
        auto& viva = viva_.Db();
        if (!viva.Connected()) viva.Open();
        auto r = ComparaEstruturas(ExtraiEstrutura(nova), ExtraiEstrutura(viva));
        viva.Close();
        return r;
    }
    int removidos_ = 0;
};

TEST_F(Reconstrucao, EveryDroppedObjectComesBackInOneRun) {
    EXPECT_GT(removidos_, 100);
    const auto antes = Falta();
    EXPECT_GT(antes.size(), 100u);
    const auto r = Roda(ConfigAtualizacao::Le(pasta_.Path()));
    EXPECT_TRUE(r.ok) << (r.erros.empty() ? "" : r.erros[0]);
    const auto falta = Falta();
    EXPECT_TRUE(falta.empty()) << falta.size() << ": " << falta[0];
    // A second run finds nothing to do.
    const auto r2 = Roda(ConfigAtualizacao::Le(pasta_.Path()));
    EXPECT_TRUE(r2.ok);
    EXPECT_TRUE(r2.script.empty()) << r2.script[0];
}

TEST(Identificador, QuotesOnlyWhatTheEngineWouldReadOtherwise) {
    const std::pair<const char*, const char*> casos[] = {
        {"CLIENTE", "CLIENTE"},         {"RDB$X_1", "RDB$X_1"},        {"Vendas", "\"Vendas\""},
        {"A B", "\"A B\""},             {"A;B", "\"A;B\""},            {"diz \"oi\"", "\"diz \"\"oi\"\"\""},
        {"1A", "\"1A\""},               {"VALUE", "\"VALUE\""},        {"_X", "\"_X\""},
    };
    for (const auto& [nome, esperado] : casos) EXPECT_EQ(Identificador(nome), esperado) << nome;
}

// The program as a station runs it, killed at random points of its run:
// the next whole run completes and leaves the two structures equal.
class ReconstrucaoMorta : public Reconstrucao {
protected:
    // Runs the program; kills it after `mata` (none when zero). Its exit code, or -SIGKILL.
    int Executa(std::chrono::milliseconds mata) {
        const std::string exe = pasta_.File("DravelinAtualiza");
        if (!fs::exists(exe)) fs::copy_file(MV_UPDATER_EXE, exe);
        const std::string antes = fs::current_path();
        fs::current_path(pasta_.Path());
        const auto p = platform::sys::StartProcess(exe, {"AUTO"}, false);
        fs::current_path(antes);
        const auto inicio = std::chrono::steady_clock::now();
        int status = 0;
        while (::waitpid(p.pid, &status, WNOHANG) == 0) {
            const auto passou = std::chrono::steady_clock::now() - inicio;
            if ((mata.count() > 0 && passou >= mata) || passou > std::chrono::seconds(120)) {
                ::kill(p.pid, SIGKILL);
                ::waitpid(p.pid, &status, 0);
                return mata.count() > 0 && passou < std::chrono::seconds(120) ? -SIGKILL : -1;
            }
            usleep(2000);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
};

TEST_F(ReconstrucaoMorta, KilledAtRandomPointsEachNextRunGoesOnToTheReference) {
    // How long a whole run takes, on a copy of the stripped database.
    const std::string despida = pasta_.File("despida.fdb");
    fs::copy_file(viva_.Path(), despida);
    auto inicio = std::chrono::steady_clock::now();
    ASSERT_EQ(Executa({}), 0);
    const auto inteira = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio);
    ASSERT_TRUE(Falta().empty());

    // Again from the stripped database: runs killed at random points, each
    // one going on from what the one before left; then a run left alone.
    fs::copy_file(despida, viva_.Path(), fs::copy_options::overwrite_existing);
    std::mt19937 sorte(20261229);
    constexpr int kMortes = 6;
    int mortas = 0;
    for (int k = 0; k < kMortes; ++k) {
        const auto quando = std::chrono::milliseconds(
            std::uniform_int_distribution<long>(inteira.count() / 10, inteira.count() * 8 / 10)(sorte));
        const int rc = Executa(quando);
        if (rc == -SIGKILL)
            ++mortas;
        else
            EXPECT_EQ(rc, 0) << "a run after " << k << " kills ended by itself, with an error";
    }
    inicio = std::chrono::steady_clock::now();
    EXPECT_EQ(Executa({}), 0);
    const auto ultima = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio);
    const auto falta = Falta();
    EXPECT_TRUE(falta.empty()) << falta.size() << " due, " << falta[0];
    EXPECT_GE(mortas, kMortes / 2);
    std::cout << "[ figures ] whole run " << inteira.count() << " ms; " << mortas << " of " << kMortes
              << " runs killed; the next run " << ultima.count() << " ms, " << falta.size() << " statements left\n";
}

}  // namespace
