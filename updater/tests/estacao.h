/*
 * Builds a throwaway station on disk and runs the update on it, keeping what the run reports so
 * that tests can check it. The constructor lays out the folder, Envelhece may then remove objects
 * from the live database, and Roda executes the update and returns its messages, errors and
 * script. The SQL helpers open the connection when needed and leave it open, so tests close it
 * before a run.
 */
#pragma once
// A station folder for the updater's tests: dovuzazodav.ini naming a live
// database made from db/, the reference in BaseNova and two version files.
#include "updater/atualizacao.h"

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace updater::testing {

namespace db = platform::db;
namespace fs = std::filesystem;

// Commits after every statement, so a structure change is in force before the next one. If the
// statement throws, nothing is committed and the transaction is left to the caller.
inline void Sql(db::Database& base, const std::string& sql) {
    if (!base.Connected()) base.Open();
    db::Query q(base, base.DefaultTransaction());
    q.SetSQL(sql);
    base.DefaultTransaction().EnsureActive();
    q.ExecSQL();
    base.DefaultTransaction().Commit();
}

// Reads only the first field of the first row, so the query must return one, as SELECT COUNT(*)
// does.
inline int Conta(db::Database& base, const std::string& sql) {
    if (!base.Connected()) base.Open();
    base.DefaultTransaction().EnsureActive();
    db::Query q(base, base.DefaultTransaction());
    q.SetSQL(sql);
    q.Open();
    const int n = q.Fields(0).AsInteger();
    q.Close();
    base.DefaultTransaction().Commit();
    return n;
}

// A station folder: dovuzazodav.ini naming the live database, the
// reference in BaseNova, and the two version files.
class EstacaoDeTeste {
public:
    EstacaoDeTeste() {
        // copy_file does not create missing folders, so BaseNova has to exist first.
        fs::create_directories(pasta_.File("BaseNova"));
        fs::copy_file(referencia_.Path(), pasta_.File("BaseNova/BANCO.GDB"));
        platform::sys::TIniFile ini(pasta_.File("dovuzazodav.ini"));
        ini.WriteString("ConfiguracaoLocal", "SERVIDOR", "");
        ini.WriteString("ConfiguracaoLocal", "CaminhoBanco", viva_.Path());
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a test reads it.
        std::ofstream(pasta_.File("versao.txt")) << "[Controle]\nSVN=812\nversao=5.3\nRelease=11\n"
                                                    "Data_Compilacao=05/03/2024 14:07:09\n";
        std::ofstream(pasta_.File("versaoCTE.txt")) << "[Controle]\nSVN=90\nversao=1.2\nRelease=3\n"
                                                       "Data_Compilacao=05-03-2024 14:07:09\n";
    }

    // The live database one version behind: a column, an index and a procedure less.
    void Envelhece() {
        auto& b = viva_.Db();
        Sql(b, "ALTER TABLE EMPRESA DROP EMAIL_CONTADOR");
        Sql(b, "DROP INDEX IDX_CEST_NCM");
        Sql(b, "DROP PROCEDURE SP_SALDO_CHEQUE_CLIENTE");
        b.Close();
    }

    struct Resultado {
        bool ok;
        std::vector<std::string> linhas, erros, script;
        std::string sufixo;
    };
    // The listeners write into the local r by reference, so it has to outlive Executa. Progress
    // and errors accumulate, while script and sufixo are replaced by the latest call and stay
    // empty if none comes.
    Resultado Roda(const ConfigAtualizacao& c) {
        Resultado r{};
        OuvintesAtualizacao o;
        o.progresso = [&](const std::string& p, const std::string& d) { r.linhas.push_back(p + " | " + d); };
        o.erro = [&](const std::string& e) { r.erros.push_back(e); };
        o.script = [&](const std::vector<std::string>& s) { r.script = s; };
        o.salvaArquivos = [&](const std::string& s) { r.sufixo = s; };
        ExecucaoAtualizacao e(c, o);
        r.ok = e.Executa({});
        // Kept after a failed run too.
        backup_ = e.ArquivoBackup();
        return r;
    }
    int Versoes() { return Conta(viva_.Db(), "SELECT COUNT(*) FROM VERSAO"); }

protected:
    // Declared first, so it is destroyed after the databases.
    platform::sys::TempFolder pasta_{"updater-test"};
    ::db::testing::TempDatabase referencia_{false}, viva_{false};
    std::string backup_;
};

// The station itself is not a gtest fixture, which lets the window tests combine it with UiTest
// instead.
class Estacao : public ::testing::Test, public EstacaoDeTeste {};
}  // namespace updater::testing
