/*
 * Keeps a list of lines in step with the control that owns it. Calls that work on existing lines
 * first pull the control's current text into items_, so an index means what the user sees; calls
 * that replace the whole list skip that. Changes are then announced through onChange, or through
 * onAppend for Add when it is set.
 */
#include "platform/ui/strings.h"

#include <stdexcept>

namespace platform::ui {

int Strings::Add(std::string s) {
    Pull();
    items_.push_back(std::move(s));
    const int index = static_cast<int>(items_.size()) - 1;
    if (onAppend) onAppend(items_.back());
    else Changed();
    return index;
}

void Strings::Insert(int index, std::string s) {
    Pull();
    if (index < 0 || index > Count()) throw std::out_of_range("List index out of bounds");
    items_.insert(items_.begin() + index, std::move(s));
    Changed();
}

void Strings::Delete(int index) {
    Pull();
    if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds");
    items_.erase(items_.begin() + index);
    Changed();
}

void Strings::Clear() {
    items_.clear();
    Changed();
}

void Strings::Set(int index, std::string s) {
    Pull();
    items_.at(static_cast<std::size_t>(index)) = std::move(s);
    Changed();
}

int Strings::IndexOf(const std::string& s) const {
    Pull();
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == s) return static_cast<int>(i);
    return -1;
}

std::string Strings::Text() const {
    Pull();
    std::string out;
    for (const auto& s : items_) out += s + "\n";
    return out;
}

// "\r", "\n" and "\r\n" each end one line: "a\r\n\r\nb" gives "a", "" and "b". A final line end
// adds no empty line, so what Text returns reads back as the same list.
void Strings::SetText(const std::string& text) {
    items_.clear();
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            items_.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) items_.push_back(line);
    Changed();
}

void Strings::Assign(std::vector<std::string> items) {
    items_ = std::move(items);
    Changed();
}

}  // namespace platform::ui
