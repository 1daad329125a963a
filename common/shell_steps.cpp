/*
 * Carries out the steps a program takes at start and sign-in: comparing its version with the
 * database's, identifying the user, changing a password, listing the user's companies and claiming
 * a seat. Most steps answer with a result value that carries the message, leaving the display to
 * the caller. Those that take a DatabaseOpener call it only after the checks that need no
 * database, so a missing version file or an empty field is answered without opening one.
 */
#include "common/shell_steps.h"

#include "common/entrada_token.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/password.h>
#include <platform/util/text.h>

#include <unistd.h>

namespace common {

namespace sys = platform::sys;
namespace util = platform::util;
using platform::db::Query;
using platform::db::TransactionScope;

namespace {

// versao.txt's version and release ([Controle] Produto written); false when the file is missing.
bool ReadLocalVersion(const std::string& folder, const VersionRule& rule, std::string& versao, std::string& release) {
    const std::string arquivo = sys::FindFileNoCase(folder, "versao.txt");
    if (!sys::FileExists(arquivo)) return false;
    sys::TIniFile ini(arquivo);
    // The file is written to as well as read, so the program's folder has to be writable for the
    // product name to be kept.
    ini.WriteString("Controle", "Produto", rule.product);
    versao = util::Trim(ini.ReadString("Controle", "versao"));
    release = util::Trim(ini.ReadString("Controle", "Release"));
    return true;
}

VersionAnswer VersionFileMissing(const VersionRule& rule) {
    VersionAnswer r;
    r.ok = false;
    r.message = kVersionFileMissing;
    r.title = rule.missingTitle;
    return r;
}

// The newest VERSAO row, read in `t` as it stands, against the program's.
VersionAnswer CompareVersion(platform::db::Transaction& t, const std::string& versao, const std::string& release,
                             const VersionRule& rule) {
    VersionAnswer r;
    const std::string local = versao + "." + release;
    Query q(t.Owner(), t);
    // The numeric order needs the casts: as text "9" would rank above "10" and an old version
    // would pass for the newest.
    q.SetSQL(rule.numeric ? "SELECT FIRST 1 NUM_VERSAO, NUM_RELEASE FROM VERSAO "
                            "ORDER BY CAST(NUM_VERSAO AS INTEGER) DESC, CAST(NUM_RELEASE AS INTEGER) DESC"
                          : "SELECT FIRST 1 NUM_VERSAO, NUM_RELEASE FROM VERSAO ORDER BY IDVERSAO DESC");
    q.Open();
    std::string banco;
    // Stays false when VERSAO has no rows, so in numeric mode an empty table counts as a mismatch.
    bool igual = false;
    if (!q.Eof()) {
        const std::string nv = q.FieldByName("NUM_VERSAO").AsString();
        const std::string nr = q.FieldByName("NUM_RELEASE").AsString();
        if (rule.numeric) {
            banco = util::Trim(nv) + "." + util::Trim(nr);
            int a = 0, b = 0, c = 0, d = 0;
            // Comparing numbers makes "05" equal to "5". If one of the four parts is not an
            // integer, the versions count as different.
            igual = sys::TryStrToInt(util::Trim(nv), a) && sys::TryStrToInt(util::Trim(nr), b) &&
                    sys::TryStrToInt(versao, c) && sys::TryStrToInt(release, d) && a == c && b == d;
        } else {
            banco = util::Trim(nv + "." + nr);
        }
    }
    q.Close();
    // In text mode the joined strings must be identical, so "2.05" and "2.5" differ. An empty
    // table leaves banco empty, which cannot match, as local holds at least the dot.
    if (!rule.numeric) igual = local == banco;
    if (!igual) {
        r.ok = false;
        // The mismatch callback is optional; without it the message is empty and ok = false alone
        // carries the refusal.
        r.message = rule.mismatch ? rule.mismatch(local, banco) : std::string();
        r.title = rule.mismatchTitle;
        return r;
    }
    // The release is filled in only when the versions agree.
    r.release = release;
    return r;
}

}  // namespace

VersionAnswer CheckVersion(const DatabaseOpener& database, const std::string& folder, const VersionRule& rule) {
    std::string versao, release;
    if (!ReadLocalVersion(folder, rule, versao, release)) return VersionFileMissing(rule);
    platform::db::Database& db = database();
    TransactionScope scope(db.DefaultTransaction());
    VersionAnswer r = CompareVersion(db.DefaultTransaction(), versao, release, rule);
    // A mismatch is a normal answer and commits as well; only an exception leaves the scope
    // uncommitted.
    scope.Commit();
    return r;
}

// Same check inside the caller's transaction, which is started if needed and left open for the
// caller to end.
VersionAnswer CheckVersion(platform::db::Transaction& t, const std::string& folder, const VersionRule& rule) {
    std::string versao, release;
    if (!ReadLocalVersion(folder, rule, versao, release)) return VersionFileMissing(rule);
    t.EnsureActive();
    return CompareVersion(t, versao, release, rule);
}

const char* SignInMessage(SignInResult r) {
    switch (r) {
    case SignInResult::Ok: return "";
    case SignInResult::UnknownUser: return "Usuário não Cadastrado";
    case SignInResult::WrongPassword: return "Senha Inválida";
    // Failed shares the general text after the switch, which also covers a value outside the
    // enumeration.
    case SignInResult::Failed: break;
    }
    return "Erro ao Selecionar o Usuário";
}

namespace {

// The user's row; with `password` set, its stored hash is checked.
SignInResult FindUser(const DatabaseOpener& database, const std::string& user, const std::string* password,
                      SignedUser& out) {
    // Opening the database lies inside the try as well, so a connection failure becomes Failed
    // instead of an exception.
    try {
        platform::db::Database& db = database();
        TransactionScope scope(db.DefaultTransaction());
        Query q(db);
        q.SetSQL("SELECT COD_USU, NOME_USU, SENHA_USU FROM USUARIO WHERE NOME_USU = :USUARIO");
        q.ParamByName("USUARIO").SetAsString(user);
        q.Open();
        if (q.Eof()) {
            q.Close();
            scope.Commit();
            return SignInResult::UnknownUser;
        }
        // A refused password leaves nothing to commit: the scope rolls back.
        if (password && !util::VerifyPassword(*password, util::Trim(q.FieldByName("SENHA_USU").AsString())))
            return SignInResult::WrongPassword;
        // Collected in a local and copied to out after the commit, so out is unchanged for any
        // result but Ok.
        SignedUser u;
        u.code = q.FieldByName("COD_USU").AsInteger();
        u.name = q.FieldByName("NOME_USU").AsString();
        q.Close();
        scope.Commit();
        out = u;
        return SignInResult::Ok;
    } catch (const std::exception&) {
        return SignInResult::Failed;
    }
}

}  // namespace

SignInResult SignIn(const DatabaseOpener& database, const std::string& user, const std::string& password,
                    SignedUser& out) {
    return FindUser(database, user, &password, out);
}

// No password is checked here: finding the name is enough for Ok, so the caller must have
// established by other means who the user is.
SignInResult LookUpUser(const DatabaseOpener& database, const std::string& user, SignedUser& out) {
    return FindUser(database, user, nullptr, out);
}

SignInResult SignInWithToken(const DatabaseOpener& database, const std::string& user, const std::string& tokenFile,
                             SignedUser& out) {
    // The token stands in for the password and is checked before the database is opened; a refused
    // one is reported like a wrong password.
    if (!ConsomeTokenEntrada(tokenFile, user)) return SignInResult::WrongPassword;
    return FindUser(database, user, nullptr, out);
}

// Trims before hashing, matching ChangePassword, which compares the new passwords trimmed and
// verifies the current one trimmed.
std::string PasswordHash(const std::string& password) { return util::HashPassword(util::Trim(password)); }

// Checks the fields first, then reads the user, verifies the current password and writes the new
// hash. Each refusal returns at once, telling the window which field to focus, whether to clear
// the fields and whether to close.
ResultadoSenha ChangePassword(const DatabaseOpener& database, const std::string& user, const std::string& current,
                              const std::string& password, const std::string& repeated) {
    using Foco = ResultadoSenha::Foco;
    auto resposta = [](bool gravou, const char* m, Foco f, bool limpa, bool fecha, std::string aviso = {}) {
        ResultadoSenha r;
        r.gravou = gravou;
        r.mensagem = m;
        r.foco = f;
        r.limpaCampos = limpa;
        r.fecha = fecha;
        r.aviso = std::move(aviso);
        return r;
    };
    const std::string u = util::Trim(user);
    if (u.empty()) return resposta(false, "Digite o Nome do Usuário", Foco::Usuario, false, false);
    if (password.empty() || repeated.empty())
        return resposta(false, "Digite a Nova Senha", Foco::NovaSenha, false, false);
    // Surrounding spaces are ignored, so "abc " and "abc" agree; PasswordHash trims in the same
    // way before storing.
    if (util::Trim(password) != util::Trim(repeated))
        return resposta(false, "Nova Senha não Confere", Foco::NovaSenha, false, false);
    std::string aviso;
    int cod = 0;
    std::string guardada;
    try {
        platform::db::Database& db = database();
        // Reading and writing use two separate transactions, so none stays open while the password
        // is verified.
        TransactionScope scope(db.DefaultTransaction());
        Query q(db);
        q.SetSQL("SELECT COD_USU, SENHA_USU FROM USUARIO WHERE NOME_USU = :NOME");
        q.ParamByName("NOME").SetAsString(u);
        q.Open();
        if (!q.Eof()) {
            cod = q.FieldByName("COD_USU").AsInteger();
            guardada = util::Trim(q.FieldByName("SENHA_USU").AsString());
        }
        q.Close();
        scope.Commit();
    } catch (const std::exception&) {
        // The error, then the same answer as for an unknown user.
        aviso = "Erro ao buscar os dados do usuário";
        cod = 0;
    }
    // Code 0 stands for both no such user and a failed read; a non-empty aviso tells the second
    // case apart.
    if (cod == 0) return resposta(false, "Usuário não Cadastrado", Foco::Usuario, true, false, aviso);
    if (!util::VerifyPassword(util::Trim(current), guardada))
        return resposta(false, "Senha atual não confere", Foco::SenhaAtual, false, false);
    try {
        platform::db::Database& db = database();
        TransactionScope scope(db.DefaultTransaction());
        Query q(db);
        q.SetSQL("UPDATE USUARIO SET SENHA_USU = :SENHA WHERE COD_USU = :COD");
        q.ParamByName("SENHA").SetAsString(PasswordHash(password));
        q.ParamByName("COD").SetAsInteger(cod);
        q.ExecSQL();
        scope.Commit();
    } catch (const std::exception&) {
        // An update that failed closes the window too; gravou = false is what tells the caller
        // that the old password still applies.
        return resposta(false, "Erro ao atualizar a senha", Foco::Nenhum, true, true);
    }
    return resposta(true, "Senha Atualizada com sucesso", Foco::Nenhum, true, true);
}

std::vector<Company> CompaniesOfUser(platform::db::Database& db, int user) {
    std::vector<Company> out;
    // Uses its own transaction, so the default one is neither committed nor disturbed.
    platform::db::Transaction tr(db);
    tr.StartTransaction();
    Query q(db, tr);
    q.SetSQL("SELECT E.COD_EMP, E.RAZAO_EMP, E.TIPO_EMP, E.CNPJ_EMP, E.CAMINHO_FOTO_EMP FROM EMPRESA_USUARIO EU"
             " JOIN EMPRESA E ON E.COD_EMP = EU.COD_EMP WHERE EU.COD_USU = :CODUSU ORDER BY E.COD_EMP");
    q.ParamByName("CODUSU").SetAsInteger(user);
    q.Open();
    // The values fill Company by position, so the column order of the SELECT and the order of the
    // structure's fields must change together. A user without companies gives an empty list.
    for (; !q.Eof(); q.Next())
        out.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsInteger(), q.Fields(3).AsString(),
                       q.Fields(4).AsString()});
    q.Close();
    tr.Commit();
    return out;
}

