/*
 * Seals and opens a user's mail password and builds SMTP settings from the account's text fields.
 * Sealing and opening derive the same context from the user number, so both need the same codUsu.
 * ConfiguracaoSmtp copies the password as given, so a stored value has to pass through
 * LeSenhaEmail first.
 */
#include "common/mail_account.h"

#include <platform/cert/stored_secret.h>
#include <platform/sys/error.h>

namespace common {

namespace {

// User 7 gives "USUARIO.SENHA/7". Changing this text would leave values already sealed unreadable.
std::string Contexto(int codUsu) { return "USUARIO.SENHA/" + std::to_string(codUsu); }

// Strips spaces only, not tabs. For "  ab " the first kept position is 2 and the last is 3, so the
// length is 3 - 2 + 1 = 2.
std::string Apara(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

const char* const kSenhaEmailIlegivel =
    "A senha de email guardada não pode ser lida: digite a senha novamente no cadastro do usuário";

bool SenhaEmailSelada(const std::string& guardada) { return platform::cert::isSealedStored(guardada); }

std::string SelaSenhaEmail(const std::string& senha, int codUsu) {
    if (senha.empty()) return {};
    return platform::cert::sealStored(senha, Contexto(codUsu));
}

std::string LeSenhaEmail(const std::string& guardada, int codUsu) {
    const std::string t = Apara(guardada);
    if (t.empty()) return {};
    if (SenhaEmailSelada(t)) {
        // Any failure to open becomes one message, so callers see neither the cause nor the
        // library's own exception type.
        try {
            return platform::cert::openStored(t, Contexto(codUsu));
        } catch (const std::exception&) {
            throw platform::sys::Exception("A senha de email não pode ser lida: chave das senhas diferente ou valor alterado");
        }
    }
    throw SenhaEmailIlegivel();
}

platform::net::SmtpSettings ConfiguracaoSmtp(const std::string& smtp, const std::string& porta, const std::string& email,
                                             const std::string& senha, int conexaoSegura, int autenticacao,
                                             const std::string& caFile) {
    platform::net::SmtpSettings s;
    s.host = Apara(smtp);
    s.port = std::stoi(Apara(porta));  // not a number: stops before connecting
    // Plain text only when "Não" was chosen; otherwise TLS with the peer checked.
    if (conexaoSegura == 1)
        s.security = platform::net::SmtpSecurity::None;
    else
        s.security = s.port == 465 ? platform::net::SmtpSecurity::ImplicitTls : platform::net::SmtpSecurity::StartTls;
    s.verifyPeer = true;
    s.caFile = caFile;
    s.authenticate = autenticacao == 0;
    s.user = Apara(email);
    s.password = senha;
    return s;
}

}  // namespace common
