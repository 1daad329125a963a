// The manifest form on a database made from db/, sending to the tax-service
// simulator: a road manifest typed in, saved with the next number, built,
// signed, authorised, stored in its row and month folder, printed; a sent
// row answers "Já Enviado" and, unless SEFAZ refused it, is neither edited nor deleted; two stations
// never take the same number.
#include <backoffice/mdfe/frm_mdfe.h>
#include <backoffice/mdfe/manifestos.h>

#include <backoffice/admin/configuracoes_service.h>
#include <db/testing/temp_database.h>
#include <fiscal/dfe/testing/simuladorsefaz.h>
#include <platform/cert/stored_secret.h>
#include <platform/cert/tests/testpki.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <regex>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
namespace md = fiscal::mdfe;
using backoffice::mdfe::LinhaMDFe;
using backoffice::mdfe::ManifestosMDFe;
using backoffice::mdfe::TfrmMDFe;

// Gives the MDF-e schema folder, or an empty string when MV_SHARED_DATA is unset or the folder
// lacks mdfe_v3.00.xsd; SetUp skips the test on an empty result.
std::string PastaSchemas() {
    const char* dados = std::getenv("MV_SHARED_DATA");
    const std::string pasta = std::string(dados ? dados : "") + "/schemas/mdfe/PL_MDFe_300a";
    return dados && fs::exists(pasta + "/mdfe_v3.00.xsd") ? pasta : std::string();
}

