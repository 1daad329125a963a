#pragma once
// Creates a new database from the reference scripts: the file (character
// set UTF8), then the schema, the seed rows and the first user "ADM", and on
// request the demo data. Used by the demo station, the tests and the updater.

#include <platform/util/password.h>

#include <string>

namespace db {

struct CreateOptions {
    std::string adminPassword;   // password of "ADM"; stored as a salted hash; required
    bool demo = false;           // also the demo company, cash register and parameters
    std::string user = "SYSDBA"; // server account ("host:path" databases only)
    std::string password;
    int pageSize = 8192;
    int hashIterations = platform::util::kPasswordIterations;
};

// database is a path (embedded engine) or "host[/port]:path". Fails when the
// file exists. On any failure the half-made file is removed and the error
// (platform::db::DbError, ScriptError naming script and line) is rethrown.
void CreateDatabase(const std::string& database, const CreateOptions& options);

}  // namespace db
