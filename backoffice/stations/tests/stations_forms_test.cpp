// The station forms offscreen on a database made from db/: every control of
// the register to its column and back, the scale and TEF rules, the index
// pages, the print locations and the quick keys.
#include "backoffice/stations/caixas_form.h"
#include "backoffice/stations/locais_impressao_form.h"
#include "backoffice/stations/postos_form.h"
#include "backoffice/stations/teclas_atalho_form.h"

#include <common/dialog.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/testing/uitest.h>

#include <cstdlib>
#include <memory>

namespace st = backoffice::stations;
namespace pdb = platform::db;
namespace ui = platform::ui;

namespace {

// Drives the forms through their public controls and handlers, then reads the outcome from the
// database. The test framework builds a new fixture for each test, so each starts from its own
// temporary database and empty lists. Two kinds of box are met: plain messages are read and
// answered through Messages(), the common dialog through Responde().
class StationForms : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::db::RunDemoScripts(tdb_.Db(), {"demo/0014_venda.sql", "demo/0020_produtos.sql"});
        // Grants every right, so a refusal seen in these tests comes from a rule or the database,
        // not from a missing right.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
    }
    void TearDown() override {
        // Takes the hook away again, so that it does not carry over into other tests.
        common::DefineVerificaAcesso({});
        UiTest::TearDown();
    }
    pdb::Database& db() { return tdb_.Db(); }
    // Company 1, with an opener that records "class/tag" in abertos_ instead of showing a lookup
    // window. It captures the fixture, so the context is good only within the test.
    st::ContextoEstacoes Ctx() {
        return {db(), 1, [this](const std::string& c, int t) { abertos_.push_back(c + "/" + std::to_string(t)); }, {}};
    }
    // One value as text, which is why counts are compared with "0" or "1".
    std::string Um(const std::string& sql) { return pdb::QueryString(db(), sql); }
    // The picture goes to the temporary folder and, when MV_UI_PNG_DIR is set, also to that
    // directory, where it can be viewed after the run.
    void Png(ui::Form& f, const std::string& nome) {
        SavePng(f, tdb_.Folder() + nome);
        if (const char* dir = std::getenv("MV_UI_PNG_DIR")) SavePng(f, std::string(dir) + "/" + nome);
    }
    // The next common message box: its text kept, answered Sim (or OK) or Não.
    void Responde(bool sim = true) {
        // The handler waits for the next modal form, so Responde() has to be called before the
        // click that opens the box. If another kind of form appears, the assertion fails and
        // leaves it unanswered.
        OnNextModal([this, sim](ui::Form& f) {
            auto* d = dynamic_cast<common::TfrmDialog*>(&f);
            ASSERT_NE(d, nullptr);
            dialogos_.push_back(d->Men->Caption());
            sim ? d->SimClick() : d->NaoClick();
        });
    }
    ::db::testing::TempDatabase tdb_;
    // Lookups asked for, oldest first, such as "TFrmConsProd/102".
    std::vector<std::string> abertos_;
    // Texts of the common boxes answered by Responde(), oldest first.
    std::vector<std::string> dialogos_;
};

