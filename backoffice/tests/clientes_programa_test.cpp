// The customer lists and the vCard export as the program opens them: their
// menu rows open the real windows through the registry the program's start-up
// fills, and a report runs on the signed-in company's name.
#include <backoffice/sales/mala_direta_form.h>
#include <backoffice/sales/rel_clientes_form.h>
#include <backoffice/sales/vcard_form.h>

#include "form_station.h"

#include <backoffice/reports/relatorio.h>
#include <common/register_forms.h>
#include <platform/report/render.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <platform/sys/ini.h>
#include <platform/ui/dialogs.h>

namespace {

namespace ui = platform::ui;
namespace v = backoffice::sales;

class ClientesPrograma : public backoffice::testing::FormStation {
protected:
    // Access is asked of the data module, so a menu row opens here under the signed-in user's own
    // rights.
    void SetUp() override {
        FormStation::SetUp();
        common::DefineVerificaAcesso([this](std::string_view f, std::string_view t) { return dm_->Acesso(f, t); });
    }
    // Both hooks hold references into the test, the report one to its locals and the access one to
    // the fixture, so they are removed before the station goes.
    void TearDown() override {
        backoffice::reports::DefineApresentacao({});
        common::DefineVerificaAcesso({});
        FormStation::TearDown();
    }
    // Takes the path of a menu click: finds the row by its item code, turns it into an opening
    // request and opens the form. An unknown code records a failure and returns null.
    ui::Form* Abre(const char* item) {
        const auto* linha = backoffice::LinhaDoItem(item);
        EXPECT_NE(linha, nullptr) << item;
        return linha ? backoffice::AbreForm(backoffice::AberturaDaLinha(*linha)) : nullptr;
    }
};

TEST_F(ClientesPrograma, TheCustomerListRowsOpenTheirRealForms) {
    using Confere = bool (*)(ui::Form*);
    const std::pair<const char*, Confere> casos[] = {
        {"C212", [](ui::Form* f) { return dynamic_cast<v::TFrmConsAniversario*>(f) != nullptr; }},
        {"R007", [](ui::Form* f) { return dynamic_cast<v::TFrmRelClienteGeral*>(f) != nullptr; }},
        {"R117", [](ui::Form* f) { return dynamic_cast<v::TFrmRelClienteNeg*>(f) != nullptr; }},
        {"R135", [](ui::Form* f) { return dynamic_cast<v::TFrmCadCarta*>(f) != nullptr; }},
        {"R136", [](ui::Form* f) { return dynamic_cast<v::TFrmMalaDireta*>(f) != nullptr; }},
        {"R028", [](ui::Form* f) { return dynamic_cast<v::TFrmRelEnvelope*>(f) != nullptr; }},
        {"C050", [](ui::Form* f) { return dynamic_cast<v::TFrmExportCli*>(f) != nullptr; }}};
    for (const auto& [item, confere] : casos) {
        ui::Form* f = Abre(item);
        EXPECT_TRUE(confere(f)) << item;
        if (f) f->Close();
        // Lets the closed form be disposed of before the next row is opened.
        ProcessEvents();
    }
}

TEST_F(ClientesPrograma, TheBlockedCustomerListRunsOnTheSignedInCompany) {
    const std::string src = std::string(std::getenv("MV_SOURCE_DIR")) + "/Report/RelNegRes.rpt";
    // The report loads its template from the station's Report folder, so it is put there first.
    std::filesystem::copy_file(src, home_.File("Report/RelNegRes.rpt"), std::filesystem::copy_options::overwrite_existing);
    // Updates the row if the code exists, so the test also works on a database that already has
    // customer 951.
    Sql("UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI, BLOQUEADO_CLI) VALUES (951, 'BLOQUEADO DE TESTE', 'S')"
        " MATCHING (COD_CLI)");
    dm_->sessao.RazaoEmp = "EMPRESA DO TESTE LTDA";
    // Compared with null only; the report itself is used inside the hook and not after it.
    const platform::report::PreparedReport* visto = nullptr;
    std::string titulo;
    int linhas = 0;
    // Takes the place of the preview: the finished report goes to a PDF instead of the screen, and
    // the calls are counted to see that one click presents it once.
    backoffice::reports::DefineApresentacao(
        [&](const platform::report::PreparedReport& p, backoffice::reports::SaidaRelatorio, const std::string& t) {
            visto = &p;
            titulo = t;
            ++linhas;
            platform::report::exportPdf(p, home_.File("neg.pdf"));
        });
    auto* f = dynamic_cast<v::TFrmRelClienteNeg*>(Abre("R117"));
    ASSERT_NE(f, nullptr);
    f->BtnVis->Click();
    EXPECT_EQ(linhas, 1);
    EXPECT_NE(visto, nullptr);
    EXPECT_EQ(titulo, "Relatório de Clientes Negativados - Resumido");
    if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
        FILE* p = ::popen(("pdftotext -layout '" + home_.File("neg.pdf") + "' - 2>/dev/null").c_str(), "r");
        std::string texto;
        char buf[4096];
        // The loop ends at the first read that returns nothing, and a failed popen skips it,
        // leaving the text empty for the checks below to report.
        for (size_t n; p && (n = fread(buf, 1, sizeof buf, p)) > 0;) texto.append(buf, n);
        if (p) ::pclose(p);
        EXPECT_NE(texto.find("EMPRESA DO TESTE LTDA"), std::string::npos) << texto;
        EXPECT_NE(texto.find("JOÃO BATISTA PEREIRA"), std::string::npos) << texto;  // the demo's blocked customer
        EXPECT_NE(texto.find("BLOQUEADO DE TESTE"), std::string::npos) << texto;
    }
    f->Close();
    ProcessEvents();
}

