#pragma once
// Delphi edit masks ("000.000.000-00;0;_") read apart from any widget.
//
// Mask characters: 0 digit, 9 optional digit, L letter, l optional letter,
// A letter or digit, a optional one, C any character, c optional one,
// # optional digit or sign, > upper case, < lower case, <> no case,
// \ the next character is literal, ! leading blanks dropped (ignored
// here). After the first ';' a '0' means Text leaves the literals out;
// after the second ';' comes the blank character (default '_').

#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// The masks the suite's forms use.
inline constexpr const char* kMaskCPF = "000.000.000-00;0;_";
inline constexpr const char* kMaskCNPJ = "00.000.000/0000-00;0;_";
inline constexpr const char* kMaskCEP = "00000-000;0;_";
inline constexpr const char* kMaskPhone = "(00)0000-0000;0;_";
inline constexpr const char* kMaskCell = "(00)00000-0000;0;_";
inline constexpr const char* kMaskDate = "!99/99/9999;1;_";
inline constexpr const char* kMaskTime = "!90:00;1;_";

class EditMask {
public:
    EditMask() = default;
    explicit EditMask(std::string_view mask);

    bool Empty() const { return slots_.empty(); }
    bool SaveLiterals() const { return saveLiterals_; }
    char32_t Blank() const { return blank_; }
    // The same mask in Qt's input-mask language.
    const std::string& QtMask() const { return qtMask_; }
    std::size_t Length() const { return slots_.size(); }
    bool IsLiteral(std::size_t pos) const { return slots_.at(pos).literal != 0; }

    // Text as the Text property gives it from the shown text (literals
    // kept or dropped; unfilled positions as blanks when literals are kept,
    // left out otherwise).
    std::u32string TextFromDisplay(std::u32string_view display) const;

private:
    struct Slot { char32_t literal = 0; char kind = 0; };
    std::vector<Slot> slots_;
    std::string qtMask_;
    bool saveLiterals_ = true;
    char32_t blank_ = U'_';
};

}  // namespace platform::ui
