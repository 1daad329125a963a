// The month's XML backup: month folders at any depth, PDFs by their access
// key, only the form's own archives removed, the checks, and the archives
// mailed to the accountant over TLS (listed by zipinfo, not by our code).
#include "form_station.h"

#include <backoffice/contexto_programa.h>
#include <backoffice/admin/email_xml.h>
#include <common/dialog.h>
#include <common/mail_account.h>
#include <common/send_email_form.h>
#include <platform/cert/tests/testpki.h>
#include <platform/net/tests/smtp_sink.h>
#include <platform/sys/ini.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using backoffice::testing::EntradasZip;
using backoffice::admin::TfrmEmailXML;


// Runs the month backup form against a folder tree holding both files it must take and files it
// must leave, then compares the archives it writes. SetUp lays out the tree and points company 1's
// folder settings at it, Abre shows a form with the month and year picked, and Dialogos queues the
// answers to its message boxes. Those boxes are modal, so the answers have to be queued before the
// click that raises them. Their texts gather in dialogos_ for the tests to compare.
class EmailXml : public backoffice::testing::FormStation {
protected:
    void SetUp() override {
        FormStation::SetUp();
        // Both end in a slash because the paths below are built by plain string concatenation.
        nfe_ = data_.Path() + "nfe/";
        pdf_ = data_.Path() + "pdf/";
        Sql("UPDATE PARAMETROS SET PASTA_TRANSMITIDAS_DANFE = '" + nfe_ + "', CAMINHO_ARQUIVOS_PDF = '" + pdf_ +
            "' WHERE COD_EMP = 1");
        // For January 2026 the tests expect these first three: 202601/NFE itself, the same folder
        // deeper down, and the file in a subfolder of it. The OUTROS file and the 202602 one must
        // stay out.
        Arquivo(nfe_ + "202601/NFE/35260100000000000191550010000000011000000010-nfe.xml");
        Arquivo(nfe_ + "2026/filial/202601/NFE/35260100000000000191550010000000021000000020-nfe.xml");
        Arquivo(nfe_ + "202601/NFE/eventos/35260100000000000191550010000000011000000010-can.xml");
        Arquivo(nfe_ + "202601/OUTROS/nao-vai.xml");
        Arquivo(nfe_ + "202602/NFE/35260200000000000191550010000000031000000030-nfe.xml");
        // The four digits after the first two of a key are its year and month, so 352601...
        // belongs to January 2026 even when it lies under 202602, and 352602... in the root does
        // not.
        Arquivo(pdf_ + "35260100000000000191550010000000011000000010-nfe.pdf");
        Arquivo(pdf_ + "202602/35260100000000000191550010000000041000000040-nfe.pdf");  // key of January
        Arquivo(pdf_ + "35260200000000000191550010000000031000000030-nfe.pdf");
        // The NFC-e files lie under the home folder, which the UPDATE above does not mention.
        Arquivo(home_.Path() + "XMLs/NFCe/Transmitidas/202601/NFCE/35260100000000000191650010000000051000000050-nfe.xml");
        Arquivo(home_.Path() + "XMLs/NFCe/PDFs/35260100000000000191650010000000051000000050-nfe.pdf");
    }
    void TearDown() override {
        // form_ is null in a test that never called Abre. The form is closed before the base class
        // tears down.
        if (form_ && form_->Showing()) form_->Close();
        FormStation::TearDown();
    }
    // The content is a line of text, not XML, so a file can only be chosen by its name and folder.
    static void Arquivo(const std::string& caminho) {
        fs::create_directories(fs::path(caminho).parent_path());
        std::ofstream(caminho) << "<conteudo de " << fs::path(caminho).filename().string() << ">";
    }
    TfrmEmailXML& Abre(int mes = 1, int ano = 2026) {
        form_ = new TfrmEmailXML(nullptr, backoffice::ContextoDoPrograma());
        form_->Show();
        // List positions, not values: month 1 is index 0, and 2026 is index 11 because the year
        // list starts at 2015.
        form_->cbMes->SetItemIndex(mes - 1);
        form_->cbAno->SetItemIndex(ano - 2015);
        return *form_;
    }
    // The common dialogs shown, "title|text", each answered with OK.
    void Dialogos(int n) {
        for (int i = 0; i < n; ++i)
            OnNextModal([this](ui::Form& f) {
                // The cast is to a reference, so any other kind of modal throws std::bad_cast
                // instead of being answered.
                auto& d = dynamic_cast<common::TfrmDialog&>(f);
                dialogos_.push_back(d.Caption() + "|" + d.Men->Caption());
                d.Sim->Click();
            });
    }

