#pragma once
// The simulators' plain text reads of a message: the text between two marks,
// a leaf's text, an element with its tags, and an element given its namespace.
// The messages were already checked against their schemas.
#include <cstddef>
#include <string>

namespace fiscal::dfe::testing::detail {

inline std::string Entre(const std::string& s, const std::string& a, const std::string& b, std::size_t de = 0) {
  std::size_t i = s.find(a, de);
  if (i == std::string::npos) return {};
  i += a.size();
  std::size_t j = s.find(b, i);
  return j == std::string::npos ? std::string() : s.substr(i, j - i);
}

inline std::string Campo(const std::string& xml, const std::string& tag) {
  return Entre(xml, "<" + tag + ">", "</" + tag + ">");
}

// The element with its tags ("<tag ...>...</tag>"), or empty.
inline std::string Elemento(const std::string& xml, const std::string& tag) {
  std::size_t i = xml.find("<" + tag + " ");
  if (i == std::string::npos) i = xml.find("<" + tag + ">");
  if (i == std::string::npos) return {};
  const std::size_t f = xml.find("</" + tag + ">", i);
  return f == std::string::npos ? std::string() : xml.substr(i, f + tag.size() + 3 - i);
}

// The element with the namespace on its root when it does not declare one.
inline std::string ComNamespace(std::string elemento, std::size_t tamanhoTag, const char* ns) {
  const std::size_t p = elemento.find("xmlns=");
  if (p == std::string::npos || p > elemento.find('>'))
    elemento.insert(tamanhoTag + 1, std::string(" xmlns=\"") + ns + "\"");
  return elemento;
}

}  // namespace fiscal::dfe::testing::detail
