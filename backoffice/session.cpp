/*
 * Checks the program's version against the database, signs the user in, changes passwords, lists
 * the user's companies and sets the chosen one. Except for the company list, the database work
 * runs on the data module's shared transaction, begun afresh through Restart. The results travel
 * in dm.sessao: Entrar sets the user code by which EmpresasDoUsuario searches, and EscolheEmpresa
 * adds the company. Login, password change and the cash desk check turn database errors into
 * results or messages, while the version check and the company list let them through to the
 * caller.
 */
#include "backoffice/session.h"

#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/password.h>
#include <platform/util/text.h>

namespace backoffice {

namespace {

using platform::util::Trim;

// Work still pending on the shared transaction is committed here, not rolled back, so a caller
// must not leave half-done changes in it. The connection comes first because the transaction needs
// it.
void Restart(TDM& dm) {
    dm.GaranteConexao();
    auto& t = dm.IBTransaction();
    if (t.InTransaction()) t.Commit();
    t.StartTransaction();
}

}  // namespace

// Compares two texts of the form version.release, one from versao.txt and one from the VERSAO row
// with the highest IDVERSAO. Version 3 with release 12 gives "3.12" on both sides. Equality is
// literal, so "3.1" and "3.01" count as different. r.release is filled only on a match.
AvisoVersao VerificaVersao(TDM& dm) {
    AvisoVersao r;
    const std::string arquivo = platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "versao.txt");
    if (!platform::sys::FileExists(arquivo)) {
        r.ok = false;
        r.mensagem = "Arquivo versao.txt não encontrado!\rFavor reinstalar o sistema.";
        r.titulo = "Mirvanel - Versão não encontrada";
        return r;
    }
    platform::sys::TIniFile ini(arquivo);
    ini.WriteString("Controle", "Produto", "MIRVANEL");
    const std::string versao = Trim(ini.ReadString("Controle", "versao"));
    const std::string release = Trim(ini.ReadString("Controle", "Release"));

    Restart(dm);
    auto& q = dm.QConsulta();
    q.Close();
    q.SetSQL("SELECT FIRST 1 NUM_VERSAO, NUM_RELEASE FROM VERSAO ORDER BY IDVERSAO DESC");
    q.Open();
    // An empty table gives an empty text. The local side holds at least the ".", so that case is
    // always reported as a difference.
    const std::string banco =
        q.Eof() ? "" : Trim(q.FieldByName("NUM_VERSAO").AsString() + "." + q.FieldByName("NUM_RELEASE").AsString());
    q.Close();
    // Ends the read before the comparison, so neither return below leaves the transaction open.
    dm.IBTransaction().Commit();
    const std::string local = versao + "." + release;
    if (local != banco) {
        r.ok = false;
        r.mensagem = "Versão do Retaguarda difere da versão do banco de dados!\rVersão do Retaguarda: " + local + "\r" +
                     "Versão do Banco: " + banco;
        r.titulo = "Mirvanel - Versão";
        return r;
    }
    r.release = release;
    return r;
}

std::string MensagemLogin(ResultadoLogin r) {
    switch (r) {
    case ResultadoLogin::Ok: return "";
    case ResultadoLogin::UsuarioNaoCadastrado: return "Usuário não Cadastrado";
    case ResultadoLogin::SenhaInvalida: return "Senha Inválida";
    case ResultadoLogin::ErroBanco: return "Erro ao Selecionar o Usuário";
    }
    // Reached only by a value outside the enum. With no default in the switch, a compiler can
    // still point out a result added later without a message.
    return "";
}

std::string HashSenhaUsuario(const std::string& senha) { return platform::util::HashPassword(Trim(senha)); }

