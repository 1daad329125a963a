#pragma once
// A point-of-sale station for tests: a demo database made from db/, a
// program folder with PafEcf.ini (company 1, register 1) and a connected
// TDM signed in as ADM whose messages are kept.
#include "pos/core/dm.h"

#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/sys/paths.h>

#include <fstream>
#include <string>
#include <vector>

namespace pos::testing {

inline void Escreve(const std::string& arquivo, const std::string& texto) {
    std::ofstream(arquivo, std::ios::binary) << texto;
}

// Over `Base`: a plain test, or a fixture of its own (the windows' offscreen one).
template <class Base>
class EstacaoSobre : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        Escreve(pasta.File("PafEcf.ini"), "[ConfiguracaoLocal]\nEmpresa=1\nCaixa=1\n");
        dm.Pasta = pasta.Path();
        dm.config = CarregaConfiguracao(pasta.Path());
        dm.config.PastaPAF = pasta.Path() + "paf/";
        dm.Aviso = [this](const std::string& t, const std::string&, const std::string&) { avisos.push_back(t); };
        dm.Conecta(tdb.Settings());
        dm.sessao.CodEmp = 1;
        dm.sessao.CodCaixa = 1;
        dm.sessao.CodUsu = 1;
        dm.sessao.NomeUsu = "ADM";
    }
    // Runs statements in one unit of work on a connection of its own.
    void Sql(const std::vector<std::string>& comandos) {
        platform::db::Database& db = tdb.Db();
        platform::db::TransactionScope scope(db.DefaultTransaction());
        platform::db::Query q(db);
        for (const std::string& c : comandos) {
            q.SetSQL(c);
            q.ExecSQL();
        }
        scope.Commit();
    }
    std::string Um(const std::string& sql) {
        return platform::db::QueryString(platform::db::Scoped{tdb.Db().DefaultTransaction()}, sql);
    }

    db::testing::TempDatabase tdb;
    platform::sys::TempFolder pasta{"pos-estacao"};
    TDM dm;
    std::vector<std::string> avisos;
};

class Estacao : public EstacaoSobre<::testing::Test> {};

}  // namespace pos::testing
