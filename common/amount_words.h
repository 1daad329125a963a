#pragma once
// Amounts of money in Brazilian Portuguese words, for printed receipts and
// duplicates. Plain functions over constant word tables.
#include <string>
#include <string_view>

namespace common {

// Lower-case words of an amount given as text: the digits of the reais, a
// comma and the digits of the cents ("2345,00" -> "dois mil, trezentos e
// quarenta e cinco reais"). " reais" and " centavos" are always plural.
// Up to six digits of reais; seven or more give no words for the reais.
// A character other than a digit where a word is taken throws
// platform::sys::Exception (the integer conversion error).
std::string Extenso(std::string_view valor);
// Hundreds word of one digit; nothing for "0".
std::string ExtensoCentena(std::string_view digito);
// Words of a one- or two-digit number; only the first two characters count.
std::string ExtensoDezena(std::string_view dezena);
std::string ExtensoMil();

// Capital words without accents of an amount up to 999 999 999 999,99, with
// REAL/REAIS and CENTAVO/CENTAVOS in the singular where it applies
// (1500.5 -> "UM MIL, QUINHENTOS REAIS E CINQUENTA CENTAVOS"; 0 -> "ZERO").
// A negative amount reads like its absolute value. Never throws.
std::string ExtensoMaiusculo(double valor);
// Words of a group of three digits ("120" -> "CENTO E VINTE"); nothing for "000".
std::string ExtensoGrupoMaiusculo(std::string_view grupo);

}  // namespace common
