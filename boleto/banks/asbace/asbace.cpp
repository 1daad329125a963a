// The shared ASBACE key.
#include "boleto/banks/asbace/asbace.h"

#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto::asbace {

namespace {

// Weights from the rightmost digit: 2, 1, 2, ...
int Modulo10(const std::string& s) {
    int soma = 0;
    for (std::size_t k = 0; k < s.size(); ++k) {
        // Taking 9 from a product above 9 equals adding its two digits: 7 * 2 = 14 counts 5.
        const int p = (s[s.size() - 1 - k] - '0') * (k % 2 == 0 ? 2 : 1);
        soma += p > 9 ? p - 9 : p;
    }
    return soma % 10 == 0 ? 0 : 10 - soma % 10;
}

// Weights from the rightmost digit: 2 to 7, again from 2.
int Resto11(const std::string& s) {
    int soma = 0;
    for (std::size_t k = 0; k < s.size(); ++k) soma += (s[s.size() - 1 - k] - '0') * static_cast<int>(2 + k % 6);
    return soma % 11;
}

}  // namespace

// A 23-digit base plus the two digits gives the 25 of a barcode free field.
std::string Chave(const std::string& base) {
    if (base.size() != 23 || detail::DigitsOnly(base) != base)
        throw EOrviBoleto("Chave ASBACE: a base \"" + base + "\" não tem 23 dígitos");
    return base + Digitos(base);
}

std::string Digitos(const std::string& base) {
    if (base.empty() || detail::DigitsOnly(base) != base)
        throw EOrviBoleto("Chave ASBACE: \"" + base + "\" não é um número");
    // For base "70" the sum is 7, so the first digit is 3. Over "703" the weighted sum is 6 + 0 +
    // 28 = 34, remainder 1, which sends it to the loop.
    int primeiro = Modulo10(base);
    int r = Resto11(base + std::to_string(primeiro));
    if (r != 1) return std::to_string(primeiro) + std::to_string(r == 0 ? 0 : 11 - r);
    for (int tentativa = 0; tentativa < 10; ++tentativa) {
        // Raising the first digit adds 2 to the weighted sum, so remainder 1 becomes 3 and the
        // second digit 8: "70" ends with "48". The wrap from 9 to 0 takes 18 away instead, giving
        // remainder 5 and digit 6.
        primeiro = (primeiro + 1) % 10;
        r = Resto11(base + std::to_string(primeiro));
        const int segundo = r == 0 ? 0 : r == 1 ? 1 : 11 - r;
        if (segundo != 1) return std::to_string(primeiro) + std::to_string(segundo);
    }
    throw EOrviBoleto("Chave ASBACE: nenhum dígito serve à base " + base);
}

std::string Agrupada(const std::string& chave) {
    std::string s;
    // A shorter key ends in a partial group, still followed by a blank; characters past the 25th
    // are dropped.
    for (std::size_t i = 0; i < 24 && i < chave.size(); i += 4) s += chave.substr(i, 4) + " ";
    if (chave.size() > 24) s += chave.substr(24, 1);
    return s;
}

}  // namespace boleto::asbace
