#pragma once
// The ASBACE key of the state banks (Banestes, Banrisul, BRB, Banese): 23
// digits formed by the bank, a modulo-10 digit and a modulo-11 digit. One
// helper for all of them.
#include <string>

namespace boleto::asbace {

// The 25-digit key of a 23-digit base (anything else is refused). Modulo 10
// with weights 2, 1 from the left (a product above 9 counts less 9); modulo
// 11 with weights 7 to 2 from the left over the 24 digits: remainder 0 gives
// 0, above 1 gives 11 - r. A remainder of 1 raises the first digit by one (9
// becomes 0) and the second is computed again (r = 1 now giving 1), again
// while it is 1; at most ten times, one per value of the first digit.
std::string Chave(const std::string& base);

// The two control digits of any digit text (Banrisul prints them after its
// nosso número), by the same rule.
std::string Digitos(const std::string& base);

// The key in groups of four, each followed by a blank, and its last digit.
std::string Agrupada(const std::string& chave);

}  // namespace boleto::asbace
