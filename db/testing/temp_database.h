#pragma once
// Test support: a fresh database made from db/ in its own temporary folder,
// removed with the folder afterwards.
//
//   TEST(MyService, Works) {
//       db::testing::TempDatabase tdb;            // demo data included
//       platform::db::Query q(tdb.Db());
//       ...
//   }
//
// or derive a fixture from db::testing::DatabaseTest and use db().
// The scripts run once per test binary (per demo / no-demo kind); each
// TempDatabase is a copy of that file, so fixtures stay quick and never share
// a database.

#include <platform/db/database.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace db::testing {

// ADM's password in every test database (as in the demo database).
inline constexpr const char* kAdminPassword = "1234";

class TempDatabase {
public:
    explicit TempDatabase(bool demo = true);
    ~TempDatabase();
    TempDatabase(const TempDatabase&) = delete;
    TempDatabase& operator=(const TempDatabase&) = delete;

    const std::string& Folder() const { return folder_; }  // with "/"
    const std::string& Path() const { return path_; }      // the .fdb file
    platform::db::ConnectionSettings Settings() const;
    // A connection opened on first use and closed with the object.
    platform::db::Database& Db();

private:
    std::string folder_;
    std::string path_;
    std::unique_ptr<platform::db::Database> db_;
};

// A GoogleTest fixture with a fresh demo database per test.
class DatabaseTest : public ::testing::Test {
protected:
    platform::db::Database& db() { return tdb_.Db(); }
    TempDatabase& temp() { return tdb_; }

private:
    TempDatabase tdb_;
};

}  // namespace db::testing
