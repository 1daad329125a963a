#pragma once
// Sign-in of the point of sale on the shell's steps (common/program_shell.h):
// the version check against VERSAO, the company check, the user check (login
// form and command line make the same checks), the one-time sign-in token of
// the command line and the supervisor check of TfrmAuthUser.
#include "pos/core/dm.h"

#include <common/entrada_token.h>
#include <common/password_change.h>
#include <common/shell_steps.h>

#include <string>
#include <vector>

namespace pos {

// The point of sale's version rule: Produto "MVNFCE", the highest VERSAO row
// compared as numbers, the "MVPDV - Versão" texts.
const common::VersionRule& RegraVersao();

// The data module's connection for the shell's steps.
common::DatabaseOpener Banco(ContextoJanelas& dm);

// "" when versao.txt of `pasta` matches the newest VERSAO row (both columns
// descending, compared as numbers); otherwise the message to show.
std::string VerificaVersao(ContextoJanelas& dm, const std::string& pasta);

// "" when PafEcf.ini's company exists (RazaoEmp, CnpjEmp, UFEmp are set);
// otherwise the message ("Empresa não configurada!", "Empresa não cadastrada").
std::string VerificaEmpresa(ContextoJanelas& dm);
// The same reads in `t` as it stands (started when not active, left open).
std::string VerificaEmpresa(ContextoJanelas& dm, platform::db::Transaction& t);

enum class ResultadoEntrada {
    Ok = static_cast<int>(common::SignInResult::Ok),
    UsuarioNaoCadastrado = static_cast<int>(common::SignInResult::UnknownUser),
    SenhaInvalida = static_cast<int>(common::SignInResult::WrongPassword),
    Erro = static_cast<int>(common::SignInResult::Failed),
};
// The typed password against the stored salted hash; on Ok the session's
// user, REST_TIPO and the connection's USER_SESSION context are set.
ResultadoEntrada Entrar(ContextoJanelas& dm, const std::string& usuario, const std::string& senha);
const char* MensagemEntrada(ResultadoEntrada r);

// The one-time sign-in token of the command line (argument 2), the one the
// point of sale also hands to the NF-e program it starts.
using common::ConsomeTokenEntrada;
using common::CriaTokenEntrada;
// Command-line sign-in: the same checks as the login form (version,
// company, user) with the token in place of the password.
std::string EntrarPorToken(ContextoJanelas& dm, const std::string& pasta, const std::string& usuario, const std::string& token);

// The password change of the login (TFrmAlterarSenha): the new password
// is stored as a salted hash of its trimmed text.
common::ResultadoSenha AlterarSenha(ContextoJanelas& dm, const std::string& usuario, const std::string& atual, const std::string& nova,
                            const std::string& repeticao);

// The session's company as the receipt printer's header shows it (Existe
// false when the company has no row).
struct IdentificacaoDaEmpresa {
    bool Existe = false;
    std::string Nome, Endereco, Cidade, CNPJ, IE;
    // Name; address, number - district; city - state - postal code; "CNPJ: ...   IE: ...".
    std::vector<std::string> Cabecalho() const;
};
IdentificacaoDaEmpresa LeIdentificacaoDaEmpresa(ContextoJanelas& dm, platform::db::Transaction& t);

// OrviECF001.ini [Cabecalho] LIN000..LIN003 of the folder: the coupon header
// from the company's row.
void GravarINI(ContextoJanelas& dm, const std::string& pasta);
void GravarINI(ContextoJanelas& dm, const std::string& pasta, platform::db::Transaction& t);  // read in `t`, as VerificaEmpresa

struct TAuthUser {
    bool AUTORIZADO = false;
    std::string USUARIO;
    int COD_USUARIO = 0;
};
// The signed-in user is in a supervisor group: authorised without a dialog.
bool UsuarioSupervisor(ContextoJanelas& dm, int codUsu);
enum class ResultadoSupervisor { Ok, NaoEncontrado, SenhaInvalida, SemPermissao };
// The dialog's check of a typed supervisor (password as typed).
ResultadoSupervisor ConfereSupervisor(ContextoJanelas& dm, const std::string& usuario, const std::string& senha, TAuthUser& r);

}  // namespace pos
