/*
 * Scans Firebird SQL text by character, without a grammar, so that colons and terminators inside
 * literals or comments are never taken for code. SkipNonCode is the shared core: ParseParams uses
 * it to turn named parameters into '?' marks, and SplitScript uses it to cut a script into
 * statements. Both walk an index forward and copy or jump whatever SkipNonCode steps over. Line
 * counts travel through an optional pointer, which only the script splitter passes.
 */
#include "detail/sqllex.h"

#include <platform/db/dberror.h>
#include <platform/db/query.h>
#include <platform/db/scriptrunner.h>

#include <algorithm>
#include <cctype>

namespace platform::db {
namespace detail {

namespace {

// Returns the position just past the end marker, or the text's end when the marker is missing, so
// an unclosed comment takes in all that remains. Newlines are counted up to that position,
// including the one that closes a "--" comment.
std::size_t SkipUntil(std::string_view text, std::size_t from, std::string_view end, int* lines) {
    std::size_t stop = text.find(end, from);
    stop = stop == std::string_view::npos ? text.size() : stop + end.size();
    if (lines) *lines += static_cast<int>(std::count(text.begin() + from, text.begin() + stop, '\n'));
    return stop;
}

// Quoted text where a doubled quote stands for one quote.
std::size_t SkipQuoted(std::string_view text, std::size_t i, char q, int* lines) {
    std::size_t j = i + 1;
    while (j < text.size()) {
        if (text[j] == q) {
            // In 'it''s' the quote at index 3 has a twin at 4, so j jumps to 5; the quote at 6
            // stands alone and the result is 7.
            if (j + 1 < text.size() && text[j + 1] == q) { j += 2; continue; }
            ++j;
            break;
        }
        if (text[j] == '\n' && lines) ++*lines;
        ++j;
    }
    return j;
}

char ClosingOf(char open) {
    switch (open) {
        case '(': return ')';
        case '{': return '}';
        case '[': return ']';
        case '<': return '>';
        default: return open;
    }
}

}  // namespace

// Needs i < text.size(). Returning i itself means ordinary code starts here, and callers compare
// against it; every other result is larger, so their loops advance.
std::size_t SkipNonCode(std::string_view text, std::size_t i, int* lines) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == '\'' || c == '"') return SkipQuoted(text, i, c, lines);
    if (c == '-' && next == '-') return SkipUntil(text, i, "\n", lines);
    if (c == '/' && next == '*') return SkipUntil(text, i + 2, "*/", lines);
    // q'<delim>...<delim>' string literal; a 'q' inside a name is not one.
    if ((c == 'q' || c == 'Q') && next == '\'' && i + 2 < text.size() &&
        (i == 0 || !IsIdentChar(text[i - 1]))) {
        // For q'{it's}' the end marker is }' and the inner quote does not end the literal. A
        // delimiter without a bracket partner, such as '!', closes itself.
        const char close = ClosingOf(text[i + 2]);
        const char end[] = {close, '\'', '\0'};
        return SkipUntil(text, i + 3, end, lines);
    }
    return i;
}

}  // namespace detail

// Keeps each distinct name once in names, in order of first use, and one entry per '?' in
// positions. "A = :x OR B = :X" becomes "A = ? OR B = ?" with names {X} and positions {X, X}, so
// one value can feed several marks.
ParsedSql ParseParams(std::string_view sql) {
    ParsedSql out;
    out.sql.reserve(sql.size());
    std::size_t i = 0;
    while (i < sql.size()) {
        const std::size_t skipped = detail::SkipNonCode(sql, i);
        if (skipped != i) {
            out.sql.append(sql.substr(i, skipped - i));
            i = skipped;
            continue;
        }
        // "::" is an escaped colon (a PSQL variable in an EXECUTE BLOCK), never a parameter.
        if (sql.compare(i, 2, "::") == 0) {
            out.sql.push_back(':');
            i += 2;
            continue;
        }
        if (sql[i] == ':' && i + 1 < sql.size() && detail::IsIdentStart(sql[i + 1])) {
            std::size_t j = i + 1;
            while (j < sql.size() && detail::IsIdentChar(sql[j])) ++j;
            std::string name(sql.substr(i + 1, j - i - 1));
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
            if (std::find(out.names.begin(), out.names.end(), name) == out.names.end())
                out.names.push_back(name);
            out.positions.push_back(std::move(name));
            out.sql.push_back('?');
            i = j;
            continue;
        }
        out.sql.push_back(sql[i++]);
    }
    return out;
}

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Takes the next blank-separated word off the front of s.
std::string_view NextWord(std::string_view& s) {
    s = Trim(s);
    std::size_t n = 0;
    while (n < s.size() && !IsSpace(s[n])) ++n;
    std::string_view w = s.substr(0, n);
    s.remove_prefix(n);
    return w;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // The size test must come first: std::equal is given no end for b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// "SET TERM <new>" (the old terminator already cut off): the new terminator.
std::string_view SetTermArgument(std::string_view statement) {
    std::string_view rest = statement;
    if (!EqualsNoCase(NextWord(rest), "SET") || !EqualsNoCase(NextWord(rest), "TERM")) return {};
    std::string_view term = NextWord(rest);
    // A further word after the terminator gives an empty result, as does a missing one, so the
    // caller treats the text as an ordinary statement.
    return Trim(rest).empty() ? term : std::string_view{};
}

}  // namespace

// With "SET TERM ^; A; B^" the first ';' ends the SET TERM, which changes term and is not
// returned; the next cut is at '^', giving the single statement "A; B". Comments inside a
// statement stay in its text, those before it do not.
std::vector<ScriptStatement> SplitScript(std::string_view script) {
    std::vector<ScriptStatement> out;
    std::string term = ";";
    int line = 1;
    std::size_t i = 0;
    std::size_t start = std::string_view::npos;  // first code character of the statement
    int startLine = 0;
    while (i < script.size()) {
        if (start == std::string_view::npos) {
            // Between statements: blanks and comments are not part of any.
            if (script[i] == '\n') { ++line; ++i; continue; }
            if (IsSpace(script[i])) { ++i; continue; }
            const bool comment = script.compare(i, 2, "--") == 0 || script.compare(i, 2, "/*") == 0;
            // Passing &line matters here: the skip also consumes the newline ending a "--"
            // comment, so the branch above never sees it.
            if (comment) { i = detail::SkipNonCode(script, i, &line); continue; }
            start = i;
            startLine = line;
        }
        if (script.compare(i, term.size(), term) == 0) {
            const std::string_view text = Trim(script.substr(start, i - start));
            i += term.size();
            start = std::string_view::npos;
            const std::string_view newTerm = SetTermArgument(text);
            if (!newTerm.empty()) { term = std::string(newTerm); continue; }
            // Two terminators in a row leave empty text, which yields no statement.
            if (!text.empty()) out.push_back({std::string(text), startLine});
            continue;
        }
        const std::size_t skipped = detail::SkipNonCode(script, i, &line);
        if (skipped != i) { i = skipped; continue; }
        if (script[i] == '\n') ++line;
        ++i;
    }
    // The last statement needs no terminator; a trailing SET TERM is dropped, as there is nothing
    // left for it to act on.
    if (start != std::string_view::npos) {
        const std::string_view text = Trim(script.substr(start));
        if (!text.empty() && SetTermArgument(text).empty()) out.push_back({std::string(text), startLine});
    }
    return out;
}

}  // namespace platform::db