// One table of cases serves three passes: setting the controls, checking the saved columns, and
// checking what a second form reads back.
TEST_F(StationForms, EveryControlMapsToItsColumnAndBack) {
    auto f = std::make_unique<st::TFrmCadCaixa>(nullptr, Ctx());
    f->Show();
    ProcessEvents();
    // A new station: decimal places 2, management indices "1", TEF off.
    EXPECT_TRUE(f->BtnGravar->Enabled());
    // Index 0 stands for 2 places: the unit combo is left alone below and saves "2", while index 1
    // of the other combo saves "3".
    EXPECT_EQ(f->ComboCasas->ItemIndex(), 0);
    EXPECT_EQ(f->ComboCasasUnit->ItemIndex(), 0);
    EXPECT_EQ(f->EdtIndiceOS->Text(), "1");
    EXPECT_FALSE(f->EdtIPTEF->Enabled());

    // An empty poe marks a column whose value comes from a default or from an earlier case.
    // PORTA_BALANCA, for one, is set by the third step of the INDICE_BALANCA case.
    struct Caso {
        std::function<void()> poe;
        const char* coluna;
        std::string gravado;  // "<null>" for NULL
    };
    // Order counts within a case: the scale is chosen and its change handler run before the port
    // is set, and TEF is switched on before its address is typed. The stored value is not always
    // the index: port index 2 saves "3" and baud index 3 saves "9600", while scale index 2 saves
    // "2". Blanks around the TEF address and LINHA1 are expected to be trimmed.
    const Caso casos[] = {
        {[&] { f->cod_cai->SetText("7"); }, "COD_CAI", "7"},
        {[&] { f->EdtDescricao->SetText("CAIXA BALCÃO"); }, "DESC_CAI", "CAIXA BALCÃO"},
        {[&] { f->EdtTamDesc->SetText("29"); }, "TAMANHO_DESC_CUPOM", "29"},
        {[&] { f->EdtSerieNFCe->SetText("4"); }, "NFCE_SERIE", "4"},
        {[&] { f->ComboPorta->SetItemIndex(1); }, "PORTA_IMP", "COM2"},
        {[&] { f->ComboGaveta->SetItemIndex(1); }, "INDICE_GAVETA", "2"},
        {[&] { f->CheckMFD->SetChecked(true); }, "ECF_MFD", "S"},
        {[] {}, "TRUNCAR_CAI", "N"},
        {[&] { f->CheckComprovante->SetChecked(true); }, "IMPRIMIR_COMPROVANTE_ECF", "S"},
        {[&] { f->CheckCortaPapel->SetChecked(true); }, "CORTA_PAPEL", "S"},
        {[&] { f->ComboCasas->SetItemIndex(1); }, "CASAS_DECIMAIS", "3"},
        {[] {}, "CASAS_DECIMAIS_UNITARIO", "2"},
        {[] {}, "R01_MARCA_ECF", "<null>"},
        {[] {}, "R01_DATAHORA_SB", "<null>"},
        {[] {}, "R01_NUMERO_USUARIO", "<null>"},
        {[&] { f->ComboBalanca->SetItemIndex(2); f->ComboBalancaChange(); f->ComboPortaBalanca->SetItemIndex(2); },
         "INDICE_BALANCA", "2"},
        {[] {}, "PORTA_BALANCA", "3"},
        {[&] { f->ComboBaud->SetItemIndex(3); }, "BAUD_BALANCA", "9600"},
        {[&] { f->CheckTEF->SetChecked(true); f->CheckTEFClick(); f->EdtIPTEF->SetText(" 10.1.1.9 "); }, "TEF_CAI", "S"},
        {[] {}, "IP_SERVIDOR_TEF", "10.1.1.9"},
        {[&] { f->EdtIdLoja->SetText("6"); }, "ID_LOJA_TEF", "6"},
        {[] {}, "ID_TERMINAL_TEF", "<null>"},
        {[&] { f->CheckExportar->SetChecked(true); }, "EXPORTAR_DADOS", "S"},
        {[&] { f->EdtCaminhoBanco->SetText("SERVIDOR:/DADOS/LOJA.FDB"); }, "CAMINHO_BANCO", "SERVIDOR:/DADOS/LOJA.FDB"},
        {[&] { f->EdtIntervaloRX->SetText("30"); }, "INTERVALO_RECEBE", "30"},
        {[] {}, "INTERVALO_TRANSMITE", "0"},
        {[&] { f->EdtDiasPAF->SetText("5"); }, "DIAS_ATUALIZACAO_PAF", "5"},
        {[&] { f->EdtCaminhoMonitor->SetText("C:\\MONITOR"); }, "CAMINHO_MONITOR", "C:\\MONITOR"},
        {[&] { f->ComboTipoEmissao->SetItemIndex(2); }, "TP_EMISSAO", "2"},
        {[&] { f->ComboFicha->SetItemIndex(0); }, "IMPRIME_FICHA", "S"},
        {[&] { f->EdtLinha1->SetText(" OBRIGADO "); }, "LINHA1", "OBRIGADO"},
        {[&] { f->EdtIndiceMesa->SetText("DAV-MESA"); }, "INDICE_GER_MESA", "DAV-MESA"},
        {[] {}, "INDICE_GER_OS", "1"},
    };
    // All controls are set before the single save, so two fields swapped between columns would
    // show up as wrong values.
    for (const auto& c : casos) c.poe();
    Png(*f, "cadastro_caixa.png");
    // Last() is read only when a message was shown, as a save can also fail without one.
    ASSERT_TRUE(f->BtnGravarClick()) << (Messages().Shown().empty() ? "" : Messages().Last().text);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        auto v = pdb::QueryValue(db(), std::string("SELECT ") + c.coluna + " FROM CAIXA WHERE COD_CAI = 7 AND COD_EMP = 1");
        // NULL arrives as no value and is spelled "<null>", which keeps it apart from a stored
        // empty text.
        EXPECT_EQ(v ? v->AsString() : "<null>", c.gravado);
    }
    // Back: a fresh register shows the same controls from the row.
    auto g = std::make_unique<st::TFrmCadCaixa>(nullptr, Ctx());
    // Station 7 is read from the database into a second form, so nothing left in the first form's
    // controls can make the comparison pass.
    g->Mostra(*g->Servico().Ler(7));
    const auto lidos = g->LeValores();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("back: ") + c.coluna);
        // The key is checked on its own control after the loop.
        if (std::string(c.coluna) == "COD_CAI") continue;
        // A NULL column reads back as an empty text.
        EXPECT_EQ(lidos.at(c.coluna), c.gravado == "<null>" ? "" : c.gravado);
    }
    EXPECT_EQ(g->cod_cai->Text(), "7");
    EXPECT_TRUE(g->BtnAlterar->Enabled());
    EXPECT_EQ(g->Tag(), 1);

    // "SEM BALANÇA" takes port and baud away; saved as NULL.
    g->BtnAlterarClick();
    g->ComboBalanca->SetItemIndex(st::kSemBalanca);
    g->ComboBalancaChange();
    EXPECT_FALSE(g->ComboPortaBalanca->Enabled());
    EXPECT_EQ(g->ComboBaud->ItemIndex(), -1);
    // Switching TEF off empties the address as well, and the save below stores it as NULL.
    g->CheckTEF->SetChecked(false);
    g->CheckTEFClick();
    EXPECT_EQ(g->EdtIPTEF->Text(), "");
    ASSERT_TRUE(g->BtnGravarClick());
    // COALESCE is needed because one NULL would turn the whole concatenation into NULL and hide
    // the other columns.
    EXPECT_EQ(Um("SELECT COALESCE(PORTA_BALANCA, -1) || '/' || COALESCE(BAUD_BALANCA, -1) || '/' || "
                 "COALESCE(IP_SERVIDOR_TEF, 'null') FROM CAIXA WHERE COD_CAI = 7"),
              "-1/-1/null");
    EXPECT_EQ(g->PageControl1->ActivePage(), g->TabGerencial);

    // Register 1's NFC-e series is refused, saying whose it is.
    g->BtnAlterarClick();
    // Series 1 belongs to the demo's station 1, while station 7 was saved with series 4.
    g->EdtSerieNFCe->SetText("1");
    g->ComboTipoEmissao->SetItemIndex(1);
    EXPECT_FALSE(g->BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "A série 1 da NFC-e já é usada pelo caixa 1 (CAIXA 001). Cada caixa precisa de "
                                      "uma série própria.");
    // The refused save leaves the stored series as it was.
    EXPECT_EQ(Um("SELECT NFCE_SERIE FROM CAIXA WHERE COD_CAI = 7"), "4");
}