// Reads the file whole and in binary, so the XML is compared byte for byte. A file that cannot be
// opened reads as an empty string, which is why the callers assert that it exists first.
std::string Ler(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each test gets its own database, station folder and simulator. SetUp prepares them but opens no
// form: a test calls Abre, then Digita to save one manifest, and checks the result through Linha,
// which reads the database and not the form's controls.
class FormMDFe : public platform::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // GTEST_SKIP leaves SetUp here with form still null; TearDown runs all the same, and
        // deleting a null pointer does nothing.
        if (PastaSchemas().empty()) GTEST_SKIP() << "MDF-e schema package not found under $MV_SHARED_DATA/schemas/mdfe";
        home_ = tdb.Folder() + "estacao/";
        fs::create_directories(home_ + "Schemas");
        fs::create_directories(home_ + "Certificados");
        // Links the shared package under the station's folder, so the form finds its schemas below
        // home_ as on a real station, without copying them.
        fs::create_symlink(PastaSchemas(), home_ + "Schemas/MDFe");
        const char* fonte = std::getenv("MV_SOURCE_DIR");
        fs::create_symlink(std::string(fonte ? fonte : ".") + "/Report", home_ + "Report");
        const auto& pki = platform::cert::testing::TestPki::shared();
        fs::copy_file(pki.company.p12, home_ + "Certificados/empresa.pfx");
        sim.HabilitarMDFe(PastaSchemas());
        {
            // The inner block closes the stream, so the service table is completely written before
            // any form can read it.
            std::ofstream ini(home_ + "OrviMDFeServicos.ini");
            for (const std::string& l : sim.TabelaServicosMDFe()) ini << l << "\n";
        }
        ::setenv("MV_HOME", home_.c_str(), 1);
        ::setenv("MV_SECRETS_KEY", (tdb.Folder() + "segredos.key").c_str(), 1);
        // The certificate password as the settings form stores it: sealed for its column and company.
        const std::string senha =
            backoffice::admin::ConfiguracoesService::GuardaSegredo("SENHA_CERTIFICADO", 1, pki.password).AsString();
        // Makes sure the column receives the sealed text and not the plain password; otherwise the
        // tests would pass without the form ever having to open a sealed one.
        ASSERT_TRUE(platform::cert::isSealedStored(senha));
        // MDFE_NUMERO holds the last number taken, so with 14 here the first manifest saved gets
        // 15. Company 1 is the one Abre hands to the form.
        Sql("UPDATE PARAMETROS SET MDFE_PASTA = '" + home_ + "MDFe', MDFE_HAMBIENTE = 1, MDFE_IMP = 0, MDFE_SERIE = 1, "
            "MDFE_NUMERO = 14, RNTRC = '12345678', NUMERO_SERIE_CERTIFICADO = '" + pki.company.serial +
            "', SENHA_CERTIFICADO = '" + senha + "' WHERE COD_EMP = 1");
    }
    // The form holds a reference to the database, so it goes before the base fixture is torn down
    // and before the members are destroyed. The variables belong to the whole process and are
    // cleared so that the next test does not inherit them.
    void TearDown() override {
        delete form;
        ::unsetenv("MV_HOME");
        ::unsetenv("MV_SECRETS_KEY");
        UiTest::TearDown();
    }
    // Runs one statement and commits it at once, so a change made behind the form's back is stored
    // and not left pending in the transaction.
    void Sql(const std::string& sql) {
        platform::db::Query q(tdb.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    // Opens the form for company 1 and overwrites the pointer without deleting what it held: a
    // test that opens a second form must delete the first itself.
    void Abre() {
        form = new TfrmMDFe(nullptr, tdb.Db(), 1, home_);
        // The simulator is reached over TLS, and this makes the test authority the one its
        // certificate is checked against.
        form->MDFeMy.SSL().SetArquivoCA(platform::cert::testing::TestPki::shared().caCert.string());
        form->MDFeMy.Configuracoes().WebServices().SetTimeOut(5000);
        // Counts the previews and keeps the width of the first page, which is how the tests see
        // that something was printed and which way the page lies. A report without pages counts
        // but leaves the width as it was.
        form->DaMDFe.OnPreview = [this](const platform::report::PreparedReport& r) {
            ++previews;
            if (!r.pages.empty()) larguraPagina = r.pages[0].width;
        };
        form->Show();
    }
    // A road manifest as a user types it: one unloading town, one NF-e, one vehicle, one driver.
    void Digita() {
        // The new row comes first, as it brings the defaults; the fields not typed below, such as
        // the loading town and the unit, keep them.
        form->btnIncluir->Click();
        form->cbUfFim->SetItemIndex(16);  // PR
        form->edDescargaCMun->SetText("4106902");
        form->edDescargaXMun->SetText("CURITIBA");
        form->edChave->SetText("35240511222333000181550010000010011123456787");
        // Typed in lower case and with a hyphen on purpose: the document must carry ABC1D23.
        form->edPlaca->SetText("abc-1d23");
        form->edTara->SetText("8000");
        form->edCapKg->SetText("20000");
        form->cbVeicUf->SetItemIndex(25);  // SP
        form->cbVeicTipo->SetItemIndex(1);
        form->cbVeicCar->SetItemIndex(2);
        form->edCondCpf->SetText("123.456.789-09");
        form->edCondNome->SetText("JOAO DA SILVA");
        // The unit left as the new row has it: one the layout takes.
        form->edQuant->SetText("350,00");
        // Typed with a thousands point and a decimal comma; it must reach the XML as 1235.30.
        form->edValor->SetText("1.235,30");
        form->bgravar->Click();
    }
    // A fresh ManifestosMDFe reads the row the form stands on, so the checks see what was stored.
    // It needs an open form.
    LinhaMDFe Linha() { return ManifestosMDFe(tdb.Db(), 1).Linha(form->CodigoAtual()); }

    db::testing::TempDatabase tdb;
    fiscal::dfe::testing::SimuladorSefaz sim{""};
    std::string home_;
    // Owned by the fixture; null until Abre.
    TfrmMDFe* form = nullptr;
    int previews = 0;
    double larguraPagina = 0;
};

TEST_F(FormMDFe, RoadManifestSavedNumberedSentStoredAndPrinted) {
    Abre();
    Digita();
    const LinhaMDFe salvo = Linha();
    ASSERT_NE(salvo.CODIGO, 0);
    EXPECT_EQ(salvo.SERIE, 1);
    // The counter stood at 14; the insert added one and took the result.
    EXPECT_EQ(salvo.NUMERO, 15);
    EXPECT_EQ(salvo.RET_STATUS, 0);
    EXPECT_EQ(salvo.CARGA_CMUN, 3550308);  // the company's town by default
    EXPECT_EQ(form->QMDFe.FieldByName("STATUS_CALC").AsString(), "EDITANDO");
    EXPECT_EQ(form->Paginas->ActivePage(), form->PagConsulta);

    const char* png = std::getenv("MV_UI_PNG");
    SavePng(*form, png ? png : tdb.Folder() + "frmMDFe.png");

    // One click does the whole path: build, sign, send, store the answer, save the XML and print.
    form->bt_nfe_validar->Click();
    const LinhaMDFe l = Linha();
    // An ASSERT, since the substr calls below rely on a key of 44 digits.
    ASSERT_EQ(l.RET_CHAVE.size(), 44u);
    EXPECT_EQ(l.RET_STATUS, 100);
    EXPECT_EQ(l.RET_PROTOCOLO.size(), 15u);
    EXPECT_EQ(l.RET_RECIBO_MENS, "Autorizado o uso do MDF-e");
    EXPECT_NE(l.DH_SAIDA, 0);
    EXPECT_TRUE(sim.MDFe().Autorizado(l.RET_CHAVE));
    EXPECT_EQ(form->QMDFe.FieldByName("STATUS_CALC").AsString(), "AUTORIZADO");

    // The authorised document in the month folder of its issue (the key's month), with its protocol.
    const std::string mes = "20" + l.RET_CHAVE.substr(2, 4);
    // Digits 3 to 6 of the key are its year and month: a key starting with 352405 gives 2405, and
    // so the folder 202405.
    const fs::path xml = fs::path(form->Pastas().Transmitidas) / mes / "MDFe" / (l.RET_CHAVE + "-mdfe.xml");
    ASSERT_TRUE(fs::exists(xml)) << xml;
    const std::string texto = Ler(xml);
    EXPECT_NE(texto.find("<mdfeProc"), std::string::npos);
    EXPECT_NE(texto.find("<nProt>" + l.RET_PROTOCOLO + "</nProt>"), std::string::npos);
    // The key holds state (2), year and month (4), CNPJ (14), model (2), series (3), number (9)
    // and emission type (1) before the random code, hence offset 35 and 8 digits.
    EXPECT_NE(texto.find("<cMDF>" + l.RET_CHAVE.substr(35, 8) + "</cMDF>"), std::string::npos);
    EXPECT_NE(texto.find("<placa>ABC1D23</placa>"), std::string::npos);
    EXPECT_NE(texto.find("<cUnid>01</cUnid>"), std::string::npos);
    // Issued now on São Paulo's clock, not at midnight of the machine's offset.
    std::smatch dh;
    ASSERT_TRUE(std::regex_search(texto, dh, std::regex("<dhEmi>([0-9-]{10}T[0-9:]{8})(-03:00)</dhEmi>"))) << texto.substr(0, 600);
    // Group 1 looks like 2024-05-10T14:30:00; skipping 11 characters leaves the time alone.
    EXPECT_NE(dh.str(1).substr(11), "00:00:00");
    EXPECT_NE(texto.find("<vCarga>1235.30</vCarga>"), std::string::npos);
    EXPECT_NE(texto.find("<qCarga>350.0000</qCarga>"), std::string::npos);
    EXPECT_TRUE(fs::exists(fs::path(form->Pastas().PDFs) / (l.RET_CHAVE + "-mdfe.pdf")));
    EXPECT_EQ(previews, 1);

    // A sent row: sent again, edited or deleted, it is refused and stays as it is.
    form->bt_nfe_validar->Click();
    EXPECT_EQ(Messages().Last().text, "Já Enviado");
    form->balterar->Click();
    EXPECT_EQ(Messages().Last().text, "MDFe já enviado não pode ser alterado");
    form->bexcluir->Click();
    EXPECT_EQ(Messages().Last().text, "MDFe já enviado não pode ser excluído");
    // Still one request: the second click was answered at the station and never reached the
    // service.
    EXPECT_EQ(sim.MDFe().Pedidos("MDFe"), 1);
    EXPECT_EQ(Linha().RET_STATUS, 100);

    // Printing again reads the saved document.
    form->btnImprimir->Click();
    EXPECT_EQ(previews, 2);

    // Esc closes the form.
}

// MDFE_IMP other than 0 prints the DAMDFE on a page lying down; 0 or empty, standing.
TEST_F(FormMDFe, TheDamdfeLiesDownWhenTheSettingSaysSo) {
    struct Caso {
        const char* imp;
        // NULL goes into the statement without quotes, so it is the SQL null and not a text.
        double largura;
    } casos[] = {{"1", 297}, {"NULL", 210}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.imp);
        Sql(std::string("UPDATE PARAMETROS SET MDFE_IMP = ") + c.imp + " WHERE COD_EMP = 1");
        // Null on the first round. Later the old form must go before Abre overwrites the pointer,
        // and a new one cannot hold on to the earlier setting.
        delete form;
        Abre();
        Digita();
        // Cleared so that a send that previews nothing fails, and does not pass on a width left
        // from before.
        larguraPagina = 0;
        form->bt_nfe_validar->Click();
        EXPECT_EQ(larguraPagina, c.largura);
    }
}

