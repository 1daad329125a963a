/*
 * Stores and reads users with their mail settings, links them to companies and sends a test
 * message. Grava and Le are a pair: the login password is written as a hash and not handed back,
 * while the mail password is sealed with the user's code and opened again with the same code.
 * Writes run in the database's default transaction. Grava lets its errors out to the caller,
 * whereas the link methods and TestaEmail return text, empty on success.
 */
#include "backoffice/admin/usuario_service.h"

#include "backoffice/admin/leitura.h"
#include "backoffice/base/ini.h"
#include "backoffice/base/session.h"

#include <common/data_helpers.h>
#include <common/mail_account.h>
#include <platform/cert/stored_secret.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/net/http.h>
#include <platform/sys/error.h>
#include <platform/sys/paths.h>

#include <cstdlib>

namespace backoffice::admin {

namespace {

// Only spaces are trimmed, not tabs or line breaks. For two spaces, "a b" and one more space, the
// first kept position is 2 and the last 4, so 4 - 2 + 1 = 3 characters remain. Text made of spaces
// alone returns early, as there is no position to cut from.
std::string Apara(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

platform::net::SmtpSettings ConfiguracaoSmtp(const DadosUsuario& u) {
    return common::ConfiguracaoSmtp(u.smtp, u.porta, u.email, u.senhaEmail, u.conexaoSegura, u.autenticacao,
                                    LeIni("dovuzazodav.ini", "ConfiguracaoLocal", "CA_EMAIL"));
}

void UsuarioService::Grava(DadosUsuario& u) {
    auto& t = db_.DefaultTransaction();
    platform::db::Query codigo(db_, t);
    // Insert and update share this body so the parameters are set in one place. The code comes in
    // as an argument because a new user's is known only when GravaComProximoCodigo calls back, and
    // the mail password can't be sealed without it.
    auto grava = [&](int cod, bool novo) {
        platform::db::Query q(db_, t);
        // An empty login password leaves the column out of the UPDATE, keeping the current one. An
        // insert has nothing to keep and stores an empty string, not the hash of one.
        const std::string login = u.senhaLogin.empty() ? "" : ", SENHA_USU = :SENHA_USU";
        // An unreadable stored password not typed again is kept as it is.
        const bool mantemSenha = !novo && u.senhaEmailIlegivel && u.senhaEmail.empty();
        const std::string senha = mantemSenha ? "" : ", SENHA = :SENHA";
        if (novo)
            q.SetSQL("INSERT INTO USUARIO (COD_USU, NOME_USU, SENHA_USU, COD_GRUPO, OPERADOR_CAIXA, SMTP, PORTA, REMETENTE, "
                     "EMAIL, SENHA, EMAIL_RETORNO, CONEXAOSEGURA, PROTOCOLOSSL, AUTENTICACAO) VALUES (:COD_USU, :NOME_USU, "
                     ":SENHA_USU, :COD_GRUPO, :OPERADOR_CAIXA, :SMTP, :PORTA, :REMETENTE, :EMAIL, :SENHA, :EMAIL_RETORNO, "
                     ":CONEXAOSEGURA, :PROTOCOLOSSL, :AUTENTICACAO)");
        else
            q.SetSQL("UPDATE USUARIO SET NOME_USU = :NOME_USU" + login +
                     ", COD_GRUPO = :COD_GRUPO, OPERADOR_CAIXA = :OPERADOR_CAIXA, SMTP = :SMTP, PORTA = :PORTA, "
                     "REMETENTE = :REMETENTE, EMAIL = :EMAIL" + senha + ", EMAIL_RETORNO = :EMAIL_RETORNO, "
                     "CONEXAOSEGURA = :CONEXAOSEGURA, PROTOCOLOSSL = :PROTOCOLOSSL, AUTENTICACAO = :AUTENTICACAO "
                     "WHERE COD_USU = :COD_USU");
        q.ParamByName("COD_USU").SetAsInteger(cod);
        q.ParamByName("NOME_USU").SetAsString(u.nome);
        // This condition must match the SQL chosen above: :SENHA_USU exists in the insert, and in
        // the update only when a password was typed. The :SENHA parameter below is tied to
        // mantemSenha in the same way.
        if (novo || !u.senhaLogin.empty())
            q.ParamByName("SENHA_USU").SetAsString(u.senhaLogin.empty() ? "" : HashSenhaUsuario(u.senhaLogin));
        q.ParamByName("COD_GRUPO").SetAsInteger(u.grupo);
        q.ParamByName("OPERADOR_CAIXA").SetAsString(u.operadorCaixa ? "S" : "N");
        q.ParamByName("SMTP").SetAsString(u.smtp);
        q.ParamByName("PORTA").SetAsString(u.porta);
        q.ParamByName("REMETENTE").SetAsString(u.remetente);
        q.ParamByName("EMAIL").SetAsString(u.email);
        // An empty mail password typed over a readable one does replace it; only the unreadable
        // case is spared.
        if (!mantemSenha) q.ParamByName("SENHA").SetAsString(SelaSenhaEmail(u.senhaEmail, cod));
        q.ParamByName("EMAIL_RETORNO").SetAsString(u.emailRetorno);
        q.ParamByName("CONEXAOSEGURA").SetAsInteger(u.conexaoSegura);
        q.ParamByName("PROTOCOLOSSL").SetAsInteger(u.protocoloSsl);
        q.ParamByName("AUTENTICACAO").SetAsInteger(u.autenticacao);
        q.ExecSQL();
    };
    if (u.codigo == 0) {
        // `u` receives its code only when the insert has gone through, so after an exception it is
        // still 0 and a new attempt inserts again.
        u.codigo = common::GravaComProximoCodigo("USUARIO", "COD_USU", codigo, t, [&](int cod) { grava(cod, true); });
        return;
    }
    platform::db::TransactionScope escopo(t);
    grava(u.codigo, false);
    escopo.Commit();
}

bool UsuarioService::Le(int codigo, DadosUsuario& u) {
    auto& t = db_.DefaultTransaction();
    std::string guardada;
    {
        platform::db::TransactionScope escopo(t);
        platform::db::Query q(db_, t);
        q.SetSQL("SELECT * FROM USUARIO WHERE COD_USU = :C");
        q.ParamByName("C").SetAsInteger(codigo);
        q.Open();
        // `u` is untouched when the user doesn't exist; it is reset only once a row is found.
        if (q.Eof()) return false;
        auto s = [&q](const char* n) { return q.FieldByName(n).AsString(); };
        u = DadosUsuario{};
        u.codigo = codigo;
        u.nome = s("NOME_USU");
        u.grupo = q.FieldByName("COD_GRUPO").AsInteger();
        u.operadorCaixa = s("OPERADOR_CAIXA") == "S";
        u.smtp = s("SMTP");
        u.porta = s("PORTA");
        u.remetente = s("REMETENTE");
        u.email = s("EMAIL");
        // Only the sealed text is copied here; it is opened after the transaction has ended, so an
        // unreadable password can't disturb the reading of the other fields.
        guardada = s("SENHA");
        u.emailRetorno = s("EMAIL_RETORNO");
        u.conexaoSegura = q.FieldByName("CONEXAOSEGURA").AsInteger();
        u.protocoloSsl = q.FieldByName("PROTOCOLOSSL").AsInteger();
        u.autenticacao = q.FieldByName("AUTENTICACAO").AsInteger();
        q.Close();
        escopo.Commit();
    }
    try {
        u.senhaEmail = LeSenhaEmail(guardada, codigo);
    } catch (const common::SenhaEmailIlegivel&) {
        u.senhaEmail.clear();
        u.senhaEmailIlegivel = true;
    }
    return true;
}

// The statement must name its parameters :U and :E. A platform exception leaves the scope before
// Commit and is replaced by `erro`, so the database's own message is lost; other exceptions pass
// through.
std::string UsuarioService::Vinculo(const char* sql, int codUsu, int codEmp, const char* erro) {
    auto& t = db_.DefaultTransaction();
    try {
        platform::db::TransactionScope escopo(t);
        platform::db::Query q(db_, t);
        q.SetSQL(sql);
        q.ParamByName("U").SetAsInteger(codUsu);
        q.ParamByName("E").SetAsInteger(codEmp);
        q.ExecSQL();
        escopo.Commit();
        return {};
    } catch (const platform::sys::Exception&) {
        return erro;
    }
}

std::string UsuarioService::VinculaEmpresa(int codUsu, int codEmp) {
    return Vinculo("INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (:U, :E)", codUsu, codEmp,
                   "erro ao gravar a empresa/usuário\rVerifique se já foi gravado");
}

std::string UsuarioService::DesvinculaEmpresa(int codUsu, int codEmp) {
    return Vinculo("DELETE FROM EMPRESA_USUARIO WHERE COD_USU = :U AND COD_EMP = :E", codUsu, codEmp,
                   "Erro ao Excluir a Empresa/Usuário");
}

std::vector<EmpresaVinculada> UsuarioService::BuscaItem(int codUsu) {
    // Fields are read by position, so the order of the SELECT matters: 0 is the code, 1 the name.
    // The inner JOIN omits links whose company no longer exists.
    return Linhas<EmpresaVinculada>(db_, db_.DefaultTransaction(),
                                    "SELECT EU.COD_EMP, E.RAZAO_EMP FROM EMPRESA_USUARIO EU JOIN EMPRESA E ON "
                                    "E.COD_EMP = EU.COD_EMP WHERE EU.COD_USU = :U ORDER BY EU.COD_EMP",
                                    {{"U", codUsu}}, [](platform::db::Query& q) {
                                        return EmpresaVinculada{q.Fields(0).AsInteger(), q.Fields(1).AsString()};
                                    });
}

std::pair<std::string, std::string> UsuarioService::TestaEmail(const DadosUsuario& u) {
    // The first check that fails decides the message. An address only needs an "@" to pass, so the
    // text about an empty field also appears for one filled in without it.
    if (u.email.find('@') == std::string::npos) return {"Campo Email não pode ser vazio!", "ATENÇÃO"};
    if (u.emailRetorno.find('@') == std::string::npos) return {"Campo Email de Retorno não pode ser vazio!", "ATENÇÃO"};
    if (Apara(u.smtp).empty()) return {"Campo SMTP não pode ser vazio!", "ATENÇÃO"};
    const platform::net::SmtpSettings s = ConfiguracaoSmtp(u);
    platform::net::MailMessage m;
    m.fromAddress = Apara(u.email);
    m.fromName = u.remetente;
    // The test goes to the return address, while replies to it are directed to the sender.
    m.replyTo = {m.fromAddress};
    m.to = {Apara(u.emailRetorno)};
    m.subject = "Teste de Conexão";
    m.textBody = "Mensagem de teste de conexão recebida com sucesso!";
    try {
        platform::net::sendMail(s, m);
    } catch (const platform::net::NetError& e) {
        return {std::string("Erro na conexão ou autenticação: ") + e.what(), "Erro Autenticação"};
    }
    return {};
}

}  // namespace backoffice::admin
