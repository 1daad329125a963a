#include "dfeutil.h"

#include "exceptions.h"
#include "xmlbase.h"

#include <platform/util/text.h>
#include <platform/util/validators.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <random>

namespace fiscal::dfe {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Digits(std::string_view s) {
  std::string d;
  for (char c : s)
    if (IsDigit(c)) d += c;
  return d;
}

std::string ZeroFill(long long n, int width) {
  if (n < 0) n = 0;
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
  return s.substr(s.size() - width);
}

// Digit value of a key character; letters of the alphanumeric CNPJ weigh
// their ASCII code minus 48, as in the CNPJ's own check digits.
int CharValue(char c) { return static_cast<unsigned char>(c) - '0'; }

int Modulo11(std::string_view text) {
  int sum = 0, weight = 2;
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    sum += CharValue(*it) * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  int r = sum % 11;
  return r < 2 ? 0 : 11 - r;
}

bool ToInt(std::string_view s, int& out) {
  if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), IsDigit)) return false;
  out = std::stoi(std::string(s));
  return true;
}

int IntOrZero(std::string_view s) {
  int n = 0;
  return ToInt(s, n) ? n : 0;
}

int CurrentTwoDigitYear() {
  int y = 0, m = 0, d = 0;
  platform::sys::DecodeDate(platform::sys::Now(), y, m, d);
  return y % 100;
}

bool YearNear(int yy, int tolerance) {
  int now = CurrentTwoDigitYear();
  int diff = std::abs(yy - now);
  diff = std::min(diff, 100 - diff);
  return diff <= tolerance;
}

}  // namespace

// --- access key ---

bool CodigoDFePermitido(int codigo, int numero, int digitos) {
  if (codigo == numero) return false;
  if (digitos != 7 && digitos != 8) return true;
  for (int d = 0; d <= 9; ++d) {
    std::string repeated(digitos, static_cast<char>('0' + d));
    std::string run;
    for (int i = 0; i < digitos; ++i) run += static_cast<char>('0' + (d + 1 + i) % 10);
    if (codigo == std::stoi(repeated) || codigo == std::stoi(run)) return false;
  }
  return true;
}

int GerarCodigoDFe(int numero, int digitos) {
  static thread_local std::mt19937 engine{std::random_device{}()};
  int limit = 1;
  for (int i = 0; i < digitos; ++i) limit *= 10;
  std::uniform_int_distribution<int> dist(0, limit - 2);
  for (;;) {
    int code = dist(engine);
    if (CodigoDFePermitido(code, numero, digitos)) return code;
  }
}

std::string GerarChaveAcesso(int cUF, TDateTime dataEmissao, std::string_view cnpjcpf, int serie,
                             int numero, int tpEmis, int codigo, int modelo, int digito) {
  int y = 0, m = 0, d = 0;
  platform::sys::DecodeDate(dataEmissao, y, m, d);
  std::string doc;
  for (char c : cnpjcpf)
    if (std::isalnum(static_cast<unsigned char>(c)))
      doc += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (doc.size() < 14) doc.insert(0, 14 - doc.size(), '0');
  if (codigo == -1) codigo = 0;
  if (codigo == 0) codigo = GerarCodigoDFe(numero, 8);
  std::string key = ZeroFill(cUF, 2) + ZeroFill(y % 100, 2) + ZeroFill(m, 2) + doc.substr(0, 14) +
                    ZeroFill(modelo, 2) + ZeroFill(serie, 3) + ZeroFill(numero, 9) +
                    ZeroFill(tpEmis, 1);
  key += digito == -1 ? ZeroFill(codigo, 8) : ZeroFill(digito, 1) + ZeroFill(codigo, 7);
  return key + std::to_string(Modulo11(key));
}

bool CalcularDigitoChaveAcesso(std::string_view chave43, int& digito) {
  std::string key = RemoverPrefixoChave(chave43);
  if (key.size() != 43 || !std::all_of(key.begin(), key.end(), IsDigit)) return false;
  digito = Modulo11(key);
  return true;
}

std::string RemoverPrefixoChave(std::string_view chave) {
  for (std::size_t i = 0; i + 1 < chave.size(); ++i)
    if (IsDigit(chave[i]) && IsDigit(chave[i + 1])) return std::string(chave.substr(i));
  return {};
}

bool ValidarChave(std::string_view chave) {
  std::string key = RemoverPrefixoChave(chave);
  if (key.size() != 44 || !IsDigit(key[43])) return false;
  for (char c : key)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  if (Modulo11(std::string_view(key).substr(0, 43)) != key[43] - '0') return false;
  int uf = 0;
  if (!ToInt(key.substr(0, 2), uf) || !ValidarCodigoUF(uf)) return false;
  if (!ValidarAAMM(key.substr(2, 4))) return false;
  std::string doc = ExtrairCNPJCPFChaveAcesso(key);
  return doc.size() == 11 ? ValidarCPF(doc) : ValidarCNPJ(doc);
}