// Sent while the state is still on 31 December, the manifest is filed under
// December; its row keeps the machine's day, 1 January, and printing finds it.
TEST_F(FormMDFe, AManifestOfTheStates31DecemberOnARowOf1JanuaryIsPrinted) {
    Abre();
    Digita();
    const std::string codigo = std::to_string(form->CodigoAtual());
    int ano = 0, m = 0, d = 0;
    platform::sys::DecodeDate(platform::sys::Date(), ano, m, d);
    // Puts the row on 31 December of last year before sending. Run in 2025, the row says
    // 2024-12-31, the key carries 2412 and the folder is 202412.
    Sql("UPDATE MDFE_NEW SET DH_EMI = '" + std::to_string(ano - 1) + "-12-31' WHERE CODIGO = " + codigo);
    form->bt_nfe_validar->Click();
    const LinhaMDFe l = Linha();
    ASSERT_EQ(l.RET_STATUS, 100);
    ASSERT_EQ(l.RET_CHAVE.substr(2, 4), std::to_string(ano - 1).substr(2) + "12");
    const fs::path xml = fs::path(form->Pastas().Transmitidas) / (std::to_string(ano - 1) + "12") / "MDFe" /
                         (l.RET_CHAVE + "-mdfe.xml");
    ASSERT_TRUE(fs::exists(xml)) << xml;
    ASSERT_EQ(previews, 1);
    // Now the row's month and the key's differ, so a print that looked for the folder by DH_EMI
    // would miss the file; only the key's month leads to it.
    Sql("UPDATE MDFE_NEW SET DH_EMI = '" + std::to_string(ano) + "-01-01' WHERE CODIGO = " + codigo);
    const std::size_t mensagens = Messages().Shown().size();
    form->btnImprimir->Click();
    EXPECT_EQ(previews, 2);
    // No new message, so the document was found and printed without complaint.
    EXPECT_EQ(Messages().Shown().size(), mensagens) << Messages().Last().text;
    // Gone from its folder, it is reported missing, not printed.
    fs::remove(xml);
    form->btnImprimir->Click();
    EXPECT_EQ(Messages().Last().text, "XML Não Encontrado!");
    EXPECT_EQ(previews, 2);
}

