#pragma once
// Append-only text logs such as logPDV.txt.
#include <string>
#include <string_view>

namespace platform::sys {

// Appends "dd/mm/yyyy hh:nn:ss: text" and a line break to file, creating it
// when absent. Line breaks inside text become blanks so an entry is one line.
// Thread-safe; throws Exception when the file cannot be written.
void AppendLog(const std::string& file, std::string_view text);

}  // namespace platform::sys
