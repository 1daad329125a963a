/*
 * SetUp creates the database and leaves db_ connected for the test and for Run; TearDown destroys
 * that connection before deleting the folder under it.
 */
#pragma once
// A fresh embedded database file in its own temporary folder per test.

#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/scriptrunner.h>
#include <platform/db/transaction.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace platform::db::testing {

inline std::filesystem::path MakeTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "mvdb-XXXXXX").string();
    // mkdtemp fills in the X's within tmpl itself, so the path returned names the folder just
    // made; its removal is left to the caller.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return tmpl;
}

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = MakeTempDir();
        path_ = (dir_ / "test.fdb").string();
        ConnectionSettings settings;
        settings.database = path_;
        db_ = std::make_unique<Database>(settings);
        db_->Create();
    }
    void TearDown() override {
        db_.reset();
        // With an error code, a failed removal is ignored instead of throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void Run(const std::string& script) { ScriptRunner(*db_).Run(script); }

    std::filesystem::path dir_;
    std::string path_;
    std::unique_ptr<Database> db_;
};

}  // namespace platform::db::testing