TEST_F(FormMDFe, DeletingAsksFirstAndAnEditedRowKeepsItsNumber) {
    Abre();
    Digita();
    const int codigo = form->CodigoAtual();
    form->balterar->Click();
    form->edCondNome->SetText("MARIA SOUZA");
    form->bgravar->Click();
    EXPECT_EQ(Linha().NUMERO, 15);  // saving again takes no new number
    EXPECT_EQ(Linha().COND_NOME, "MARIA SOUZA");
    // The answer is set before the click, because the question is asked and answered inside it.
    Messages().Answer(platform::ui::IDNO);
    form->bexcluir->Click();
    EXPECT_EQ(Messages().Last().text, "Tem certeza que deseja excluir este MDFe?");
    EXPECT_EQ(form->CodigoAtual(), codigo);
    Messages().Answer(platform::ui::IDYES);
    form->bexcluir->Click();
    EXPECT_EQ(form->CodigoAtual(), 0);
    Digita();
    // The deleted manifest had 15. Numbers come from the counter in PARAMETROS and not from the
    // highest row, so a deleted one is not given out again.
    EXPECT_EQ(Linha().NUMERO, 16);
}

// A row SEFAZ holds stays as it is; one it refused answers "Já Enviado" too, but may be
// corrected or deleted like any row.
TEST_F(FormMDFe, ARefusedManifestMayBeEditedOrDeletedWhileOneSefazHoldsMayNot) {
    // Either sign is enough to keep a row: 105 and 204 do it by status with no protocol, while 611
    // is kept with a protocol and free without one.
    struct Caso {
        const char* nome;
        int status;
        const char* protocolo;
        bool guardado;
    } casos[] = {{"autorizado", 100, "958240000012345", true}, {"denegado", 301, "958240000012346", true},
                 {"cancelado", 101, "958240000012347", true},  {"em processamento", 105, "", true},
                 {"com protocolo", 611, "958240000012348", true}, {"duplicidade", 204, "", true},
                 {"rejeitado", 611, "", false},  {"schema", 225, "", false}};
    Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Digita();
        const int codigo = form->CodigoAtual();
        Sql("UPDATE MDFE_NEW SET RET_STATUS = " + std::to_string(c.status) + ", RET_PROTOCOLO = " +
            (*c.protocolo ? "'" + std::string(c.protocolo) + "'" : std::string("NULL")) +
            ", RET_CHAVE = '35240511222333000181580010000000151000000155' WHERE CODIGO = " + std::to_string(codigo));
        // Any status other than 0 stops the send, kept or refused alike.
        form->bt_nfe_validar->Click();
        EXPECT_EQ(Messages().Last().text, "Já Enviado");

        form->balterar->Click();
        if (c.guardado) {
            EXPECT_EQ(Messages().Last().text, "MDFe já enviado não pode ser alterado");
        } else {
            EXPECT_EQ(form->Paginas->ActivePage(), form->PagManutencao);
            form->edCondNome->SetText("MARIA SOUZA");
            form->bgravar->Click();
            EXPECT_EQ(Linha().COND_NOME, "MARIA SOUZA");
        }
        Messages().Answer(platform::ui::IDYES);
        form->bexcluir->Click();
        if (c.guardado) {
            EXPECT_EQ(Messages().Last().text, "MDFe já enviado não pode ser excluído");
            EXPECT_EQ(Linha().RET_STATUS, c.status);
        } else {
            EXPECT_EQ(Messages().Last().text, "Tem certeza que deseja excluir este MDFe?");
            // Looks through the whole list for the code, since after the deletion the form no
            // longer stands on that row.
            for (const LinhaMDFe& l : ManifestosMDFe(tdb.Db(), 1).Lista()) EXPECT_NE(l.CODIGO, codigo);
        }
    }
    // None of the sends in the loop left the station.
    EXPECT_EQ(sim.MDFe().Pedidos("MDFe"), 0);
}

