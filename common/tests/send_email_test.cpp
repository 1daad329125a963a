// The e-mail form against a loopback mail server that requires TLS: the
// blind copies only in the envelope, missing attachments left out, the note
// marked only after the server took the message, and the refusals.
#include <common/send_email_form.h>

#include <common/dialog.h>
#include <common/mail_account.h>
#include <db/testing/temp_database.h>
#include <platform/cert/tests/testpki.h>
#include <platform/db/query.h>
#include <platform/net/tests/smtp_sink.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <cstdlib>
#include <algorithm>
#include <fstream>

namespace {

namespace ui = platform::ui;
using common::TFrmSendEmail;
using platform::net::testing::SmtpSink;

// The login equals the address and password that Conta stores by default, so both sides must
// change together.
SmtpSink::Options ComTls() {
    SmtpSink::Options o;
    o.offerStartTls = true;
    o.requireTls = true;
    o.user = "nfe@loja.example";
    o.password = "s3nha Mail";
    return o;
}

// A test stores the account with Conta, opens the form with Abre, fills it in and calls
// BtnEnviarClick directly; marcadas_ and dialogo_ then tell what the form did. Googletest builds a
// new fixture for each test, so none of this carries over.
class SendEmail : public ui::testing::UiTest {
protected:
    // The key path must be set before Conta calls SelaSenhaEmail. It points into this test's own
    // folder and overwrites a value already in the environment.
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_SECRETS_KEY", (pasta_.Path() + "segredos.key").c_str(), 1);
    }
    void TearDown() override {
        // A form still open, as after a refusal, is closed here. A test whose form has already
        // been freed must set form_ to null, or this line would read a dead object.
        if (form_ && form_->Showing()) form_->Close();
        ProcessEvents();
        ::unsetenv("MV_SECRETS_KEY");
        UiTest::TearDown();
    }
    // User 1's account on the sink; conexao 0 secure, 1 plain.
    void Conta(int porta, int conexao, const std::string& email = "nfe@loja.example") {
        platform::db::Query q(tdb_.Db());
        // The port goes in as text, which is why a test can later store one that is no number.
        q.SetSQL("UPDATE USUARIO SET SMTP = '127.0.0.1', PORTA = :P, REMETENTE = 'Loja Demo', EMAIL = :E, SENHA = :S, "
                 "CONEXAOSEGURA = :C, PROTOCOLOSSL = 3, AUTENTICACAO = 0 WHERE COD_USU = 1");
        q.ParamByName("P").SetAsString(std::to_string(porta));
        q.ParamByName("E").SetAsString(email);
        q.ParamByName("S").SetAsString(common::SelaSenhaEmail("s3nha Mail", 1));
        q.ParamByName("C").SetAsInteger(conexao);
        q.ExecSQL();
        tdb_.Db().DefaultTransaction().Commit();
    }
    // Everything is set before Show because a form opened with cce already carries the letter in
    // its subject, text and attachments when Abre returns. The reference ends with the form.
    TFrmSendEmail& Abre(bool cce = false) {
        form_ = new TFrmSendEmail(nullptr, tdb_.Db(), 1);
        form_->CaEmail = platform::cert::testing::TestPki::shared().caCert.string();
        form_->CodNFeAtual = 42;
        form_->MarcaEnviado = [this](int cod) { marcadas_.push_back(cod); };
        form_->CCe = cce;
        form_->PDFCCe = pasta_.Path() + "cce.pdf";
        form_->Show();
        return *form_;
    }
    // The temporary stream is destroyed at the end of its statement, which flushes and closes the
    // file before the path is returned.
    std::string Arquivo(const std::string& nome, const std::string& conteudo) {
        std::ofstream(pasta_.Path() + nome) << conteudo;
        return pasta_.Path() + nome;
    }
    // The next common dialog's title and text go to dialogo_, answered with OK.
    void Dialogo() {
        // Must be registered before the click that opens the dialog. A modal form of another type
        // makes the cast throw std::bad_cast.
        OnNextModal([this](ui::Form& f) {
            auto& d = dynamic_cast<common::TfrmDialog&>(f);
            dialogo_ = d.Caption() + "|" + d.Men->Caption();
            d.Sim->Click();
        });
    }

    platform::sys::TempFolder pasta_{"mvmail"};
    db::testing::TempDatabase tdb_;
    TFrmSendEmail* form_ = nullptr;
    std::vector<int> marcadas_;
    std::string dialogo_;
};