// Covers three outcomes of a deletion: refused because the station is in use, declined by the
// user, and carried out.
TEST_F(StationForms, AStationIsDeletedAfterItsOwnQuestionWithItsIndices) {
    auto f = std::make_unique<st::TFrmCadCaixa>(nullptr, Ctx());
    f->Show();
    ProcessEvents();
    // A station in use (a withdrawal on it) is refused before any question.
    pdb::Execute(db(), "INSERT INTO SANGRIAS_ECF (CODIGO, COD_CAI, COD_EMP, VALOR) VALUES (1, 1, 1, 10)");
    // No answer is prepared for this deletion, since the refusal has to come before the question.
    f->Mostra(*f->Servico().Ler(1));
    f->BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "Registro em uso: não pode ser excluído.");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM CAIXA WHERE COD_CAI = 1"), "1");

    f->BtnNovoClick();
    f->cod_cai->SetText("8");
    f->EdtDescricao->SetText("CAIXA NOVO");
    f->EdtTamDesc->SetText("29");
    ASSERT_TRUE(f->BtnGravarClick()) << Messages().Last().text;
    EXPECT_EQ(f->PageControl1->ActivePage(), f->TabGerencial);
    f->BtnAlterarClick();
    // The code is locked during an alteration, as it identifies the row to update.
    EXPECT_FALSE(f->cod_cai->Enabled());
    EXPECT_EQ(f->PageControl1->ActivePage(), f->TabCaixa);
    f->EdtDescricao->SetText("CAIXA OITO");
    ASSERT_TRUE(f->BtnGravarClick());
    EXPECT_EQ(Um("SELECT DESC_CAI FROM CAIXA WHERE COD_CAI = 8"), "CAIXA OITO");
    // A payment index for station 8, there to show that it shares the station's fate.
    pdb::Execute(db(), "INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE) VALUES (8, 1, 1, '01')");

    // caixas is the count expected in both tables: "1" while the station stays, "0" once it and
    // its index are gone.
    struct Caso {
        int resposta;
        const char* caixas;
    };
    // "No" has to come first, because "Yes" removes the station that both cases work on.
    for (const Caso& c : {Caso{ui::IDNO, "1"}, Caso{ui::IDYES, "0"}}) {
        Messages().Answer(c.resposta);
        f->BtnExcluirClick();
        EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão do Caixa?");
        EXPECT_EQ(Messages().Last().title, "Exclusão de Caixa");
        EXPECT_EQ(Um("SELECT COUNT(*) FROM CAIXA WHERE COD_CAI = 8"), c.caixas);
        EXPECT_EQ(Um("SELECT COUNT(*) FROM INDICE_FORMA_PAGAMENTO WHERE COD_CAIXA = 8"), c.caixas);
    }
    // After the deletion the form shows no station, so there is nothing left to delete.
    EXPECT_EQ(f->cod_cai->Text(), "");
    EXPECT_FALSE(f->BtnExcluir->Enabled());
}