// Altering shows every column as saved; saving it untouched changes none.
TEST_F(FormMDFe, AnAlteredRowSavedUntouchedKeepsEveryColumn) {
    Abre();
    Digita();
    form->balterar->Click();
    form->memoInfo->SetText("ENTREGA NO PERIODO DA MANHA");
    form->bgravar->Click();
    // Taken after the first alteration, so the note is part of what the untouched save must
    // preserve.
    const LinhaMDFe antes = Linha();
    form->balterar->Click();
    EXPECT_EQ(form->Paginas->ActivePage(), form->PagManutencao);
    EXPECT_EQ(form->edCodigo->Text(), std::to_string(antes.CODIGO));
    EXPECT_EQ(form->edNumero->Text(), "15");
    EXPECT_EQ(form->cbUfFim->ItemIndex(), 16);  // PR
    EXPECT_EQ(form->cbVeicTipo->ItemIndex(), 1);
    EXPECT_EQ(form->edQuant->Text(), "350,00");
    // The value is shown without the thousands point or the trailing zero, though it was typed as
    // 1.235,30; saving this text must give the same amount back.
    EXPECT_EQ(form->edValor->Text(), "1235,3");
    form->bgravar->Click();
    EXPECT_EQ(backoffice::mdfe::TextosDe(Linha()), backoffice::mdfe::TextosDe(antes));
    // getRecibo draws a random part, so an equal receipt shows that saving again did not make a
    // new one.
    EXPECT_EQ(Linha().RET_RECIBO, antes.RET_RECIBO);
    EXPECT_EQ(Linha().INFO_ADD, "ENTREGA NO PERIODO DA MANHA");
}

// "Consulta Serviço" shows the service's answer; the progress window follows the component.
TEST_F(FormMDFe, ServiceStatusAndTheProgressWindow) {
    fiscal::mdfe::TfrmStatusMDFe status;  // the one the back office makes at start-up
    Abre();
    form->AdvGlowButton1->Click();
    EXPECT_NE(Messages().Last().text.find("Status Código: 107"), std::string::npos) << Messages().Last().text;
    EXPECT_EQ(status.lblStatus->Caption(), "Consulta Status do Serviço...");
    EXPECT_FALSE(status.Showing());  // closed again when the call ended
    Digita();
    // Counted after the row is saved, so only messages of the send itself would make a difference.
    const std::size_t mensagens = Messages().Shown().size();
    form->bt_nfe_validar->Click();
    EXPECT_EQ(status.lblStatus->Caption(), "Enviando MDFe, Aguarde...");
    EXPECT_EQ(Messages().Shown().size(), mensagens);  // a send shows no service log
}