// The session is filled only after the password matches, so an unknown user or a wrong password
// leaves dm.sessao as it was. Each of the four results ends the transaction that Restart opened.
ResultadoLogin Entrar(TDM& dm, const std::string& usuario, const std::string& senha) {
    auto& t = dm.IBTransaction();
    try {
        Restart(dm);
        auto& q = dm.Consulta();
        q.Close();
        q.SetSQL("SELECT COD_USU, NOME_USU, SENHA_USU FROM USUARIO WHERE NOME_USU = :USUARIO");
        q.ParamByName("USUARIO").SetAsString(usuario);
        q.Open();
        if (q.Eof()) {
            q.Close();
            t.Commit();
            return ResultadoLogin::UsuarioNaoCadastrado;
        }
        if (!platform::util::VerifyPassword(senha, Trim(q.FieldByName("SENHA_USU").AsString()))) {
            t.Rollback();
            q.Close();
            return ResultadoLogin::SenhaInvalida;
        }
        // Both fields are read while the query is still on the user's row, before the commit and
        // Close.
        dm.sessao.CodUsu = q.FieldByName("COD_USU").AsInteger();
        dm.sessao.NomeUsu = q.FieldByName("NOME_USU").AsString();
        TDM::GravaIni("dovuzazodav.ini", "ConfiguracaoLocal", "Usuario", Trim(usuario));
        t.Commit();
        q.Close();
        return ResultadoLogin::Ok;
    } catch (const platform::sys::Exception&) {
        // The error may come from Restart itself, with no transaction active yet.
        if (t.InTransaction()) t.Rollback();
        return ResultadoLogin::ErroBanco;
    }
}

namespace {
// With the defaults, a refusal keeps the typed fields and the window; callers ask explicitly for
// clearing or closing. `aviso` carries a second text besides `mensagem`.
ResultadoSenha Resposta(bool gravou, std::string mensagem, ResultadoSenha::Foco foco, bool limpa = false,
                        bool fecha = false, std::string aviso = {}) {
    ResultadoSenha r;
    r.gravou = gravou;
    r.mensagem = std::move(mensagem);
    r.foco = foco;
    r.limpaCampos = limpa;
    r.fecha = fecha;
    r.aviso = std::move(aviso);
    return r;
}
}  // namespace

// The checks run from cheap to costly: the typed fields first, then the user's row, then the
// current password. The first that fails decides the message and the field that gets the focus.
// The new hash is written only after all have passed.
ResultadoSenha AlterarSenha(TDM& dm, const std::string& usuario, const std::string& atual, const std::string& nova,
                            const std::string& repeticao) {
    using Foco = ResultadoSenha::Foco;
    ResultadoSenha r;
    if (Trim(usuario).empty()) return Resposta(false, "Digite o Nome do Usuário", Foco::Usuario);
    if (nova.empty() || repeticao.empty()) return Resposta(false, "Digite a Nova Senha", Foco::NovaSenha);
    // Trimmed on both sides, as HashSenhaUsuario trims too: "abc " and "abc" count as the same
    // password.
    if (Trim(nova) != Trim(repeticao)) return Resposta(false, "Nova Senha não Confere", Foco::NovaSenha);

    auto& t = dm.IBTransaction();
    int codUsu = 0;
    std::string guardada;
    bool achou = false;
    try {
        Restart(dm);
        auto& q = dm.QConsulta();
        q.Close();
        q.SetSQL("SELECT COD_USU, SENHA_USU FROM USUARIO WHERE NOME_USU = :NOME");
        q.ParamByName("NOME").SetAsString(Trim(usuario));
        q.Open();
        if (!q.Eof()) {
            achou = true;
            codUsu = q.FieldByName("COD_USU").AsInteger();
            guardada = Trim(q.FieldByName("SENHA_USU").AsString());
        }
        // Code and hash were copied out above because this same query object runs the UPDATE
        // below.
        q.Close();
    } catch (const platform::sys::Exception&) {
        if (t.InTransaction()) t.Rollback();
        // The error, then the same answer as for an unknown user.
        return Resposta(false, "Usuário não Cadastrado", Foco::Usuario, true, false, "Erro ao buscar os dados do usuário");
    }
    if (!achou) return Resposta(false, "Usuário não Cadastrado", Foco::Usuario, true);
    if (!platform::util::VerifyPassword(Trim(atual), guardada)) return Resposta(false, "Senha atual não confere", Foco::SenhaAtual);

    try {
        // Still in the transaction of the read, hence no second Restart; the commit below ends
        // both.
        auto& q = dm.QConsulta();
        q.SetSQL("UPDATE USUARIO SET SENHA_USU = :SENHA WHERE COD_USU = :COD");
        q.ParamByName("SENHA").SetAsString(HashSenhaUsuario(nova));
        q.ParamByName("COD").SetAsInteger(codUsu);
        q.ExecSQL();
        t.Commit();
        r = Resposta(true, "Senha Atualizada com sucesso", Foco::Nenhum, true, true);
    } catch (const platform::sys::Exception&) {
        if (t.InTransaction()) t.Rollback();
        // A failed write clears the fields and closes just like a success; `gravou` and the
        // message tell them apart.
        r = Resposta(false, "Erro ao atualizar a senha", Foco::Nenhum, true, true);
    }
    return r;
}

