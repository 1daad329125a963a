/*
 * Reads and writes INI text in two ways. TIniFile keeps no parsed entries: a read goes through the
 * whole file again with LoadLines, and a write loads the lines, edits them and passes them to
 * SaveLines, so comments and blank lines survive. TMemIniFile parses once in SetStrings and
 * answers from vectors with sorted indexes of folded names; GetText turns them back into text
 * without the comments. Both use SectionName and KeyValue to read lines and Fold to compare names.
 * SaveLines relies on what the LoadLines before it recorded, so that order must be kept.
 */
#include "platform/sys/ini.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/sys/error.h"
#include "platform/sys/format.h"
#include "platform/sys/paths.h"

namespace platform::sys {
namespace {

// SaveLines builds the temporary's name from this and the process id, and RemoveStaleTemporaries
// parses the same pattern; both must change together.
constexpr const char* kTempInfix = ".tmp";

// A save killed between writing and renaming leaves "<name>.tmp<pid>" behind.
// One whose process is gone (or that has lain there long past any save) is
// removed; a live process's file is its save in progress.
void RemoveStaleTemporaries(const std::string& fileName) {
    const std::string folder = ExtractFilePath(fileName);
    const std::string prefix = ExtractFileName(fileName) + std::string(kTempInfix);
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name(e->d_name);
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
        const std::string_view pidText = name.substr(prefix.size());
        // Only digits may follow the infix, so a file such as "a.ini.tmp.bak" is left alone. Nine
        // digits at most keep std::stol and pid_t from overflowing.
        if (pidText.find_first_not_of("0123456789") != std::string_view::npos || pidText.size() > 9) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(std::string(pidText)));
        if (pid == ::getpid()) continue;
        const std::string path = folder + std::string(name);
        struct stat st{};
        // lstat does not follow links, so a symbolic link fails the regular-file test and stays.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // Signal 0 sends nothing and only asks whether the process exists. Any error but ESRCH,
        // such as a lack of permission, means that it does, and its file is kept.
        const bool processGone = ::kill(pid, 0) != 0 && errno == ESRCH;
        // Ten minutes. The age test is needed because the id of a dead process may since have gone
        // to another one, which would make its file look live for good.
        const bool old = now - st.st_mtime > 600;
        if (processGone || old) ::unlink(path.c_str());
    }
    ::closedir(dir);
}

