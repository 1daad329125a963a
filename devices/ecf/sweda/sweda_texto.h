#pragma once
// Fixed-position answer fields of the Sweda printers: places count from 1, a missing
// character reads as a blank and a field that is not a number reads as 0.
#include <string>

namespace devices::ecf::sweda {

inline char Car(const std::string& s, int pos) {
  return pos >= 1 && static_cast<std::size_t>(pos) <= s.size() ? s[pos - 1] : ' ';
}

inline std::string Copia(const std::string& s, int pos, int n) {
  if (pos < 1 || n <= 0 || static_cast<std::size_t>(pos) > s.size()) return "";
  return s.substr(pos - 1, n);
}

inline std::string Apara(const std::string& s) {
  const char* b = " \t\r\n";
  const std::size_t i = s.find_first_not_of(b), f = s.find_last_not_of(b);
  return i == std::string::npos ? std::string() : s.substr(i, f - i + 1);
}

inline std::string Maiusculas(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// A decimal with the point as separator; anything else reads as 0.
inline double NumeroPonto(const std::string& texto) {
  const std::string t = Apara(texto);
  std::size_t i = 0;
  bool negativo = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negativo = t[i++] == '-';
  double v = 0, escala = 0;
  bool digito = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      digito = true;
      if (escala == 0) {
        v = v * 10 + (c - '0');
      } else {
        v += (c - '0') * escala;
        escala /= 10;
      }
    } else if (c == '.' && escala == 0) {
      escala = 0.1;
    } else {
      return 0;
    }
  }
  if (!digito) return 0;
  return negativo ? -v : v;
}

// A field of digits (a count or whole hundredths).
inline double Numero(const std::string& texto) { return NumeroPonto(texto); }

}  // namespace devices::ecf::sweda
