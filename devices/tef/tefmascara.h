#pragma once
// Card data kept out of logs and backup copies: a card number keeps only its
// first 6 and last 4 digits; holder names and expiry dates are left out.
#include <string>
#include <string_view>

#include "devices/tef/tefarquivo.h"

namespace devices::tef {

// Every card number in the text (13 to 19 digits passing the Luhn check, in
// one run or in groups split by single blanks or hyphens) is masked with "*"
// between its first 6 and last 4 digits.
std::string MascararNumerosCartao(std::string_view texto);
// A named key (lower case) whose value is card data no log or file may keep:
// passwords, expiry, holder, security code, track.
bool ChaveSecreta(std::string_view chave);
// A key-value line: the value of a holder-name or expiry field becomes
// "***"; other values have their card numbers masked (escaped values too).
// A line led by a secret key word keeps only that word, whatever follows it
// ("titular : NAME", "\"validade\"\t12/29").
std::string MascararLinha(std::string_view linha);
// Line by line, for log text that may hold whole files.
std::string MascararTexto(std::string_view texto);
// The content as a backup copy may hold it.
TOrviTEFArquivo ConteudoSeguro(const TOrviTEFArquivo& conteudo);

}  // namespace devices::tef
