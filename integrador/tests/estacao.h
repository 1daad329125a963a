/*
 * Builds a throwaway station under a temporary folder and gives tests direct SQL access to its
 * database. The constructor writes the ini, Configura adds or rewrites a database section in it,
 * and Conectado reads it into a data module connected to the first one. The test and that module
 * take turns on the same database file: Conectado closes the test's connection, while Sql and
 * Conta reopen it when they need it. Each helper commits before it returns, so one side sees what
 * the other wrote.
 */
#pragma once
// A station folder for the integrator's tests: confintegrador.ini, the
// exchange folder, the fake monitor copied in, and a database made from db/.
#include "integrador/configuracao.h"
#include "integrador/integracao.h"

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace integrador::testing {

namespace fs = std::filesystem;
namespace db = platform::db;

inline void Sql(db::Database& base, const std::string& sql) {
    if (!base.Connected()) base.Open();
    db::Query q(base, base.DefaultTransaction());
    q.SetSQL(sql);
    base.DefaultTransaction().EnsureActive();
    q.ExecSQL();
    base.DefaultTransaction().Commit();
}

// Reads the first column of the first row, so the statement has to return one, as a COUNT does.
inline long long Conta(db::Database& base, const std::string& sql) {
    if (!base.Connected()) base.Open();
    base.DefaultTransaction().EnsureActive();
    db::Query q(base, base.DefaultTransaction());
    q.SetSQL(sql);
    q.Open();
    const long long n = q.Fields(0).AsInt64();
    q.Close();
    base.DefaultTransaction().Commit();
    return n;
}

inline std::string LeArquivo(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class PastaTemp {
public:
    PastaTemp() {
        char modelo[] = "/tmp/integradorXXXXXX";
        // mkdtemp fills in the X's in place, hence the writable array. The closing slash lets File
        // join names by plain concatenation.
        path_ = std::string(::mkdtemp(modelo)) + "/";
    }
    ~PastaTemp() {
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        fs::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }
    std::string File(const std::string& n) const { return path_ + n; }

private:
    std::string path_;
};

// Clock and settings pinned; the station with one database configured.
class EstacaoDeTeste {
public:
    EstacaoDeTeste() {
        fs::create_directories(pasta_.File("troca"));
        fs::copy_file(MV_MONITOR_FALSO, Monitor());
        platform::sys::TIniFile ini(Ini());
        ini.WriteString("GERAL", "MONITOR", Monitor());
        ini.WriteString("GERAL", "GRAVALOG", "S");
        ini.WriteString("GERAL", "TXTLOG", pasta_.File("LogIntegrador.txt"));
        Configura(1, base_.Path(), 1);
    }
    // Only the ini changes here, so a call counts for data modules made after it.
    void Configura(int n, const std::string& caminho, int empresa) {
        platform::sys::TIniFile ini(Ini());
        const std::string s = "CONFIG" + std::to_string(n);
        ini.WriteString(s, "PASTA", pasta_.File("troca/"));
        ini.WriteString(s, "PASTA_ORCAMENTO", pasta_.File("orc/"));
        ini.WriteString(s, "SERVIDOR", "");
        ini.WriteString(s, "CAMINHO", caminho);
        ini.WriteString(s, "EMPRESA", std::to_string(empresa));
    }
    // The data module connected to the first database, as a cycle leaves it.
    std::unique_ptr<TDM> Conectado() {
        // Closed before the module opens the same file.
        base_.Db().Close();
        auto dm = std::make_unique<TDM>(ConfigIntegrador::Le(pasta_.Path()));
        const TConfigs& c = dm->Configs()[0];
        dm->PastaArquivos = c.PastaArquivos;
        dm->EmpresaAtual = c.Empresa;
        dm->Conec.Settings().database = c.NomeBanco();
        dm->Conec.Open();
        return dm;
    }
    std::string Ini() const { return pasta_.File(kArquivoConfig); }
    std::string Monitor() const { return pasta_.File("Monitor.exe"); }
    std::string Log() const { return LeArquivo(pasta_.File("LogIntegrador.txt")); }
    std::string Troca(const std::string& n) const { return pasta_.File("troca/" + n); }

    PastaTemp pasta_;
    ::db::testing::TempDatabase base_;
};

class Estacao : public ::testing::Test, public EstacaoDeTeste {};

}  // namespace integrador::testing
