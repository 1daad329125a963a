#pragma once
// UsuarioService: what the user register does with the database, without
// windows — the user row with its mail settings, the mail password sealed
// (authenticated encryption, key outside the database), the company links,
// and the test mail. A stored mail password that is not sealed cannot be
// read: it is asked for again and written sealed.
#include <platform/db/database.h>

#include <common/mail_account.h>
#include <platform/net/smtp.h>

#include <string>
#include <vector>

namespace backoffice::admin {

struct DadosUsuario {
    int codigo = 0;  // 0: a new user (the next free code is given)
    std::string nome, senhaLogin;  // senhaLogin "" keeps the stored sign-in password
    int grupo = 0;
    bool operadorCaixa = false;
    std::string smtp, porta, remetente, email, senhaEmail, emailRetorno;
    // The stored mail password could not be read; while senhaEmail stays ""
    // the stored value is left as it is.
    bool senhaEmailIlegivel = false;
    int conexaoSegura = 0;  // 0 yes, 1 no
    int protocoloSsl = 0;   // kept as chosen; every choice means TLS 1.2 or later
    int autenticacao = 0;   // 0 yes, 1 no
};

struct EmpresaVinculada {
    int codigo = 0;
    std::string razao;
};

// The mail password's forms live with the mail account (common).
using common::LeSenhaEmail;
using common::SelaSenhaEmail;
using common::SenhaEmailSelada;

// The server settings for the user's mail (see common::ConfiguracaoSmtp);
// the trust store is dovuzazodav.ini [ConfiguracaoLocal] CA_EMAIL, or the system's.
platform::net::SmtpSettings ConfiguracaoSmtp(const DadosUsuario& u);

class UsuarioService {
public:
    explicit UsuarioService(platform::db::Database& db) : db_(db) {}
    // Inserts (next free code, set in u.codigo) or updates by code; throws on
    // a database error after the rollback.
    void Grava(DadosUsuario& u);
    // The user with the mail password in clear; a stored value that cannot
    // be read gives "" and senhaEmailIlegivel. False when there is no such user.
    bool Le(int codigo, DadosUsuario& u);
    // "" when linked; otherwise "erro ao gravar a empresa/usuário\rVerifique se já foi gravado".
    std::string VinculaEmpresa(int codUsu, int codEmp);
    // "" when unlinked, else "Erro ao Excluir a Empresa/Usuário".
    std::string DesvinculaEmpresa(int codUsu, int codEmp);
    std::vector<EmpresaVinculada> BuscaItem(int codUsu);
    // The checks and the test message: "" when sent, else the message to show
    // with its title (first and second element).
    std::pair<std::string, std::string> TestaEmail(const DadosUsuario& u);

private:
    // One statement on a link (":U", ":E") in its own unit of work; `erro` when it fails.
    std::string Vinculo(const char* sql, int codUsu, int codEmp, const char* erro);
    platform::db::Database& db_;
};

}  // namespace backoffice::admin