// The result points into the caller's text and is valid only as long as that is.
std::string_view TrimView(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Case fold for names: ASCII and the Latin-1 letters, as Windows compares them.
std::u32string Fold(std::string_view s) {
    std::u32string cps = Utf8ToCodePoints(s);
    for (char32_t& c : cps) {
        // Upper and lower case lie 0x20 apart in both ranges: U+00C7 becomes U+00E7. U+00D7 is
        // left out because it is the multiplication sign, not a letter. The test works on code
        // points, since these letters take two bytes in UTF-8.
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 0x20;
    }
    return cps;
}

bool SameName(std::string_view a, std::string_view b) { return Fold(a) == Fold(b); }

// "[name]" -> name; false for any other line.
bool SectionName(std::string_view line, std::string_view& name) {
    line = TrimView(line);
    if (line.size() < 2 || line.front() != '[') return false;
    // The last bracket closes the name, so "[a]b]" is the section "a]b", and text after it is
    // ignored.
    const auto close = line.rfind(']');
    if (close == std::string_view::npos || close == 0) return false;
    name = TrimView(line.substr(1, close - 1));
    return true;
}

// "key=value" -> key and raw value; comments and other lines give false.
bool KeyValue(std::string_view line, std::string_view& key, std::string_view& value) {
    // The trimmed copy is used only to recognise comments and headers, so an indented ';' line is
    // a comment too.
    const std::string_view t = TrimView(line);
    if (t.empty() || t.front() == ';' || t.front() == '[') return false;
    // The first '=' divides the line: "a=b=c" has the key "a" and the value "b=c". The value stays
    // untrimmed here; CleanValue does that.
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key = TrimView(line.substr(0, eq));
    value = line.substr(eq + 1);
    return !key.empty();
}

// Values lose their blanks and one pair of enclosing quotes, as on Windows.
std::string CleanValue(std::string_view raw) {
    std::string_view v = TrimView(raw);
    // At least two characters are needed, or a lone quote mark would count as both ends of a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// Index range [begin, end) of the lines of a section's body; false when absent.
bool FindSection(const std::vector<std::string>& lines, std::string_view section, std::size_t& begin,
                 std::size_t& end) {
    // The first section with the name wins, and a later one of the same name is not searched.
    // begin is the line after the header, so begin - 1 is the header itself; EraseSection depends
    // on that.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view name;
        if (!SectionName(lines[i], name) || !SameName(name, section)) continue;
        begin = i + 1;
        end = begin;
        while (end < lines.size() && !SectionName(lines[end], name)) ++end;
        return true;
    }
    return false;
}

// Line index of key within the section body, or npos.
std::size_t FindKey(const std::vector<std::string>& lines, std::size_t begin, std::size_t end,
                    std::string_view key) {
    // The first match wins, so a repeated key reads and writes through its first line.
    for (std::size_t i = begin; i < end; ++i) {
        std::string_view k, v;
        if (KeyValue(lines[i], k, v) && SameName(k, key)) return i;
    }
    return std::string::npos;
}

void CheckName(std::string_view name, bool isKey) {
    // Refuses names that would not read back as written: a line break splits the line, '=' would
    // end a key early, a leading '[' or ';' would make it a header or comment, and ']' could end a
    // section name early.
    const bool bad = name.empty() || name.find_first_of("\r\n") != std::string_view::npos ||
                     (isKey ? name.find('=') != std::string_view::npos || name.front() == '[' || name.front() == ';'
                            : name.find(']') != std::string_view::npos);
    if (bad) throw Exception("Invalid INI " + std::string(isKey ? "key" : "section") + " name: " + std::string(name));
}

// One value is one line: line breaks inside it would start new entries.
std::string OneLine(std::string_view value) {
    std::string v(value);
    for (char& c : v)
        if (c == '\r' || c == '\n') c = ' ';
    return v;
}

}  // namespace

TIniFile::TIniFile(std::string fileName, TextEncoding writeEncoding)
    : fileName_(std::move(fileName)), writeEncoding_(writeEncoding) {}

// Returns the lines without their line ends; a missing or unreadable file gives none. It also
// records the raw bytes, whether the file was read and its line-end style for SaveLines. Since
// const reads change these members too, threads sharing one object need a lock.
std::vector<std::string> TIniFile::LoadLines() const {
    crlf_ = true;
    loaded_.clear();
    loadedExists_ = false;
    std::ifstream in(fileName_, std::ios::binary);
    if (!in) return {};
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Copied before the byte order mark is removed, so that SaveLines compares with what is really
    // on disk. A file with the mark therefore always differs and is saved without it.
    loaded_ = bytes;
    loadedExists_ = true;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    const std::string text = DecodeText(bytes, TextEncoding::Utf8);
    // A single CRLF is enough for the whole file to be saved with CRLF, and so is having no line
    // end at all. Only pure LF files keep LF.
    crlf_ = text.find('\n') == std::string::npos || text.find("\r\n") != std::string::npos;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        std::string line = text.substr(start, nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        // Steps past the line end, so a final newline adds no empty line after it.
        start = nl + 1;
    }
    return lines;
}

// Every line gets a line end, the last included, so a file that lacked the final one is rewritten
// even when no entry changed.
void TIniFile::SaveLines(const std::vector<std::string>& lines) const {
    std::string text;
    for (const auto& l : lines) text += l + (crlf_ ? "\r\n" : "\n");
    const std::string bytes = EncodeText(text, writeEncoding_);
    // Rewriting the very bytes just read would change nothing but cost two
    // forced writes (a station start writes its defaults every time).
    if (loadedExists_ && bytes == loaded_) return;
    const std::string folder = ExtractFilePath(fileName_);
    if (!folder.empty() && !ForceDirectories(folder)) throw Exception("Cannot create folder " + folder);
    RemoveStaleTemporaries(fileName_);
    // Written beside and put in place whole, so neither a failed write nor a
    // power cut leaves half a file.
    const std::string tmp = fileName_ + kTempInfix + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        // The file replaced keeps its permissions (an owner-only file stays so).
        std::error_code ec;
        // Done before the contents go in, so they are not exposed under wider permissions
        // meanwhile. For a new file nothing is copied, and an error here does not stop the save.
        const auto existing = std::filesystem::status(fileName_, ec);
        if (!ec && std::filesystem::exists(existing))
            std::filesystem::permissions(tmp, existing.permissions(), ec);
        out << bytes;
        // Closed before the test, because buffered data may fail to reach the file only at this
        // point.
        out.close();
        if (!out) {
            ::unlink(tmp.c_str());
            throw Exception("Cannot write " + fileName_);
        }
    }
    if (!ReplaceFileDurably(tmp, fileName_)) throw Exception("Cannot write " + fileName_);
}

