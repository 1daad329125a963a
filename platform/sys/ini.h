#pragma once
// INI files with the Windows semantics the programs rely on.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sys/datetime.h"
#include "platform/sys/encoding.h"

namespace platform::sys {

// Sections and keys are case-insensitive (ASCII and Portuguese letters);
// values are trimmed on read and one pair of enclosing quotes is removed, as
// Windows does. Every Write* updates the file at once, keeping every other
// line, comment and blank line as it was; a missing file reads as empty and
// is created (with its folder) on the first write. The file is read as UTF-8,
// or as Windows-1252 when it is not valid UTF-8, and written in the encoding
// given to the constructor, keeping the file's line ending (CR LF for a new
// file, as on Windows). Changes made by another process are seen on the
// next read; a rewrite keeps the file's permissions, and a write that would
// leave the file's bytes as they are does not rewrite it. Booleans follow Windows: ReadBool is true for any non-zero
// integer, false for "0", the default for anything else; WriteBool writes
// "1" / "0". Floats and dates use the Brazilian station settings ("1,5",
// "dd/mm/yyyy hh:nn:ss"); ReadFloat also accepts ".".
class TIniFile {
public:
    explicit TIniFile(std::string fileName, TextEncoding writeEncoding = TextEncoding::Utf8);

    const std::string& FileName() const { return fileName_; }

    std::string ReadString(std::string_view section, std::string_view key, std::string_view def = {}) const;
    int ReadInteger(std::string_view section, std::string_view key, int def = 0) const;
    double ReadFloat(std::string_view section, std::string_view key, double def = 0) const;
    bool ReadBool(std::string_view section, std::string_view key, bool def = false) const;
    TDateTime ReadDateTime(std::string_view section, std::string_view key, TDateTime def = 0) const;
    TDateTime ReadDate(std::string_view section, std::string_view key, TDateTime def = 0) const;

    // Throw Exception when the file cannot be written.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteFloat(std::string_view section, std::string_view key, double value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    void WriteDateTime(std::string_view section, std::string_view key, TDateTime value);
    void WriteDate(std::string_view section, std::string_view key, TDateTime value);

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> ReadSection(std::string_view section) const;  // keys, in file order
    std::vector<std::string> ReadSections() const;                        // section names, in file order
    std::vector<std::pair<std::string, std::string>> ReadSectionValues(std::string_view section) const;
    void EraseSection(std::string_view section);
    void DeleteKey(std::string_view section, std::string_view key);

private:
    std::vector<std::string> LoadLines() const;
    void SaveLines(const std::vector<std::string>& lines) const;

    std::string fileName_;
    TextEncoding writeEncoding_;
    mutable bool crlf_ = true;  // line ending of the file as last read
    mutable std::string loaded_;        // the file's bytes as last read
    mutable bool loadedExists_ = false;  // whether it was there to read
};

// An INI table held in memory, loaded from its lines or text: the same
// names, comments and value rules as TIniFile; a key repeated in a section
// keeps its first value. Lookups are by folded name, so a large table reads
// fast. Written values stay in memory until GetText renders the table.
class TMemIniFile {
public:
    TMemIniFile() = default;
    explicit TMemIniFile(const std::vector<std::string>& lines) { SetStrings(lines); }
    void SetStrings(const std::vector<std::string>& lines);
    void Clear();
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def = {}) const;
    // One lookup for ValueExists and ReadString: false (value untouched) when absent.
    bool TryReadString(std::string_view section, std::string_view key, std::string& value) const;
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> ReadSection(std::string_view section) const;  // keys, in order
    std::vector<std::string> ReadSections() const;
    // The lines of the text (CR LF, LF or CR breaks), as SetStrings takes them.
    void SetText(std::string_view text);
    // Adds or replaces a value: a new section goes after the others, a new
    // key after its section's keys, a key written again keeps its place.
    // Throws Exception for a name, or a value, that cannot be one INI line.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    // "[name]" then "key=value" lines, each ending in CR LF, no blank lines;
    // sections without keys are left out.
    std::string GetText() const;
private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> values;  // key, cleaned value
        std::vector<std::pair<std::u32string, std::size_t>> index;  // folded key -> position, sorted
    };
    const Section* Find(std::string_view section) const;
    std::vector<Section> sections_;
    std::vector<std::pair<std::u32string, std::size_t>> index_;  // folded name -> section, sorted
};

}  // namespace platform::sys
