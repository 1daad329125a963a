/*
 * Converts a field value to text, whole number or real according to the alternative its variant
 * holds. Text goes through two parse helpers that must consume all of it, so a trailing character
 * makes the conversion fail. A value holding nothing becomes the empty text, and both numeric
 * reads answer false for it.
 */
#include "valor.h"

#include <charconv>
#include <cmath>

namespace fiscal::dfe {

namespace {

// Gives the shortest digits that read back as the same double, so 0.1 becomes "0,1". Very large or
// small values may come out with an exponent.
std::string ShortestDecimal(double d) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d);
  std::string s(buf, ec == std::errc() ? p : buf);
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

// For "12a" the result is false although out already holds 12, so callers must go by the result.
bool ParseInt64(std::string_view s, std::int64_t& out) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

bool ParseDouble(std::string_view s, double& out) {
  std::string t(s);
  // "1.234,5" becomes "1.234.5", where parsing stops at the second point and the conversion fails.
  for (char& c : t)
    if (c == ',') c = '.';
  if (!t.empty() && t.front() == '+') t.erase(0, 1);
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  return ec == std::errc() && p == t.data() + t.size() && !t.empty();
}

}  // namespace

std::string TOrviValor::ToText() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return ShortestDecimal(d); }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(platform::sys::Currency c) const { return c.ToString(','); }
  };
  return std::visit(Visitor{}, v_);
}

bool TOrviValor::TryToInt64(std::int64_t& out) const {
  if (auto i = std::get_if<std::int64_t>(&v_)) return out = *i, true;
  if (auto b = std::get_if<bool>(&v_)) return out = *b ? -1 : 0, true;
  if (auto d = std::get_if<double>(&v_)) {
    // The limit lies below 2^63, so the cast cannot overflow.
    if (!std::isfinite(*d) || std::trunc(*d) != *d || std::fabs(*d) > 9.2e18) return false;
    return out = static_cast<std::int64_t>(*d), true;
  }
  if (auto c = std::get_if<platform::sys::Currency>(&v_)) {
    if (c->Raw() % platform::sys::Currency::kScale != 0) return false;
    return out = c->Raw() / platform::sys::Currency::kScale, true;
  }
  if (auto s = std::get_if<std::string>(&v_)) return ParseInt64(*s, out);
  return false;
}

bool TOrviValor::TryToDouble(double& out) const {
  if (auto d = std::get_if<double>(&v_)) return out = *d, true;
  if (auto i = std::get_if<std::int64_t>(&v_)) return out = static_cast<double>(*i), true;
  if (auto c = std::get_if<platform::sys::Currency>(&v_)) return out = c->ToDouble(), true;
  if (auto b = std::get_if<bool>(&v_)) return out = *b ? -1 : 0, true;
  if (auto s = std::get_if<std::string>(&v_)) return ParseDouble(*s, out);
  return false;
}

}  // namespace fiscal::dfe
