#pragma once
// Direct-table conversions: one code per value, in declaration order.

#include "exceptions.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace fiscal::dfe::detail {

template <class E>
std::string TableCode(E value, std::initializer_list<const char*> table) {
  auto i = static_cast<std::size_t>(value);
  return i < table.size() ? std::string(table.begin()[i]) : std::string();
}

// Exact, case-sensitive scan from the first entry; the first equal entry wins.
template <class E>
bool TryTableValue(std::string_view s, std::initializer_list<const char*> table, E& out) {
  std::size_t i = 0;
  for (const char* code : table) {
    if (s == code) {
      out = static_cast<E>(i);
      return true;
    }
    ++i;
  }
  return false;
}

template <class E>
E TableValue(std::string_view s, std::initializer_list<const char*> table, const char* typeName) {
  E out{};
  if (!TryTableValue(s, table, out))
    throw EOrviException("Valor string inválido para " + std::string(typeName) + ": " + std::string(s));
  return out;
}

}  // namespace fiscal::dfe::detail
