#pragma once
// Text procedures of the station's files: UTF-16 as the scramble and the
// printer maker's library see text, the scramble of the [OUTROS] switches,
// and the punctuation strip of the printer's CNPJ and IE.
#include <string>

namespace estacao {

// Invalid bytes pass as themselves.
std::u16string Utf16(const std::string& s);
std::string Utf8(const std::u16string& s);
// Exclusive-or of each character (UTF-16 code) with the repeating key; a
// character equal to its key character stays. The same call restores the text.
std::string Criptografa(const std::string& texto, const std::string& chave);
// Deletes . - , / : ( and ).
std::string RetiraMascaraCompleta(const std::string& texto);

}  // namespace estacao