// Checks the code fields of the two index pages, then saves a row on each and deletes the payment
// one.
TEST_F(StationForms, IndexPagesCheckTheGroupAndTheForm) {
    pdb::Transaction tr(db());
    {
        pdb::TransactionScope s(tr);
        pdb::Query q(db(), tr);
        // Group 901 has ECF 'N' and must be refused; 902 below has 'S' and must be accepted. 903
        // is never inserted, which gives the "not registered" case.
        q.SetSQL("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, ECF) VALUES (901, 'SEM ECF', 'I', 0, 'N')");
        q.ExecSQL();
        q.SetSQL("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, ECF) VALUES (902, 'DEZOITO', 'I', 18, 'S')");
        q.ExecSQL();
        // Committed before the form opens, so that its lookups find both groups.
        s.Commit();
    }
    auto f = std::make_unique<st::TFrmCadCaixa>(nullptr, Ctx());
    f->Show();
    f->Mostra(*f->Servico().Ler(1));
    f->PageControl1->SetActivePage(f->TabAliquotas);
    f->PageControl1Change();
    ProcessEvents();
    ASSERT_TRUE(f->EdtCodGrp->Enabled());
    struct Caso {
        const char* codigo;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"901", "Grupo não usado em ECF"}, Caso{"903", "Grupo não Cadastrado"}}) {
        SCOPED_TRACE(c.codigo);
        Focus(*f->EdtCodGrp);
        f->EdtCodGrp->SetText(c.codigo);
        // Leaving the code field is what runs the check.
        Focus(*f->EdtIndiceECF);
        ProcessEvents();
        ASSERT_FALSE(Messages().Shown().empty());
        EXPECT_EQ(Messages().Last().text, c.mensagem);
        // A refused code gets the focus back, so the user cannot move on with it.
        EXPECT_TRUE(f->EdtCodGrp->Focused());
        // Emptied so that the next case cannot pass on this message, and so that the later check
        // for no messages holds.
        Messages().Clear();
    }
    f->EdtCodGrp->SetText("902");
    Focus(*f->EdtIndiceECF);
    ProcessEvents();
    EXPECT_EQ(f->EdtNomeGrp->Text(), "DEZOITO");
    f->EdtIndiceECF->SetText("01");
    f->EdtIndiceR03->SetText("01T1800");
    f->BtnGravaGrpClick();
    EXPECT_TRUE(Messages().Shown().empty()) << Messages().Last().text;
    // Two rows are the heading and the one group saved.
    ASSERT_EQ(f->GridGrp->RowCount(), 2);
    EXPECT_EQ(f->GridGrp->Cells(1, 1), "DEZOITO");
    // The entry fields are cleared after a save, ready for the next group.
    EXPECT_EQ(f->EdtCodGrp->Text(), "");
    Png(*f, "cadastro_caixa_aliquotas.png");

    f->PageControl1->SetActivePage(f->TabFormas);
    ProcessEvents();
    Focus(*f->EdtCodForma);
    f->EdtCodForma->SetText("999");
    Focus(*f->EdtIndiceForma);
    ProcessEvents();
    EXPECT_EQ(Messages().Last().text, "Forma de Pagamento não Cadastrada");
    Messages().Clear();
    f->EdtCodForma->SetText("1");
    Focus(*f->EdtIndiceForma);
    f->EdtIndiceForma->SetText("01");
    f->EdtDescricaoECF->SetText("DINHEIRO");
    f->BtnGravaFormaClick();
    ASSERT_EQ(f->GridForma->RowCount(), 2);
    // The deletion acts on the grid's current row; row 1 is the first below the heading.
    f->GridForma->SetRow(1);
    // The answer has to be in place before the click that asks.
    Messages().Answer(ui::IDYES);
    f->BtnExcluiFormaClick();
    EXPECT_EQ(f->GridForma->RowCount(), 1);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM INDICE_FORMA_PAGAMENTO"), "0");
    // The button beside the group code opens the ICMS group lookup under Tag 17.
    f->PageControl1->SetActivePage(f->TabAliquotas);
    ProcessEvents();
    f->BtnConsGrp->Click();
    ProcessEvents();
    ASSERT_FALSE(abertos_.empty());
    EXPECT_EQ(abertos_.back(), "TFrmConsGRP/17");
}

