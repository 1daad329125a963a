/*
 * Carries the sign-in from version check to chosen company on one data module: the shared shell
 * functions do most of the work, and the code here turns their answers into the back office's own
 * types. Entrar puts the user in dm.sessao, EmpresasDoUsuario reads that code, and EscolheEmpresa
 * adds the company, so they run in that order. The EntradaDoModulo methods forward to these
 * functions and ask dm_() for the module at each call.
 */
#include "backoffice/base/session.h"

#include "backoffice/base/modulo_nfe.h"

#include <platform/sys/paths.h>
#include <platform/util/text.h>

namespace backoffice {

namespace {

using platform::util::Trim;

// Commits whatever is still open before starting anew, so earlier pending work on this transaction
// is kept, not undone.
void Restart(TDM& dm) {
    dm.GaranteConexao();
    auto& t = dm.IBTransaction();
    if (t.InTransaction()) t.Commit();
    t.StartTransaction();
}

}  // namespace

const common::VersionRule& RegraVersao() {
    static const common::VersionRule regra{
        "MIRVANEL", "Mirvanel - Versão não encontrada", "Mirvanel - Versão",
        [](const std::string& local, const std::string& banco) {
            return "Versão do Retaguarda difere da versão do banco de dados!\rVersão do Retaguarda: " + local + "\r" +
                   "Versão do Banco: " + banco;
        },
        false};
    return regra;
}

common::DatabaseOpener Banco(TDM& dm) {
    // The opener holds dm by reference and must not outlive it; the connection is made when the
    // opener is called, not when it is built.
    return [&dm]() -> platform::db::Database& {
        dm.GaranteConexao();
        return dm.IBDatabase();
    };
}

AvisoVersao VerificaVersao(TDM& dm) {
    const common::VersionAnswer v = common::CheckVersion(Banco(dm), platform::sys::ProgramFolder(), RegraVersao());
    AvisoVersao r;
    r.ok = v.ok;
    r.mensagem = v.message;
    r.titulo = v.title;
    r.release = v.release;
    return r;
}

// The cast works because each ResultadoLogin value is defined from its SignInResult counterpart.
std::string MensagemLogin(ResultadoLogin r) { return common::SignInMessage(static_cast<common::SignInResult>(r)); }

std::string HashSenhaUsuario(const std::string& senha) { return common::PasswordHash(senha); }

ResultadoLogin Entrar(TDM& dm, const std::string& usuario, const std::string& senha) {
    common::SignedUser u;
    const auto r = static_cast<ResultadoLogin>(common::SignIn(Banco(dm), usuario, senha, u));
    // A refused sign-in leaves here, before the session and the ini file are touched.
    if (r != ResultadoLogin::Ok) return r;
    dm.sessao.CodUsu = u.code;
    dm.sessao.NomeUsu = u.name;
    TDM::GravaIni("dovuzazodav.ini", "ConfiguracaoLocal", "Usuario", Trim(usuario));
    return r;
}

ResultadoSenha AlterarSenha(TDM& dm, const std::string& usuario, const std::string& atual, const std::string& nova,
                            const std::string& repeticao) {
    return common::ChangePassword(Banco(dm), usuario, atual, nova, repeticao);
}

std::vector<Empresa> EmpresasDoUsuario(TDM& dm) {
    dm.GaranteConexao();
    std::vector<Empresa> out;
    // The values go in by position, so their order has to follow the fields of Empresa.
    for (const auto& e : common::CompaniesOfUser(dm.IBDatabase(), dm.sessao.CodUsu))
        out.push_back({e.code, e.name, e.kind, e.cnpj, e.picture});
    return out;
}

// Session and ini files are written before the cash-register check, so the company stays chosen
// even when a warning comes back.
std::string EscolheEmpresa(TDM& dm, const Empresa& e) {
    dm.sessao.CodEmp = e.codigo;
    dm.sessao.TipoEmp = e.tipo;
    dm.sessao.CnpjEmp = e.cnpj;
    dm.sessao.RazaoEmp = e.razao;
    TDM::GravaIni("Update.ini", "Update", "CNPJEmp", e.cnpj);
    TDM::GravaIni("Update.ini", "Update", "UpdateAuto", "S");
    TDM::GravaIni("dovuzazodav.ini", "ConfiguracaoLocal", "IMPRESSORA_REL", "");

    auto& t = dm.IBTransaction();
    std::string aviso;
    auto& q = dm.QConsulta();
    try {
        // Inside the try, so a platform exception from connecting or committing gives the same
        // warning as one from the query.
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
        // The failure may have come before the transaction started, hence the test.
        if (t.InTransaction()) t.Rollback();
        aviso = "Erro ao Verificar se tem caixa cadastrado nesta empresa";
    }
    q.Close();
    return aviso;
}

const Sessao& EntradaDoModulo::Sessao() const { return dm_().sessao; }
AvisoVersao EntradaDoModulo::VerificaVersao() { return backoffice::VerificaVersao(dm_()); }
ResultadoLogin EntradaDoModulo::Entrar(const std::string& usuario, const std::string& senha) {
    return backoffice::Entrar(dm_(), usuario, senha);
}
ResultadoSenha EntradaDoModulo::AlterarSenha(const std::string& usuario, const std::string& atual,
                                             const std::string& nova, const std::string& repeticao) {
    return backoffice::AlterarSenha(dm_(), usuario, atual, nova, repeticao);
}
std::vector<Empresa> EntradaDoModulo::Empresas() { return EmpresasDoUsuario(dm_()); }
std::string EntradaDoModulo::EscolheEmpresa(const Empresa& e) { return backoffice::EscolheEmpresa(dm_(), e); }

// With no connection or no open transaction nothing happens, even with fecha true: the database is
// closed only after a commit made here.
void EntradaDoModulo::Conclui(bool fecha) {
    TDM& dm = dm_();
    if (!dm.Conectado() || !dm.IBTransaction().InTransaction()) return;
    dm.IBTransaction().Commit();
    if (fecha) dm.IBDatabase().Close();
}

platform::db::Database& ModuloNFeDoDM::Banco() {
    dm_.GaranteConexao();
    return dm_.IBDatabase();
}
platform::db::Transaction& ModuloNFeDoDM::Auxiliar() { return dm_.IBTRAux(); }
bool ModuloNFeDoDM::Acesso(std::string_view funcao, std::string_view tipoAcesso) {
    return dm_.Acesso(funcao, tipoAcesso);
}
// Runs the module's loader at each call and hands out a reference to the module's own field, not a
// copy.
const TResponsavelTecnico& ModuloNFeDoDM::ResponsavelTecnico() {
    dm_.CarregaDadosResponsavelTecnico();
    return dm_.ResponsavelTecnico;
}
int ModuloNFeDoDM::CodEmp() const { return dm_.sessao.CodEmp; }

}  // namespace backoffice