std::string FormatarChaveAcesso(std::string_view chave) {
  std::string key = RemoverPrefixoChave(chave), out;
  for (std::size_t i = 0; i < key.size(); i += 4) {
    if (!out.empty()) out += ' ';
    out += key.substr(i, 4);
  }
  return out;
}

int ExtrairUFChaveAcesso(std::string_view chave) {
  return IntOrZero(RemoverPrefixoChave(chave).substr(0, 2));
}

std::string ExtrairModeloChaveAcesso(std::string_view chave) {
  std::string key = RemoverPrefixoChave(chave);
  return key.size() >= 22 ? key.substr(20, 2) : std::string();
}

int ExtrairSerieChaveAcesso(std::string_view chave) {
  std::string key = RemoverPrefixoChave(chave);
  if (key.size() < 25) return 0;
  return ExtrairModeloChaveAcesso(key) == "59" ? IntOrZero(key.substr(22, 9))
                                                : IntOrZero(key.substr(22, 3));
}

int ExtrairTipoEmissaoChaveAcesso(std::string_view chave) {
  std::string key = RemoverPrefixoChave(chave);
  if (key.size() < 35 || ExtrairModeloChaveAcesso(key) == "59") return 0;
  return IntOrZero(key.substr(34, 1));
}

int ExtrairCodigoChaveAcesso(std::string_view chave) {
  std::string key = RemoverPrefixoChave(chave);
  std::string modelo = ExtrairModeloChaveAcesso(key);
  if (modelo == "59") return key.size() >= 43 ? IntOrZero(key.substr(37, 6)) : 0;
  if (modelo == "62" || modelo == "66" || modelo == "99")
    return key.size() >= 43 ? IntOrZero(key.substr(36, 7)) : 0;
  return key.size() >= 43 ? IntOrZero(key.substr(35, 8)) : 0;
}

int ExtrairDigitoChaveAcesso(std::string_view chave) {
  std::string key = RemoverPrefixoChave(chave);
  return !key.empty() && IsDigit(key.back()) ? key.back() - '0' : 0;
}

std::string ExtrairCNPJCPFChaveAcesso(std::string_view chave) {
  std::string key = RemoverPrefixoChave(chave);
  if (key.size() < 35) return {};
  std::string modelo = key.substr(20, 2);
  int serie = IntOrZero(key.substr(22, 3));
  int tpEmis = IntOrZero(key.substr(34, 1));
  bool cpf = false;
  if (modelo == "55" || modelo == "65")
    cpf = tpEmis == 3 ? key[29] == '2' : (serie >= 910 && serie <= 969);
  else if (modelo == "57")
    cpf = tpEmis == 3;
  else if (modelo == "58")
    cpf = serie >= 920 && serie <= 969;
  return cpf ? key.substr(9, 11) : key.substr(6, 14);
}

std::string FormatarNumeroDocumentoFiscal(std::string_view numero) {
  std::string n = platform::util::Trim(numero);
  if (n.size() < 9) n.insert(0, 9 - n.size(), '0');
  return n.substr(0, 3) + "." + n.substr(3, 3) + "." + n.substr(6);
}

// --- code checks ---

bool ValidarCodigoUF(int codigo) {
  static constexpr std::array<int, 29> kCodes = {11, 12, 13, 14, 15, 16, 17, 21, 22, 23,
                                                 24, 25, 26, 27, 28, 29, 31, 32, 33, 35,
                                                 41, 42, 43, 50, 51, 52, 53, 90, 91};
  return std::find(kCodes.begin(), kCodes.end(), codigo) != kCodes.end();
}

bool ValidarUF(std::string_view uf) {
  static constexpr std::string_view kList =
      ".AC.AL.AP.AM.BA.CE.DF.ES.GO.MA.MT.MS.MG.PA.PB.PR.PE.PI.RJ.RN.RS.RO.RR.SC.SP.SE.TO.EX.";
  if (uf.empty()) return false;
  return kList.find("." + std::string(uf) + ".") != std::string_view::npos;
}

bool ValidarAAMM(std::string_view aamm) {
  int month = 0;
  if (aamm.size() != 4 || !std::all_of(aamm.begin(), aamm.end(), IsDigit)) return false;
  ToInt(aamm.substr(2), month);
  return month >= 1 && month <= 12;
}

bool ValidarMunicipio(int codigo) {
  if (codigo == 9999999) return true;
  static constexpr std::array<int, 9> kExceptions = {2201919, 2202251, 2201988, 2611533, 3117836,
                                                     3152131, 4305871, 5203939, 5203962};
  std::string code = std::to_string(codigo);
  for (int e : kExceptions)
    if (code.size() >= 6 && std::to_string(e).substr(0, 6) == code.substr(0, 6))
      return std::find(kExceptions.begin(), kExceptions.end(), codigo) != kExceptions.end();
  if (code.size() != 7 || !ValidarCodigoUF(std::stoi(code.substr(0, 2))) ||
      code.substr(2, 4) == "0000")
    return false;
  int sum = 0;
  for (int i = 0; i < 6; ++i) {
    int p = (code[i] - '0') * (i % 2 == 0 ? 1 : 2);
    sum += p >= 10 ? p / 10 + p % 10 : p;
  }
  int r = sum % 10;
  return (r == 0 ? 0 : 10 - r) == code[6] - '0';
}

