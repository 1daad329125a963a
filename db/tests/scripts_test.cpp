/*
 * Checks the numbering rule of the SQL scripts at three points: on made-up name lists, on the real
 * lists and in the build step that embeds a folder of scripts. The first two call CheckScriptOrder
 * directly, while the third runs the CMake script as a process and looks at its exit code and
 * output file. A name starts with a four-digit number, and the numbers must rise within a list.
 */
#include <db/scripts.h>

#include <platform/db/dberror.h>
#include <platform/sys/process.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The scripts' text stays empty, as these cases turn on the names alone.
std::vector<db::Script> Named(const std::vector<const char*>& names) {
    std::vector<db::Script> scripts;
    for (const char* n : names) scripts.push_back({n, ""});
    return scripts;
}

TEST(ScriptOrder, RefusesADuplicateOrDecreasingOrMissingNumber) {
    struct Case {
        std::vector<const char*> names;
        const char* error;  // nullptr: accepted
    };
    // Gaps are allowed (2 is followed by 19) and an empty list passes. Equal and lower numbers
    // have messages of their own; three digits or a letter among the four count as no number.
    const Case cases[] = {
        {{"schema/0001_versao.sql", "schema/0002_usuarios.sql", "schema/0019_product_registers.sql"}, nullptr},
        {{}, nullptr},
        {{"schema/0006_mensagens.sql", "schema/0006_produtos.sql"},
         "schema/0006_produtos.sql has the number of schema/0006_mensagens.sql"},
        {{"schema/0001_a.sql", "schema/0005_b.sql", "schema/0003_c.sql"},
         "schema/0003_c.sql is numbered lower than schema/0005_b.sql"},
        {{"schema/0001_a.sql", "schema/extra.sql"}, "schema/extra.sql: the name does not start"},
        {{"schema/001_a.sql"}, "schema/001_a.sql: the name does not start"},
        {{"schema/00a1_a.sql"}, "schema/00a1_a.sql: the name does not start"},
    };
    for (const Case& c : cases) {
        // back() must not be called on an empty vector, hence the separate label for the empty
        // list.
        SCOPED_TRACE(c.names.empty() ? "(none)" : c.names.back());
        if (!c.error) {
            EXPECT_NO_THROW(db::CheckScriptOrder(Named(c.names)));
            continue;
        }
        try {
            db::CheckScriptOrder(Named(c.names));
            // Reached only if nothing was thrown. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted";
        } catch (const platform::db::DbError& e) {
            // rfind from position 0 can match only at the very start, so c.error is a required
            // beginning and the message may go on after it.
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
    }
    EXPECT_EQ(db::ScriptNumber("schema/0042_relatorios_custos.sql"), 42);
    EXPECT_EQ(db::ScriptNumber("0007_produtos.sql"), 7);
}

TEST(ScriptOrder, TheReferenceScriptsHaveUniqueIncreasingNumbers) {
    // Each list is checked by itself, so a schema script and a seed script may share a number.
    for (const auto* list : {&db::SchemaScripts(), &db::SeedScripts(), &db::DemoScripts()}) {
        ASSERT_FALSE(list->empty());
        SCOPED_TRACE(list->front().name);
        EXPECT_NO_THROW(db::CheckScriptOrder(*list));
    }
}

// The build embeds the scripts with embed_scripts.cmake; it must stop on a
// folder that CheckScriptOrder would refuse, before anything is compiled.
TEST(ScriptOrder, TheBuildRefusesAFolderWithADuplicateNumber) {
    struct Case {
        std::vector<std::string> files;
        bool builds;
    };
    const Case cases[] = {
        {{"schema/0001_a.sql", "schema/0002_b.sql", "seed/0001_a.sql", "demo/0001_a.sql"}, true},
        {{"schema/0001_a.sql", "schema/0002_b.sql", "schema/0002_c.sql"}, false},
        {{"schema/0001_a.sql", "seed/0003_a.sql", "seed/0003_b.sql"}, false},
        {{"schema/0001_a.sql", "schema/b.sql"}, false},
    };
    std::string pattern = (fs::temp_directory_path() / "mvscriptsXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.back());
        // A folder for each case, "1" to "4", so the output of an accepted case cannot be taken
        // for that of a refused one.
        const fs::path src = root / std::to_string(++n);
        for (const char* kind : {"schema", "seed", "demo"}) fs::create_directories(src / kind);
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before CMake reads it.
        for (const std::string& f : c.files) std::ofstream(src / f) << "SELECT 1 FROM RDB$DATABASE;\n";
        const fs::path out = src / "embedded.cpp";
        // CMake needs the -D definitions ahead of -P for the script to see them.
        const auto result = platform::sys::StartProcess(
            MV_CMAKE_COMMAND, {"-DSRC=" + src.string(), "-DOUT=" + out.string(), "-P", MV_EMBED_SCRIPTS}, true);
        EXPECT_EQ(result.exitCode == 0, c.builds);
        // A refused folder must leave no output file behind, besides the failing exit code.
        EXPECT_EQ(fs::exists(out), c.builds);
    }
    fs::remove_all(root);
}

}  // namespace