    std::string nfe_, pdf_;
    TfrmEmailXML* form_ = nullptr;
    std::vector<std::string> dialogos_;
};

TEST_F(EmailXml, JanuaryArchivesTakeMonthFoldersAtAnyDepthAndPdfsByTheirKey) {
    // Pads up to the width and never cuts: "123" at width 2 keeps its three characters.
    EXPECT_EQ(backoffice::admin::PreencheEsquerda("7", '0', 2), "07");
    EXPECT_EQ(backoffice::admin::PreencheEsquerda("123", '0', 2), "123");
    const std::string saida = TfrmEmailXML::PastaPadrao();
    // The folder is filled before the form opens, so the run meets one file of the user's and one
    // archive named the way the form names its own.
    fs::create_directories(saida);
    std::ofstream(saida + "notas.txt") << "do usuário";
    std::ofstream(saida + "202512_XML.zip") << "de outra vez";
    auto& f = Abre();
    EXPECT_EQ(f.Caption(), "Backup XML");
    EXPECT_EQ(f.edtCaminho->Text(), saida);
    EXPECT_EQ(f.cbMes->Items().Count(), 12);
    EXPECT_EQ(f.cbMes->Items()[2], "MARÇO");
    EXPECT_EQ(f.cbAno->Items()[0], "2015");
    EXPECT_EQ(f.cbAno->Items()[f.cbAno->Items().Count() - 1], "2500");
    SavePng(f, Png("backoffice_xml_backup.png"));
    Dialogos(1);
    f.btnBackupClick();
    EXPECT_EQ(dialogos_, std::vector<std::string>{"Backup XML|Backup Concluído!"});
    // The entries are bare file names: the month folders they came from do not appear.
    EXPECT_EQ(EntradasZip(saida + "202601_XML.zip"),
              (std::vector<std::string>{"35260100000000000191550010000000011000000010-can.xml",
                                        "35260100000000000191550010000000011000000010-nfe.xml",
                                        "35260100000000000191550010000000021000000020-nfe.xml",
                                        "35260100000000000191650010000000051000000050-nfe.xml"}));
    EXPECT_EQ(EntradasZip(saida + "202601_PDF.zip"),
              (std::vector<std::string>{"35260100000000000191550010000000011000000010-nfe.pdf",
                                        "35260100000000000191550010000000041000000040-nfe.pdf",
                                        "35260100000000000191650010000000051000000050-nfe.pdf"}));
    EXPECT_TRUE(fs::exists(saida + "notas.txt")) << "a file the form did not make stays";
    EXPECT_FALSE(fs::exists(saida + "202512_XML.zip"));
}

// Only the NF-e and XML boxes are cleared, so NFC-e and PDF count as ticked from the start. The
// one entry expected has 65 where the NF-e keys have 55.
TEST_F(EmailXml, OnlyNfceAndPdfBuildsThePdfArchiveOfTheNfceFolder) {
    auto& f = Abre();
    f.chkNFe->SetChecked(false);
    f.chkXML->SetChecked(false);
    Dialogos(1);
    f.btnBackupClick();
    const std::string saida = TfrmEmailXML::PastaPadrao();
    EXPECT_FALSE(fs::exists(saida + "202601_XML.zip"));
    EXPECT_EQ(EntradasZip(saida + "202601_PDF.zip"),
              std::vector<std::string>{"35260100000000000191650010000000051000000050-nfe.pdf"});
}