// Follows one form through seeding, a duplicate name, the printer rule, closing while editing and
// a location in use, then opens a second form on the same database.
TEST_F(StationForms, PrintLocationsOpenSeededAndKeepTheirRules) {
    auto ctx = Ctx();
    // One local printer and one network path; the combo is expected to leave the network one out.
    ctx.impressoras = [] { return std::vector<std::string>{"EPSON TM-T20", "\\\\SERVIDOR\\HP"}; };
    auto f = std::make_unique<st::TfrmRestLocaisImpressao>(nullptr, ctx);
    f->Show();
    ProcessEvents();
    // The first opening creates COPA and COZINHA.
    ASSERT_EQ(f->Locais().size(), 2u);
    EXPECT_EQ(f->Grid->Cells(1, 1), "COPA");
    EXPECT_EQ(f->Grid->Cells(1, 2), "COZINHA");
    EXPECT_EQ(f->ComboImpressora->Items().Count(), 2);  // the empty entry and the local printer

    f->BtnNovoClick();
    // Lower case on purpose: "copa" must count as the existing "COPA".
    f->EdtLocal->SetText("copa");
    Responde();
    f->BtnSalvarClick();
    EXPECT_EQ(dialogos_.back(), "Local já está cadastrado.");
    // The refusal keeps the insertion open, so the name can be corrected and saved again without a
    // new BtnNovoClick.
    EXPECT_EQ(f->EstadoAtual(), st::TfrmRestLocaisImpressao::Estado::Inserindo);
    f->EdtLocal->SetText("BAR");
    // Index 0 is "SIM"; with index 1 the location needs a printer.
    f->ComboMonitor->SetItemIndex(1);
    f->ComboMonitorChange();
    EXPECT_TRUE(f->ComboImpressora->Enabled());
    Responde();
    f->BtnSalvarClick();
    EXPECT_EQ(dialogos_.back(), "Selecione uma impressora!");
    // Index 0 is the empty entry, so 1 is the local printer.
    f->ComboImpressora->SetItemIndex(1);
    f->BtnSalvarClick();
    EXPECT_EQ(f->EstadoAtual(), st::TfrmRestLocaisImpressao::Estado::Navegando);
    ASSERT_EQ(f->Locais().size(), 3u);
    EXPECT_EQ(Um("SELECT IMPRESSORA FROM REST_LOCAIS_IMP WHERE DESCRICAO = 'BAR'"), "EPSON TM-T20");
    // "SIM" chosen clears the printer of the row, now being edited.
    f->ComboMonitor->SetItemIndex(0);
    // Fired through the control rather than by calling the handler, which also proves that the
    // event is connected.
    f->ComboMonitor->OnChange(*f->ComboMonitor);
    EXPECT_EQ(f->EstadoAtual(), st::TfrmRestLocaisImpressao::Estado::Editando);
    EXPECT_EQ(f->ComboImpressora->ItemIndex(), 0);
    EXPECT_FALSE(f->ComboImpressora->Enabled());
    Png(*f, "locais_impressao.png");
    // Closing while editing asks; "no" keeps the form open.
    Responde(false);
    EXPECT_FALSE(f->FormCloseQuery());
    EXPECT_EQ(dialogos_.back(), "Registro está sendo editado e será cancelado.");
    // Ends the editing, so the deletion below starts from a browsed row.
    f->BtnCancelarClick();

    // A location a product uses stays.
    {
        pdb::Transaction tr(db());
        pdb::TransactionScope s(tr);
        pdb::Query q(db(), tr);
        // The location's code was assigned when it was seeded, so it is found by its description.
        q.SetSQL("INSERT INTO PRODUTO_REST_IMP (COD_EMP, COD_PRO, COD_LOCAL) "
                 "SELECT 1, 2701, COD FROM REST_LOCAIS_IMP WHERE DESCRICAO = 'COPA'");
        q.ExecSQL();
        s.Commit();
    }
    f->Grid->SetRow(1);
    f->GridSelect(1);
    Responde();
    f->BtnExcluirClick();
    EXPECT_EQ(dialogos_.back(),
              "Este Local está sendo utilizado por algum produto!\nPara excluí-lo é necessário deletar este local do produto. ");
    // COPA, COZINHA and BAR are all still there.
    EXPECT_EQ(f->Locais().size(), 3u);
    // Opened again: nothing more is seeded.
    auto g = std::make_unique<st::TfrmRestLocaisImpressao>(nullptr, ctx);
    g->Show();
    ProcessEvents();
    EXPECT_EQ(g->Locais().size(), 3u);
}

