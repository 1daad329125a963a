#pragma once
// Owned lists of the fiscal document models, and the copy/reset base of their
// groups. A list owns its entries; copying a list (or the group holding it)
// copies every entry, so a copy never shares an entry with its source.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fiscal::dfe {

// Assign (deep copy) and Clear (back to the constructor's values) for a plain
// group whose members are values, groups and TOrviCollections.
template <class Derived>
struct TOrviGroup {
  void Assign(const Derived& source) { static_cast<Derived&>(*this) = source; }
  void Clear() { static_cast<Derived&>(*this) = Derived(); }
};

template <class Item>
class TOrviCollection {
 public:
  TOrviCollection() = default;
  TOrviCollection(const TOrviCollection& other) { Assign(other); }
  TOrviCollection& operator=(const TOrviCollection& other) {
    if (this != &other) Assign(other);
    return *this;
  }
  TOrviCollection(TOrviCollection&&) noexcept = default;
  TOrviCollection& operator=(TOrviCollection&&) noexcept = default;

  // Creates an entry with its defaults, appends it and returns it.
  Item& New() {
    items_.push_back(std::make_unique<Item>());
    return *items_.back();
  }
  // The same as New: the list creates the entry, it takes none from outside.
  Item& Add() { return New(); }

  // Index counts from 0; outside 0..Count-1 raises std::out_of_range.
  Item& Items(int index) { return *items_.at(Checked(index)); }
  const Item& Items(int index) const { return *items_.at(Checked(index)); }
  Item& operator[](int index) { return Items(index); }
  const Item& operator[](int index) const { return Items(index); }
  // Replaces the entry at index; the replaced entry is freed.
  void SetItem(int index, std::unique_ptr<Item> item) { items_.at(Checked(index)) = std::move(item); }

  int Count() const { return static_cast<int>(items_.size()); }
  void Clear() { items_.clear(); }

  // Clears the list, then appends a copy of each source entry in order.
  void Assign(const TOrviCollection& source) {
    if (this == &source) return;
    std::vector<std::unique_ptr<Item>> copy;
    copy.reserve(source.items_.size());
    for (const auto& e : source.items_) copy.push_back(std::make_unique<Item>(*e));
    items_ = std::move(copy);
  }

  auto begin() { return Iter<typename Vec::iterator, Item>{items_.begin()}; }
  auto end() { return Iter<typename Vec::iterator, Item>{items_.end()}; }
  auto begin() const { return Iter<typename Vec::const_iterator, const Item>{items_.begin()}; }
  auto end() const { return Iter<typename Vec::const_iterator, const Item>{items_.end()}; }

 private:
  using Vec = std::vector<std::unique_ptr<Item>>;

  template <class It, class Ref>
  struct Iter {
    It it;
    Ref& operator*() const { return **it; }
    Ref* operator->() const { return it->get(); }
    Iter& operator++() { ++it; return *this; }
    bool operator!=(const Iter& o) const { return it != o.it; }
    bool operator==(const Iter& o) const { return it == o.it; }
  };

  std::size_t Checked(int index) const {
    if (index < 0 || index >= Count())
      throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return static_cast<std::size_t>(index);
  }

  Vec items_;
};

}  // namespace fiscal::dfe
