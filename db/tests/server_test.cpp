/*
 * Creates a demo database through a Firebird server started for the test, then signs in and reads
 * the demo values over a connection to that server. The checks themselves come from signin.h, so
 * they are the same whatever the connection; without the server binary the test is skipped.
 */
#include "signin.h"

#include <db/create_database.h>

#include <platform/db/dberror.h>
#include <platform/db/testing/firebird_server.h>

#include <filesystem>

using platform::db::testing::FirebirdServer;

namespace {

TEST(ReferenceDatabaseOnServer, CreatedSignedInAndReadThroughLoopback) {
    if (!FirebirdServer::Available()) GTEST_SKIP() << "Firebird server binary (/usr/sbin/firebird) not installed";
    std::string tmpl = (std::filesystem::temp_directory_path() / "mvdbserver-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    {
        // base is destroyed before server, as locals go in reverse order, and both are gone when
        // the folder is removed after the block.
        FirebirdServer server(tmpl);
        db::CreateOptions options;
        options.adminPassword = "segredo";
        options.demo = true;
        options.hashIterations = 1000;
        options.user = server.User();
        options.password = server.Password();
        const std::string name = server.DatabaseName("REDE.FDB");
        db::CreateDatabase(name, options);

        platform::db::ConnectionSettings settings;
        settings.database = name;
        settings.user = server.User();
        settings.password = server.Password();
        platform::db::Database base(settings);
        base.Open();
        EXPECT_TRUE(db::testing::SignIn(base, "ADM", "segredo"));
        // The wrong password must fail as well, or the check above could pass on a sign-in that
        // accepts everything.
        EXPECT_FALSE(db::testing::SignIn(base, "ADM", "1234"));
        db::testing::ExpectDemoValues(base);
    }
    std::filesystem::remove_all(tmpl);
}

}  // namespace
