#pragma once
// File names made from what a SEFAZ answer carries. A peer's text never
// becomes part of a path unless it is the number the layout promises: a
// 44-digit access key, or an event Id of digits only.

#include <string>
#include <string_view>

namespace fiscal::dfe {

// The key itself when it is 44 digits; otherwise raises EOrviDFeException
// naming what it was taken for.
std::string ChaveParaNomeArquivo(std::string_view chave, std::string_view origem);

// Prefix of a saved event found in an answer: the 52 characters after the
// first `Id=` of the text, past its opening quote and the letters "ID"
// (event code, key and sequence). Empty when the text has no "Id=" (the
// caller then uses the time); raises EOrviDFeException when those
// characters are not 52 digits.
std::string PrefixoArquivoEvento(std::string_view xmlEvento);

}  // namespace fiscal::dfe