// Saves a group, adds a product, tries its slot a second time, and deletes the group with its
// product.
TEST_F(StationForms, QuickKeysPanelOnlyWhileAltering) {
    auto f = std::make_unique<st::TfrmCadTeclasAtalho>(nullptr, Ctx());
    f->Show();
    ProcessEvents();
    // bGrava refers to inserindo: the form opens ready for a new group.
    EXPECT_TRUE(f->bGrava);
    f->edtTecla->SetText("Q");
    f->edtDescricao->SetText("BEBIDAS");
    ASSERT_TRUE(f->BtnGravarClick());
    EXPECT_FALSE(f->pnlTeclas->Visible());
    f->BtnAlterarClick();
    ProcessEvents();
    ASSERT_TRUE(f->pnlTeclas->Visible());
    f->edtNum->SetText("1");
    Focus(*f->edtCodPro);
    f->edtCodPro->SetText("2701");
    // Leaving the code field looks the product up and fills edtproduto.
    Focus(*f->edtNum);
    ProcessEvents();
    EXPECT_FALSE(f->edtproduto->Text().empty());
    f->btnGravarTeclaClick();
    ASSERT_EQ(f->grdTeclas->RowCount(), 2);
    f->edtNum->SetText("1");
    // A different product for slot 1. The code field is not left this time, so the check made by
    // the save button itself has to resolve it.
    f->edtCodPro->SetText("2702");
    f->btnGravarTeclaClick();
    EXPECT_EQ(Messages().Last().text, "Erro ao Gravar Tecla");
    // Still the heading and one product, after the refused insert.
    EXPECT_EQ(f->grdTeclas->RowCount(), 2);
    Png(*f, "teclas_atalho.png");
    // No answer is prepared: ConfirmaExclusao returns true, so the group and its product go
    // without a question.
    f->BtnExcluirClick();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM GRUPO_TECLAS_DETALHES"), "0");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM GRUPO_TECLAS"), "0");
}

