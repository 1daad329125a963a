// The update run on two databases made from db/: the reference beside the
// program and an older live one.
#include "updater/tests/estacao.h"
#include "updater/estrutura.h"

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/testing/firebird_server.h>
#include <platform/db/transaction.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
namespace db = platform::db;
using namespace updater;
using updater::testing::Conta;
using updater::testing::Estacao;
using updater::testing::Sql;

TEST_F(Estacao, BringsAnOlderDatabaseUpAndRecordsBothVersions) {
    Envelhece();
    // Counting reopens the connection that Envelhece closed, so it has to be closed again before
    // the run.
    const int antes = Versoes();
    viva_.Db().Close();
    const auto r = Roda(ConfigAtualizacao::Le(pasta_.Path()));
    EXPECT_TRUE(r.ok) << (r.erros.empty() ? "" : r.erros[0]);
    ASSERT_TRUE(fs::exists(backup_));
    EXPECT_GT(fs::file_size(backup_), 0u);
    EXPECT_EQ(fs::path(backup_).parent_path().filename(), "BackupsAtualizacoes");
    EXPECT_EQ(fs::path(backup_).filename().string().size(), 14u + 4u);  // ddmmyyyyhhnnss.bck
    // An empty body first (routines may call each other), then the body.
    ASSERT_EQ(r.script.size(), 4u);
    // rfind with start position 0 can only match at the beginning, so this is a "starts with"
    // check. Three objects were dropped but four statements are due, because the procedure is
    // written twice.
    EXPECT_EQ(r.script[0].rfind("ALTER TABLE EMPRESA ADD EMAIL_CONTADOR ", 0), 0u) << r.script[0];
    EXPECT_EQ(r.script[1], "CREATE INDEX IDX_CEST_NCM ON CEST (NCM)");
    EXPECT_EQ(r.script[2].rfind("CREATE OR ALTER PROCEDURE SP_SALDO_CHEQUE_CLIENTE ", 0), 0u);
    // A selectable one: its stand-in selects too (no row), as callers select from it.
    EXPECT_NE(r.script[2].find("IF (1 = 0) THEN SUSPEND;"), std::string::npos) << r.script[2];
    EXPECT_EQ(r.script[3].rfind("CREATE OR ALTER PROCEDURE SP_SALDO_CHEQUE_CLIENTE ", 0), 0u);

    // Now the two structures agree.
    auto& viva = viva_.Db();
    if (!viva.Connected()) viva.Open();
    db::ConnectionSettings ref;
    ref.database = pasta_.File("BaseNova/BANCO.GDB");
    db::Database nova(ref);
    nova.Open();
    // The reference goes first and the live database second; the result is the list of statements
    // still due, so an empty one means that the two structures match.
    EXPECT_TRUE(ComparaEstruturas(ExtraiEstrutura(nova), ExtraiEstrutura(viva)).empty());
    // One row is added for each version file in the station folder, versao.txt and versaoCTE.txt.
    EXPECT_EQ(Versoes(), antes + 2);
    viva.DefaultTransaction().EnsureActive();
    db::Query q(viva, viva.DefaultTransaction());
    // Newest first, so the two rows read are the ones this run added: the one from versaoCTE.txt,
    // then the one from versao.txt.
    q.SetSQL("SELECT SVN, NUM_VERSAO, NUM_RELEASE, DATA_COMPILACAO, HORA_COMPILACAO FROM VERSAO "
             "ORDER BY IDVERSAO DESC ROWS 2");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), "90");  // versaoCTE.txt's is the last
    // That file writes its date with dashes, 05-03-2024, day first; it has to be stored as 5
    // March, just as the slashed form would be.
    EXPECT_EQ(platform::sys::FormatDateTime("dd.mm.yyyy", q.Fields(3).AsDateTime()), "05.03.2024");
    EXPECT_EQ(platform::sys::FormatDateTime("hh:nn:ss", q.Fields(4).AsDateTime()), "14:07:09");
    q.Next();
    EXPECT_EQ(q.Fields(0).AsString(), "812");
    EXPECT_EQ(q.Fields(1).AsString(), "5.3");
    EXPECT_EQ(q.Fields(2).AsString(), "11");
    q.Close();
    viva.DefaultTransaction().Commit();

    // "1: Efetuando Backup | " is 22 characters long. The eight after it are taken from the line
    // itself, so the check fixes the text around them and accepts whatever they hold.
    EXPECT_EQ(r.linhas.front(), "1: Efetuando Backup | " + r.linhas.front().substr(22, 8) + " -> Inicio...");
    // Needs at least four progress lines; only the last two steps are compared, in order.
    const std::vector<std::string> fim(r.linhas.end() - 4, r.linhas.end());
    EXPECT_EQ(fim, (std::vector<std::string>{"4: Atualizando base | Iniciando...", "4: Atualizando base | Finalizado com Sucesso...",
                                             "5: Atualizando Versão | Iniciando...", "5: Atualizando Versão | Finalizado."}));
}

