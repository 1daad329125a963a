#include "pos/core/sessao.h"
#include "pos/core/consulta.h"

#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/password.h>
#include <platform/util/text.h>

namespace pos {

const common::VersionRule& RegraVersao() {
    static const common::VersionRule regra{
        "MVNFCE", "MVPDV - Versão não encontrada", "MVPDV - Versão",
        [](const std::string& local, const std::string& servidor) {
            return "Versão do PDV difere da versão do SERVIDOR!\rVersão do PDV: " + local + "\rVersão do Servidor: " +
                   servidor;
        },
        true};
    return regra;
}

common::DatabaseOpener Banco(ContextoJanelas& dm) {
    return [&dm]() -> platform::db::Database& { return dm.IBDatabaseServer(); };
}

std::string VerificaVersao(ContextoJanelas& dm, const std::string& pasta) {
    return common::CheckVersion(Banco(dm), pasta, RegraVersao()).message;
}

std::string VerificaEmpresa(ContextoJanelas& dm) {
    platform::db::Transaction t(dm.IBDatabaseServer());
    std::string m = VerificaEmpresa(dm, t);
    if (t.InTransaction()) t.Commit();
    return m;
}

std::string VerificaEmpresa(ContextoJanelas& dm, platform::db::Transaction& t) {
    Sessao& s = dm.sessao;
    s.CodEmp = dm.config.CodEmp;
    s.CodCaixa = dm.config.CodCaixa;
    if (s.CodEmp <= 0) return "Empresa não configurada!";
    t.EnsureActive();
    Query q(dm.IBDatabaseServer(), t);
    q.SetSQL("select RAZAO_EMP, CNPJ_EMP, EST_EMP from empresa where COD_EMP=:codemp");
    q.ParamByName("codemp").SetAsInteger(s.CodEmp);
    q.Open();
    if (q.Eof()) return "Empresa não cadastrada";
    s.RazaoEmp = q.FieldByName("RAZAO_EMP").AsString();
    s.CnpjEmp = q.FieldByName("CNPJ_EMP").AsString();
    s.CnpjEmpNum = util::OnlyNumbers(s.CnpjEmp);
    s.UFEmp = q.FieldByName("EST_EMP").AsString();
    q.Close();
    s.AgruparItens =
        util::Trim(dm.RetornaStringTabela(t, "PDV_AGRUPAR_ITENS", "PARAMETROS", "COD_EMP", s.CodEmp, true)) == "S";
    return "";
}

namespace {

// The session of a signed-in user: REST_TIPO and the connection's USER_SESSION context.
void AbreSessao(ContextoJanelas& dm, const common::SignedUser& u) {
    dm.sessao.CodUsu = u.code;
    dm.sessao.NomeUsu = u.name;
    dm.sessao.REST_TIPO = util::Trim(dm.RetornaStringTabela("REST_TIPO", "PARAMETROS", "COD_EMP", dm.sessao.CodEmp, true));
    dm.GravarDadosSessaoUsuario();
}

}  // namespace

ResultadoEntrada Entrar(ContextoJanelas& dm, const std::string& usuario, const std::string& senha) {
    common::SignedUser u;
    const auto r = static_cast<ResultadoEntrada>(common::SignIn(Banco(dm), util::Trim(usuario), senha, u));
    if (r == ResultadoEntrada::Ok) AbreSessao(dm, u);
    return r;
}

const char* MensagemEntrada(ResultadoEntrada r) { return common::SignInMessage(static_cast<common::SignInResult>(r)); }

std::string EntrarPorToken(ContextoJanelas& dm, const std::string& pasta, const std::string& usuario, const std::string& token) {
    if (!ConsomeTokenEntrada(token, usuario)) return "Senha Inválida";
    std::string m = VerificaVersao(dm, pasta);
    if (!m.empty()) return m;
    m = VerificaEmpresa(dm);
    if (!m.empty()) return m;
    common::SignedUser u;
    const common::SignInResult r = common::LookUpUser(Banco(dm), util::Trim(usuario), u);
    if (r != common::SignInResult::Ok) return common::SignInMessage(r);
    AbreSessao(dm, u);
    return "";
}

common::ResultadoSenha AlterarSenha(ContextoJanelas& dm, const std::string& usuario, const std::string& atual,
                                    const std::string& nova, const std::string& repeticao) {
    return common::ChangePassword(Banco(dm), usuario, atual, nova, repeticao);
}

void GravarINI(ContextoJanelas& dm, const std::string& pasta) {
    platform::db::Transaction t(dm.IBDatabaseServer());
    GravarINI(dm, pasta, t);
    t.Commit();
}

IdentificacaoDaEmpresa LeIdentificacaoDaEmpresa(ContextoJanelas& dm, platform::db::Transaction& t) {
    t.EnsureActive();
    Query q(dm.IBDatabaseServer(), t);
    q.SetSQL("SELECT FANTASIA_EMP, END_EMP, NUMERO_EMP, BAI_EMP, CID_EMP, EST_EMP, CEP_EMP, CNPJ_EMP, INSC_EMP "
             "FROM EMPRESA WHERE COD_EMP = :COD");
    q.ParamByName("COD").SetAsInteger(dm.sessao.CodEmp);
    q.Open();
    IdentificacaoDaEmpresa r;
    if (!q.Eof()) {
        auto c = [&](const char* n) { return q.FieldByName(n).AsString(); };
        r.Existe = true;
        r.Nome = c("FANTASIA_EMP");
        r.Endereco = c("END_EMP") + ", " + c("NUMERO_EMP") + " - " + c("BAI_EMP");
        r.Cidade = c("CID_EMP") + " - " + c("EST_EMP") + " - " + c("CEP_EMP");
        r.CNPJ = c("CNPJ_EMP");
        r.IE = c("INSC_EMP");
    }
    q.Close();
    return r;
}

std::vector<std::string> IdentificacaoDaEmpresa::Cabecalho() const {
    if (!Existe) return {};
    return {Nome, Endereco, Cidade, "CNPJ: " + CNPJ + "   IE: " + IE};
}

void GravarINI(ContextoJanelas& dm, const std::string& pasta, platform::db::Transaction& t) {
    const std::vector<std::string> linhas = LeIdentificacaoDaEmpresa(dm, t).Cabecalho();
    if (linhas.empty()) return;
    sys::TIniFile ini(sys::FindFileNoCase(pasta, "OrviECF001.ini"));
    for (std::size_t i = 0; i < linhas.size(); ++i) ini.WriteString("Cabecalho", "LIN00" + std::to_string(i), linhas[i]);
}

bool UsuarioSupervisor(ContextoJanelas& dm, int codUsu) {
    return util::Trim(db::QueryString(db::Scoped{dm.IBTransaction()},
                                      "SELECT G.SUPER_GRUPO FROM USUARIO U JOIN GRUPO_USUARIO G ON G.COD_GRUPO = U.COD_GRUPO "
                                      "WHERE U.COD_USU=:COD_USU",
                                      {{"COD_USU", codUsu}})) == "S";
}

ResultadoSupervisor ConfereSupervisor(ContextoJanelas& dm, const std::string& usuario, const std::string& senha, TAuthUser& r) {
    TransactionScope scope(dm.IBTransaction());
    Query q(dm.IBDatabaseServer());
    q.SetSQL("SELECT U.COD_USU, U.NOME_USU, U.SENHA_USU, G.SUPER_GRUPO FROM USUARIO U "
             "JOIN GRUPO_USUARIO G ON G.COD_GRUPO = U.COD_GRUPO WHERE U.NOME_USU=:NOME_USU");
    q.ParamByName("NOME_USU").SetAsString(usuario);
    q.Open();
    if (q.Eof()) return ResultadoSupervisor::NaoEncontrado;
    if (!util::VerifyPassword(senha, q.FieldByName("SENHA_USU").AsString())) return ResultadoSupervisor::SenhaInvalida;
    if (util::Trim(q.FieldByName("SUPER_GRUPO").AsString()) != "S") return ResultadoSupervisor::SemPermissao;
    r.AUTORIZADO = true;
    r.USUARIO = q.FieldByName("NOME_USU").AsString();
    r.COD_USUARIO = q.FieldByName("COD_USU").AsInteger();
    q.Close();
    scope.Commit();
    return ResultadoSupervisor::Ok;
}

}  // namespace pos
