/*
 * Prepares demo stations in a temporary folder and then checks them from two sides: the ini files
 * written into the station and SQL run on the database it reports. Each test of the fixture gets a
 * new, empty root folder, with the station under "station" and the data under "data", so no test
 * sees another's files. Small helpers bring a single value back from a database for comparison.
 * The last two tests also use scratch databases from TempDatabase, to set a plain database against
 * the demo one and to run demo scripts on their own.
 */
#include "signin.h"

#include <db/create_database.h>
#include <db/demo_station.h>
#include <db/testing/temp_database.h>

#include <platform/sys/ini.h>

#include <filesystem>

using namespace platform::db;
namespace fs = std::filesystem;

namespace {

class DemoStationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the template has to be a writable string, and
        // root_ is taken from it only after the call.
        std::string tmpl = (fs::temp_directory_path() / "mvdemo-XXXXXX").string();
        // Fatal on a null return: gtest then skips the test body, so no test runs with an empty
        // root_.
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        root_ = tmpl;
    }
    // The test body's own Database objects are locals of the body and are already destroyed when
    // this runs.
    void TearDown() override { fs::remove_all(root_); }
    // SetUp makes only root_: neither this folder nor the data folder exists when a test first
    // calls PrepareDemoStation.
    std::string Home() const { return (root_ / "station").string(); }
    std::string Data() const { return (root_ / "data").string(); }
    // Gives a new object at each call. The second-run test relies on that to look at the settings
    // through an object made after the second preparation.
    platform::sys::TIniFile Ini(const char* name) const { return platform::sys::TIniFile((root_ / "station" / name).string()); }
    fs::path root_;
};

// Opens a connection of its own and reads the one row of the monitoring table that describes the
// attached database: 1 with forced writes, 0 without.
int ForcedWrites(const std::string& arquivo) {
    ConnectionSettings s;
    s.database = arquivo;
    Database base(s);
    base.Open();
    Query q(base);
    q.SetSQL("SELECT MON$FORCED_WRITES FROM MON$DATABASE");
    q.Open();
    return q.Fields(0).AsInteger();
}

// Asked for without forced writes (the tests' stations), both databases are
// made so; a station made as the demo's keeps them (below).
TEST_F(DemoStationTest, AsyncWritesWhenAsked) {
    // The third argument asks for no forced writes; the next test leaves it out and expects 1 from
    // the same helper.
    const db::DemoStation st = db::PrepareDemoStation(Home(), Data(), true);
    EXPECT_EQ(ForcedWrites(st.database), 0);
    EXPECT_EQ(ForcedWrites(db::PrepareReferenceDatabase(Home(), true)), 0);
}

TEST_F(DemoStationTest, WritesTheStationAndADatabaseBothProgramsReach) {
    const db::DemoStation st = db::PrepareDemoStation(Home(), Data());
    EXPECT_TRUE(st.created);
    EXPECT_EQ(ForcedWrites(st.database), 1);
    EXPECT_TRUE(fs::exists(st.database));
    for (const char* dir : {"Skin", "Report"}) EXPECT_TRUE(fs::is_directory(root_ / "station" / dir)) << dir;
    EXPECT_TRUE(fs::exists(root_ / "station" / "configlocal.ini"));

    const auto ini = Ini("dovuzazodav.ini");
    const std::string servidor = ini.ReadString("ConfiguracaoLocal", "SERVIDOR");
    const std::string caminho = ini.ReadString("ConfiguracaoLocal", "CaminhoBanco");
    EXPECT_EQ(caminho, st.database);
    // The default of -1 differs from the expected 1, so a missing key fails here instead of
    // passing unnoticed.
    EXPECT_EQ(ini.ReadInteger("ConfiguracaoLocal", "Caixa", -1), 1);
    // A receipt printer: a file in the station.
    const fs::path impressora = ini.ReadString("ConfiguracaoLocal", "CaminhoImpressora");
    EXPECT_EQ(impressora.filename(), "ImpressoraMatricial.prn");
    // Only the folder of the printer's file has to exist, not the file. weakly_canonical evens out
    // links in the temporary path before the two folders are compared.
    EXPECT_TRUE(fs::is_directory(impressora.parent_path())) << impressora;
    EXPECT_EQ(fs::weakly_canonical(impressora.parent_path()), fs::weakly_canonical(root_ / "station"));
    EXPECT_EQ(Ini("PafEcf.ini").ReadInteger("ConfiguracaoLocal", "Empresa", -1), 1);

    // The point of sale opens CaminhoBanco; the back office SERVIDOR + ":" + CaminhoBanco.
    for (const std::string& name : {caminho, servidor + ":" + caminho}) {
        ConnectionSettings s;
        s.database = name;
        Database base(s);
        base.Open();
        EXPECT_TRUE(db::testing::SignIn(base, "ADM", db::kDemoAdminPassword)) << name;
        Query q(base);
        // The descending order with FIRST 1 picks the row with the highest IDVERSAO; versao.txt
        // must repeat both of its values as text.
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
        // The block ends this connection before the station is prepared a second time.
        ConnectionSettings s;
        s.database = first.database;
        Database base(s);
        base.Open();
        Query q(base);
        q.SetSQL("UPDATE EMPRESA SET FANTASIA_EMP = :F");
        q.ParamByName("F").SetAsString("ALTERADA");
        q.ExecSQL();
        // Without the commit the later connection would not see the new name, and the last check
        // would say nothing about the second run.
        base.DefaultTransaction().Commit();
    }
    auto ini = Ini("dovuzazodav.ini");
    // ini stays alive to the end of the test, so the check below passes only if the value has
    // reached the file without waiting for the object's end.
    ini.WriteString("ConfiguracaoLocal", "Usuario", "OUTRO");

    const db::DemoStation second = db::PrepareDemoStation(Home(), Data());
    EXPECT_FALSE(second.created);
    EXPECT_EQ(Ini("dovuzazodav.ini").ReadString("ConfiguracaoLocal", "Usuario"), "OUTRO");
    ConnectionSettings s;
    s.database = second.database;
    Database base(s);
    base.Open();
    Query q(base);
    // The update had no WHERE, so whichever row comes first must hold the new name.
    q.SetSQL("SELECT FANTASIA_EMP FROM EMPRESA");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), "ALTERADA");
}

}  // namespace

