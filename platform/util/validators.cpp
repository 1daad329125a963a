/*
 * Decides whether Brazilian document, registration, postal, municipality and barcode numbers are
 * acceptable, by check digits, ranges or a list. The CPF, CNPJ, registration and postal code
 * checks strip the mask, test the characters and then hand the text to the helpers in detail; that
 * order matters because the helpers index characters and subtract '0' without looking. State
 * registrations go through a table from state code to rule function, and each rule tests the
 * length itself. The lookup tables are constants, and refused input gives false or 0.
 */
#include "validators.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <vector>

namespace platform::util {

namespace detail {

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Digit(std::string_view s, std::size_t i) { return s[i] - '0'; }

// Weighted sum of the first weights.size() digits of s.
int WeightedSum(std::string_view s, std::initializer_list<int> weights) {
  int sum = 0;
  std::size_t i = 0;
  // Characters beyond the weights are not read, so callers pass the full number, check digits
  // included. s must be at least as long as the weights.
  for (int w : weights) sum += Digit(s, i++) * w;
  return sum;
}

// Descending weights from `first` down to 2 over the first first-1 digits.
int DescendingSum(std::string_view s, int first) {
  int sum = 0;
  for (int w = first, i = 0; w >= 2; --w, ++i) sum += Digit(s, static_cast<std::size_t>(i)) * w;
  return sum;
}

// The common rule: remainder 0 or 1 gives 0, else 11 - remainder.
int Mod11Low0(int sum) {
  // Sum 295 leaves 9 and gives 2. Remainders 0 and 1 would give 11 and 10, which do not fit in one
  // digit.
  int r = sum % 11;
  return r <= 1 ? 0 : 11 - r;
}

// 11 - remainder, where 10 and 11 give 0.
int Mod11High0(int sum) {
  int d = 11 - sum % 11;
  return d >= 10 ? 0 : d;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Has no overflow check; the callers here pass at most eight digits.
long long ToNumber(std::string_view s) {
  long long n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  return n;
}

// Two check digits at the end, each the Mod11High0 rule with its weights (AC, DF).
bool TwoDigitsAcDf(std::string_view s) {
  if (s.size() != 13) return false;
  // For 0100482300112 the first sum is 120, remainder 10, digit 1. The second sum takes in that
  // digit as its twelfth: 141, remainder 9, digit 2.
  int d1 = Mod11High0(WeightedSum(s, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  if (d1 != Digit(s, 11)) return false;
  int d2 = Mod11High0(WeightedSum(s, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  return d2 == Digit(s, 12);
}

// Nine digits, weights 9..2, one rule for the last digit (most states).
bool Nine(std::string_view s, int (*rule)(int)) {
  // The length is tested before the sum reads eight digits. 060000015 sums to 50, remainder 6, so
  // its last digit is 5.
  return s.size() == 9 && rule(DescendingSum(s, 9)) == Digit(s, 8);
}

bool IeAC(std::string_view s) { return StartsWith(s, "01") && TwoDigitsAcDf(s); }
bool IeDF(std::string_view s) { return (StartsWith(s, "07") || StartsWith(s, "08")) && TwoDigitsAcDf(s); }

bool IeAL(std::string_view s) {
  if (s.size() != 9 || !StartsWith(s, "24")) return false;
  if (std::string_view("03578").find(s[2]) == std::string_view::npos) return false;
  // Ten times the sum modulo 11 amounts to 11 minus the remainder: 58 leaves 3, and 580 leaves 8.
  int d = (DescendingSum(s, 9) * 10) % 11;
  return (d == 10 ? 0 : d) == Digit(s, 8);
}

bool IeAP(std::string_view s) {
  if (s.size() != 9 || !StartsWith(s, "03")) return false;
  long long n = ToNumber(s.substr(0, 8));
  int p = 0, dd = 0;
  // Two ranges of the base number set p, added to the sum, and dd, the digit used when the result
  // is 11; outside them both stay 0. For 030123459 the base 3012345 is in the first range: 5 plus
  // 74 is 79, remainder 2, digit 9.
  if (n >= 3000001 && n <= 3017000) { p = 5; dd = 0; }
  else if (n >= 3017001 && n <= 3019022) { p = 9; dd = 1; }
  int d = 11 - (p + DescendingSum(s, 9)) % 11;
  if (d == 10) d = 0;
  else if (d == 11) d = dd;
  return d == Digit(s, 8);
}

bool IeAM(std::string_view s) {
  if (s.size() != 9) return false;
  int sum = DescendingSum(s, 9);
  // A sum under 11 is subtracted directly, so nine zeros give 11, which matches no digit;
  // Mod11Low0 would give 0 and let them pass.
  int d = sum < 11 ? 11 - sum : Mod11Low0(sum);
  return d == Digit(s, 8);
}

int BahiaRule(int sum, bool mod10) {
  if (mod10) {
    int r = sum % 10;
    return r == 0 ? 0 : 10 - r;
  }
  return Mod11Low0(sum);
}

// Bahia computes the last digit first, then the one before it over the base plus it.
bool IeBA(std::string_view s) {
  if (s.size() != 8 && s.size() != 9) return false;
  std::size_t base = s.size() - 2;
  // The digit that selects modulo 10 or 11 is the first in the short form and the second in the
  // long one.
  char key = s.size() == 8 ? s[0] : s[1];
  bool mod10 = std::string_view("0123458").find(key) != std::string_view::npos;
  int sum2 = 0;
  // For 12345663 weights 7 to 2 give 77, so modulo 10 the last digit is 3. Weights 8 to 3 then
  // give 98, plus 3 times 2 is 104, so the digit before it is 6.
  for (std::size_t i = 0; i < base; ++i) sum2 += Digit(s, i) * static_cast<int>(base + 1 - i);
  int d2 = BahiaRule(sum2, mod10);
  if (d2 != Digit(s, s.size() - 1)) return false;
  int sum1 = 0;
  for (std::size_t i = 0; i < base; ++i) sum1 += Digit(s, i) * static_cast<int>(base + 2 - i);
  sum1 += d2 * 2;
  return BahiaRule(sum1, mod10) == Digit(s, base);
}

bool IeGO(std::string_view s) {
  if (s.size() != 9) return false;
  int first2 = Digit(s, 0) * 10 + Digit(s, 1);
  if (first2 != 10 && first2 != 11 && first2 != 15 && (first2 < 20 || first2 > 29)) return false;
  long long n = ToNumber(s.substr(0, 8));
  // This base leaves remainder 1, which the rule below would accept with 0 alone; here 1 passes
  // too.
  if (n == 11094402) return s[8] == '0' || s[8] == '1';
  int r = DescendingSum(s, 9) % 11;
  int d = r == 0 ? 0 : r == 1 ? ((n >= 10103105 && n <= 10119997) ? 1 : 0) : 11 - r;
  return d == Digit(s, 8);
}

bool IeMA(std::string_view s) { return StartsWith(s, "12") && Nine(s, Mod11Low0); }
bool IePA(std::string_view s) { return StartsWith(s, "15") && Nine(s, Mod11Low0); }

bool IeMT(std::string_view s) {
  // Longer input is refused first, or the unsigned 11 - size would wrap. Shorter input is filled
  // with zeros on the left, so 130000019 is checked as 00130000019.
  if (s.size() > 11) return false;
  std::string p = std::string(11 - s.size(), '0') + std::string(s);
  return Mod11Low0(WeightedSum(p, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == Digit(p, 10);
}

bool IeMS(std::string_view s) {
  if (s.size() != 9 || !(StartsWith(s, "28") || StartsWith(s, "50"))) return false;
  int r = DescendingSum(s, 9) % 11;
  int d = r == 0 ? 0 : 11 - r;
  return (d > 9 ? 0 : d) == Digit(s, 8);
}

// Minas Gerais: the first digit is modulo 10 with a 0 put after the municipality code.
bool IeMG(std::string_view s) {
  if (s.size() != 13) return false;
  // For 0623079040081 this makes 062030790400. Multipliers alternate 1 and 2, and a two-digit
  // product counts as the sum of its digits, so 6 times 2 adds 3. The total 32 gives 8.
  std::string w = std::string(s.substr(0, 3)) + "0" + std::string(s.substr(3, 8));
  int sum = 0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    int p = (w[i] - '0') * (i % 2 == 0 ? 1 : 2);
    sum += p / 10 + p % 10;
  }
  int d1 = (10 - sum % 10) % 10;
  if (d1 != Digit(s, 11)) return false;
  // The second digit uses the number without the inserted 0 and includes the first check digit:
  // 219 leaves 10 and gives 1.
  return Mod11Low0(WeightedSum(s, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})) == Digit(s, 12);
}

bool IePR(std::string_view s) {
  if (s.size() != 10) return false;
  // For 1234567850 the sum 138 leaves 6, so 5; with that 5 included the second sum is 166,
  // remainder 1, so 0.
  if (Mod11Low0(WeightedSum(s, {3, 2, 7, 6, 5, 4, 3, 2})) != Digit(s, 8)) return false;
  return Mod11Low0(WeightedSum(s, {4, 3, 2, 7, 6, 5, 4, 3, 2})) == Digit(s, 9);
}

// Pernambuco: the nine-digit e-Fisco form, or the older fourteen-digit form.
bool IePE(std::string_view s) {
  if (s.size() == 9) {
    if (Mod11Low0(DescendingSum(s, 8)) != Digit(s, 7)) return false;
    return Mod11Low0(DescendingSum(s, 9)) == Digit(s, 8);
  }
  if (s.size() != 14) return false;
  // d is 1 to 11 here, and 10 and 11 become 0 and 1, unlike the nine-digit form where both give 0.
  // 18100100000049 sums to 57, remainder 2, digit 9.
  int d = 11 - WeightedSum(s, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
  if (d > 9) d -= 10;
  return d == Digit(s, 13);
}

bool IeRJ(std::string_view s) {
  return s.size() == 8 && Mod11Low0(WeightedSum(s, {2, 7, 6, 5, 4, 3, 2})) == Digit(s, 7);
}

bool IeRN(std::string_view s) {
  if ((s.size() != 9 && s.size() != 10) || !StartsWith(s, "20")) return false;
  // The length is also the first weight, so nine digits use 9 to 2 and ten use 10 to 2.
  int first = static_cast<int>(s.size());
  int d = (DescendingSum(s, first) * 10) % 11;
  return (d == 10 ? 0 : d) == Digit(s, s.size() - 1);
}

bool IeRS(std::string_view s) {
  return s.size() == 10 && Mod11High0(WeightedSum(s, {2, 9, 8, 7, 6, 5, 4, 3, 2})) == Digit(s, 9);
}

// Rondônia: the fourteen-digit form, or the old form (three municipality digits,
// five digits and the check digit over those five).
bool IeRO(std::string_view s) {
  int d = 0;
  if (s.size() == 14) {
    d = 11 - WeightedSum(s, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
  } else if (s.size() == 9) {
    // For 101625213 the digits 62521 sum to 74, remainder 8, digit 3.
    d = 11 - DescendingSum(s.substr(3), 6) % 11;
  } else {
    return false;
  }
  if (d >= 10) d -= 10;
  return d == Digit(s, s.size() - 1);
}

bool IeRR(std::string_view s) {
  if (s.size() != 9 || !StartsWith(s, "24")) return false;
  // The remainder is used directly and runs from 0 to 8, so a number ending in 9 fails. 240066281
  // sums to 154, remainder 1.
  return WeightedSum(s, {1, 2, 3, 4, 5, 6, 7, 8}) % 9 == Digit(s, 8);
}

// São Paulo: 12 digits with checks at positions 9 and 12, or a rural producer "P" +
// 12 digits with the check at position 9 after the P.
int SpDigit(int sum) { return (sum % 11) % 10; }

bool IeSP(std::string_view raw) {
  bool rural = !raw.empty() && raw[0] == 'P';
  std::string_view s = rural ? raw.substr(1) : raw;
  // Digits are tested here because ValidaIE skips its own test for a rural number.
  if (s.size() != 12 || !AllDigits(s)) return false;
  // 110042490114 sums to 164, remainder 10, whose last digit 0 is the ninth digit; the second sum,
  // 125, leaves 4 for the twelfth.
  if (SpDigit(WeightedSum(s, {1, 3, 4, 5, 6, 7, 8, 10})) != Digit(s, 8)) return false;
  if (rural) return true;
  return SpDigit(WeightedSum(s, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2})) == Digit(s, 11);
}

// Tocantins: nine digits, or the old eleven with a category (01, 02, 03, 99) at 3-4
// that stays out of the sum.
bool IeTO(std::string_view s) {
  std::string base(s);
  if (s.size() == 11) {
    std::string_view cat = s.substr(2, 2);
    if (cat != "01" && cat != "02" && cat != "03" && cat != "99") return false;
    // 29010227836 becomes 290227836, so both forms share the sum below: 170, remainder 5, digit 6.
    base = std::string(s.substr(0, 2)) + std::string(s.substr(4));
  } else if (s.size() != 9) {
    return false;
  }
  int r = DescendingSum(base, 9) % 11;
  return (r < 2 ? 0 : 11 - r) == Digit(base, 8);
}

bool IeCE(std::string_view s) { return Nine(s, Mod11High0); }
bool IeES(std::string_view s) { return Nine(s, Mod11Low0); }
bool IePB(std::string_view s) { return Nine(s, Mod11High0); }
bool IePI(std::string_view s) { return Nine(s, Mod11High0); }
bool IeSC(std::string_view s) { return Nine(s, Mod11Low0); }
bool IeSE(std::string_view s) { return Nine(s, Mod11High0); }

using IeRule = bool (*)(std::string_view);

// Built on the first call and then shared, so iterators from separate calls can be compared, as
// ValidaIE does with find and end.
const std::map<std::string_view, IeRule>& IeRules() {
  static const std::map<std::string_view, IeRule> rules = {
      {"AC", IeAC}, {"AL", IeAL}, {"AP", IeAP}, {"AM", IeAM}, {"BA", IeBA}, {"CE", IeCE},
      {"DF", IeDF}, {"ES", IeES}, {"GO", IeGO}, {"MA", IeMA}, {"MT", IeMT}, {"MS", IeMS},
      {"MG", IeMG}, {"PA", IePA}, {"PB", IePB}, {"PR", IePR}, {"PE", IePE}, {"PI", IePI},
      {"RJ", IeRJ}, {"RN", IeRN}, {"RS", IeRS}, {"RO", IeRO}, {"RR", IeRR}, {"SC", IeSC},
      {"SP", IeSP}, {"SE", IeSE}, {"TO", IeTO}};
  return rules;
}

struct CepRange {
  // Both ends belong to the range. Leading zeros are lost, so 01000 is 1000.
  int from, to;  // first five digits
};

// Prefixes 78900 to 78999 and those under 1000 belong to no state, so they fail even when no state
// is asked for.
const std::map<std::string_view, std::vector<CepRange>>& CepRanges() {
  static const std::map<std::string_view, std::vector<CepRange>> ranges = {
      {"SP", {{1000, 19999}}}, {"RJ", {{20000, 28999}}}, {"ES", {{29000, 29999}}},
      {"MG", {{30000, 39999}}}, {"BA", {{40000, 48999}}}, {"SE", {{49000, 49999}}},
      {"PE", {{50000, 56999}}}, {"AL", {{57000, 57999}}}, {"PB", {{58000, 58999}}},
      {"RN", {{59000, 59999}}}, {"CE", {{60000, 63999}}}, {"PI", {{64000, 64999}}},
      {"MA", {{65000, 65999}}}, {"PA", {{66000, 68899}}}, {"AP", {{68900, 68999}}},
      {"AM", {{69000, 69299}, {69400, 69899}}}, {"RR", {{69300, 69399}}},
      {"AC", {{69900, 69999}}}, {"DF", {{70000, 72799}, {73000, 73699}}},
      {"GO", {{72800, 72999}, {73700, 76799}}}, {"RO", {{76800, 76999}}},
      {"TO", {{77000, 77999}}}, {"MT", {{78000, 78899}}}, {"MS", {{79000, 79999}}},
      {"PR", {{80000, 87999}}}, {"SC", {{88000, 89999}}}, {"RS", {{90000, 99999}}}};
  return ranges;
}

const std::map<std::string_view, int>& UfCodes() {
  static const std::map<std::string_view, int> codes = {
      {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17},
      {"MA", 21}, {"PI", 22}, {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27},
      {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32}, {"RJ", 33}, {"SP", 35}, {"PR", 41},
      {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53}};
  return codes;
}

int CnpjValue(char c) { return c - '0'; }

bool CnpjCharsOk(std::string_view s) {
  if (s.size() != 14) return false;
  for (std::size_t i = 0; i < 14; ++i) {
    char c = s[i];
    bool digit = c >= '0' && c <= '9';
    bool letter = c >= 'A' && c <= 'Z';
    // The last two places hold check digits, so letters are refused there.
    if (!(digit || (letter && i < 12))) return false;
  }
  return true;
}

int CnpjDigit(std::string_view s, std::size_t n) {
  int sum = 0;
  // For 11222333000181 twelve characters start at weight 5: sum 102, remainder 3, digit 8.
  // Thirteen start at 6: sum 120, remainder 10, digit 1.
  int w = static_cast<int>(n) - 7;  // 5..2 then 9..2 for 12 chars; 6..2 then 9..2 for 13
  for (std::size_t i = 0; i < n; ++i) {
    sum += CnpjValue(s[i]) * w;
    w = w == 2 ? 9 : w - 1;
  }
  return Mod11Low0(sum);
}

}  // namespace detail

// Mask characters are dropped wherever they stand, so their places are not checked; other
// characters are left for the caller to judge.
std::string StripDocumentMask(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '.' && c != '-' && c != '/' && c != ' ') out += c;
  return out;
}

bool ValidaCPF(std::string_view cpf) {
  std::string s = StripDocumentMask(cpf);
  if (s.size() != 11 || !detail::AllDigits(s)) return false;
  // Equal digits can satisfy the arithmetic: for eleven ones the sums are 54 and 65, both leave 10
  // and give 1.
  if (std::all_of(s.begin(), s.end(), [&](char c) { return c == s[0]; })) return false;
  int d1 = detail::Mod11Low0(detail::DescendingSum(s, 10));
  int d2 = detail::Mod11Low0(detail::DescendingSum(s, 11));
  return d1 == detail::Digit(s, 9) && d2 == detail::Digit(s, 10);
}

bool ValidaCNPJ(std::string_view cnpj) {
  std::string s = StripDocumentMask(cnpj);
  // Fourteen zeros sum to 0 and would match their own check digits, hence the explicit refusal.
  if (!detail::CnpjCharsOk(s) || s == "00000000000000") return false;
  return detail::CnpjDigit(s, 12) == detail::Digit(s, 12) &&
         detail::CnpjDigit(s, 13) == detail::Digit(s, 13);
}

bool ValidaUF(std::string_view uf) { return detail::UfCodes().count(uf) > 0; }

int CodigoUF(std::string_view uf) {
  auto it = detail::UfCodes().find(uf);
  return it == detail::UfCodes().end() ? 0 : it->second;
}

bool ValidaIE(std::string_view ie, std::string_view uf) {
  auto it = detail::IeRules().find(uf);
  // The state is tested before the word ISENTO, so that word with an unknown state is false.
  if (it == detail::IeRules().end()) return false;
  if (ie == "ISENTO") return true;
  std::string s = StripDocumentMask(ie);
  // A leading P gets past the digit test for SP alone. Empty text fails AllDigits.
  bool rural = uf == "SP" && !s.empty() && s[0] == 'P';
  if (!rural && !detail::AllDigits(s)) return false;
  return it->second(s);
}

bool ValidaCEP(std::string_view cep, std::string_view uf) {
  std::string s = StripDocumentMask(cep);
  if (s.size() != 8 || !detail::AllDigits(s)) return false;
  int prefix = static_cast<int>(detail::ToNumber(s.substr(0, 5)));
  for (const auto& [state, ranges] : detail::CepRanges()) {
    // An empty uf tries every state; an unknown one matches none and ends in false.
    if (!uf.empty() && state != uf) continue;
    for (const auto& r : ranges)
      if (prefix >= r.from && prefix <= r.to) return true;
  }
  return false;
}

bool ValidaCodigoMunicipio(long long code) {
  if (code == 9999999) return true;
  // A right check digit does not make a municipality (3500006 has one): only the list does.
  static constexpr std::int32_t kMunicipios[] = {
#include "municipios_ibge.inc"
  };
  // Binary search needs the list in ascending order, or listed codes may be missed. The comparison
  // is made in the wider type of code, so a large value is not cut down to match an entry.
  return std::binary_search(std::begin(kMunicipios), std::end(kMunicipios), code);
}

bool ValidaGTIN(std::string_view gtin) {
  std::size_t n = gtin.size();
  // No mask is stripped here, so a separator fails. The length test also refuses empty text before
  // n - 1 is used.
  if ((n != 8 && n != 12 && n != 13 && n != 14) || !detail::AllDigits(gtin)) return false;
  int sum = 0;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // Weights 3,1,3,... from the digit next to the check digit.
    int w = ((n - 1 - i) % 2 == 1) ? 3 : 1;
    sum += detail::Digit(gtin, i) * w;
  }
  // For 7891000315507 the sum is 73, and 10 - 3 is 7. The outer modulo turns 10 into 0 when the
  // sum is a multiple of 10.
  return (10 - sum % 10) % 10 == detail::Digit(gtin, n - 1);
}

}  // namespace platform::util
