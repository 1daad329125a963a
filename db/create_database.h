#pragma once
// Creates a new database from the reference scripts: the file (character
// set UTF8), then the schema, the seed rows and the first user "ADM", and on
// request the demo data. Used by the demo station, the tests and the updater.

#include <platform/util/password.h>

#include <string>
#include <vector>

namespace platform::db {
class Database;
}

namespace db {

struct CreateOptions {
    std::string adminPassword;   // password of "ADM"; stored as a salted hash; required
    bool demo = false;           // also the demo company, cash register and parameters
    bool shop = false;           // with demo: also the shop's registers, products and stock (demo/0010 on)
    std::string user = "SYSDBA"; // server account ("host:path" databases only)
    std::string password;
    int pageSize = 8192;
    int hashIterations = platform::util::kPasswordIterations;
    // Forced writes off: the file is made again rather than recovered (tests,
    // the demo station), so no commit waits for the disk.
    bool asyncWrites = false;
};

// database is a path (embedded engine) or "host[/port]:path". Fails when the
// file exists. On any failure the half-made file is removed and the error
// (platform::db::DbError, ScriptError naming script and line) is rethrown.
void CreateDatabase(const std::string& database, const CreateOptions& options);

// Runs the named demo scripts ("demo/0014_venda.sql") on an open database in
// one transaction: all their rows or none. Throws for an unknown name.
void RunDemoScripts(platform::db::Database& base, const std::vector<std::string>& names);

// A demo script of the shop's registers (demo/0010 on), run only with `shop`.
bool IsShopScript(const char* name);

}  // namespace db
