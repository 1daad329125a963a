#pragma once
// A list of text lines, like the Items of a combo or the Lines of a memo.
// The control that holds it hears about every change.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform::ui {

class Strings {
public:
    int Count() const { Pull(); return static_cast<int>(items_.size()); }
    const std::string& operator[](int i) const { Pull(); return items_.at(static_cast<std::size_t>(i)); }
    const std::vector<std::string>& Items() const { Pull(); return items_; }
    int Add(std::string s);
    void Insert(int index, std::string s);
    void Delete(int index);
    void Clear();
    void Set(int index, std::string s);
    int IndexOf(const std::string& s) const;  // -1 when missing
    // Lines joined with "\n" (and set from text split at line ends).
    std::string Text() const;
    void SetText(const std::string& text);
    void Assign(std::vector<std::string> items);

    // For the owning control: pushes changes out and reads user edits in.
    std::function<void()> onChange;
    std::function<void(std::vector<std::string>&)> onPull;
    // Optional: told of a line added at the end in place of onChange, so a
    // control that grows line by line need not lay out again what it holds.
    std::function<void(const std::string&)> onAppend;

private:
    void Changed() { if (onChange) onChange(); }
    void Pull() const { if (onPull) onPull(items_); }
    mutable std::vector<std::string> items_;
};

}  // namespace platform::ui