TEST_F(EmailXml, ChoicesAreCheckedAndAnEmptyMonthBuildsNothing) {
    struct Caso {
        bool nfe, nfce, xml, pdf;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{false, false, true, true, "Backup XML|Nenhum tipo de XML selecionado!"},
                          Caso{true, true, false, false, "Backup XML|É necessário selecionar um tipo de arquivo!"}}) {
        auto& f = Abre();
        f.chkNFe->SetChecked(c.nfe);
        f.chkNFCe->SetChecked(c.nfce);
        f.chkXML->SetChecked(c.xml);
        f.chkPDF->SetChecked(c.pdf);
        // The list grows over the whole test, so it is emptied to leave just this case's message.
        dialogos_.clear();
        Dialogos(1);
        f.btnBackupClick();
        EXPECT_EQ(dialogos_, std::vector<std::string>{c.mensagem});
        f.Close();
        ProcessEvents();
    }
    // SetUp writes files for January and February only, so March finds nothing.
    auto& f = Abre(3, 2026);
    dialogos_.clear();
    Dialogos(1);
    f.btnBackupClick();
    EXPECT_EQ(dialogos_,
              std::vector<std::string>{"Backup XML|Backup não gerado. XMLs não foram encontrados ou não existe."});
    // Covers the two refused runs as well: they share this output folder and must have left it
    // empty too.
    EXPECT_TRUE(backoffice::admin::DiretorioVazio(TfrmEmailXML::PastaPadrao()));
}

TEST_F(EmailXml, TheArchivesAlreadyBuiltGoToTheAccountantOverTls) {
    using platform::net::testing::SmtpSink;
    SmtpSink::Options o;
    o.offerStartTls = true;
    o.requireTls = true;
    o.user = "loja@demo.example";
    o.password = "senha Mail";
    SmtpSink sink(o);
    // Gives the program the test authority's certificate, which the sink's TLS handshake is
    // checked against.
    platform::sys::TIniFile(home_.Path() + "dovuzazodav.ini")
        .WriteString("ConfiguracaoLocal", "CA_EMAIL", platform::cert::testing::TestPki::shared().caCert.string());
    // Both flags are 0, yet the message must still arrive over TLS, as the sink offers STARTTLS
    // and demands it.
    Sql("UPDATE USUARIO SET SMTP = '127.0.0.1', PORTA = '" + std::to_string(sink.port()) +
        "', EMAIL = 'loja@demo.example', SENHA = '" + common::SelaSenhaEmail("senha Mail", 1) +
        "', CONEXAOSEGURA = 0, AUTENTICACAO = 0 WHERE COD_USU = 1");
    Sql("UPDATE EMPRESA SET EMAIL_CONTADOR = 'contador@escritorio.example' WHERE COD_EMP = 1");
    const std::string razao = Um("SELECT RAZAO_EMP FROM EMPRESA WHERE COD_EMP = 1");
    const std::string cnpj = Um("SELECT CNPJ_EMP FROM EMPRESA WHERE COD_EMP = 1");

    auto& f = Abre();
    Dialogos(1);
    f.btnBackupClick();
    const std::string xml = TfrmEmailXML::PastaPadrao() + "202601_XML.zip";
    // Kept to compare after sending: an archive built again would carry a later write time.
    const auto feito = fs::last_write_time(xml);
    OnNextModal([&](ui::Form& m) {
        auto& e = dynamic_cast<common::TFrmSendEmail&>(m);
        EXPECT_EQ(e.EdtPara->Text(), "contador@escritorio.example");
        EXPECT_EQ(e.EdtAssunto->Text(), "Envio de XML - " + razao);
        EXPECT_EQ(e.MemoMensagem->Text(), "Segue em anexo o backup do XML referente ao mês de JANEIRO/2026. Empresa: " +
                                              razao + " CNPJ: " + cnpj);
        ASSERT_EQ(e.LbAnexos->Items().Count(), 2);
        // Queued from inside the handler, since the success message appears while the send form is
        // still open.
        Dialogos(1);
        e.BtnEnviar->Click();
    });
    f.btnEnviarClick();
    EXPECT_EQ(fs::last_write_time(xml), feito) << "built once";
    const auto mails = sink.mails();
    // Stops the test here when no mail came, because the lines below index mails[0].
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_TRUE(mails[0].overTls);
    EXPECT_EQ(mails[0].rcptTo, std::vector<std::string>{"contador@escritorio.example"});
    EXPECT_NE(mails[0].data.find("202601_XML.zip"), std::string::npos);
    EXPECT_NE(mails[0].data.find("202601_PDF.zip"), std::string::npos);
    EXPECT_EQ(dialogos_.back(), "Envio de NFe|Email enviado com sucesso!");
}

}  // namespace
