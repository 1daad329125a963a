/*
 * Backs a database up through the services interface, restores it under another name and reads the
 * rows back from the copy. Files are made in the fixture's folder, and the progress lines passed
 * to the callbacks are collected and searched. The steps of the first test build on each other:
 * the restore needs the backup, and the replace check needs the restored file.
 */
#include "fixture.h"

#include <platform/db/dberror.h>
#include <platform/db/services.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace platform::db;
using platform::db::testing::DbTest;

namespace {

class ServicesTest : public DbTest {};

TEST_F(ServicesTest, BackupThenRestoreUnderAnotherNameKeepsRows) {
    Run("CREATE TABLE CLIENTE (ID INTEGER, NOME VARCHAR(40));"
        "INSERT INTO CLIENTE VALUES (1, 'José');"
        "INSERT INTO CLIENTE VALUES (2, 'Maria');");
    db_->Close();

    const std::string backup = (dir_ / "copia.fbk").string();
    const std::string restored = (dir_ / "restaurada.fdb").string();
    ConnectionSettings settings;
    settings.database = path_;
    Services services(settings);
    std::vector<std::string> linhas;
    services.Backup(path_, backup, [&](const std::string& l) { linhas.push_back(l); }, true);
    ASSERT_TRUE(std::filesystem::exists(backup));
    // The verbose output arrives line by line, the table's name among it.
    ASSERT_FALSE(linhas.empty());
    EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(),
                            [](const std::string& l) { return l.find("CLIENTE") != std::string::npos; }));
    // Emptied so that the search below can match only lines sent by the restore, not ones left
    // from the backup.
    linhas.clear();
    services.Restore(backup, restored, false, [&](const std::string& l) { linhas.push_back(l); });
    EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(),
                            [](const std::string& l) { return l.find("restoring") != std::string::npos; }));

    ConnectionSettings other;
    other.database = restored;
    Database copy(other);
    copy.Open();
    Query q(copy);
    q.SetSQL("SELECT ID, NOME FROM CLIENTE ORDER BY ID");
    q.Open();
    // An assertion rather than an expectation, since the field reads below make no sense without
    // both rows.
    ASSERT_EQ(q.RecordCount(), 2u);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "José");
    q.Last();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Maria");
    q.Close();
    // The copy's connection ends before the replacing restore, which has to overwrite that same
    // file.
    copy.Close();

    // Restoring over an existing file needs replace.
    EXPECT_THROW(services.Restore(backup, restored), DbError);
    EXPECT_NO_THROW(services.Restore(backup, restored, true));
}

TEST_F(ServicesTest, BackupOfMissingDatabaseFails) {
    ConnectionSettings settings;
    settings.database = path_;
    // The settings name the fixture's existing database while the source argument names a file
    // that was never created, so the failure must come from the argument.
    EXPECT_THROW(Services(settings).Backup((dir_ / "nada.fdb").string(), (dir_ / "x.fbk").string()),
                 DbError);
}

}  // namespace