// The envelope goes to the station's [ConfiguracaoLocal] CaminhoImpressora.
TEST_F(ClientesPrograma, TheEnvelopeGoesToTheStationsPrinterPath) {
    // A plain file stands in for the printer port, so the bytes sent to the printer can be read
    // back.
    const std::string porta = home_.File("envelope.prn");
    // Written before the form is opened, so the setting is there whenever the form reads it.
    platform::sys::TIniFile(home_.Path() + "dovuzazodav.ini").WriteString("ConfiguracaoLocal", "CaminhoImpressora", porta);
    Sql("UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ENDRES_CLI, CONTATO_CLI) VALUES (952, 'CLIENTE DO"
        " ENVELOPE', 'RUA TRES', 'SR JOSE') MATCHING (COD_CLI)");
    auto* f = dynamic_cast<v::TFrmRelEnvelope*>(Abre("R028"));
    ASSERT_NE(f, nullptr);
    f->EdtCod->SetText("952");
    // Looks up the code typed; the address then shown comes from ENDRES_CLI of the row inserted
    // above.
    f->BtnOk->Click();
    EXPECT_EQ(f->EdtEndereco->Text(), "RUA TRES");
    f->BtnImprimir->Click();
    std::ifstream in(porta, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_NE(bytes.str().find("CLIENTE DO ENVELOPE"), std::string::npos) << bytes.str();
    EXPECT_NE(bytes.str().find("SR JOSE"), std::string::npos) << bytes.str();
    f->Close();
    ProcessEvents();
}

// The vCard export's dialog opens in the station's export folder and the
// active demo customers are written there.
TEST_F(ClientesPrograma, TheVcardExportOpensInTheExportFolder) {
    const std::string pasta = home_.File("Exportados");
    platform::sys::TIniFile(home_.Path() + "dovuzazodav.ini").WriteString("ConfiguracaoLocal", "PastaExportacao", pasta);
    Sql("UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ATIVO_CLI, TELRES_CLI) VALUES (953, 'CONTATO VCARD', 'S',"
        " '(27)3333-0000') MATCHING (COD_CLI)");
    auto* f = dynamic_cast<v::TFrmExportCli*>(Abre("C050"));
    ASSERT_NE(f, nullptr);
    std::string inicial;
    // Replaces the file dialog: records the folder it would open in and answers with a name
    // without extension. The file is then read as contatos.vcf, so the export has to add the
    // extension.
    ui::FileDialog::SetHook([&](const ui::FileDialog& d) -> std::optional<std::string> {
        inicial = d.InitialDir();
        return home_.File("contatos");
    });
    // Queued ahead for the modal box the export shows; unanswered, it would hold the click.
    OnNextModal([](ui::Form& m) { m.Close(); });
    f->BtnPesquisar->Click();
    f->BtnExportar->Click();
    // The hook refers to the local inicial, so it is removed as soon as the clicks are done.
    ui::FileDialog::SetHook({});
    EXPECT_EQ(inicial, pasta);
    std::ifstream in(home_.File("contatos.vcf"), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_NE(bytes.str().find("FN:CONTATO VCARD\r\n"), std::string::npos);
    // The stored "(27)3333-0000" is written as digits only, and lines end in CR LF.
    EXPECT_NE(bytes.str().find("TEL;TYPE=VOICE:2733330000\r\n"), std::string::npos);
    f->Close();
    ProcessEvents();
}

}  // namespace
