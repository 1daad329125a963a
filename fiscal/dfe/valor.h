#pragma once
// A field value handed to the XML field engine or read back by the readers:
// nothing, text, whole number, real (also a TDateTime), Boolean or Currency.

#include <platform/sys/currency.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace fiscal::dfe {

class TOrviValor {
 public:
  using Storage = std::variant<std::monostate, std::string, std::int64_t, double, bool,
                               platform::sys::Currency>;

  TOrviValor() = default;
  TOrviValor(const char* s) : v_(std::string(s)) {}
  TOrviValor(std::string s) : v_(std::move(s)) {}
  TOrviValor(std::string_view s) : v_(std::string(s)) {}
  TOrviValor(int i) : v_(static_cast<std::int64_t>(i)) {}
  TOrviValor(long i) : v_(static_cast<std::int64_t>(i)) {}
  TOrviValor(long long i) : v_(static_cast<std::int64_t>(i)) {}
  TOrviValor(unsigned i) : v_(static_cast<std::int64_t>(i)) {}
  TOrviValor(unsigned long i) : v_(static_cast<std::int64_t>(i)) {}
  TOrviValor(unsigned long long i) : v_(static_cast<std::int64_t>(i)) {}
  TOrviValor(double d) : v_(d) {}
  TOrviValor(bool b) : v_(b) {}
  TOrviValor(platform::sys::Currency c) : v_(c) {}
  // Enumerations go in as their ordinal.
  template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
  TOrviValor(E e) : v_(static_cast<std::int64_t>(e)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
  const Storage& Get() const { return v_; }

  // The value as text before any field formatting: numbers in decimal with
  // "," as separator, Booleans "True"/"False", nothing as the empty text.
  std::string ToText() const;
  // Whole number of the value; false when it is not one.
  bool TryToInt64(std::int64_t& out) const;
  // Number of the value; false when it is not one.
  bool TryToDouble(double& out) const;
  const std::string* AsString() const { return std::get_if<std::string>(&v_); }

 private:
  Storage v_;
};

}  // namespace fiscal::dfe
