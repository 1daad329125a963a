/*
 * Checks databases made by CreateDatabase: sign-in, version, demo company, the variant without
 * demo rows, refused calls and the separation of fixtures. The tests reach them mostly through
 * TempDatabase copies; only the refusal test calls CreateDatabase directly.
 */
#include "signin.h"

#include <db/create_database.h>
#include <db/testing/temp_database.h>

#include <platform/db/dberror.h>
#include <platform/db/storedproc.h>
#include <platform/util/validators.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace platform::db;
using db::testing::DatabaseTest;
using db::testing::TempDatabase;

namespace {

// GoogleTest does not allow TEST and TEST_F in one suite, so the fixture tests use this name and
// the plain ones CreateDatabase.
class CreateDatabaseTest : public DatabaseTest {};

TEST_F(CreateDatabaseTest, AdmSignsInWithTheSaltedHashOnly) {
    EXPECT_TRUE(db::testing::SignIn(db(), "ADM", db::testing::kAdminPassword));
    EXPECT_FALSE(db::testing::SignIn(db(), "ADM", "12345"));
    EXPECT_FALSE(db::testing::SignIn(db(), "ADM", "1234 "));
    EXPECT_FALSE(db::testing::SignIn(db(), "adm", db::testing::kAdminPassword));  // names are stored upper case
    EXPECT_FALSE(db::testing::SignIn(db(), "x'OR'1'='1", db::testing::kAdminPassword));  // fits NOME_USU

    Query q(db());
    q.SetSQL("SELECT U.SENHA_USU, G.SUPER_GRUPO FROM USUARIO U JOIN GRUPO_USUARIO G ON G.COD_GRUPO = U.COD_GRUPO"
             " WHERE U.COD_USU = 1");
    q.Open();
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(q.FieldByName("SENHA_USU").AsString().rfind("pbkdf2-sha256$", 0), 0u);
    EXPECT_EQ(q.FieldByName("SUPER_GRUPO").AsString(), "S");
}

TEST_F(CreateDatabaseTest, DemoRowsReadBackTyped) { db::testing::ExpectDemoValues(db()); }

TEST_F(CreateDatabaseTest, VersionRowAndProcedureAgree) {
    Query q(db());
    q.SetSQL("SELECT FIRST 1 NUM_VERSAO || '.' || NUM_RELEASE AS V FROM VERSAO ORDER BY IDVERSAO DESC");
    q.Open();
    EXPECT_EQ(q.FieldByName("V").AsString(), "7.12");
    StoredProc sp(db(), "SP_VERSION");
    sp.Open();
    EXPECT_EQ(sp.FieldByName("VERSION").AsString(), "712");
    sp.Close();
    // A version row inserted without a key becomes the newest one.
    Query ins(db());
    ins.SetSQL("INSERT INTO VERSAO (NUM_VERSAO, NUM_RELEASE) VALUES ('7', '13')");
    ins.ExecSQL();
    // The open result still holds the old row; closing and opening again runs the same SQL against
    // the new one.
    q.Close();
    q.Open();
    EXPECT_EQ(q.FieldByName("V").AsString(), "7.13");
}

TEST_F(CreateDatabaseTest, DemoCompanyDocumentsAreValid) {
    Query q(db());
    q.SetSQL("SELECT E.*, (SELECT COUNT(*) FROM CAIXA C WHERE C.COD_EMP = E.COD_EMP) AS CAIXAS,"
             " (SELECT COUNT(*) FROM EMPRESA_USUARIO EU WHERE EU.COD_EMP = E.COD_EMP AND EU.COD_USU = 1) AS ADM"
             " FROM EMPRESA E");
    q.Open();
    // An ASSERT, because the checks below read the fields of this single row.
    ASSERT_EQ(q.RecordCount(), 1u);
    EXPECT_TRUE(platform::util::ValidaCNPJ(q.FieldByName("CNPJ_EMP").AsString()));
    EXPECT_TRUE(platform::util::ValidaIE(q.FieldByName("INSC_EMP").AsString(), q.FieldByName("EST_EMP").AsString()));
    EXPECT_TRUE(platform::util::ValidaCEP(q.FieldByName("CEP_EMP").AsString(), "SP"));
    EXPECT_EQ(q.FieldByName("CAIXAS").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("ADM").AsInteger(), 1);

    const char* shared = std::getenv("MV_SHARED_DATA");
    const std::filesystem::path list = shared ? std::filesystem::path(shared) / "ibge" / "municipios.csv" : "";
    // The skip comes after the checks on the company row, so those count even where the list is
    // absent.
    if (!shared || !std::filesystem::exists(list)) GTEST_SKIP() << "MV_SHARED_DATA/ibge/municipios.csv not available";
    std::ifstream in(list);
    const std::string code = q.FieldByName("CODIGO_MUNICIPIO").AsString();
    std::string line, city;
    // The comma after the code stops it matching a longer code. With code 12, "12,Name,XX" is cut
    // from index 3 for 7 - 2 - 1 = 4 characters, "Name".
    while (std::getline(in, line))
        if (line.rfind(code + ",", 0) == 0) city = line.substr(code.size() + 1, line.find(',', code.size() + 1) - code.size() - 1);
    EXPECT_EQ(city, "São Paulo");
}

TEST(CreateDatabase, WithoutDemoHasNoCompany) {
    TempDatabase plain(false);
    EXPECT_TRUE(db::testing::SignIn(plain.Db(), "ADM", db::testing::kAdminPassword));
    Query q(plain.Db());
    // RDB$DATABASE has exactly one row, so the query returns one sum; counts cannot be negative,
    // so 0 means that all three tables are empty.
    q.SetSQL("SELECT (SELECT COUNT(*) FROM EMPRESA) + (SELECT COUNT(*) FROM CAIXA) + (SELECT COUNT(*) FROM PARAMETROS)"
             " FROM RDB$DATABASE");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 0);
}

TEST(CreateDatabase, RefusesExistingFileAndMissingPassword) {
    TempDatabase existing(false);
    const auto before = std::filesystem::file_size(existing.Path());
    db::CreateOptions options;
    options.adminPassword = "x";
    // The same size and a working sign-in afterwards show that the failed call neither replaced
    // nor dropped the file.
    EXPECT_THROW(db::CreateDatabase(existing.Path(), options), DbError);
    EXPECT_EQ(std::filesystem::file_size(existing.Path()), before);  // untouched
    EXPECT_TRUE(db::testing::SignIn(existing.Db(), "ADM", db::testing::kAdminPassword));

    db::CreateOptions noPassword;
    const std::string path = existing.Folder() + "novo.fdb";
    // The folder exists and the name is free, so the empty password alone causes the refusal,
    // before a file is made.
    EXPECT_THROW(db::CreateDatabase(path, noPassword), DbError);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(CreateDatabase, FixturesNeverShareAFile) {
    TempDatabase a, b;
    EXPECT_NE(a.Path(), b.Path());
    Query q(a.Db());
    q.SetSQL("DELETE FROM EMPRESA_USUARIO");
    q.ExecSQL();
    // Without the commit the delete would be invisible to any other connection, and the count
    // below would be 1 even if both fixtures shared a file.
    a.Db().DefaultTransaction().Commit();
    Query r(b.Db());
    r.SetSQL("SELECT COUNT(*) FROM EMPRESA_USUARIO");
    r.Open();
    EXPECT_EQ(r.Fields(0).AsInteger(), 1);
}

}  // namespace