bool ValidarnRE(std::string_view nRE) {
  if (nRE.empty() || nRE == "000000000000") return true;
  if (nRE.size() != 12 || !std::all_of(nRE.begin(), nRE.end(), IsDigit)) return false;
  int seq = IntOrZero(nRE.substr(9, 3));
  return YearNear(IntOrZero(nRE.substr(0, 2)), 1) && seq >= 1 && seq <= 999;
}

bool ValidarnDraw(std::string_view nDraw) {
  std::string d = Digits(nDraw);
  if (d.size() == 11) d = d.substr(2);
  if (d.size() != 9 || !YearNear(IntOrZero(d.substr(0, 2)), 2)) return false;
  return Modulo11(d.substr(0, 8)) == d[8] - '0';
}

namespace {
// RECOPI check digits: weights 1..n from the left, the remainder modulo 11
// is the digit (10 counting as 0).
int RecopiDigit(std::string_view digits) {
  int sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) sum += (digits[i] - '0') * static_cast<int>(i + 1);
  int r = sum % 11;
  return r == 10 ? 0 : r;
}
}  // namespace

bool ValidarnRECOPI(std::string_view nRECOPI) {
  std::string d = Digits(nRECOPI);
  if (d.size() != 20) return false;
  return RecopiDigit(std::string_view(d).substr(0, 18)) == d[18] - '0' &&
         RecopiDigit(std::string_view(d).substr(0, 19)) == d[19] - '0';
}

bool ValidarNVE(std::string_view nve) {
  if (nve.size() != 6) return false;
  return std::isalpha(static_cast<unsigned char>(nve[0])) &&
         std::isalpha(static_cast<unsigned char>(nve[1])) &&
         std::all_of(nve.begin() + 2, nve.end(), IsDigit);
}

bool ValidarListaServicos(int codigo) {
  struct Range { int from, to; };
  static constexpr Range kRanges[] = {
      {101, 108}, {201, 201}, {302, 305}, {401, 423}, {501, 509}, {601, 605}, {701, 713},
      {716, 722}, {801, 802}, {901, 903}, {1001, 1010}, {1101, 1104}, {1201, 1217},
      {1302, 1305}, {1401, 1413}, {1501, 1518}, {1601, 1601}, {1701, 1706}, {1708, 1724},
      {1801, 1801}, {1901, 1901}, {2001, 2003}, {2101, 2101}, {2201, 2201}, {2301, 2301},
      {2401, 2401}, {2501, 2504}, {2601, 2601}, {2701, 2701}, {2801, 2801}, {2901, 2901},
      {3001, 3001}, {3101, 3101}, {3201, 3201}, {3301, 3301}, {3401, 3401}, {3501, 3501},
      {3601, 3601}, {3701, 3701}, {3801, 3801}, {3901, 3901}, {4001, 4001}};
  for (const Range& r : kRanges)
    if (codigo >= r.from && codigo <= r.to) return true;
  return false;
}

bool ValidarModeloRefNF(int modelo, double versao) {
  return versao >= 4.0 ? (modelo == 1 || modelo == 2) : modelo == 1;
}

bool ValidarISUF(std::string_view isuf) {
  std::string d = Digits(isuf);
  if (d.size() < 9) return false;
  int sum = 0;
  for (int i = 1; i <= 9; ++i) sum += (d[i - 1] - '0') * (10 - i);
  int r = sum % 11;
  int check = r <= 1 ? 0 : 11 - r;
  return check == d[8] - '0';
}

bool ValidarCNPJ(std::string_view cnpj) { return platform::util::ValidaCNPJ(cnpj); }
bool ValidarCPF(std::string_view cpf) { return platform::util::ValidaCPF(cpf); }

bool ValidarCNPJouCPF(std::string_view documento) {
  std::string d = platform::util::StripDocumentMask(documento);
  return d.size() > 11 ? ValidarCNPJ(d) : ValidarCPF(d);
}

bool ValidarIE(std::string_view ie, std::string_view uf) { return platform::util::ValidaIE(ie, uf); }
bool ValidarGTIN(std::string_view gtin) { return platform::util::ValidaGTIN(gtin); }

std::string ValidarGTINMensagem(std::string_view gtin) {
  if (!std::all_of(gtin.begin(), gtin.end(), IsDigit))
    return "Código GTIN inválido, o código GTIN deve conter somente números.";
  std::size_t n = gtin.size();
  if (n != 8 && n != 12 && n != 13 && n != 14)
    return "Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres.";
  return ValidarGTIN(gtin) ? std::string() : "Código GTIN inválido.";
}

std::string AjustarNumeroLogradouro(bool ajustar, std::string_view nro) {
  std::string n = platform::util::Trim(nro);
  if (ajustar && !n.empty() && n.size() < 3 && std::all_of(n.begin(), n.end(), IsDigit))
    n.insert(0, 3 - n.size(), '0');
  return n;
}

}  // namespace fiscal::dfe
