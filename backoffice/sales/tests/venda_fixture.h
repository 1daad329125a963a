#pragma once
// What the sale entry and closing tests share: a database made from db/ with
// the shop's sale rows, the rights granted but the one a test refuses, and
// the statements the tests check with.
#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/sys/currency.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace venda_teste {

class BaseVenda {
protected:
    explicit BaseVenda(const std::vector<std::string>& extras = {}) {
        common::DefineVerificaAcesso([this](std::string_view f, std::string_view t) {
            return negado.empty() || negado != std::string(f) + "/" + std::string(t);
        });
        std::vector<std::string> scripts{"demo/0014_venda.sql", "demo/0020_produtos.sql", "demo/0021_estoque_precos.sql",
                                         "demo/0052_clientes_vendedores.sql"};
        scripts.insert(scripts.end(), extras.begin(), extras.end());
        db::RunDemoScripts(tdb.Db(), scripts);
    }
    ~BaseVenda() { common::DefineVerificaAcesso({}); }
    void Sql(const std::string& sql) {
        platform::db::Query q(tdb.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    std::int64_t Int(const std::string& sql) { return platform::db::QueryInt(tdb.Db(), sql); }
    std::string Texto(const std::string& sql) { return platform::db::QueryString(tdb.Db(), sql); }
    static platform::sys::Currency C(const char* s) { return platform::sys::Currency::FromString(s); }

    std::string negado;  // "M002/I": the one right refused
    db::testing::TempDatabase tdb;
};

// The same with the windows offscreen.
template <class Base>
class JanelaVenda : public Base, public platform::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    platform::sys::TempFolder home{"mvvenda"};
};

}  // namespace venda_teste
