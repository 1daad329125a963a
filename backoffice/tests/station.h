#pragma once
// A program folder for one test: MV_HOME points at it, with
// dovuzazodav.ini naming a fresh demo database and versao.txt matching it.
#include <backoffice/dm.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/password.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace backoffice::testing {

class Station : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("MV_HOME", home_.Path().c_str(), 1);
        Ini().WriteString("ConfiguracaoLocal", "SERVIDOR", "");
        Ini().WriteString("ConfiguracaoLocal", "CaminhoBanco", tdb_.Path());
        Ini().WriteString("ConfiguracaoLocal", "Caixa", "1");
        Versao("7", "12");
        platform::sys::ForceDirectories(home_.Path() + "SCRIPTS");
        std::ofstream(home_.Path() + "SCRIPTS/cest_tab.sql")
            << "INSERT INTO CEST (CEST, NCM, DESCRICAO) VALUES ('0100100', '38151210', 'Catalisadores');\n";
    }
    void TearDown() override {
        dm_.reset();
        ::unsetenv("MV_HOME");
    }

    platform::sys::TIniFile Ini(const char* name = "dovuzazodav.ini") {
        return platform::sys::TIniFile(home_.Path() + name);
    }
    void Versao(const std::string& v, const std::string& r) {
        platform::sys::TIniFile f(home_.Path() + "versao.txt");
        f.WriteString("Controle", "versao", v);
        f.WriteString("Controle", "Release", r);
    }
    // The data module after the start-up's reading and connection.
    TDM& Dm() {
        if (!dm_) {
            dm_ = std::make_unique<TDM>();
            dm_->LeConfiguracaoEConecta();
        }
        return *dm_;
    }
    void Sql(const std::string& sql) {
        platform::db::Query q(tdb_.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb_.Db().DefaultTransaction().Commit();
    }
    // A user with its group; the password is stored as the login stores it.
    void Usuario(int cod, const std::string& nome, const std::string& senha, int grupo) {
        platform::db::Query q(tdb_.Db());
        q.SetSQL("INSERT INTO USUARIO (COD_USU, NOME_USU, SENHA_USU, COD_GRUPO) VALUES (:C, :N, :S, :G)");
        q.ParamByName("C").SetAsInteger(cod);
        q.ParamByName("N").SetAsString(nome);
        q.ParamByName("S").SetAsString(platform::util::HashPassword(senha, 1000));
        q.ParamByName("G").SetAsInteger(grupo);
        q.ExecSQL();
        tdb_.Db().DefaultTransaction().Commit();
    }
    // The first column of the first row ("<none>" without rows, "<null>").
    std::string Um(const std::string& sql) {
        platform::db::Query q(tdb_.Db());
        q.SetSQL(sql);
        q.Open();
        std::string v = q.Eof() ? "<none>" : (q.Fields(0).IsNull() ? "<null>" : q.Fields(0).AsString());
        q.Close();
        tdb_.Db().DefaultTransaction().Commit();
        return v;
    }
    std::string Home() const { return home_.Path(); }

    platform::sys::TempFolder home_{"mvbo"};
    db::testing::TempDatabase tdb_;
    std::unique_ptr<TDM> dm_;
};

}  // namespace backoffice::testing
