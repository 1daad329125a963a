/*
 * Checks the text handling that comes before any call to the server, so no database is needed
 * here. It covers turning named parameters into placeholders, cutting scripts into statements,
 * reading and composing database names, and vetting identifiers. The larger groups are tables of
 * inputs and expected results, so a new rule is usually covered by adding a row.
 */
#include <platform/db/database.h>
#include <platform/db/dberror.h>
#include <platform/db/location.h>
#include <platform/db/query.h>
#include <platform/db/scriptrunner.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform::db;
using ::testing::ElementsAre;

struct ParamCase {
    const char* name;
    const char* sql;
    const char* expected;
    // One entry for each placeholder in the rewritten SQL, in order, upper-cased and with repeats
    // kept. ":codEmp" and ":CODEMP" thus give two CODEMP entries.
    std::vector<std::string> positions;
};

class ParseParamsTest : public ::testing::TestWithParam<ParamCase> {};

TEST_P(ParseParamsTest, TurnsNamesIntoPositions) {
    const ParamCase& c = GetParam();
    const ParsedSql p = ParseParams(c.sql);
    EXPECT_EQ(p.sql, c.expected);
    EXPECT_EQ(p.positions, c.positions);
}

// A colon inside a literal, a quoted name or a comment must stay untouched, while parsing resumes
// right after it, which is why most rows end with a real parameter. A doubled colon is an escape:
// "::V" becomes ":V" and adds no position. The first member of each row becomes part of the test's
// name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, ParseParamsTest, ::testing::Values(
    ParamCase{"Plain", "SELECT * FROM T WHERE A = :CODEMP", "SELECT * FROM T WHERE A = ?", {"CODEMP"}},
    ParamCase{"CaseFolded", "WHERE A = :codEmp AND B = :CODEMP", "WHERE A = ? AND B = ?", {"CODEMP", "CODEMP"}},
    ParamCase{"InsideLiteral", "WHERE A = ':X' AND B = :Y", "WHERE A = ':X' AND B = ?", {"Y"}},
    ParamCase{"DoubledQuote", "WHERE A = 'it''s :X' OR B=:Y", "WHERE A = 'it''s :X' OR B=?", {"Y"}},
    ParamCase{"QuotedName", "SELECT \":X\" FROM T WHERE B=:Y", "SELECT \":X\" FROM T WHERE B=?", {"Y"}},
    ParamCase{"LineComment", "SELECT 1 -- :X\nFROM T WHERE B=:Y", "SELECT 1 -- :X\nFROM T WHERE B=?", {"Y"}},
    ParamCase{"BlockComment", "SELECT /* :X */ 1 FROM T WHERE B=:Y_1", "SELECT /* :X */ 1 FROM T WHERE B=?", {"Y_1"}},
    ParamCase{"AltQuoteLiteral", "WHERE A = q'{:X}' AND B=:Y", "WHERE A = q'{:X}' AND B=?", {"Y"}},
    ParamCase{"ColonNotName", "SELECT CAST('10:30' AS TIME), :A FROM R", "SELECT CAST('10:30' AS TIME), ? FROM R", {"A"}},
    ParamCase{"EscapedColon", "EXECUTE BLOCK AS DECLARE V INT; BEGIN V = ::V + :A; END", "EXECUTE BLOCK AS DECLARE V INT; BEGIN V = :V + ?; END", {"A"}},
    ParamCase{"NoParams", "SELECT 1 FROM RDB$DATABASE", "SELECT 1 FROM RDB$DATABASE", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike positions, names holds each name once: ":b" folds to the B already seen, leaving B and A.
TEST(ParseParams, DistinctNamesInOrderOfFirstUse) {
    EXPECT_THAT(ParseParams(":B, :a, :b").names, ElementsAre("B", "A"));
}

// The terminator changes so that the semicolons in the procedure's body do not cut it. SET TERM
// lines yield no statement but still count as lines: the comment takes 1 and 2, the table is on 3,
// the note on 4, the first SET TERM on 5, the procedure on 6 to 9, the second SET TERM on 10 and
// the inserts on 11 and 12.
TEST(SplitScript, SetTermSwitchesTerminatorAndTracksLines) {
    const auto st = SplitScript(
        "/* header\n comment */\n"
        "CREATE TABLE T (A INTEGER);\n"
        "-- a note; with a semicolon\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P AS\nBEGIN\n  INSERT INTO T VALUES (1);\nEND^\n"
        "SET TERM ; ^\n"
        "INSERT INTO T VALUES (';');\n"
        "INSERT INTO T VALUES (2)");
    ASSERT_EQ(st.size(), 4u);
    EXPECT_EQ(st[0].text, "CREATE TABLE T (A INTEGER)");
    EXPECT_EQ(st[0].line, 3);
    EXPECT_EQ(st[1].text, "CREATE PROCEDURE P AS\nBEGIN\n  INSERT INTO T VALUES (1);\nEND");
    EXPECT_EQ(st[1].line, 6);
    EXPECT_EQ(st[2].text, "INSERT INTO T VALUES (';')");
    EXPECT_EQ(st[2].line, 11);
    // The last statement has no terminator and must still be returned.
    EXPECT_EQ(st[3].line, 12);
}

TEST(SplitScript, MultiCharacterTerminatorAndEmptyStatements) {
    const auto st = SplitScript("set term !! ;\nSELECT 1 FROM R!!\n!!\nset term ; !!\n;;SELECT 2 FROM R;");
    ASSERT_EQ(st.size(), 2u);
    EXPECT_EQ(st[0].text, "SELECT 1 FROM R");
    EXPECT_EQ(st[1].text, "SELECT 2 FROM R");
    EXPECT_EQ(st[1].line, 5);
}

// An empty host means the name has no server part, and port 0 means none was written.
struct NameCase {
    const char* text;
    const char* host;
    int port;
    const char* path;
};

class DatabaseNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(DatabaseNameTest, Parses) {
    const NameCase& c = GetParam();
    const DatabaseLocation loc = ParseDatabaseName(c.text);
    EXPECT_EQ(loc.host, c.host);
    EXPECT_EQ(loc.port, c.port);
    EXPECT_EQ(loc.path, c.path);
}

// A single letter before the colon is a drive, not a host, so "C:\\MV\\BASE.FDB" stays whole.
// After a real host, the next colon belongs to the path, as in the row with an IP address. A
// leading colon with no host is dropped.
INSTANTIATE_TEST_SUITE_P(Cases, DatabaseNameTest, ::testing::Values(
    NameCase{"/var/data/base.fdb", "", 0, "/var/data/base.fdb"},
    NameCase{"localhost:/var/data/base.fdb", "localhost", 0, "/var/data/base.fdb"},
    NameCase{"server/3051:/data/base.fdb", "server", 3051, "/data/base.fdb"},
    NameCase{"192.168.0.10:C:\\MV\\BASE.FDB", "192.168.0.10", 0, "C:\\MV\\BASE.FDB"},
    NameCase{"C:\\MV\\BASE.FDB", "", 0, "C:\\MV\\BASE.FDB"},
    NameCase{"d:/mv/base.fdb", "", 0, "d:/mv/base.fdb"},
    NameCase{"relative/base.fdb", "", 0, "relative/base.fdb"},
    NameCase{":/var/data/base.fdb", "", 0, "/var/data/base.fdb"}));

TEST(DatabaseName, RejectsBadPortOrEmptyParts) {
    // 70000 is numeric but exceeds 65535, the highest TCP port.
    for (const char* bad : {"host/abc:/x.fdb", "host/70000:/x.fdb", ":", "host:", ""})
        EXPECT_THROW(ParseDatabaseName(bad), DbError) << bad;
}

// The station's SERVIDOR and path settings as each writer leaves them (the
// demo's empty server with a host/port inside the path, the configuration
// tool's host twice, "." for this machine), read into one name.
TEST(DatabaseName, LocatedFromServerAndPathSettings) {
    const struct {
        const char *server, *path;
        bool serverWins;
        const char* name;
    } cases[] = {
        {"", "localhost/53162:/d/dados/MVDEMO.FDB", false, "localhost/53162:/d/dados/MVDEMO.FDB"},
        {"", "/d/dados/MVDEMO.FDB", false, "/d/dados/MVDEMO.FDB"},
        {" ", " :/d/x.fdb ", false, "/d/x.fdb"},
        {".", "C:\\MV\\BANCO.GDB", false, "C:\\MV\\BANCO.GDB"},
        {"srv01", "C:\\MV\\BANCO.GDB", false, "srv01:C:\\MV\\BANCO.GDB"},
        {" srv01 ", "srv01:C:\\MV\\BANCO.GDB", false, "srv01:C:\\MV\\BANCO.GDB"},
        {"localhost", "srv9/3051:/x.fdb", false, "srv9/3051:/x.fdb"},
        {"localhost/53050", "/x.fdb", false, "localhost/53050:/x.fdb"},
        {"srv02", "srv01:/x.fdb", true, "srv02:/x.fdb"},
        {"", "srv01:/x.fdb", true, "srv01:/x.fdb"},
        {"srv01", "", false, ""},
    };
    // Blanks are trimmed and "." counts as no server. A host inside the path beats the server
    // setting unless serverWins is set, and even then an empty server leaves the path's host in
    // place. An empty path gives an empty name, whatever the server.
    for (const auto& c : cases)
        EXPECT_EQ(DatabaseName(LocateDatabase(c.server, c.path, c.serverWins)), c.name) << c.server << " | " << c.path;
    // The extra argument supplies a port only where there is a host without one: srv01 gains 3050,
    // the explicit 3051 stays, and a local path gets none.
    EXPECT_EQ(DatabaseName(LocateDatabase("srv01", "/x.fdb"), 3050), "srv01/3050:/x.fdb");
    EXPECT_EQ(DatabaseName(LocateDatabase("", "srv01/3051:/x.fdb"), 3050), "srv01/3051:/x.fdb");
    EXPECT_EQ(DatabaseName(LocateDatabase("", "/x.fdb"), 3050), "/x.fdb");
    for (const char* bad : {"srv/abc", "srv/70000", "/3050"})
        EXPECT_THROW(LocateDatabase(bad, "/x.fdb"), DbError) << bad;
}

TEST(CheckIdentifier, AcceptsPlainNamesOnly) {
    for (const char* ok : {"GEN_CLIENTE", "g1", "A$B"}) EXPECT_NO_THROW(CheckIdentifier(ok)) << ok;
    // Names must start with a letter, so a leading digit or underscore fails, and quotes, blanks
    // and punctuation other than "$" and "_" are refused.
    for (const char* bad : {"", "1G", "_G", "G; DROP TABLE T", "G)", "\"G\"", "G-1"})
        EXPECT_THROW(CheckIdentifier(bad), DbError) << bad;
    EXPECT_THROW(CheckIdentifier(std::string(64, 'A')), DbError);
}