// Loads the file on each call, so changes made by other programs are seen at once; a caller that
// needs many values pays for a full parse each time.
std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    const auto lines = LoadLines();
    std::size_t b, e;
    if (!FindSection(lines, section, b, e)) return std::string(def);
    const std::size_t i = FindKey(lines, b, e, key);
    if (i == std::string::npos) return std::string(def);
    std::string_view k, v;
    // FindKey returns only a line index, so the line is split again. The views point into lines,
    // and CleanValue copies the value before lines goes away.
    KeyValue(lines[i], k, v);
    return CleanValue(v);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
    // Text that is not an integer gives def, just as text out of int range does. "$1F" and "0x1F"
    // both read as 31.
    return StrToIntDef(ReadString(section, key), def);
}

double TIniFile::ReadFloat(std::string_view section, std::string_view key, double def) const {
    return StrToFloatDef(ReadString(section, key), def);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    // Any nonzero number is true. A word such as "yes" is no integer, so it gives def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

TDateTime TIniFile::ReadDateTime(std::string_view section, std::string_view key, TDateTime def) const {
    TDateTime dt;
    return TryStrToDateTime(ReadString(section, key), dt) ? dt : def;
}

TDateTime TIniFile::ReadDate(std::string_view section, std::string_view key, TDateTime def) const {
    TDateTime dt;
    return TryStrToDate(ReadString(section, key), dt) ? dt : def;
}

// Names are checked before the file is touched, so a bad one throws and changes nothing. A missing
// file or section is created by the save.
void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    CheckName(section, false);
    CheckName(key, true);
    auto lines = LoadLines();
    std::size_t b, e;
    if (!FindSection(lines, section, b, e)) {
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(std::string(key) + "=" + OneLine(value));
        SaveLines(lines);
        return;
    }
    const std::size_t i = FindKey(lines, b, e, key);
    if (i != std::string::npos) {
        std::string_view k, v;
        KeyValue(lines[i], k, v);
        // Rebuilt with the key as the file spells it, so writing "PORT" over "Port=1" keeps
        // "Port". Blanks around the key and the '=' are not kept.
        lines[i] = std::string(k) + "=" + OneLine(value);
    } else {
        // After the section's last non-blank line, so blank separators stay.
        std::size_t at = e;
        while (at > b && TrimView(lines[at - 1]).empty()) --at;
        lines.insert(lines.begin() + static_cast<long>(at), std::string(key) + "=" + OneLine(value));
    }
    SaveLines(lines);
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
    // Written with a decimal comma and at most 15 significant digits; ReadFloat accepts that form,
    // but a double that needs more digits comes back rounded.
    WriteString(section, key, FloatToStr(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::WriteDateTime(std::string_view section, std::string_view key, TDateTime value) {
    WriteString(section, key, DateTimeToStr(value));
}

void TIniFile::WriteDate(std::string_view section, std::string_view key, TDateTime value) {
    WriteString(section, key, DateToStr(value));
}

bool TIniFile::SectionExists(std::string_view section) const {
    const auto lines = LoadLines();
    std::size_t b, e;
    return FindSection(lines, section, b, e);
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
    const auto lines = LoadLines();
    std::size_t b, e;
    return FindSection(lines, section, b, e) && FindKey(lines, b, e, key) != std::string::npos;
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
    std::vector<std::string> keys;
    // Goes through ReadSectionValues, so a repeated key is listed once, in the spelling of its
    // first line.
    for (auto& [k, v] : ReadSectionValues(section)) keys.push_back(k);
    return keys;
}

std::vector<std::string> TIniFile::ReadSections() const {
    std::vector<std::string> names;
    for (const auto& line : LoadLines()) {
        std::string_view name;
        if (!SectionName(line, name)) continue;
        bool seen = false;
        for (const auto& n : names) seen = seen || SameName(n, name);
        if (!seen) names.emplace_back(name);
    }
    return names;
}

std::vector<std::pair<std::string, std::string>> TIniFile::ReadSectionValues(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> out;
    const auto lines = LoadLines();
    std::size_t b, e;
    if (!FindSection(lines, section, b, e)) return out;
    for (std::size_t i = b; i < e; ++i) {
        std::string_view k, v;
        if (!KeyValue(lines[i], k, v)) continue;
        // Compared by folded name, so "Port" and "PORT" count as one key.
        bool seen = false;  // a repeated key reads as its first line
        for (const auto& p : out) seen = seen || SameName(p.first, k);
        if (!seen) out.emplace_back(std::string(k), CleanValue(v));
    }
    return out;
}

void TIniFile::EraseSection(std::string_view section) {
    auto lines = LoadLines();
    std::size_t b, e;
    if (!FindSection(lines, section, b, e)) return;
    // From the header up to the next header, so comments and blank lines in between go as well.
    // When the section is absent the function has already returned without writing the file.
    lines.erase(lines.begin() + static_cast<long>(b - 1), lines.begin() + static_cast<long>(e));
    SaveLines(lines);
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
    auto lines = LoadLines();
    std::size_t b, e;
    if (!FindSection(lines, section, b, e)) return;
    const std::size_t i = FindKey(lines, b, e, key);
    if (i == std::string::npos) return;
    // Only the first line with this key is removed.
    lines.erase(lines.begin() + static_cast<long>(i));
    SaveLines(lines);
}

namespace {
// Binary search, so index must be sorted by folded name; among equal names lower_bound lands on
// the first. The pointer refers into the index and is void once an entry is inserted.
template <class Index>
const typename Index::value_type* FindFolded(const Index& index, const std::u32string& name) {
    auto it = std::lower_bound(index.begin(), index.end(), name,
                               [](const auto& entry, const std::u32string& n) { return entry.first < n; });
    return it != index.end() && it->first == name ? &*it : nullptr;
}

// Must run after entries were appended in text order and before FindFolded is used.
template <class Index>
void SortIndex(Index& index) {
    // Stable, so the first of equal names wins.
    std::stable_sort(index.begin(), index.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}
}  // namespace

void TMemIniFile::Clear() {
    sections_.clear();
    index_.clear();
}

// Replaces the whole content. Sections of the same name are merged into the first, so their keys
// add up, unlike in TIniFile. Lines before the first header and comments are dropped.
void TMemIniFile::SetStrings(const std::vector<std::string>& lines) {
    Clear();
    std::vector<std::size_t> order;  // section positions by first appearance
    Section* current = nullptr;
    for (const std::string& line : lines) {
        std::string_view name, key, value;
        if (SectionName(line, name)) {
            const std::u32string folded = Fold(name);
            // A linear search, because index_ stays in order of appearance until the sort at the
            // end.
            auto it = std::find_if(index_.begin(), index_.end(), [&](const auto& e) { return e.first == folded; });
            if (it == index_.end()) {
                sections_.push_back(Section{std::string(name), {}, {}});
                index_.emplace_back(folded, sections_.size() - 1);
                it = index_.end() - 1;
            }
            // Set again at each header after any push_back, which may move the sections; a pointer
            // kept from before would dangle.
            current = &sections_[it->second];
        } else if (current && KeyValue(line, key, value)) {
            current->values.emplace_back(std::string(key), CleanValue(value));
        }
    }
    for (Section& sec : sections_) {
        // Pairs each folded key with its position in values. Sorting touches only these pairs, so
        // values keeps the order of the text for ReadSection and GetText.
        for (std::size_t i = 0; i < sec.values.size(); ++i) sec.index.emplace_back(Fold(sec.values[i].first), i);
        SortIndex(sec.index);
    }
    SortIndex(index_);
}

const TMemIniFile::Section* TMemIniFile::Find(std::string_view section) const {
    const auto* entry = FindFolded(index_, Fold(section));
    return entry ? &sections_[entry->second] : nullptr;
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    const Section* sec = Find(section);
    if (!sec) return std::string(def);
    const auto* entry = FindFolded(sec->index, Fold(key));
    return entry ? sec->values[entry->second].second : std::string(def);
}

// Tells an empty value from a missing one, which ReadString cannot do for every def; value is left
// as it was when the key is absent.
bool TMemIniFile::TryReadString(std::string_view section, std::string_view key, std::string& value) const {
    const Section* sec = Find(section);
    const auto* entry = sec ? FindFolded(sec->index, Fold(key)) : nullptr;
    if (!entry) return false;
    value = sec->values[entry->second].second;
    return true;
}

bool TMemIniFile::SectionExists(std::string_view section) const { return Find(section) != nullptr; }

bool TMemIniFile::ValueExists(std::string_view section, std::string_view key) const {
    const Section* sec = Find(section);
    return sec && FindFolded(sec->index, Fold(key)) != nullptr;
}

// Lists keys in text order and, unlike TIniFile, repeats a key that occurs more than once.
std::vector<std::string> TMemIniFile::ReadSection(std::string_view section) const {
    std::vector<std::string> keys;
    if (const Section* sec = Find(section))
        for (const auto& kv : sec->values) keys.push_back(kv.first);
    return keys;
}

std::vector<std::string> TMemIniFile::ReadSections() const {
    std::vector<std::string> names;
    for (const Section& sec : sections_) names.push_back(sec.name);
    return names;
}

void TMemIniFile::SetText(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // Ends a line at CR, LF or CRLF; the pair is taken as one end by the extra step below, so
        // it adds no empty line.
        std::size_t nl = text.find_first_of("\r\n", start);
        if (nl == std::string_view::npos) nl = text.size();
        lines.emplace_back(text.substr(start, nl - start));
        start = nl + 1;
        if (nl < text.size() && text[nl] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    SetStrings(lines);
}

// Changes memory only; GetText gives the text to store. The value is kept as passed, with blanks
// and quotes, which SetStrings would strip when it reads that text again.
void TMemIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    CheckName(section, false);
    CheckName(key, true);
    // Refused here, where TIniFile puts blanks in place of line breaks: in GetText the rest of the
    // value would become a line of its own.
    if (value.find_first_of("\r\n") != std::string_view::npos)
        throw Exception("Invalid INI value for " + std::string(key) + ": it holds a line break");
    // Inserts in sorted place, so no new sort is needed. The search must come before the move,
    // which may empty folded.
    auto inserir = [](auto& index, std::u32string folded, std::size_t pos) {
        auto at = std::upper_bound(index.begin(), index.end(), folded,
                                   [](const std::u32string& n, const auto& e) { return n < e.first; });
        index.insert(at, {std::move(folded), pos});
    };
    const std::u32string fs = Fold(section);
    const auto* entry = FindFolded(index_, fs);
    // Taken out of entry before index_ grows, since the insertion may move its elements. New
    // sections go at the end, so the positions already stored in the index stay right.
    std::size_t pos = entry ? entry->second : sections_.size();
    if (!entry) {
        sections_.push_back(Section{std::string(section), {}, {}});
        inserir(index_, fs, pos);
    }
    Section& sec = sections_[pos];
    const std::u32string fk = Fold(key);
    if (const auto* k = FindFolded(sec.index, fk)) {
        sec.values[k->second].second = std::string(value);
        return;
    }
    sec.values.emplace_back(std::string(key), std::string(value));
    inserir(sec.index, fk, sec.values.size() - 1);
}

// Writes sections and keys in the order they were added, always with CRLF. A section without keys
// is left out, so it does not survive a round trip.
std::string TMemIniFile::GetText() const {
    std::string out;
    for (const Section& sec : sections_) {
        if (sec.values.empty()) continue;
        out += "[" + sec.name + "]\r\n";
        for (const auto& [k, v] : sec.values) out += k + "=" + v + "\r\n";
    }
    return out;
}

}  // namespace platform::sys