// F2 in a code field of these registers opens the field's lookup with its
// Tag, not the register's own "Consultar".
TEST_F(StationForms, CodeFieldsF2OpensTheirLookup) {
    auto caixa = std::make_unique<st::TFrmCadCaixa>(nullptr, Ctx());
    caixa->Show();
    caixa->Mostra(*caixa->Servico().Ler(1));  // the demo's station, its indices typed while browsed
    caixa->PageControl1->SetActivePage(caixa->TabAliquotas);
    caixa->PageControl1Change();
    ProcessEvents();
    Focus(*caixa->EdtCodGrp);
    // F2 reaches the focused control, so the focus has to be on the code field first.
    PressKey(ui::VK_F2);
    ASSERT_FALSE(abertos_.empty());
    EXPECT_EQ(abertos_.back(), "TFrmConsGRP/17");
    caixa->Close();

    auto teclas = std::make_unique<st::TfrmCadTeclasAtalho>(nullptr, Ctx());
    teclas->Show();
    ProcessEvents();
    teclas->edtTecla->SetText("Q");
    teclas->edtDescricao->SetText("BEBIDAS");
    // The product panel shows only while a saved group is altered, hence the save and
    // BtnAlterarClick before its code field can be focused.
    ASSERT_TRUE(teclas->BtnGravarClick());
    teclas->BtnAlterarClick();
    ProcessEvents();
    Focus(*teclas->edtCodPro);
    PressKey(ui::VK_F2);
    // back() is needed, as abertos_ still holds the ICMS lookup from the first form.
    EXPECT_EQ(abertos_.back(), "TFrmConsProd/102");
    teclas->Close();
}

// Saves on the concentrator, tank and nozzle pages in turn; the nozzles refer to the tanks saved
// before them.
TEST_F(StationForms, FuelStationPagesSaveAtOnce) {
    auto f = std::make_unique<st::TfrmConfigPostos>(nullptr, Ctx());
    f->Show();
    ProcessEvents();
    // The concentrator: typing starts the company's row; saved at once.
    EXPECT_FALSE(f->concentrador.salvar->Enabled());
    // Setting the text counts as typing, so it starts the editing and enables the page's save
    // button.
    f->EdtPorta->SetText("COM3");
    EXPECT_TRUE(f->concentrador.salvar->Enabled());
    f->rgConcentrador->SetItemIndex(1);
    f->Salvar(f->concentrador);
    // Both columns in one text: "1" from the radio group's index, then the port.
    EXPECT_EQ(Um("SELECT CONCENTRADOR || PORTA FROM POSTO_CONFIG WHERE COD_EMP = 1"), "1COM3");

    f->PageControl1->SetActivePage(f->TabTanques);
    f->PageControl1Change();
    ProcessEvents();
    EXPECT_FALSE(f->BtnBuscaProduto->Enabled());  // the product only while a tank is typed
    f->Novo(f->tanques);
    EXPECT_TRUE(f->BtnBuscaProduto->Enabled());
    f->BtnBuscaProduto->Click();
    ProcessEvents();
    ASSERT_FALSE(abertos_.empty());
    EXPECT_EQ(abertos_.back(), "TFrmConsProd/101");
    f->EdtCapacidade->SetText("15000");
    f->Salvar(f->tanques);
    ASSERT_EQ(f->tanques.grade->RowCount(), 2);
    // No code was typed for the tank; the first one gets 1 and the next gets 2.
    EXPECT_EQ(f->tanques.grade->Cells(0, 1), "1");
    f->Novo(f->tanques);
    // A tank is accepted with its fields left as Novo set them.
    f->Salvar(f->tanques);
    EXPECT_EQ(f->tanques.grade->Cells(0, 2), "2");

    f->PageControl1->SetActivePage(f->TabBicos);
    f->PageControl1Change();
    f->Novo(f->bicos);
    // Unlike a tank's, the nozzle's code is typed, which makes a duplicate possible.
    f->EdtCodBico->SetText("1");
    f->EdtTanqueBico->SetText("1");
    f->Salvar(f->bicos);
    f->Novo(f->bicos);
    f->EdtCodBico->SetText("1");
    f->EdtTanqueBico->SetText("2");
    f->Salvar(f->bicos);  // the same nozzle twice: the database's refusal, the row kept
    ASSERT_FALSE(Messages().Shown().empty());
    // The page stays in editing, so the code can be corrected or the row cancelled.
    EXPECT_TRUE(f->bicos.editando);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM POSTO_BICOS"), "1");
    f->Cancelar(f->bicos);
    Png(*f, "config_postos.png");
}

}  // namespace
