#pragma once
// The windowless steps of a program's start, on the program's connection:
// the version of the program against the database, the sign-in (password or
// one-time token), the password change, the user's companies and one
// station per seat. The program shell (program_shell.h) and the programs'
// own sign-in services are made of these; every value is a bound parameter.
#include "common/password_change.h"

#include <platform/db/database.h>
#include <platform/db/transaction.h>

#include <functional>
#include <string>
#include <vector>

namespace common {

// The connection a step works on, opened on demand; it raises the
// connection's error when it cannot connect.
using DatabaseOpener = std::function<platform::db::Database&()>;

// ---- The version of the program against the database's VERSAO

// How a program compares its versao.txt ([Controle] versao, Release) with
// VERSAO, and the texts of a refusal.
struct VersionRule {
    std::string product;        // written to versao.txt as [Controle] Produto
    std::string missingTitle;   // the title when versao.txt is missing
    std::string mismatchTitle;  // the title when the versions differ
    // The refusal's text from the program's and the database's version.
    std::function<std::string(const std::string& program, const std::string& database)> mismatch;
    // false: the last row by IDVERSAO, "versao.Release" compared as text;
    // true: the highest row by number, each part compared as a number.
    bool numeric = false;
};

inline constexpr const char* kVersionFileMissing = "Arquivo versao.txt não encontrado!\rFavor reinstalar o sistema.";

struct VersionAnswer {
    bool ok = true;
    std::string message;  // the refusal, for MensagemDialogo kind "ERRO"
    std::string title;
    std::string release;  // the program's release, when ok
};

// versao.txt of `folder` against the newest VERSAO row. A missing file
// answers before the database is opened; database errors propagate.
VersionAnswer CheckVersion(const DatabaseOpener& database, const std::string& folder, const VersionRule& rule);
// The same read in `t` (started when not active, left to the caller to end),
// so a start-up's checks share one transaction.
VersionAnswer CheckVersion(platform::db::Transaction& t, const std::string& folder, const VersionRule& rule);

// ---- Users

enum class SignInResult { Ok, UnknownUser, WrongPassword, Failed };
// "" for Ok, "Usuário não Cadastrado", "Senha Inválida", "Erro ao Selecionar o Usuário".
const char* SignInMessage(SignInResult r);

struct SignedUser {
    int code = 0;
    std::string name;
};

// The user whose NOME_USU equals `user` as given (trimming is the caller's
// choice); the password as typed against the stored salted hash. Any
// failure of the database answers Failed.
SignInResult SignIn(const DatabaseOpener& database, const std::string& user, const std::string& password,
                    SignedUser& out);

// The user's row without a password (the caller checked who it is):
// Ok, UnknownUser or Failed.
SignInResult LookUpUser(const DatabaseOpener& database, const std::string& user, SignedUser& out);

// The command line's sign-in: the one-time token file of common/entrada_token.h
// (consumed in every case) in place of the password. A refused token
// answers WrongPassword.
SignInResult SignInWithToken(const DatabaseOpener& database, const std::string& user, const std::string& tokenFile,
                             SignedUser& out);

// The text stored in SENHA_USU for a password: the salted hash of the
// trimmed password (trailing blanks typed at sign-in then do not match).
std::string PasswordHash(const std::string& password);

// The password change of the sign-in (TFrmAlterarSenha): "" when saved, else
// the message ("Digite o Nome do Usuário", "Digite a Nova Senha", "Nova Senha
// não Confere", "Usuário não Cadastrado", "Senha atual não confere", "Erro ao
// atualizar a senha"; a failed read answers "Usuário não Cadastrado" with the
// aviso "Erro ao buscar os dados do usuário").
ResultadoSenha ChangePassword(const DatabaseOpener& database, const std::string& user, const std::string& current,
                              const std::string& password, const std::string& repeated);

// ---- Companies

struct Company {
    int code = 0;
    std::string name;  // RAZAO_EMP
    int kind = 0;      // TIPO_EMP
    std::string cnpj;
    std::string picture;  // CAMINHO_FOTO_EMP
};
// The companies of the user, in ascending code, in a transaction of their own.
std::vector<Company> CompaniesOfUser(platform::db::Database& db, int user);

// ---- One station per seat

// Marks this connection as `station` holding `key` under the session
// variable `variable` (MV_ESTACAO holds the station's name), and answers the
// station of another live connection of the database holding the same key
// ("" when none). The marks go with the connection.
std::string ClaimSeat(platform::db::Database& db, const std::string& variable, const std::string& key,
                      const std::string& station);
// The same in `t` (started when not active, left to the caller to end): the
// mark is the connection's, whatever becomes of the transaction. A transaction
// sees the monitoring tables as at its first read of them, so `t` must not
// have read them before.
std::string ClaimSeat(platform::db::Transaction& t, const std::string& variable, const std::string& key,
                      const std::string& station);

// The machine's name ("?" when it has none).
std::string StationName();

}  // namespace common