// The station's database on a server of its own on this machine, named as the
// demo station names it (SERVIDOR empty, "localhost/<port>:path"): the backup
// on that server's services manager and the four steps after it.
TEST_F(Estacao, OnTheStationsOwnServerEveryStepRuns) {
    if (!db::testing::FirebirdServer::Available()) GTEST_SKIP() << "no Firebird server installed";
    Envelhece();
    viva_.Db().Close();
    // Declared outside the block so that the folder outlives the server that works in it.
    platform::sys::TempFolder dir{"updater-servidor"};
    {
        db::testing::FirebirdServer server(dir.Path());
        platform::sys::TIniFile ini(pasta_.File("dovuzazodav.ini"));
        // With SERVIDOR empty, host and port have to come out of CaminhoBanco itself.
        ini.WriteString("ConfiguracaoLocal", "SERVIDOR", "");
        ini.WriteString("ConfiguracaoLocal", "CaminhoBanco", "localhost/" + std::to_string(server.Port()) + ":" + viva_.Path());
        ConfigAtualizacao c = ConfigAtualizacao::Le(pasta_.Path());
        // The scratch server has its own login, so the one read from the settings is replaced
        // before the run.
        c.usuario = server.User();
        c.senha = server.Password();
        // The reference has to be reached through the same server as the live database: with port
        // 3051 it would be "localhost/3051:" followed by the folder and BaseNova/BANCO.GDB. The
        // folder path is joined without a separator, so it must already end in one.
        EXPECT_EQ(c.ConexaoNova(), "localhost/" + std::to_string(server.Port()) + ":" + pasta_.Path() + "BaseNova/BANCO.GDB");
        const auto r = Roda(c);
        // The failure message takes the first error, or else the last progress line, which shows
        // the step that was reached.
        EXPECT_TRUE(r.ok) << (r.erros.empty() ? (r.linhas.empty() ? "" : r.linhas.back()) : r.erros[0]);
        ASSERT_TRUE(fs::exists(backup_));
        EXPECT_GT(fs::file_size(backup_), 0u);
        EXPECT_EQ(r.script.size(), 4u);
        ASSERT_FALSE(r.linhas.empty());
        EXPECT_EQ(r.linhas.back(), "5: Atualizando Versão | Finalizado.");
    }
}

// Envelhece is not called here, so both databases are still as they were made and no statement is
// due; the two version rows are written all the same.
TEST_F(Estacao, IdenticalDatabasesGiveAnEmptyScriptAndStillRecordTheVersion) {
    const int antes = Versoes();
    viva_.Db().Close();
    const auto r = Roda(ConfigAtualizacao::Le(pasta_.Path()));
    EXPECT_TRUE(r.ok) << r.linhas.back() << (r.erros.empty() ? "" : r.erros[0]);
    // The streamed part is evaluated only when the check fails, that is when script has an element
    // 0 to show.
    EXPECT_TRUE(r.script.empty()) << r.script[0];
    EXPECT_EQ(Versoes(), antes + 2);
}

TEST_F(Estacao, AFailedBackupChangesNothing) {
    Envelhece();
    const int antes = Versoes();
    viva_.Db().Close();
    auto c = ConfigAtualizacao::Le(pasta_.Path());
    // Only the configuration points to a missing file. viva_ still names the real database, so the
    // counts below show whether the run touched it.
    c.caminhoBanco = pasta_.File("nao-existe.fdb");
    const auto r = Roda(c);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.script.empty());
    EXPECT_EQ(r.linhas.back().rfind("1: Efetuando Backup | Erro ao efetuar Backup:", 0), 0u) << r.linhas.back();
    EXPECT_EQ(Versoes(), antes);
    // The procedure that Envelhece dropped must still be absent, which shows that the script step
    // did not run.
    EXPECT_EQ(Conta(viva_.Db(), "SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'SP_SALDO_CHEQUE_CLIENTE'"), 0);
}

