#include "initexto.h"

#include <fiscal/dfe/exceptions.h>
#include <platform/sys/encoding.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fiscal::nfe::ini {

namespace sys = platform::sys;

namespace {

const sys::FormatSettings& Estacao() {
  static const sys::FormatSettings fs;  // the Brazilian station, not the process locale
  return fs;
}

bool Hex(char c, int& v) {
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  else return false;
  return true;
}

bool EscapeAt(std::string_view s, std::size_t i, int& code) {
  int h = 0, l = 0;
  if (i + 4 > s.size() || s[i] != '\\' || (s[i + 1] != 'x' && s[i + 1] != 'X')) return false;
  if (!Hex(s[i + 2], h) || !Hex(s[i + 3], l)) return false;
  code = h * 16 + l;
  return true;
}

std::string HexEscape(unsigned char c) {
  static const char* d = "0123456789ABCDEF";
  return std::string("\\x") + d[c >> 4] + d[c & 15];
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool Digits(std::string_view s, std::size_t from, std::size_t n) {
  if (from + n > s.size()) return false;
  for (std::size_t i = from; i < from + n; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

[[noreturn]] void DataInvalida(std::string_view text) {
  throw sys::Exception("'" + std::string(text) + "' is not a valid date and time");
}

}  // namespace

std::string Decimal(double v) { return sys::FloatToStr(v, Estacao()); }

bool TryLerDecimal(std::string_view text, double& out) {
  std::string t(Trim(text));
  const std::size_t last = t.find_last_of(".,");
  if (last != std::string::npos) {
    std::string plain;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (t[i] == '.' || t[i] == ',') {
        if (i == last) plain += '.';
      } else {
        plain += t[i];
      }
    }
    t = plain;
  }
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  if (t.empty()) return false;
  double v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
  out = v;
  return true;
}

double LerDecimal(std::string_view text, double def) {
  double v = def;
  return TryLerDecimal(text, v) ? v : def;
}

std::string Data(TDateTime d) { return sys::DateToStr(d, Estacao()); }
std::string DataHora(TDateTime d) { return sys::DateTimeToStr(d, Estacao()); }

bool TryLerDataHora(std::string_view text, TDateTime& out) {
  std::string_view t = Trim(text);
  if (t.empty() || t == "0") {
    out = 0;
    return true;
  }
  if (t.back() == 'Z' || t.back() == 'z') {
    t.remove_suffix(1);
  } else if (t.size() > 6 && (t[t.size() - 6] == '+' || t[t.size() - 6] == '-') && Digits(t, t.size() - 5, 2) &&
             t[t.size() - 3] == ':' && Digits(t, t.size() - 2, 2)) {
    t.remove_suffix(6);
  }
  std::string s(Trim(t));
  // ISO order when the text starts with a four-digit year.
  if (Digits(s, 0, 4) && s.size() >= 10 && (s[4] == '-' || s[4] == '/' || s[4] == '.')) {
    std::string iso = s;
    iso[4] = iso[7] = '-';
    if (iso.size() > 10 && iso[10] == ' ') iso[10] = 'T';
    return sys::TryISO8601ToDateTime(iso, out);
  }
  for (std::size_t i = 0; i < s.size() && s[i] != ' ' && s[i] != 'T'; ++i)
    if (s[i] == '.' || s[i] == '-') s[i] = '/';
  const std::size_t t_at = s.find('T');
  if (t_at != std::string::npos) s[t_at] = ' ';
  if (sys::TryStrToDateTime(s, out, Estacao())) return true;
  // A time alone ("14:30:00") is a date-time of day zero.
  return s.find('/') == std::string::npos && sys::TryStrToTime(s, out, Estacao());
}

TDateTime LerDataHora(std::string_view text) {
  TDateTime d = 0;
  if (!TryLerDataHora(text, d)) DataInvalida(text);
  return d;
}

std::string Escapar(std::string_view value) {
  std::size_t first = 0, end = value.size();
  while (first < end && (value[first] == ' ' || value[first] == '\t')) ++first;
  while (end > first && (value[end - 1] == ' ' || value[end - 1] == '\t')) --end;
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(value[i]);
    int code = 0;
    const bool blankAtEdge = (c == ' ' || c == '\t') && (i < first || i >= end);
    // A value in quotes would lose them on reading, as INI values do.
    const bool quoted = i == 0 && (c == '"' || c == '\'') && value.size() >= 2 && value.back() == value.front();
    if (c == '\r' || c == '\n' || blankAtEdge || quoted || (i == 0 && c == '[') ||
        (c == '\\' && EscapeAt(value, i, code)))
      out += HexEscape(c);
    else
      out += static_cast<char>(c);
  }
  return out;
}

std::string Desescapar(std::string_view value) {
  if (value.find('\\') == std::string_view::npos) return std::string(value);
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    int code = 0;
    if (EscapeAt(value, i, code)) {
      if (code < 0x80) {
        out += static_cast<char>(code);
      } else {
        const std::string byte(1, static_cast<char>(code));
        out += sys::DecodeText(byte, sys::TextEncoding::Windows1252);
      }
      i += 3;
    } else {
      out += value[i];
    }
  }
  return out;
}

bool PareceIni(std::string_view text) {
  return text.find('[') != std::string_view::npos && text.find(']') != std::string_view::npos &&
         text.find('=') != std::string_view::npos;
}

void CarregarIni(std::string_view iniOuArquivo, sys::TMemIniFile& ini) {
  if (PareceIni(iniOuArquivo)) {
    ini.SetText(iniOuArquivo);
    return;
  }
  const std::string_view t = Trim(iniOuArquivo);
  const bool xml = iniOuArquivo.find('<') != std::string_view::npos && iniOuArquivo.find('>') != std::string_view::npos;
  const bool json = !t.empty() && ((t.front() == '{' && t.back() == '}') || (t.front() == '[' && t.back() == ']'));
  if (iniOuArquivo.empty() || xml || json || iniOuArquivo.size() >= 255)
    throw dfe::EOrviException("String INI informada não é válida.");
  const std::string nome(iniOuArquivo);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(nome, ec))
    throw dfe::EOrviException("Arquivo: " + nome + " não encontrado.");
  std::ifstream in(nome, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string text;
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    text = bytes.substr(3);
  } else if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
             static_cast<unsigned char>(bytes[1]) == 0xFE) {
    std::u32string cps;  // UTF-16 LE, the other mark the programs write
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      char32_t u = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
      if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
        const char32_t lo = static_cast<unsigned char>(bytes[i + 2]) | (static_cast<unsigned char>(bytes[i + 3]) << 8);
        u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
        i += 2;
      }
      cps.push_back(u);
    }
    text = sys::CodePointsToUtf8(cps);
  } else {
    // Without a mark: UTF-8 when it is valid, else the station's code page.
    text = sys::DecodeText(bytes, sys::TextEncoding::Utf8);
  }
  ini.SetText(text);
}

dfe::TcCredPres CredPresDeTexto(std::string s) {
  if (s.size() == 1 && std::isdigit(static_cast<unsigned char>(s[0]))) s = "0" + s;
  return dfe::CodigoTocCredPres(s);
}

std::string Ler(const sys::TMemIniFile& ini, std::string_view sec, std::string_view key, std::string_view def) {
  std::string v;
  return ini.TryReadString(sec, key, v) ? Desescapar(v) : std::string(def);
}

}  // namespace fiscal::nfe::ini