namespace {

std::string Um(Database& base, const std::string& sql) {
    Query q(base);
    q.SetSQL(sql);
    q.Open();
    // Eof is asked first, so the field is not touched when there is no row.
    const std::string r = q.Eof() || q.Fields(0).IsNull() ? std::string("<none>") : q.Fields(0).AsString();
    q.Close();
    // Ends the read's transaction, so the next call on the same connection starts from a new one.
    base.DefaultTransaction().Commit();
    return r;
}

// A shop's first day needs each of these registers; the demo station has them
// and a plain test database does not.
TEST_F(DemoStationTest, TheShopsRegistersComeWithTheStationOnly) {
    const db::DemoStation st = db::PrepareDemoStation(Home(), Data());
    ConnectionSettings s;
    s.database = st.database;
    Database base(s);
    base.Open();
    struct Caso {
        const char* sql;
        const char* esperado;
    };
    // The values are compared as text because Um returns text. In the counts over joins a product
    // with a missing register drops out, so a gap shows as a lower number, such as 5 for 6. In the
    // last case the first number counts the budgets and the second those whose total matches: one
    // wrong total would give "1:0".
    const Caso casos[] = {
        {"SELECT COUNT(*) FROM CFOP WHERE COD_CFO IN (1102, 1403, 2102, 5102, 5405, 6102)", "6"},
        {"SELECT COUNT(*) FROM SECAO", "3"},
        {"SELECT COUNT(*) FROM LABORATORIO", "3"},
        {"SELECT DESCRICAO FROM SETORES_ESTOQUE WHERE CODIGO = 1", "LOJA"},
        {"SELECT LIST(TIPO_ES, '') FROM (SELECT TIPO_ES FROM TIPO_ES ORDER BY COD_ES)", "EESS"},
        {"SELECT COUNT(*) FROM FORNECEDOR", "2"},
        {"SELECT NOME_TRA FROM TRANSPORTADORA WHERE COD_TRA = 1", "TRANSPORTES PAULISTA LTDA"},
        {"SELECT NOME_CLI FROM CLIENTE WHERE COD_CLI = 1", "CONSUMIDOR FINAL"},
        {"SELECT CNPJ_CLI FROM CLIENTE WHERE COD_CLI = 2", "45.678.912/0001-55"},
        // every product with stock control, its opening stock and a cost row of the price list
        {"SELECT COUNT(*) FROM PRODUTO P JOIN ESTOQUE E ON E.COD_PRO = P.COD_PRO AND E.COD_EMP = 1 "
         "JOIN ESTOQUE_PRODUTO C ON C.COD_PRO = P.COD_PRO AND C.COD_EMP = 1 WHERE P.CONTROLA_ESTOQUE_PRO = 'S'",
         "4"},
        // each product's registers exist
        {"SELECT COUNT(*) FROM PRODUTO P JOIN SECAO S ON S.COD_SEC = P.COD_SEC JOIN LABORATORIO L ON "
         "L.COD_LAB = P.COD_LAB JOIN SETORES_ESTOQUE SE ON SE.CODIGO = P.CODIGO_SETOR_ESTOQUE JOIN UNIDADE_MEDIDA U "
         "ON U.CODIGO = P.CODIGO_UNIDADE_ENTRADA JOIN CFOP C ON C.COD_CFO = P.CFOP_VENDAS_CF_FORA",
         "6"},  // four goods, the workshop's labour service and the hotel room's daily rate
        {"SELECT NOME_TPV FROM TIPO_VENDA WHERE COD_TPV = (SELECT TIPO_VENDA_PADRAO_PRAZO FROM PARAMETROS WHERE "
         "COD_EMP = 1)",
         "A PRAZO 30 DIAS"},
        // a budget's total is what its valid items add to (the consult and the registers file list it)
        {"SELECT COUNT(*) || ':' || SUM(IIF(O.TOTAL = (SELECT COALESCE(SUM(I.QUANT * I.VALOR - COALESCE(I.DESCONTO, 0)), 0) "
         "FROM ITENS_ORCAMENTO I WHERE I.CODIGO = O.CODIGO AND COALESCE(I.CANCELADO, 0) = 0), 1, 0)) FROM ORCAMENTO O",
         "1:1"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Um(base, c.sql), c.esperado) << c.sql;
    // The weighed product's bar code is what a label's code becomes with the station's zeros.
    const auto paf = Ini("PafEcf.ini");
    EXPECT_EQ(paf.ReadString("ConfiguracaoLocal", "COLOCAZEROS"), "S");
    // NUMZEROS is the full length of the code, the three digits of 123 included: a value of 7
    // would give 7 - 3 = 4 zeros and "0000123". It has to be at least 3 for the subtraction to
    // hold.
    const int zeros = paf.ReadInteger("ConfiguracaoLocal", "NUMZEROS", 0);
    EXPECT_EQ(Um(base, "SELECT CODIGO_BARRA_PRO FROM PRODUTO WHERE PRODUTO_PESADO_PRO = 'P'"),
              std::string(static_cast<std::size_t>(zeros) - 3, '0') + "123");

    db::testing::TempDatabase plain;
    EXPECT_EQ(Um(plain.Db(), "SELECT COUNT(*) FROM PRODUTO"), "0");
    EXPECT_EQ(Um(plain.Db(), "SELECT COUNT(*) FROM CFOP"), "0");
}

TEST_F(DemoStationTest, DemoScriptsRunWholeOrNotAtAll) {
    {
        // The run that succeeds has a database of its own, so its rows cannot be what the failing
        // run below clashes with.
        db::testing::TempDatabase tdb;
        db::RunDemoScripts(tdb.Db(), {"demo/0014_venda.sql", "demo/0020_produtos.sql"});
        // Four products here against the six of the full station: the other two come from
        // elsewhere in the preparation.
        EXPECT_EQ(Um(tdb.Db(), "SELECT COUNT(*) FROM PRODUTO"), "4");
    }
    // The last product clashes with a row already there: nothing of the run stays.
    db::testing::TempDatabase tdb;
    Query q(tdb.Db());
    q.SetSQL("INSERT INTO PRODUTO (COD_PRO, NOME_PRO) VALUES (2704, 'OUTRO')");
    q.ExecSQL();
    // Committed before the run, so this row lies outside the run's work and must outlive its
    // failure.
    tdb.Db().DefaultTransaction().Commit();
    EXPECT_THROW(db::RunDemoScripts(tdb.Db(), {"demo/0014_venda.sql", "demo/0020_produtos.sql"}), std::exception);
    // CLIENTE must be empty and PRODUTO hold just the row inserted above, so whatever the run
    // wrote before the clash is gone too.
    EXPECT_EQ(Um(tdb.Db(), "SELECT COUNT(*) FROM CLIENTE"), "0");
    EXPECT_EQ(Um(tdb.Db(), "SELECT COUNT(*) FROM PRODUTO"), "1");
    // A name that matches no demo script must raise an error, not be passed over.
    EXPECT_THROW(db::RunDemoScripts(tdb.Db(), {"demo/9999_nada.sql"}), std::exception);
}

}  // namespace