TEST_F(SendEmail, SendsOverTlsWithBlindCopiesOnlyInTheEnvelopeAndMarksTheNoteAfterwards) {
    SmtpSink sink(ComTls());
    Conta(sink.port(), 0);
    auto& f = Abre();
    EXPECT_EQ(f.Caption(), "Email");
    EXPECT_EQ(f.EdtAssunto->Text(), "Envio de XML");
    EXPECT_EQ(f.MemoMensagem->Text(), "Segue XML em anexo.");
    EXPECT_EQ(f.ComboPrioridade->Text(), "Normal");
    EXPECT_FALSE(f.pnStatus->Visible());
    f.EdtPara->SetText("cliente@compra.example; financeiro@compra.example");
    f.EdtCCO->SetText("contador@escritorio.example");
    const std::string xml = Arquivo("35261200000000000191550010000000421000000420-nfe.xml", "<nfeProc/>");
    f.LbAnexos->Items().Add(xml);
    f.LbAnexos->Items().Add(xml);
    f.LbAnexos->Items().Add(pasta_.Path() + "nao-existe.pdf");

    f.MarcaEnviado = [&](int cod) {
        // The server has the message before the note is marked.
        EXPECT_EQ(sink.mails().size(), 1u);
        marcadas_.push_back(cod);
    };
    Dialogo();
    ASSERT_TRUE(f.BtnEnviarClick());
    EXPECT_EQ(marcadas_, std::vector<int>{42});
    EXPECT_EQ(dialogo_, "Envio de NFe|Email enviado com sucesso!");
    form_ = nullptr;  // closed and freed
    const auto mails = sink.mails();
    ASSERT_EQ(mails.size(), 1u);
    const auto& m = mails[0];
    EXPECT_TRUE(m.overTls);
    EXPECT_EQ(m.authUser, "nfe@loja.example");
    // Two addresses from EdtPara, split at the semicolon, plus one blind copy make three
    // recipients.
    EXPECT_EQ(m.rcptTo.size(), 3u);
    EXPECT_NE(std::find(m.rcptTo.begin(), m.rcptTo.end(), "contador@escritorio.example"), m.rcptTo.end());
    EXPECT_EQ(m.data.find("contador@escritorio.example"), std::string::npos) << "a blind copy in a header";
    EXPECT_NE(m.data.find("cliente@compra.example"), std::string::npos);
    std::size_t anexos = 0;
    // The closing quote limits the match to a quoted file name, and ++p steps past each hit. One
    // attachment may name its file more than once, so only a minimum is checked.
    for (std::size_t p = 0; (p = m.data.find("-nfe.xml\"", p)) != std::string::npos; ++p) ++anexos;
    EXPECT_GE(anexos, 1u);
    EXPECT_EQ(m.data.find("nao-existe.pdf"), std::string::npos);
}

TEST_F(SendEmail, RefusalsLeaveTheNoteUnmarkedAndTheFormOpen) {
    SmtpSink sink(ComTls());
    struct Caso {
        const char* nome;
        int porta;  // 0: the sink's
        int conexao;
        const char* inicio;
    };
    // The expected openings differ by stage: a plain session reaches the sink and fails while
    // sending, whereas port 1, where no server is expected, fails while connecting.
    for (const Caso& c : {Caso{"plain text refused by a server requiring TLS", 0, 1, "Erro ao enviar a mensagem: "},
                          Caso{"nobody listening", 1, 0, "Erro na conexão ou autenticação: "}}) {
        SCOPED_TRACE(c.nome);
        Conta(c.porta ? c.porta : sink.port(), c.conexao);
        auto& f = Abre();
        f.EdtPara->SetText("cliente@compra.example");
        // Without this, the check for a shown message could be met in the second case by the first
        // one's.
        Messages().Clear();
        EXPECT_FALSE(f.BtnEnviarClick());
        ASSERT_FALSE(Messages().Shown().empty());
        // rfind with position 0 tests a prefix; the rest of the message is free to vary.
        EXPECT_EQ(Messages().Last().text.rfind(c.inicio, 0), 0u) << Messages().Last().text;
        EXPECT_TRUE(f.Showing());
        EXPECT_FALSE(f.pnStatus->Visible());
        f.Close();
        ProcessEvents();
        // Dropped so that TearDown does not touch the freed form and the next round starts anew.
        form_ = nullptr;
    }
    EXPECT_TRUE(marcadas_.empty());
    EXPECT_TRUE(sink.mails().empty());

    // A port that is no number stops before any connection.
    Conta(sink.port(), 0);
    platform::db::Query q(tdb_.Db());
    q.SetSQL("UPDATE USUARIO SET PORTA = 'x25' WHERE COD_USU = 1");
    q.ExecSQL();
    tdb_.Db().DefaultTransaction().Commit();
    auto& f = Abre();
    f.EdtPara->SetText("cliente@compra.example");
    EXPECT_FALSE(f.BtnEnviarClick());
    EXPECT_EQ(Messages().Last().text.rfind("Erro ao enviar e-mail.\r", 0), 0u);
    EXPECT_EQ(Messages().Last().title, "Aviso");
}

TEST_F(SendEmail, AnAccountWithoutAddressIsToldToFillTheUserRegister) {
    SmtpSink sink(ComTls());
    Conta(sink.port(), 0, "");
    auto& f = Abre();
    f.EdtPara->SetText("cliente@compra.example");
    Dialogo();
    EXPECT_FALSE(f.BtnEnviarClick());
    EXPECT_EQ(dialogo_, "Envio de Email|É necessário configurar o email no cadastro do USUÁRIO antes de enviar!");
    EXPECT_TRUE(sink.mails().empty());
}

TEST_F(SendEmail, ACorrectionLetterJoinsTheAttachmentsAndTheSubject) {
    Conta(25, 0);
    auto& f = Abre(true);
    EXPECT_EQ(f.EdtAssunto->Text(), "Envio de XML + CC-e");
    EXPECT_EQ(f.MemoMensagem->Text(), "Segue XML em anexo.\nE-mail enviado com Carta de Correção em Anexo.");
    ASSERT_EQ(f.LbAnexos->Items().Count(), 1);
    // The test never creates this PDF: the form lists the path as given, and a missing file is
    // left out at sending.
    EXPECT_EQ(f.LbAnexos->Items()[0], pasta_.Path() + "cce.pdf");
}

}  // namespace
