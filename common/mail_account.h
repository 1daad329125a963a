#pragma once
// The signed-in user's mail account as USUARIO keeps it: the mail password
// sealed per user (authenticated encryption, key outside the database), and
// the server settings made from the account.
#include <platform/net/smtp.h>
#include <platform/sys/error.h>

#include <string>

namespace common {

// A stored value that is not sealed (the older system's own form, whose
// cipher is not known here): the password has to be typed again.
extern const char* const kSenhaEmailIlegivel;
class SenhaEmailIlegivel : public platform::sys::Exception {
public:
    SenhaEmailIlegivel() : Exception(kSenhaEmailIlegivel) {}
};

// The mail password as kept in USUARIO.SENHA of the user `codUsu` and back.
// "" stays "". LeSenhaEmail reads only the sealed form: any other value
// throws SenhaEmailIlegivel; a sealed value of another user or key throws
// platform::sys::Exception.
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