// The answer reaches the row before anything after it can fail: here the DAMDFE.
TEST_F(FormMDFe, AFailureAfterTheAuthorisationLeavesTheAnswerInTheRow) {
    Abre();
    Digita();
    // A report file that does not exist makes printing throw, which happens after the
    // authorisation.
    form->DaMDFe.FastFile = tdb.Folder() + "nao-existe.rpt";
    EXPECT_THROW(form->bt_nfe_validar->Click(), std::exception);
    const LinhaMDFe l = Linha();
    EXPECT_EQ(l.RET_STATUS, 100);
    EXPECT_EQ(l.RET_PROTOCOLO.size(), 15u);
    EXPECT_TRUE(sim.MDFe().Autorizado(l.RET_CHAVE));
    // With the answer stored, a second click cannot send the same manifest twice.
    form->bt_nfe_validar->Click();
    EXPECT_EQ(Messages().Last().text, "Já Enviado");
}

// Works on the service and PreencheMDFe alone, with no form open. Every case starts from a
// complete row and company and spoils one thing, so the message can come only from that.
TEST_F(FormMDFe, ARowOrCompanyMissingWhatTheKeyNeedsIsRefusedBeforeBuilding) {
    ManifestosMDFe s(tdb.Db(), 1);
    const auto e = s.Empresa();
    const auto p = s.Parametros();
    struct Caso {
        const char* nome;
        std::function<void(LinhaMDFe&, backoffice::mdfe::EmpresaMDFe&)> muda;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"sem numero", [](LinhaMDFe& l, auto&) { l.NUMERO = 0; }, "MDFe sem série ou número: grave o manifesto antes de enviar"},
        {"sem serie", [](LinhaMDFe& l, auto&) { l.SERIE = 0; }, "MDFe sem série ou número: grave o manifesto antes de enviar"},
        {"sem CEP", [](LinhaMDFe&, auto& emp) { emp.CEP_EMP = ""; }, "Empresa sem CEP cadastrado"},
        {"sem municipio", [](LinhaMDFe&, auto& emp) { emp.CODIGO_MUNICIPIO = ""; },
         "Empresa sem código de município (IBGE) cadastrado"},
    };
    for (const Caso& c : casos) {
        LinhaMDFe l = s.Nova(e);
        // Nova stores nothing and takes no number, so series and number are given here to make the
        // row complete.
        l.SERIE = 1;
        l.NUMERO = 3;
        auto emp = e;
        c.muda(l, emp);
        md::TMDFe m;
        try {
            // Reaching the next line means nothing was raised, which is a failure of the case.
            backoffice::mdfe::PreencheMDFe(m, l, emp, p);
            ADD_FAILURE() << c.nome;
        } catch (const md::EOrviMDFeException& ex) {
            EXPECT_STREQ(ex.what(), c.mensagem) << c.nome;
        }
    }
}

TEST_F(FormMDFe, TwoStationsTakingTheNextNumberAtOnceGetDifferentNumbers) {
    constexpr int kPorEstacao = 15;
    std::vector<int> numeros[2];
    std::atomic<int> prontas{0};
    std::vector<std::thread> estacoes;
    for (int i = 0; i < 2; ++i)
        estacoes.emplace_back([&, i] {
            // Each thread opens its own connection, as two stations would; a shared one would not
            // put their transactions in competition.
            platform::db::Database db(tdb.Settings());
            db.Open();
            ManifestosMDFe s(db, 1);
            // Each thread reports ready and waits for the other, so that both start taking numbers
            // together.
            ++prontas;
            while (prontas < 2) std::this_thread::yield();
            // Each thread writes only its own vector, and they are read after the join, so no lock
            // is needed.
            for (int n = 0; n < kPorEstacao; ++n) numeros[i].push_back(s.ProximoNumero());
        });
    for (auto& t : estacoes) t.join();
    std::set<int> todos(numeros[0].begin(), numeros[0].end());
    todos.insert(numeros[1].begin(), numeros[1].end());
    // A number given twice would appear once in the set and leave it with fewer than 30.
    EXPECT_EQ(todos.size(), 2u * kPorEstacao);
    EXPECT_EQ(*todos.begin(), 15);
    // 30 different numbers from 15 to 44 leave no room for a gap: none was lost either.
    EXPECT_EQ(*todos.rbegin(), 14 + 2 * kPorEstacao);
}

}  // namespace
