/*
 * Signs a user in from command-line values and fills the session the program runs under. The
 * credential is settled first, then the user row is read, then the company is accepted only
 * through its link to that user, and last the user name goes to the ini file. Refusals come back
 * as the text to show. The session is built in a local copy and handed over at the end, so a
 * refused start leaves the caller's untouched.
 */
#include "nfeprogram/entrada.h"

#include <common/entrada_token.h>
#include <common/shell_steps.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cctype>

namespace nfeprogram {

namespace util = platform::util;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionScope;

std::string AbreSemSenha(platform::db::Database& db, const std::string& pasta, const std::string& usuario,
                         const std::string& token, const std::string& empresa, SessaoNFe& sessao,
                         std::istream& senhas) {
    const bool daEntrada = token == "-";
    std::string senha;
    if (daEntrada) {
        std::getline(senhas, senha);
        // getline stops at the line feed, so a line ended by CR LF can keep its CR, which would
        // otherwise count as part of the password.
        if (!senha.empty() && senha.back() == '\r') senha.pop_back();
    }
    // The token is spent whatever follows, so a refused start cannot be replayed.
    bool tokenValido = !daEntrada && common::ConsomeTokenEntrada(token, usuario);
    SessaoNFe s;
    try {
        Transaction t(db);
        TransactionScope escopo(t);
        Query q(db, t);
        q.SetSQL("SELECT COD_USU, NOME_USU FROM USUARIO WHERE NOME_USU = :USUARIO");
        q.ParamByName("USUARIO").SetAsString(usuario);
        q.Open();
        // Returning from inside the scope skips Commit; nothing is lost, since this function's own
        // queries only read.
        if (q.Eof()) return "Usuário não Cadastrado";
        if (daEntrada) {
            common::SignedUser u;
            // SignIn asks for a function that opens a database; this one hands it the connection
            // already in use.
            const common::DatabaseOpener banco = [&db]() -> platform::db::Database& { return db; };
            tokenValido = common::SignIn(banco, usuario, senha, u) == common::SignInResult::Ok;
            std::fill(senha.begin(), senha.end(), '\0');
        }
        if (!tokenValido) return "Senha Inválida";
        s.CodUsu = q.FieldByName("COD_USU").AsInteger();
        s.NomeUsu = q.FieldByName("NOME_USU").AsString();
        q.Close();

        const std::string codigo = util::Trim(empresa);
        // Nine digits at most keep stoi within a 32-bit int (999999999 fits), and digits alone
        // rule out signs and inner spaces. "007" passes and gives 7.
        if (codigo.empty() || codigo.size() > 9 ||
            !std::all_of(codigo.begin(), codigo.end(), [](unsigned char c) { return std::isdigit(c); }))
            return "Erro ao Selecionar o Usuário";
        s.CodEmp = std::stoi(codigo);
        q.SetSQL("SELECT E.TIPO_EMP, E.CNPJ_EMP, E.RAZAO_EMP FROM EMPRESA E JOIN EMPRESA_USUARIO U "
                 "ON U.COD_EMP = E.COD_EMP WHERE U.COD_USU = :CODUSU AND E.COD_EMP = :CODEMP");
        q.ParamByName("CODUSU").SetAsInteger(s.CodUsu);
        q.ParamByName("CODEMP").SetAsInteger(s.CodEmp);
        q.Open();
        // A company that exists but is not linked to the user gives no row, and so the same
        // message as a malformed code.
        if (q.Eof()) return "Erro ao Selecionar o Usuário";
        s.TipoEmp = q.FieldByName("TIPO_EMP").AsInteger();
        s.CnpjEmp = q.FieldByName("CNPJ_EMP").AsString();
        s.NomeEmp = q.FieldByName("RAZAO_EMP").AsString();
        // Keeps the digits alone: "12.345/0001" becomes "123450001".
        for (char c : s.CnpjEmp)
            if (std::isdigit(static_cast<unsigned char>(c))) s.CnpjEmpNumeros += c;
        q.Close();
        escopo.Commit();
    } catch (const std::exception&) {
        return "Erro ao Selecionar o Usuário";
    }
    const std::string ini = platform::sys::FindFileNoCase(pasta, "dovuzazodav.ini");
    platform::sys::TIniFile(ini).WriteString("ConfiguracaoLocal", "Usuario", util::Trim(usuario));
    sessao = s;
    return "";
}

}  // namespace nfeprogram
