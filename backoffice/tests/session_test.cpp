/*
 * Runs the sign-in, version, password and company functions of the back office against a real
 * temporary database and real ini files, without opening a window. A test first changes the files
 * or tables, then calls Dm(), which reads the settings and connects on its first use and hands
 * back the same data module afterwards. What one call leaves in that module's session feeds the
 * next: the company steps work from the user that Entrar stored there. Changes made through Sql()
 * are committed on a second connection, so the module can see them.
 */
#include <backoffice/base/modulo_nfe.h>
#include <backoffice/session.h>

#include <platform/util/password.h>
#include <platform/util/text.h>

#include "station.h"

namespace {

using backoffice::ResultadoLogin;
using backoffice::testing::Station;

// Adds nothing to Station and gives these tests a suite name. Googletest builds a new fixture for
// each test, so no test sees another's rows, files or session.
class Session : public Station {};

TEST_F(Session, VersionCheckTable) {
    struct Caso {
        const char* nome;
        const char* versao;
        const char* release;
        const char* sql;  // run before the check
        bool ok;
        const char* mensagem;
    } casos[] = {
        {"same", "7", " 12 ", nullptr, true, ""},
        {"differs", "7", "11", nullptr, false,
         "Versão do Retaguarda difere da versão do banco de dados!\rVersão do Retaguarda: 7.11\rVersão do Banco: 7.12"},
        {"newest row by IDVERSAO", "7", "12", "INSERT INTO VERSAO (IDVERSAO, NUM_VERSAO, NUM_RELEASE) VALUES (2, '8', '1')",
         false, "Versão do Retaguarda difere da versão do banco de dados!\rVersão do Retaguarda: 7.12\rVersão do Banco: 8.1"},
        {"empty VERSAO", "7", "12", "DELETE FROM VERSAO", false,
         "Versão do Retaguarda difere da versão do banco de dados!\rVersão do Retaguarda: 7.12\rVersão do Banco: "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The data module is created once for the whole loop, so the check has to read versao.txt
        // again on each call. Otherwise the second row would still see release 12 and pass.
        Versao(c.versao, c.release);
        if (c.sql) Sql(c.sql);
        const auto r = backoffice::VerificaVersao(Dm());
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(r.titulo, c.ok ? "" : "Mirvanel - Versão");
        if (c.ok) {
            // The file holds " 12 " in this row, so the blanks around the release count neither in
            // the comparison nor in the value handed back.
            EXPECT_EQ(r.release, "12");
        }
        // Versao() writes just the two version keys, so this value comes from the code under test.
        EXPECT_EQ(Ini("versao.txt").ReadString("Controle", "Produto"), "MIRVANEL");
    }
}

TEST_F(Session, MissingVersionFile) {
    // SetUp has written the file, so it is removed before the first Dm(). A missing file has its
    // own title and text, apart from those of a version that differs.
    platform::sys::DeleteFile(Home() + "versao.txt");
    const auto r = backoffice::VerificaVersao(Dm());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, "Arquivo versao.txt não encontrado!\rFavor reinstalar o sistema.");
    EXPECT_EQ(r.titulo, "Mirvanel - Versão não encontrada");
}

// The edge cases of the sign-in, one row each, on the same database.
TEST_F(Session, LoginTable) {
    // The group comes first because both new users refer to it.
    Sql("INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (2, 'CAIXAS', 'N')");
    Usuario(2, "MARIA", "abc", 2);
    {
        // Stored as the password-change form stores it: trimmed, then hashed.
        platform::db::Query q(tdb_.Db());
        q.SetSQL("INSERT INTO USUARIO (COD_USU, NOME_USU, SENHA_USU, COD_GRUPO) VALUES (3, 'JOSE', :S, 2)");
        // The two blanks are dropped before hashing, which is why JOSE signs in below with "xyz".
        // Usuario() hashes MARIA's password by another route, without this function.
        q.ParamByName("S").SetAsString(backoffice::HashSenhaUsuario("xyz  "));
        q.ExecSQL();
        tdb_.Db().DefaultTransaction().Commit();
    }
    // A codUsu of 0 marks a refusal. It is both the user number expected in the session and the
    // sign that no name may have been remembered.
    const struct {
        const char* usuario;
        const char* senha;
        ResultadoLogin esperado;
        int codUsu;
    } casos[] = {
        {"ADM", db::testing::kAdminPassword, ResultadoLogin::Ok, 1},
        {"MARIA", "abc", ResultadoLogin::Ok, 2},
        {"MARIA", "abc ", ResultadoLogin::SenhaInvalida, 0},   // a typed trailing blank counts
        {"MARIA", "ABC", ResultadoLogin::SenhaInvalida, 0},
        {"JOSE", "xyz", ResultadoLogin::Ok, 3},                // stored trailing blanks do not
        {"maria", "abc", ResultadoLogin::UsuarioNaoCadastrado, 0},  // the edit upper-cases, not the lookup
        {"MARIA ", "abc", ResultadoLogin::Ok, 2},  // SQL equality pads the shorter text
        {"NINGUEM", "", ResultadoLogin::UsuarioNaoCadastrado, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + "/" + c.senha);
        // Both traces of a sign-in are wiped before each row. Without this, the 2 left by MARIA's
        // success would still be there when "abc " is refused and 0 is expected.
        Dm().sessao.CodUsu = 0;
        Ini().DeleteKey("ConfiguracaoLocal", "Usuario");
        EXPECT_EQ(backoffice::Entrar(Dm(), c.usuario, c.senha), c.esperado);
        EXPECT_EQ(Dm().sessao.CodUsu, c.codUsu);
        // Only a sign-in remembers the user for the next start.
        EXPECT_EQ(Ini().ReadString("ConfiguracaoLocal", "Usuario"), c.codUsu ? platform::util::Trim(c.usuario) : "");
        // Holds for accepted and refused rows alike: Entrar leaves no transaction open behind it.
        EXPECT_FALSE(Dm().IBTransaction().InTransaction());
    }
    EXPECT_EQ(backoffice::MensagemLogin(ResultadoLogin::SenhaInvalida), "Senha Inválida");
    EXPECT_EQ(backoffice::MensagemLogin(ResultadoLogin::UsuarioNaoCadastrado), "Usuário não Cadastrado");
}

TEST_F(Session, StoredPasswordIsASaltedHash) {
    platform::db::Query q(tdb_.Db());
    q.SetSQL("SELECT SENHA_USU FROM USUARIO WHERE NOME_USU = 'ADM'");
    q.Open();
    const std::string s = q.Fields(0).AsString();
    // Searching backwards from position 0 can match at the very start only, so this is a prefix
    // test.
    EXPECT_EQ(s.rfind("pbkdf2-sha256$", 0), 0u);
    EXPECT_EQ(s.find(db::testing::kAdminPassword), std::string::npos);
    // Each call draws a new salt, so equal passwords give different texts. A password can
    // therefore be checked only against the stored hash, not by hashing it again and comparing the
    // strings.
    EXPECT_NE(backoffice::HashSenhaUsuario("1234"), backoffice::HashSenhaUsuario("1234"));
}

TEST_F(Session, FailedConnectionSurfacesAsTheSignInError) {
    // Must come before the first Dm(), which reads this path and connects. The failure is kept as
    // text in ErroConexao() and not thrown, so the calls below still get a module to work on.
    Ini().WriteString("ConfiguracaoLocal", "CaminhoBanco", Home() + "nao_existe.fdb");
    EXPECT_FALSE(Dm().ErroConexao().empty());
    // The same dead connection shows in two ways: the version check throws, while Entrar turns it
    // into a result value.
    EXPECT_THROW(backoffice::VerificaVersao(Dm()), platform::sys::Exception);
    EXPECT_EQ(backoffice::Entrar(Dm(), "ADM", db::testing::kAdminPassword), ResultadoLogin::ErroBanco);
    // The password change reports the failed read, then treats the user as unknown.
    const auto r = backoffice::AlterarSenha(Dm(), "ADM", "1234", "n", "n");
    EXPECT_EQ(r.aviso, "Erro ao buscar os dados do usuário");
    EXPECT_EQ(r.mensagem, "Usuário não Cadastrado");
    EXPECT_TRUE(r.limpaCampos);
    EXPECT_FALSE(r.fecha);
}

TEST_F(Session, PasswordChange) {
    using F = backoffice::ResultadoSenha::Foco;
    const struct {
        const char *usuario, *atual, *nova, *repeticao, *mensagem;
        F foco;
    } recusas[] = {
        {" ", "1234", "n", "n", "Digite o Nome do Usuário", F::Usuario},
        {"ADM", "1234", "", "n", "Digite a Nova Senha", F::NovaSenha},
        {"ADM", "1234", "nova", "outra", "Nova Senha não Confere", F::NovaSenha},
        {"FULANO", "1234", "n", "n", "Usuário não Cadastrado", F::Usuario},
        {"ADM", "errada", "n", "n", "Senha atual não confere", F::SenhaAtual},
    };
    // None of these rows may write, so ADM still has the first password when the accepted change
    // follows.
    for (const auto& c : recusas) {
        const auto r = backoffice::AlterarSenha(Dm(), c.usuario, c.atual, c.nova, c.repeticao);
        EXPECT_FALSE(r.gravou);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(r.foco, c.foco) << c.mensagem;
    }
    // Blanks around all the texts are dropped here, so " nova " agrees with "nova". The sign-in is
    // stricter and counts a typed trailing blank.
    const auto r = backoffice::AlterarSenha(Dm(), " ADM ", " 1234 ", " nova ", "nova");
    EXPECT_TRUE(r.gravou);
    EXPECT_EQ(r.mensagem, "Senha Atualizada com sucesso");
    EXPECT_TRUE(r.fecha);
    EXPECT_EQ(backoffice::Entrar(Dm(), "ADM", db::testing::kAdminPassword), ResultadoLogin::SenhaInvalida);
    EXPECT_EQ(backoffice::Entrar(Dm(), "ADM", "nova"), ResultadoLogin::Ok);
}

TEST_F(Session, CompanyChoice) {
    ASSERT_EQ(backoffice::Entrar(Dm(), "ADM", db::testing::kAdminPassword), ResultadoLogin::Ok);
    // Gives the key a value so that its clearing can be seen. ReadString returns "" for a missing
    // key too, hence the ValueExists check that the key itself stays.
    Ini().WriteString("ConfiguracaoLocal", "IMPRESSORA_REL", "HP");
    auto empresas = backoffice::EmpresasDoUsuario(Dm());
    ASSERT_EQ(empresas.size(), 1u);
    EXPECT_EQ(empresas[0].razao, "MERCADO DEMONSTRAÇÃO LTDA");
    EXPECT_EQ(backoffice::EscolheEmpresa(Dm(), empresas[0]), "");
    EXPECT_EQ(Dm().sessao.CodEmp, 1);
    EXPECT_EQ(Dm().sessao.CnpjEmp, "11222333000181");
    EXPECT_EQ(Ini("Update.ini").ReadString("Update", "CNPJEmp"), "11222333000181");
    EXPECT_EQ(Ini("Update.ini").ReadString("Update", "UpdateAuto"), "S");
    EXPECT_TRUE(Ini().ValueExists("ConfiguracaoLocal", "IMPRESSORA_REL"));
    EXPECT_EQ(Ini().ReadString("ConfiguracaoLocal", "IMPRESSORA_REL"), "");

    Sql("INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP, CNPJ_EMP, TIPO_EMP) VALUES (2, 'FILIAL', '11444777000161', 1)");
    Sql("INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2)");
    empresas = backoffice::EmpresasDoUsuario(Dm());
    ASSERT_EQ(empresas.size(), 2u);
    // The text is a warning and not a refusal: company 2 still lands in the session and in
    // Update.ini.
    EXPECT_EQ(backoffice::EscolheEmpresa(Dm(), empresas[1]),
              "Empresa sem caixa cadastrado, \r- Não deixe de cadastrar o(s) caixas para esta empresa\r- Não esqueça das "
              "configurações");
    EXPECT_EQ(Dm().sessao.CodEmp, 2);
    EXPECT_EQ(Dm().sessao.TipoEmp, 1);
    EXPECT_EQ(Ini("Update.ini").ReadString("Update", "CNPJEmp"), "11444777000161");

    Dm().sessao.CodUsu = 99;  // a user without companies
    EXPECT_TRUE(backoffice::EmpresasDoUsuario(Dm()).empty());
}

// The windows' steps on the data module: the sign-in and the company land in
// its session, the pending work is committed and the connection closed only
// when asked; the NF-e issue's connection is opened again when it was closed.
TEST_F(Session, StepsOnTheDataModule) {
    int nfe = 0;
    // The second function stands in for the NF-e set-up: the counter makes it return false on the
    // first call and true on the second. ConfiguraNFe must therefore run it each time and pass its
    // answer on.
    backoffice::EntradaDoModulo e([this]() -> backoffice::TDM& { return Dm(); }, [&nfe] { return ++nfe > 1; });
    EXPECT_EQ(e.Entrar("ADM", db::testing::kAdminPassword), ResultadoLogin::Ok);
    // Compares addresses, so the session must be the module's own object and not a copy.
    EXPECT_EQ(&e.Sessao(), &Dm().sessao);
    EXPECT_EQ(e.Sessao().NomeUsu, "ADM");
    const auto empresas = e.Empresas();
    ASSERT_EQ(empresas.size(), 1u);
    EXPECT_EQ(e.EscolheEmpresa(empresas[0]), "");
    EXPECT_EQ(e.Sessao().CodEmp, 1);
    EXPECT_FALSE(e.ConfiguraNFe());
    EXPECT_TRUE(e.ConfiguraNFe());

    // The steps above may or may not have left a transaction open. Either way Conclui(false)
    // starts with one pending, which it has to end while keeping the connection.
    if (!Dm().IBTransaction().InTransaction()) Dm().IBTransaction().StartTransaction();
    e.Conclui(false);
    EXPECT_FALSE(Dm().IBTransaction().InTransaction());
    EXPECT_TRUE(Dm().Conectado());
    e.Conclui(true);  // nothing pending: the connection stays
    EXPECT_TRUE(Dm().Conectado());
    // With work pending, the same Conclui(true) that did nothing above now closes the connection,
    // which sets up the reopening below.
    Dm().IBTransaction().StartTransaction();
    e.Conclui(true);
    EXPECT_FALSE(Dm().Conectado());

    backoffice::ModuloNFeDoDM m(Dm());
    // The company number survives the disconnection because it lives in the session.
    EXPECT_EQ(m.CodEmp(), 1);
    EXPECT_EQ(&m.Banco(), &Dm().IBDatabase());
    EXPECT_TRUE(Dm().Conectado());
}

}  // namespace
