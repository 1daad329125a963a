#pragma once
// The signed-in user's mail account as USUARIO keeps it: the mail password
// sealed per user (authenticated encryption, key outside the database), the
// older substitution-cipher form still read, and the server settings made
// from the account.
#include <platform/net/smtp.h>

#include <string>

namespace common {

// The substitution of the older stored form (the same call ciphers and
// deciphers; characters in no table are dropped), and its hexadecimal steps.
std::string Criptografar(const std::string& texto);
std::string StringToHex(const std::string& texto);
std::string HexToString(const std::string& hex);
// The older stored form of a password framed with the time of day.
std::string SenhaEmailAntiga(const std::string& senha, int hora, int minuto, int segundo);

// The mail password as kept in USUARIO.SENHA of the user `codUsu` and back.
// "" stays "". LeSenhaEmail reads the sealed form and the older one; a
// sealed value of another user or key throws platform::sys::Exception.
std::string SelaSenhaEmail(const std::string& senha, int codUsu);
std::string LeSenhaEmail(const std::string& guardada, int codUsu);
bool SenhaEmailSelada(const std::string& guardada);

// TLS (implicit on port 465, else STARTTLS) with the server's certificate and
// host checked, unless the plain connection was chosen (conexaoSegura 1);
// every old protocol choice counts as secure. autenticacao 0 logs in with
// the address and password. A port that is no number throws before any
// connection. caFile "" is the system's trust store.
platform::net::SmtpSettings ConfiguracaoSmtp(const std::string& smtp, const std::string& porta, const std::string& email,
                                             const std::string& senha, int conexaoSegura, int autenticacao,
                                             const std::string& caFile);

}  // namespace common
