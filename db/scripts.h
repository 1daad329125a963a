#pragma once
// The reference database's SQL scripts, compiled into the library from
// db/schema, db/seed and db/demo, in file-name order. Every file name starts
// with a four-digit number, unique in its folder ("0007_produtos.sql"): the
// updater applies scripts by number, and the build refuses a duplicate.

#include <vector>

namespace db {

struct Script {
    const char* name;  // "schema/0001_versao.sql"
    const char* text;
};

const std::vector<Script>& SchemaScripts();  // tables, generators, procedures, triggers
const std::vector<Script>& SeedScripts();    // rows every new database needs
const std::vector<Script>& DemoScripts();    // demo company, cash register, parameters

// The number a script's file name starts with ("schema/0007_produtos.sql" is
// 7); -1 when the file name does not start with four digits and "_".
int ScriptNumber(const char* name);

// Throws platform::db::DbError, naming the scripts, unless every script has a
// number and the numbers strictly increase in the list's order.
void CheckScriptOrder(const std::vector<Script>& scripts);

}  // namespace db
