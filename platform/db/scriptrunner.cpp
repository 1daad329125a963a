/*
 * Runs an SQL script statement by statement in one Transaction object. The text is split up front,
 * then the first two words of each statement decide whether it is skipped, ends the transaction or
 * goes to the server. Metadata statements are committed at once, while other work waits for a
 * COMMIT, the next metadata statement or the end.
 */
#include "detail/fb.h"

#include <platform/db/database.h>
#include <platform/db/dberror.h>
#include <platform/db/scriptrunner.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <fstream>
#include <sstream>

namespace platform::db {

using namespace Firebird;

namespace {

// Runs of spaces and line breaks become one space, and a shorter text gives the words it has.
std::string FirstWords(const std::string& text, int count) {
    std::istringstream in(text);
    std::string out, w;
    for (int i = 0; i < count && in >> w; ++i) out += (i ? " " : "") + platform::util::UpperCase(w);
    return out;
}

// isql settings that mean nothing to a connection made by this layer.
bool IsClientSetting(const std::string& words2) {
    // Two words must match exactly: "SET SQL DIALECT 3" is skipped, while "SET GENERATOR G TO 5"
    // is run.
    static const char* const kIgnored[] = {"SET SQL", "SET NAMES", "SET AUTODDL", "SET ECHO",
                                           "SET BAIL", "SET WARNINGS", "SET LIST"};
    for (const char* k : kIgnored)
        if (words2 == k) return true;
    return false;
}

// Metadata changes are committed one by one so later statements see them.
bool IsDdl(const std::string& first) {
    static const char* const kDdl[] = {"CREATE", "ALTER", "DROP", "RECREATE", "DECLARE",
                                       "COMMENT", "GRANT", "REVOKE", "SET"};
    for (const char* k : kDdl)
        if (first == k) return true;
    return false;
}

}  // namespace

void ScriptRunner::Run(std::string_view script, std::string_view sourceName) {
    const std::vector<ScriptStatement> statements = SplitScript(script);
    Transaction t(db_);
    for (const ScriptStatement& st : statements) {
        const std::string words = FirstWords(st.text, 2);
        const std::string first = words.substr(0, words.find(' '));
        if (IsClientSetting(words)) continue;
        if (first == "COMMIT" || first == "ROLLBACK") {
            // A COMMIT straight after a metadata statement finds no active transaction and does
            // nothing.
            if (t.InTransaction()) first == "COMMIT" ? t.Commit() : t.Rollback();
            continue;
        }
        try {
            IAttachment* att = db_.Handle().att;
            // Fetched anew for each statement, since a commit ends the previous handle.
            ITransaction* tra = t.Handle().tra;
            detail::Call([&](ThrowStatusWrapper* s) {
                att->execute(s, tra, 0, st.text.c_str(), 3, nullptr, nullptr, nullptr, nullptr);
            });
            // Stays inside the try because Firebird defers part of the metadata work to the
            // commit, and an error there needs the line number too.
            if (IsDdl(first)) t.Commit();
        } catch (const DbError& e) {
            if (t.InTransaction()) {
                // A failing rollback is swallowed so the statement's own error is the one
                // reported.
                try { t.Rollback(); } catch (const DbError&) {}
            }
            std::string where = sourceName.empty() ? "" : std::string(sourceName) + ", ";
            throw ScriptError(where + "line " + std::to_string(st.line) + ": " + e.what(), st.line,
                              e.SqlCode(), e.GdsCode());
        }
    }
    if (t.InTransaction()) t.Commit();
}

void ScriptRunner::RunFile(const std::string& path) {
    // Binary mode hands the bytes over unchanged, line ends included.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DbError("Cannot open script file '" + path + "'");
    std::ostringstream text;
    text << in.rdbuf();
    Run(text.str(), path);
}

}  // namespace platform::db
