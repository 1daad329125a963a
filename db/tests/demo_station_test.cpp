#include "signin.h"

#include <db/demo_station.h>

#include <platform/sys/ini.h>

#include <filesystem>

using namespace platform::db;
namespace fs = std::filesystem;

namespace {

class DemoStationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "mvdemo-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        root_ = tmpl;
    }
    void TearDown() override { fs::remove_all(root_); }
    std::string Home() const { return (root_ / "station").string(); }
    std::string Data() const { return (root_ / "data").string(); }
    platform::sys::TIniFile Ini(const char* name) const { return platform::sys::TIniFile((root_ / "station" / name).string()); }
    fs::path root_;
};

TEST_F(DemoStationTest, WritesTheStationAndADatabaseBothProgramsReach) {
    const db::DemoStation st = db::PrepareDemoStation(Home(), Data());
    EXPECT_TRUE(st.created);
    EXPECT_TRUE(fs::exists(st.database));
    for (const char* dir : {"Skin", "Report"}) EXPECT_TRUE(fs::is_directory(root_ / "station" / dir)) << dir;
    EXPECT_TRUE(fs::exists(root_ / "station" / "configlocal.ini"));

    const auto ini = Ini("dovuzazodav.ini");
    const std::string servidor = ini.ReadString("ConfiguracaoLocal", "SERVIDOR");
    const std::string caminho = ini.ReadString("ConfiguracaoLocal", "CaminhoBanco");
    EXPECT_EQ(caminho, st.database);
    EXPECT_EQ(ini.ReadInteger("ConfiguracaoLocal", "Caixa", -1), 1);
    EXPECT_EQ(Ini("PafEcf.ini").ReadInteger("ConfiguracaoLocal", "Empresa", -1), 1);

    // The point of sale opens CaminhoBanco; the back office SERVIDOR + ":" + CaminhoBanco.
    for (const std::string& name : {caminho, servidor + ":" + caminho}) {
        ConnectionSettings s;
        s.database = name;
        Database base(s);
        base.Open();
        EXPECT_TRUE(db::testing::SignIn(base, "ADM", db::kDemoAdminPassword)) << name;
        Query q(base);
        q.SetSQL("SELECT FIRST 1 NUM_VERSAO, NUM_RELEASE FROM VERSAO ORDER BY IDVERSAO DESC");
        q.Open();
        const auto versao = Ini("versao.txt");
        EXPECT_EQ(versao.ReadString("Controle", "versao"), q.FieldByName("NUM_VERSAO").AsString());
        EXPECT_EQ(versao.ReadString("Controle", "Release"), q.FieldByName("NUM_RELEASE").AsString());
    }
}

TEST_F(DemoStationTest, SecondRunKeepsTheDatabaseAndTheUsersSettings) {
    const db::DemoStation first = db::PrepareDemoStation(Home(), Data());
    {
        ConnectionSettings s;
        s.database = first.database;
        Database base(s);
        base.Open();
        Query q(base);
        q.SetSQL("UPDATE EMPRESA SET FANTASIA_EMP = :F");
        q.ParamByName("F").SetAsString("ALTERADA");
        q.ExecSQL();
        base.DefaultTransaction().Commit();
    }
    auto ini = Ini("dovuzazodav.ini");
    ini.WriteString("ConfiguracaoLocal", "Usuario", "OUTRO");

    const db::DemoStation second = db::PrepareDemoStation(Home(), Data());
    EXPECT_FALSE(second.created);
    EXPECT_EQ(Ini("dovuzazodav.ini").ReadString("ConfiguracaoLocal", "Usuario"), "OUTRO");
    ConnectionSettings s;
    s.database = second.database;
    Database base(s);
    base.Open();
    Query q(base);
    q.SetSQL("SELECT FANTASIA_EMP FROM EMPRESA");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), "ALTERADA");
}

}  // namespace
