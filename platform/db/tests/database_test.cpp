#include "fixture.h"

#include <platform/db/dberror.h>

#include <cstdlib>

using namespace platform::db;

namespace {

TEST(DatabaseTest, WindowsDrivePathOpensBelowTheDataRoot) {
    const auto dir = platform::db::testing::MakeTempDir();
    setenv("MV_DATA", dir.c_str(), 1);
    std::filesystem::create_directories(dir / "c" / "MV");
    {
        ConnectionSettings settings;
        settings.database = "C:\\MV\\TESTE.FDB";
        Database db(settings);
        db.Create();
        EXPECT_TRUE(db.Connected());
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "c" / "MV" / "TESTE.FDB"));
    ConnectionSettings noServer;
    noServer.database = ":" + (dir / "c" / "MV" / "TESTE.FDB").string();  // "SERVIDOR" left empty
    Database again(noServer);
    EXPECT_NO_THROW(again.Open());
    again.Close();
    unsetenv("MV_DATA");
    std::filesystem::remove_all(dir);
}

TEST(DatabaseTest, CreateRefusesAnExistingFileAndOpenAMissingOne) {
    const auto dir = platform::db::testing::MakeTempDir();
    ConnectionSettings settings;
    settings.database = (dir / "a.fdb").string();
    {
        Database db(settings);
        EXPECT_THROW(db.Open(), DbError);
        db.Create();
    }
    Database db(settings);
    EXPECT_THROW(db.Create(), DbError);
    EXPECT_FALSE(db.Connected());
    db.Open();
    EXPECT_NO_THROW(db.Open());  // already connected: nothing to do
    db.Drop();
    EXPECT_FALSE(std::filesystem::exists(dir / "a.fdb"));
    std::filesystem::remove_all(dir);
}

}  // namespace