// Uses a transaction of its own, so the shared one is neither committed nor restarted. Entrar must
// have set CodUsu. A user linked to no company gets an empty list.
std::vector<Empresa> EmpresasDoUsuario(TDM& dm) {
    std::vector<Empresa> out;
    platform::db::Transaction tr(dm.IBDatabase());
    dm.GaranteConexao();
    tr.StartTransaction();
    platform::db::Query q(dm.IBDatabase(), tr);
    // The columns are read by position below, so their order here must match the order of the
    // fields in Empresa.
    q.SetSQL("SELECT E.COD_EMP, E.RAZAO_EMP, E.TIPO_EMP, E.CNPJ_EMP, E.CAMINHO_FOTO_EMP FROM EMPRESA_USUARIO EU"
             " JOIN EMPRESA E ON E.COD_EMP = EU.COD_EMP WHERE EU.COD_USU = :CODUSU ORDER BY E.COD_EMP");
    q.ParamByName("CODUSU").SetAsInteger(dm.sessao.CodUsu);
    q.Open();
    for (; !q.Eof(); q.Next())
        out.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsInteger(), q.Fields(3).AsString(),
                       q.Fields(4).AsString()});
    q.Close();
    tr.Commit();
    return out;
}

// The company is set in the session before the check for a cash desk, and that check only warns:
// the choice stands even when CAIXA has no row for it or the query fails. An empty return means
// there is nothing to tell.
std::string EscolheEmpresa(TDM& dm, const Empresa& e) {
    dm.sessao.CodEmp = e.codigo;
    dm.sessao.TipoEmp = e.tipo;
    dm.sessao.CnpjEmp = e.cnpj;
    dm.sessao.RazaoEmp = e.razao;
    TDM::GravaIni("Update.ini", "Update", "CNPJEmp", e.cnpj);
    TDM::GravaIni("Update.ini", "Update", "UpdateAuto", "S");
    // Emptied at each choice of company, so a value stored earlier does not carry over.
    TDM::GravaIni("dovuzazodav.ini", "ConfiguracaoLocal", "IMPRESSORA_REL", "");

    auto& t = dm.IBTransaction();
    std::string aviso;
    auto& q = dm.QConsulta();
    try {
        Restart(dm);
        q.Close();
        q.SetSQL("SELECT COD_CAI FROM CAIXA WHERE COD_EMP = :CODEMP");
        q.ParamByName("CODEMP").SetAsInteger(e.codigo);
        q.Open();
        if (q.Eof())
            aviso = "Empresa sem caixa cadastrado, \r- Não deixe de cadastrar o(s) caixas para esta empresa\r- Não esqueça "
                    "das configurações";
        q.Close();
        t.Commit();
    } catch (const platform::sys::Exception&) {
        if (t.InTransaction()) t.Rollback();
        aviso = "Erro ao Verificar se tem caixa cadastrado nesta empresa";
    }
    // An error skips the Close inside the try, so this one covers that path.
    q.Close();
    return aviso;
}

}  // namespace backoffice
