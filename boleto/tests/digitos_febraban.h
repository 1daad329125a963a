#pragma once
// Check digits written out on their own from the published rules, for the
// tests that check what the code composed (bank tests, the back office's
// boletos, the shop-day scenario). Header only, no dependencies.
#include <string>

namespace boleto::testing {

// FEBRABAN's general digit of a 44-digit bar code: weights 2 to 9 from the
// right over the other 43 digits, 11 less the remainder; 0, 10 and 11 give 1.
inline std::string DigitoGeralFebraban(const std::string& barras) {
    if (barras.size() != 44) return {};
    const std::string d = barras.substr(0, 4) + barras.substr(5);
    int soma = 0, peso = 2;
    for (auto it = d.rbegin(); it != d.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = 11 - soma % 11;
    return std::to_string(r == 0 || r == 10 || r == 11 ? 1 : r);
}

// Whether the bar code carries its general digit.
inline bool DigitoGeralConfere(const std::string& barras) {
    return barras.size() == 44 && barras.substr(4, 1) == DigitoGeralFebraban(barras);
}

// Bradesco's nosso-número digit: modulo 11, weights 2 to 7 from the right over
// carteira and number; remainder 1 is "P", 0 is "0".
inline std::string DigitoBradesco(const std::string& carteiraENumero) {
    int soma = 0, peso = 2;
    for (auto it = carteiraENumero.rbegin(); it != carteiraENumero.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 7 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return r == 0 ? "0" : r == 1 ? "P" : std::to_string(11 - r);
}

}  // namespace boleto::testing
