#include "platform/ui/editmask.h"

#include <QString>

namespace platform::ui {

namespace {

// Delphi mask character -> Qt mask character (same meaning).
char QtKind(char c) {
    switch (c) {
        case '0': return '9';
        case '9': return '0';
        case 'L': return 'A';
        case 'l': return 'a';
        case 'A': return 'N';
        case 'a': return 'n';
        case 'C': return 'X';
        case 'c': return 'x';
        case '#': return '#';
        default: return 0;
    }
}

bool QtMeta(char32_t c) {
    return std::u32string_view(U"AaNnXx90Dd#HhBb><!{}[];\\").find(c) != std::u32string_view::npos;
}

}  // namespace

EditMask::EditMask(std::string_view mask) {
    const std::u32string m = QString::fromUtf8(mask.data(), static_cast<int>(mask.size())).toStdU32String();
    // Split "body;save;blank" on the last two unescaped ';'.
    std::u32string body = m;
    std::size_t semi = std::u32string::npos;
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (m[i] == U'\\') { ++i; continue; }
        if (m[i] == U';') { semi = i; break; }
    }
    if (semi != std::u32string::npos) {
        body = m.substr(0, semi);
        const std::u32string rest = m.substr(semi + 1);
        if (!rest.empty()) saveLiterals_ = rest[0] != U'0';
        const auto s2 = rest.find(U';');
        if (s2 != std::u32string::npos && s2 + 1 < rest.size()) blank_ = rest[s2 + 1];
    }
    std::u32string qt;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char32_t c = body[i];
        if (c == U'!') continue;
        if (c == U'>' || c == U'<') {
            if (c == U'<' && i + 1 < body.size() && body[i + 1] == U'>') { qt += U'!'; ++i; }
            else qt += c;
            continue;
        }
        char32_t literal = 0;
        if (c == U'\\' && i + 1 < body.size()) literal = body[++i];
        else if (c < 128 && QtKind(static_cast<char>(c))) {
            slots_.push_back({0, static_cast<char>(c)});
            qt += static_cast<char32_t>(QtKind(static_cast<char>(c)));
            continue;
        } else literal = c;
        slots_.push_back({literal, 0});
        if (QtMeta(literal)) qt += U'\\';
        qt += literal;
    }
    if (!slots_.empty()) {
        qt += U';';
        qt += blank_ == U' ' ? U' ' : blank_;
    }
    qtMask_ = QString::fromStdU32String(qt).toStdString();
}

std::u32string EditMask::TextFromDisplay(std::u32string_view display) const {
    std::u32string out;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const char32_t c = i < display.size() ? display[i] : blank_;
        if (slots_[i].literal) {
            if (saveLiterals_) out += slots_[i].literal;
        } else if (c == blank_) {
            if (saveLiterals_) out += U' ';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace platform::ui
