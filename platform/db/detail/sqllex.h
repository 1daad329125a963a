#pragma once
// Skipping the parts of SQL text where ':' and terminators are plain text.

#include <cstddef>
#include <string_view>

namespace platform::db::detail {

// If text[i] starts a string literal ('...', q'{...}'), a quoted name
// ("...") or a comment (-- ..., /* ... */), returns the index just past it;
// otherwise returns i. Counts the newlines it passes in *lines when given.
std::size_t SkipNonCode(std::string_view text, std::size_t i, int* lines = nullptr);

inline bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
inline bool IsIdentChar(char c) {
    return IsIdentStart(c) || (c >= '0' && c <= '9') || c == '$';
}
// Unquoted SQL identifiers start with a letter.
inline bool IsIdentStartAscii(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool IsIdentCharAscii(char c) { return IsIdentChar(c); }

}  // namespace platform::db::detail
