#pragma once
// Paired-list lookups shared by every DF-e conversion: a list of enumeration
// values and a list of code texts of the same length, searched either way.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace fiscal::dfe {

namespace detail {
// Whole-text comparison ignoring letter case; codes are ASCII, other bytes
// compare exactly.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);
}  // namespace detail

// Text of the last pair whose value equals `value`; empty when none does.
template <class E>
std::string LookupTextByValue(E value, std::initializer_list<E> values,
                              std::initializer_list<const char*> texts) {
  std::string result;
  auto t = texts.begin();
  for (auto v = values.begin(); v != values.end() && t != texts.end(); ++v, ++t)
    if (*v == value) result = *t;
  return result;
}

// Value of the last pair whose text equals `text` ignoring case (no trimming);
// ok false and the first listed value when nothing matches. Never raises.
template <class E>
E LookupValueByText(bool& ok, std::string_view text, std::initializer_list<const char*> texts,
                    std::initializer_list<E> values) {
  ok = false;
  E result = *values.begin();
  auto v = values.begin();
  for (auto t = texts.begin(); t != texts.end() && v != values.end(); ++t, ++v)
    if (detail::SameTextIgnoringCase(text, *t)) {
      result = *v;
      ok = true;
    }
  return result;
}

// The names the MDF-e conversions use for the same two routines.
template <class E>
std::string EnumeradoToStr(E value, std::initializer_list<const char*> codes,
                           std::initializer_list<E> values) {
  return LookupTextByValue(value, values, codes);
}
template <class E>
E StrToEnumerado(bool& ok, std::string_view text, std::initializer_list<const char*> codes,
                 std::initializer_list<E> values) {
  return LookupValueByText(ok, text, codes, values);
}

}  // namespace fiscal::dfe
