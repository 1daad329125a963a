#pragma once
// Runs SQL scripts: statements end with the current terminator (";" until a
// "SET TERM ^ ;" changes it), comments ("--" and "/* */") are skipped, and
// COMMIT/ROLLBACK act on the runner's transaction. DDL takes effect as each
// statement runs. A failing statement throws ScriptError naming its line.

#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

class Database;

struct ScriptStatement {
    std::string text;  // without the terminator
    int line = 0;      // 1-based line where the statement starts
};

// Splits a script into statements; SET TERM lines are consumed here.
std::vector<ScriptStatement> SplitScript(std::string_view script);

class ScriptRunner {
public:
    explicit ScriptRunner(Database& db) : db_(db) {}
    // Runs every statement and commits at the end; on error rolls back the
    // work since the last COMMIT and throws ScriptError.
    void Run(std::string_view script, std::string_view sourceName = {});
    void RunFile(const std::string& path);

private:
    Database& db_;
};

}  // namespace platform::db
