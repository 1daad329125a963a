#pragma once
// The reference database's SQL scripts, compiled into the library from
// db/schema, db/seed and db/demo, in file-name order.

#include <vector>

namespace db {

struct Script {
    const char* name;  // "schema/0001_versao.sql"
    const char* text;
};

const std::vector<Script>& SchemaScripts();  // tables, generators, procedures, triggers
const std::vector<Script>& SeedScripts();    // rows every new database needs
const std::vector<Script>& DemoScripts();    // demo company, cash register, parameters

}  // namespace db
