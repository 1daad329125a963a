#pragma once
// Document validators of the Brazilian registers: CPF, CNPJ, state registration
// (inscrição estadual) of every state, postal code (CEP) by state range, IBGE
// municipality code (by the IBGE list) and GTIN check digits. Each answers accepted or not; none throws.
#include <string>
#include <string_view>

namespace platform::util {

// The text without the usual mask characters (".", "-", "/", blanks).
std::string StripDocumentMask(std::string_view text);

// 11 digits with both check digits right; masked input ("123.456.789-09") is accepted.
// A run of one repeated digit is rejected.
bool ValidaCPF(std::string_view cpf);

// 14 characters with both check digits right; the first 12 may be digits or capital
// letters (the alphanumeric CNPJ, each character weighing its ASCII code minus 48).
// Masked input is accepted; all zeros is rejected.
bool ValidaCNPJ(std::string_view cnpj);

// A valid two-letter state abbreviation ("EX" for abroad is not one).
bool ValidaUF(std::string_view uf);

// IBGE code of the state (35 for "SP"), 0 when unknown.
int CodigoUF(std::string_view uf);

// State registration of the state `uf`, by that state's public check-digit rule.
// "ISENTO" is accepted for every state; an empty text is not.
bool ValidaIE(std::string_view ie, std::string_view uf);

// Eight digits (a "-" mask is accepted) inside the postal ranges of `uf`; with an empty
// `uf` any CEP of a known range passes.
bool ValidaCEP(std::string_view cep, std::string_view uf);

// Seven-digit IBGE municipality code of the built-in IBGE list, or 9999999 (abroad).
bool ValidaCodigoMunicipio(long long code);

// GTIN-8, 12, 13 or 14 with its modulo-10 check digit.
bool ValidaGTIN(std::string_view gtin);

}  // namespace platform::util
