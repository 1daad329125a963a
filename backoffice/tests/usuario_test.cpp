// The user register's service over a demo database: the sealed mail
// password (and the older form read once), company links, the test mail
// through a loopback mail server.
#include "station.h"

#include <backoffice/admin/usuario_service.h>
#include <platform/cert/tests/testpki.h>
#include <platform/net/tests/smtp_sink.h>

namespace backoffice::admin {
namespace {

class UsuarioTest : public testing::Station {
protected:
    void SetUp() override {
        Station::SetUp();
        ::setenv("MV_SECRETS_KEY", (Home() + "segredos.key").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("MV_SECRETS_KEY");
        Station::TearDown();
    }
    DadosUsuario Novo(const std::string& senhaEmail) {
        DadosUsuario u;
        u.nome = "MARIA";
        u.senhaLogin = "abc123";
        u.grupo = 1;
        u.email = "maria@loja.example";
        u.emailRetorno = "dono@loja.example";
        u.smtp = "127.0.0.1";
        u.porta = "587";
        u.senhaEmail = senhaEmail;
        return u;
    }
};

TEST_F(UsuarioTest, MailPasswordIsSealedPerUserAndComesBackAsTyped) {
    UsuarioService s(Dm().IBDatabase());
    DadosUsuario u = Novo("s3nh@ Longa!");
    s.Grava(u);
    ASSERT_GT(u.codigo, 1);
    const std::string guardada = Um("SELECT SENHA FROM USUARIO WHERE COD_USU = " + std::to_string(u.codigo));
    EXPECT_TRUE(SenhaEmailSelada(guardada));
    EXPECT_EQ(guardada.find("s3nh@"), std::string::npos);
    DadosUsuario lido;
    ASSERT_TRUE(s.Le(u.codigo, lido));
    EXPECT_EQ(lido.senhaEmail, "s3nh@ Longa!");
    EXPECT_EQ(lido.nome, "MARIA");
    EXPECT_TRUE(platform::util::VerifyPassword("abc123",
                                               Um("SELECT SENHA_USU FROM USUARIO WHERE COD_USU = " + std::to_string(u.codigo))));
    // Moved to another user, or under another key, it does not open.
    EXPECT_THROW(LeSenhaEmail(guardada, u.codigo + 1), platform::sys::Exception);
    // An empty password stores an empty value.
    lido.senhaEmail.clear();
    s.Grava(lido);
    EXPECT_EQ(Um("SELECT SENHA FROM USUARIO WHERE COD_USU = " + std::to_string(u.codigo)), "");
    ASSERT_TRUE(s.Le(u.codigo, lido));
    EXPECT_EQ(lido.senhaEmail, "");
}

TEST_F(UsuarioTest, UnsealedStoredPasswordIsAskedAgainAndStoredSealed) {
    // A value the older system wrote: its cipher is not known, so it is never guessed at.
    const std::string antiga = "4D5653313562C3A1D3CFC8D0313033304647";
    EXPECT_THROW(LeSenhaEmail(antiga, 1), common::SenhaEmailIlegivel);
    Sql("UPDATE USUARIO SET SENHA = '" + antiga + "' WHERE COD_USU = 1");
    UsuarioService s(Dm().IBDatabase());
    DadosUsuario u;
    ASSERT_TRUE(s.Le(1, u));
    EXPECT_TRUE(u.senhaEmailIlegivel);
    EXPECT_EQ(u.senhaEmail, "");
    // Saved without typing it again: the stored value stays as it was.
    u.remetente = "Loja";
    s.Grava(u);
    EXPECT_EQ(Um("SELECT SENHA FROM USUARIO WHERE COD_USU = 1"), antiga);
    // Typed again: stored sealed and read back.
    u.senhaEmail = "nova1";
    s.Grava(u);
    const std::string agora = Um("SELECT SENHA FROM USUARIO WHERE COD_USU = 1");
    EXPECT_TRUE(SenhaEmailSelada(agora));
    DadosUsuario lido;
    ASSERT_TRUE(s.Le(1, lido));
    EXPECT_FALSE(lido.senhaEmailIlegivel);
    EXPECT_EQ(lido.senhaEmail, "nova1");
}

TEST_F(UsuarioTest, LinkingACompanyTwiceLeavesOneLink) {
    UsuarioService s(Dm().IBDatabase());
    DadosUsuario u = Novo("");
    s.Grava(u);
    EXPECT_EQ(s.VinculaEmpresa(u.codigo, 1), "");
    EXPECT_EQ(s.VinculaEmpresa(u.codigo, 1), "erro ao gravar a empresa/usuário\rVerifique se já foi gravado");
    const auto vinc = s.BuscaItem(u.codigo);
    ASSERT_EQ(vinc.size(), 1u);
    EXPECT_EQ(vinc[0].codigo, 1);
    EXPECT_FALSE(Dm().IBTransaction().InTransaction());
    EXPECT_EQ(s.DesvinculaEmpresa(u.codigo, 1), "");
    EXPECT_TRUE(s.BuscaItem(u.codigo).empty());
}

TEST_F(UsuarioTest, TestMailChecksFieldsAndGoesOverTlsWithThePeerChecked) {
    UsuarioService s(Dm().IBDatabase());
    DadosUsuario u = Novo("x");
    u.email = "semarroba";
    EXPECT_EQ(s.TestaEmail(u), (std::pair<std::string, std::string>{"Campo Email não pode ser vazio!", "ATENÇÃO"}));
    u = Novo("x");
    u.emailRetorno = "";
    EXPECT_EQ(s.TestaEmail(u).first, "Campo Email de Retorno não pode ser vazio!");
    u = Novo("x");
    u.smtp = " ";
    EXPECT_EQ(s.TestaEmail(u).first, "Campo SMTP não pode ser vazio!");

    using platform::net::testing::SmtpSink;
    SmtpSink::Options o;
    o.offerStartTls = true;
    o.requireTls = true;
    o.user = "maria@loja.example";
    o.password = "x";
    SmtpSink sink(o);
    u = Novo("x");
    u.porta = std::to_string(sink.port());
    u.protocoloSsl = 3;  // an old protocol choice still means TLS
    // The test server's certificate is not trusted by the system: refused.
    auto r = s.TestaEmail(u);
    EXPECT_EQ(r.second, "Erro Autenticação");
    EXPECT_EQ(r.first.rfind("Erro na conexão ou autenticação: ", 0), 0u);
    EXPECT_TRUE(sink.mails().empty());

    Ini().WriteString("ConfiguracaoLocal", "CA_EMAIL", platform::cert::testing::TestPki::shared().caCert.string());
    EXPECT_EQ(s.TestaEmail(u), (std::pair<std::string, std::string>{}));
    const auto mails = sink.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_TRUE(mails[0].overTls);
    EXPECT_EQ(mails[0].authUser, "maria@loja.example");
    EXPECT_EQ(mails[0].rcptTo, std::vector<std::string>{"dono@loja.example"});
    EXPECT_NE(mails[0].data.find("Mensagem de teste de conex"), std::string::npos);
    u.conexaoSegura = 1;
    EXPECT_EQ(ConfiguracaoSmtp(u).security, platform::net::SmtpSecurity::None) << "plain only when chosen";
    u.porta = "x";
    EXPECT_THROW(s.TestaEmail(u), std::exception) << "a port that is no number stops before connecting";
}

}  // namespace
}  // namespace backoffice::admin