// Claims in a transaction of its own. The commit does not undo the mark, because USER_SESSION
// variables belong to the connection and last until it ends.
std::string ClaimSeat(platform::db::Database& db, const std::string& variable, const std::string& key,
                      const std::string& station) {
    platform::db::Transaction t(db);
    const std::string outra = ClaimSeat(t, variable, key, station);
    t.Commit();
    return outra;
}

// Marks this connection with the key, then looks for another connection bearing the same one. An
// empty result means that none was found; otherwise it is that station's name, or "?" when it set
// none. The mark stays even when another holder is found.
std::string ClaimSeat(platform::db::Transaction& t, const std::string& variable, const std::string& key,
                      const std::string& station) {
    platform::db::Database& db = t.Owner();
    // The transaction must not have read the monitoring tables before, or the search below would
    // work on that older view.
    t.EnsureActive();
    Query q(db, t);
    // Session variables: every live connection of the database shows its
    // seat to the others through the monitoring tables.
    q.SetSQL("SELECT RDB$SET_CONTEXT('USER_SESSION', :VARIAVEL, :CHAVE), "
             "RDB$SET_CONTEXT('USER_SESSION', 'MV_ESTACAO', :ESTACAO) FROM RDB$DATABASE");
    q.ParamByName("VARIAVEL").SetAsString(variable);
    q.ParamByName("CHAVE").SetAsString(key);
    q.ParamByName("ESTACAO").SetAsString(util::LeftStr(station, 200));
    // Running the SELECT sets the variables; its result is not needed. Marking before searching
    // matters: if two stations searched first, both could find the seat free.
    q.Open();
    q.Close();
    // The transaction's view of the monitoring tables is taken at its first
    // read of them, here, after the mark above.
    q.SetSQL("SELECT FIRST 1 COALESCE(N.MON$VARIABLE_VALUE, '?') FROM MON$CONTEXT_VARIABLES C "
             "LEFT JOIN MON$CONTEXT_VARIABLES N ON N.MON$ATTACHMENT_ID = C.MON$ATTACHMENT_ID AND "
             "N.MON$VARIABLE_NAME = 'MV_ESTACAO' "
             "WHERE C.MON$VARIABLE_NAME = :VARIAVEL AND C.MON$VARIABLE_VALUE = :CHAVE AND "
             "C.MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
    q.ParamByName("VARIAVEL").SetAsString(variable);
    q.ParamByName("CHAVE").SetAsString(key);
    q.Open();
    const std::string outra = q.Eof() ? "" : q.Fields(0).AsString();
    q.Close();
    return outra;
}

std::string StationName() {
    char nome[256] = {};
    // One byte less than the zeroed buffer is offered, so a name that fills it still ends in a
    // zero. On failure "?" is returned, the same text ClaimSeat uses for an unnamed station.
    if (::gethostname(nome, sizeof nome - 1) != 0) return "?";
    return nome;
}

}  // namespace common
