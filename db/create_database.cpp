/*
 * Builds a database by creating the file, running the schema and seed scripts, inserting the first
 * user and, on request, running the demo scripts. CreateDatabase owns that sequence and drops the
 * file when a step after its creation throws. RunDemoScripts takes another path: it works on a
 * database handed to it, splits the scripts itself and executes their statements inside one
 * transaction.
 */
#include "create_database.h"
#include "scripts.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <platform/db/database.h>
#include <platform/db/dberror.h>
#include <platform/db/query.h>
#include <platform/db/scriptrunner.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

namespace db {

namespace {

void RunAll(platform::db::Database& base, const std::vector<Script>& scripts) {
    platform::db::ScriptRunner runner(base);
    for (const Script& s : scripts) runner.Run(s.text, s.name);
}

// ADM joins the supervisor group of the seed; its code is 1 so demo rows can
// name it.
void AddAdmin(platform::db::Database& base, const CreateOptions& options) {
    platform::db::Transaction t(base);
    platform::db::TransactionScope scope(t);
    platform::db::Query q(base, t);
    q.SetSQL("INSERT INTO USUARIO (COD_USU, NOME_USU, SENHA_USU, COD_GRUPO, OPERADOR_CAIXA) "
             "VALUES (1, 'ADM', :SENHA, 1, 'S')");
    // Only the hash reaches the row, and as a parameter, so its characters never become part of
    // the SQL text.
    q.ParamByName("SENHA").SetAsString(
        platform::util::HashPassword(options.adminPassword, options.hashIterations));
    q.ExecSQL();
    scope.Commit();
}

}  // namespace

bool IsShopScript(const char* name) {
    const std::string n = name;
    const std::string prefix = "demo/";
    // The length test makes substr yield four full characters, and the digit test below keeps
    // std::stoi from throwing. "demo/0014_venda.sql" gives "0014", so 14 and true; a number of
    // 0009 gives false, as does a name outside demo/.
    if (n.compare(0, prefix.size(), prefix) != 0 || n.size() < prefix.size() + 4) return false;
    const std::string numero = n.substr(prefix.size(), 4);
    if (!std::all_of(numero.begin(), numero.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) return false;
    return std::stoi(numero) >= 10;
}

void RunDemoScripts(platform::db::Database& base, const std::vector<std::string>& names) {
    // Names are resolved before the transaction starts, so an unknown one throws with nothing
    // executed. Scripts run in the order of names, not by number, and a name given twice runs
    // twice.
    std::vector<const Script*> chosen;
    for (const std::string& name : names) {
        const Script* found = nullptr;
        for (const Script& d : DemoScripts())
            if (name == d.name) found = &d;
        if (!found) throw platform::db::DbError("RunDemoScripts: no script " + name);
        chosen.push_back(found);
    }
    platform::db::Transaction t(base);
    platform::db::TransactionScope scope(t);
    platform::db::Query q(base, t);
    for (const Script* s : chosen)
        for (const auto& st : platform::db::SplitScript(s->text)) {
            // The scripts end with COMMIT for a database's creation; here the
            // whole set commits once, below, or not at all.
            if (platform::util::UpperCase(platform::util::Trim(st.text)) == "COMMIT") continue;
            q.SetSQL(st.text);
            q.ExecSQL();
        }
    scope.Commit();
}

void CreateDatabase(const std::string& database, const CreateOptions& options) {
    if (options.adminPassword.empty())
        throw platform::db::DbError("CreateDatabase: a password for ADM is required");
    platform::db::ConnectionSettings settings;
    settings.database = database;
    settings.user = options.user;
    settings.password = options.password;
    settings.asyncWrites = options.asyncWrites;
    platform::db::Database base(settings);
    base.Create(options.pageSize);
    // Create stays outside the try: if it fails because the file already exists, Drop must not run
    // and delete that database.
    try {
        RunAll(base, SchemaScripts());
        RunAll(base, SeedScripts());
        AddAdmin(base, options);
        if (options.demo) {
            std::vector<Script> demo;
            for (const Script& d : DemoScripts())
                if (options.shop || !IsShopScript(d.name)) demo.push_back(d);
            RunAll(base, demo);
        }
    } catch (...) {
        try {
            base.Drop();
        } catch (const platform::db::DbError&) {
            // The original error matters more than a failed clean-up.
        }
        throw;
    }
}

}  // namespace db