TEST_F(Estacao, AFailingStatementStopsTheScriptAndWritesNoVersion) {
    Envelhece();
    // Wider than the reference: narrowing it back is refused by the engine.
    Sql(viva_.Db(), "ALTER TABLE CEST ALTER COLUMN DESCRICAO TYPE VARCHAR(2000)");
    const int antes = Versoes();
    viva_.Db().Close();
    const auto r = Roda(ConfigAtualizacao::Le(pasta_.Path()));
    EXPECT_FALSE(r.ok);
    // Exactly one error: the run ends at the first statement refused instead of collecting one for
    // each.
    ASSERT_EQ(r.erros.size(), 1u);
    EXPECT_NE(r.erros[0].find(" Script -> "), std::string::npos);
    EXPECT_EQ(r.linhas.back(), "4: Atualizando base | Finalizado com Erros...");
    EXPECT_EQ(r.sufixo.size(), 15u);  // ddmmyyyy_hhnndd
    EXPECT_EQ(Versoes(), antes);
    // It was the first statement (CEST comes before EMPRESA): none after it ran.
    EXPECT_EQ(r.script[0], "ALTER TABLE CEST ALTER COLUMN DESCRICAO TYPE VARCHAR(1024)");
    EXPECT_EQ(Conta(viva_.Db(), "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'EMPRESA' "
                                "AND RDB$FIELD_NAME = 'EMAIL_CONTADOR'"),
              0);
    EXPECT_EQ(Conta(viva_.Db(), "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_CEST_NCM'"), 0);
}

TEST(ConfigAtualizacaoTest, ConnectionStringsAndCompileDates) {
    platform::sys::TempFolder pasta{"updater-ini"};
    // Each call rewrites the same two keys in one settings file and reads it afresh, so the cases
    // do not depend on each other.
    const auto com = [&](const std::string& servidor, const std::string& caminho) {
        platform::sys::TIniFile ini(pasta.File("dovuzazodav.ini"));
        ini.WriteString("ConfiguracaoLocal", "SERVIDOR", servidor);
        ini.WriteString("ConfiguracaoLocal", "CaminhoBanco", caminho);
        return ConfigAtualizacao::Le(pasta.Path());
    };
    auto c = com("srv01", "D:\\DADOS\\BANCO.GDB");
    // A bare host gets port 3050 added before the path.
    EXPECT_EQ(c.DadosVelhos(), "srv01/3050:D:\\DADOS\\BANCO.GDB");
    EXPECT_EQ(c.servidor, "srv01");
    EXPECT_EQ(c.caminhoBanco, "D:\\DADOS\\BANCO.GDB");
    // When a server is named, the reference beside the program is opened through the local
    // machine's address, not through srv01.
    EXPECT_EQ(c.ConexaoNova(), "127.0.0.1/3050:" + pasta.Path() + "BaseNova/BANCO.GDB");
    // As the configuration tool writes it: the host again inside CaminhoBanco.
    c = com("srv01", "srv01:C:\\Mirvanel\\DataBase\\BANCO.GDB");
    // The repeated host is dropped from the path, while the colon of the drive letter stays:
    // "srv01:C:\..." becomes "srv01/3050:C:\...".
    EXPECT_EQ(c.DadosVelhos(), "srv01/3050:C:\\Mirvanel\\DataBase\\BANCO.GDB");
    c = com("", "/dados/BANCO.GDB");
    // Without a server and without a host in the path, both connections are plain file paths.
    EXPECT_EQ(c.DadosVelhos(), "/dados/BANCO.GDB");
    EXPECT_EQ(c.ConexaoNova(), pasta.Path() + "BaseNova/BANCO.GDB");

    struct Caso {
        const char *valor, *data, *hora;
    };
    // Slashes and dashes both end up as dots. A value without a time part gives an empty date and
    // its first nine characters as the hour, and an empty value leaves both empty.
    for (const Caso& k : {Caso{"05/03/2024 14:07:09", "05.03.2024", "14:07:09"},
                          Caso{"05-03-2024 14:07:09", "05.03.2024", "14:07:09"},
                          Caso{"05/03/2024", "", "05/03/202"}, Caso{"", "", ""}}) {
        std::string data, hora;
        SeparaDataCompilacao(k.valor, data, hora);
        EXPECT_EQ(data, k.data) << k.valor;
        EXPECT_EQ(hora, k.hora) << k.valor;
    }
}

}  // namespace
