#pragma once
// Field validators the register writers call before writing a line; each returns
// true when the value is acceptable. Document rules come from platform/util; the
// document texts must come without mask characters, as the file carries them.
#include <string>
#include <string_view>

namespace fiscal::sped {

bool TXTValidaUF(std::string_view uf);
bool TXTValidaCNPJ(std::string_view cnpj);  // the empty text is accepted
bool TXTValidaCPF(std::string_view cpf);    // the empty text is accepted
bool TXTValidaIE(std::string_view ie, std::string_view uf);
bool TXTValidaCEP(std::string_view cep, std::string_view uf);
bool TXTValidaCodMunicipio(long long code);
bool TXTValidaCodGenero(std::string_view genero);  // "00" to "99"
bool TXTValidaCodCons(std::string_view codMod, std::string_view codCons);
std::string TXTPadZeros(std::string_view text, int length);  // never cuts

}  // namespace fiscal::sped
