// The NF-e manager window offscreen on the demo station's database: the
// list with one note of each state (a screenshot), the row actions and their
// refusals, the reset behind the technician password, the reversal from the
// pop-up menu, and the letters page.
#include <nfeprogram/carta_correcao_form.h>
#include <nfeprogram/dm.h>
#include <nfeprogram/gerenciamento_nfe_form.h>
#include <nfeprogram/acoes_nfe.h>
#include <nfeprogram/envia_nfe.h>
#include <nfeprogram/forms.h>
#include <nfeprogram/startup.h>

#include <common/dialog.h>
#include <nfeprogram/tests/gerenciamento_nfe_testing.h>
#include <common/senhas_tecnico.h>
#include <db/demo_station.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/clipboard.h>
#include <platform/ui/testing/uitest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace sys = platform::sys;
namespace ui = platform::ui;
namespace pdb = platform::db;
using nfeprogram::TFrmGerenciamentoNFe;

// Bare digits, without a prefix. The notes below carry it as it stands in CHAVE_ACESSO_NFE and
// with "NFe" in front in CHAVE2, so a compared value tells which column it came from.
const char* const kChave = "35261211222333000181550010000088011000088017";

// Looks through the direct components of dono by exact name and does not go down into nested ones.
// Gives null when nothing matches; the callers pass the result through dynamic_cast, which keeps a
// null as null.
ui::Component* Achar(ui::Component& dono, const std::string& nome) {
    for (std::size_t i = 0; i < dono.ComponentCount(); ++i)
        if (dono.Components(i)->Name() == nome) return dono.Components(i);
    return nullptr;
}

// Each test gets its own demo station in two temporary folders and a data module connected to it.
// Notes are written with Sql and Nota, the window is opened with Abre, and the handlers for modal
// windows are queued before the click that opens them.
class Gerenciador : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home_.Path().c_str(), 1);
        ::setenv("MV_DATA", data_.Path().c_str(), 1);
        // Comes after MV_HOME and MV_DATA are set and before the data module is made on the same
        // home folder, since LeConfiguracaoEConecta needs a station to connect to.
        station_ = db::PrepareDemoStation(home_.Path(), data_.Path());
        nfeprogram::RegistraFormsNFe();
        dm_ = std::make_unique<nfeprogram::TDM>(home_.Path());
        dm_->LeConfiguracaoEConecta();
        // A fatal failure here leaves SetUp at once, and GoogleTest then skips the test body, so
        // no test runs without a chosen company.
        ASSERT_TRUE(dm_->DefineEmpresa(1));
        // User 1 is the session's user for the tests; the rights test replaces it with a user of a
        // group of its own.
        dm_->sessao.CodUsu = 1;
        dm_->sessao.NomeUsu = "ADM";
        // Hands over a raw pointer while dm_ keeps the ownership, so the pointer has to be
        // withdrawn before dm_ is reset.
        nfeprogram::SetDM(dm_.get());
        // Takes no argument, so what it clears lives outside the fixture: wrong passwords typed in
        // one test would otherwise count in the next one of the same process.
        common::ZeraTentativasSenha();
    }
    void TearDown() override {
        // Withdrawn before the reset below, or the program would be left holding a pointer to a
        // destroyed data module.
        nfeprogram::SetDM(nullptr);
        dm_.reset();
        ::unsetenv("MV_HOME");
        ::unsetenv("MV_DATA");
        UiTest::TearDown();
    }
    pdb::Database& Db() { return dm_->IBDatabase(); }
    // Runs one statement in a transaction of its own and commits it, so that the window's queries,
    // which run in other transactions, can see the change. Each bind name must be a parameter of
    // the statement.
    void Sql(const std::string& sql, const pdb::Binds& binds = {}) {
        pdb::Transaction t(Db());
        pdb::Query q(Db(), t);
        q.SetSQL(sql);
        for (const auto& [n, v] : binds) q.ParamByName(n).SetValue(v);
        q.ExecSQL();
        t.Commit();
    }
    // A note issued today with the state columns given as SQL assignments.
    void Nota(int cod, int numero, const std::string& estado) {
        // Company 1 matches the one chosen in SetUp, and the issue date falls in the period the
        // window opens with. Status, key and protocol columns are not named here; they come from
        // estado.
        Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, SERIE_NOTA, CODIFICACAO_FISCAL, "
            "TIPO_NOTA_FISCAL, DATA_EMISSAO_NF, COD_CLI, VALOR_TOTAL_NF, DEPEC) VALUES (:C, 1, :N, '1', '55', 1, "
            "CURRENT_DATE, 2, 55.8, 0)",
            {{"C", cod}, {"N", numero}});
        // The text goes into the statement as it is, so it must be a valid list of assignments. An
        // empty one skips the update, which would otherwise be bad SQL.
        if (!estado.empty()) Sql("UPDATE NOTA_FISCAL SET " + estado + " WHERE COD_NF = " + std::to_string(cod));
        // One item whose total agrees with the header: 2 x 27.9 = 55.8. Its CFOP 5102 is what the
        // reversal test expects to find turned into 1102.
        Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_CFO, QUANT, UNIT, VALOR_TOTAL) "
            "VALUES (:C, 1, 1, 2701, 5102, 2, 27.9, 55.8)",
            {{"C", cod}});
    }
    // Reads straight from the database, not from the grid, so it shows what was really committed.
    // An absent value comes back as the text "<null>", which the reset test compares with.
    std::string Col(int cod, const std::string& c) {
        const auto v = pdb::QueryValue(Db(), "SELECT " + c + " FROM NOTA_FISCAL WHERE COD_NF = :C", {{"C", cod}});
        return v ? v->AsString() : "<null>";
    }
    // The manager shown with only these notes' numbers in today's list.
    std::unique_ptr<TFrmGerenciamentoNFe> Abre() {
        // Made without an owner, so the unique_ptr alone destroys it. Going straight to the
        // constructor also passes by the rights check of CriaFormNFe.
        auto g = std::make_unique<TFrmGerenciamentoNFe>(nullptr, *dm_);
        g->Show();
        // Fired by hand so that the list is already loaded when Abre returns; the tests read
        // QConsNfe right after it.
        Fire(*g->inicia);
        return g;
    }
    // Record numbers start at 1. On success the cursor stays on the note, which the row actions
    // then work on; on false it is left on the last row, so callers assert the result.
    bool VaiPara(TFrmGerenciamentoNFe& g, int cod) {
        for (std::size_t i = 1; i <= g.QConsNfe.RecordCount(); ++i) {
            g.QConsNfe.SetRecNo(i);
            if (g.QConsNfe.FieldByName("COD_NF").AsInteger() == cod) return true;
        }
        return false;
    }
    // The next modal is the common message box: its text kept, OK pressed.
    void Aviso() { OnNextModal(nfeprogram::testing::GuardaAviso(avisos_)); }
    // The next modal is the input box: `valor` typed and Ok, or Cancelar.
    void Entrada(const std::string& valor, std::string* titulo = nullptr, bool ok = true) {
        // Captures by value because the handler runs after Entrada has returned. The pointer
        // titulo is copied too, so the string it points to must live until the box has opened.
        OnNextModal([=](ui::Form& f) {
            if (titulo) *titulo = f.Caption();
            // A control that is not found gives null here and is passed over. The box would then
            // stay unanswered instead of the test crashing on a null pointer.
            if (auto* e = dynamic_cast<ui::MaskEdit*>(Achar(f, "Edit"))) e->SetText(valor);
            if (auto* b = dynamic_cast<ui::Button*>(Achar(f, ok ? "Ok" : "Cancelar"))) b->Click();
        });
    }
    // The next modal is the letter form: its text seen, then `texto` confirmed (or left).
    void Carta(std::string* visto, const std::string& texto, bool ok = true) {
        OnNextModal([=](ui::Form& f) {
            // The cast to a reference throws when another window opens instead of the letter form,
            // so a wrong order of windows cannot go unnoticed.
            auto& c = dynamic_cast<nfeprogram::TfrmCadCartaCorrecao&>(f);
            // Read before the text is replaced, so visto holds what the program filled in, not
            // what the test types.
            if (visto) *visto = c.Correcao->Text();
            c.Correcao->SetText(texto);
            (ok ? c.BitBtn1 : c.BitBtn2)->Click();
        });
    }
    std::string Png(const std::string& name) {
        // Screenshots go to the folder named by this variable, or to the current folder when it is
        // not set.
        const char* dir = std::getenv("MV_UI_PNG_DIR");
        return std::string(dir ? dir : ".") + "/" + name;
    }

    // Declared ahead of dm_, and members are destroyed in reverse order, so the folders outlive
    // the data module even if TearDown did not reset it.
    sys::TempFolder home_{"ger-home"}, data_{"ger-data"};
    db::DemoStation station_;
    std::unique_ptr<nfeprogram::TDM> dm_;
    std::vector<std::string> avisos_;
};

// A user of a group with no grant: every coded form of the program is
// refused at the door (the box, nothing made), the manager's "Emitir NFe"
// opens nothing, and issuing or cancelling refuse in their service; granted
// the invoice's function, its form opens.
TEST_F(Gerenciador, EveryFormAndFiscalActionAsksItsRight) {
    // SUPER_GRUPO is 'N' and the test adds no row for this group to FUNCOES_GRUPO_USUARIO until
    // its last step, so the refusals come from the lack of a grant.
    Sql("INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (2, 'CAIXAS', 'N')");
    Sql("INSERT INTO USUARIO (COD_USU, NOME_USU, COD_GRUPO) VALUES (2, 'CAIXA', 2)");
    dm_->sessao.CodUsu = 2;
    // The protocol gives the cancellation something to act on; the check after CancelaNFe shows
    // that it was left in place.
    Nota(5, 88, "PROTOCOLO_NFE = '135260000000001', CHAVE2 = 'NFe" + std::string(kChave) + "'");
    int abertos = 0;
    for (const char* classe : {"TFrmNotaFiscal", "TFrmGerenciamentoNFe", "TfrmCadCartaCorrecao", "TFrmGeraBalanca"}) {
        SCOPED_TRACE(classe);
        EXPECT_FALSE(nfeprogram::CodigoDeAcessoNFe(classe).empty());
        Messages().Clear();
        // The answer is queued before the form is asked for, since the refusal box opens inside
        // CriaFormNFe.
        Messages().Answer(ui::IDOK);
        ui::Form* f = nfeprogram::CriaFormNFe(classe, classe, 0);
        // Adds 0 or 1, so the loop goes through the whole list of classes and the total is checked
        // once. Deleting a null pointer does nothing.
        abertos += f != nullptr;
        delete f;
        EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    }
    EXPECT_EQ(abertos, 0);
    {
        auto g = Abre();  // made here, past the door
        Messages().Answer(ui::IDOK);
        g->AdvGlowButton9Click();  // "Emitir NFe": a modal invoice form would fail the test
        EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    }
    std::vector<std::string> ditas;
    nfeprogram::AmbienteEmissao amb;
    // EmiteNFe reports its refusal through this callback, CancelaNFe through a modal dialog and
    // the forms through the message box, so the same sentence is caught in three ways.
    amb.mensagem = [&](const std::string& m) { ditas.push_back(m); };
    EXPECT_FALSE(nfeprogram::EmiteNFe(*dm_, 5, amb));
    EXPECT_EQ(ditas, std::vector<std::string>{"Você não tem permissão para efetuar esta operação."});
    std::string dialogo;
    OnNextModal([&](ui::Form& f) {
        // If some other window opened, dialogo would stay empty and the comparison below would
        // fail.
        if (auto* d = dynamic_cast<common::TfrmDialog*>(&f)) {
            dialogo = d->Men->Caption();
            d->Sim->Click();
        }
    });
    EXPECT_EQ(nfeprogram::CancelaNFe(*dm_, 5), nfeprogram::AposAcaoNFe::Nada);
    EXPECT_EQ(dialogo, "Você não tem permissão para efetuar esta operação.");
    EXPECT_EQ(Col(5, "PROTOCOLO_NFE"), "135260000000001");

    // The mere presence of the row opens the form, as its three flags are all 'N'. Were there no
    // function with this ITEM_MENU, the SELECT would insert nothing and the form would still be
    // refused.
    Sql("INSERT INTO FUNCOES_GRUPO_USUARIO (COD_FUNCAO, COD_GRUPO, INSERIR, ALTERAR, EXCLUIR)"
        " SELECT COD_FUNCAO, 2, 'N', 'N', 'N' FROM FUNCOES WHERE ITEM_MENU = 'M019'");
    // Drops the earlier refusals, so that an empty list afterwards means the granted form opened
    // without any box.
    Messages().Clear();
    std::unique_ptr<ui::Form> nota(nfeprogram::CriaFormNFe("TFrmNotaFiscal", "Nota Fiscal", 0));
    EXPECT_NE(nota, nullptr);
    EXPECT_TRUE(Messages().Shown().empty());
}

// The icons stand in five fixed places 18 pixels apart: x = 5 + 18 * place, that is 5, 23, 41, 59
// and 77. A place with nothing to show stays empty and does not pull the next icon to the left, so
// {2, 23} or {4, 59} can follow {1, 5}.
TEST_F(Gerenciador, OneNoteOfEachStateDrawsItsIcons) {
    const std::string k = std::string("CHAVE_ACESSO_NFE = '") + kChave + "', CHAVE2 = 'NFe" + kChave +
                          "', PROTOCOLO_NFE = '135260000000001', STATUS_TRANSMITIDA = 'S', STATUS_RETORNO = 'S'";
    struct Caso {
        int cod;
        std::string estado;
        std::vector<std::pair<int, int>> icones;  // image, x
    } casos[] = {
        {9401, k, {{1, 5}}},
        {9402, k + ", STATUS_EMAIL = 'S'", {{1, 5}, {2, 23}}},
        {9403, k + ", STATUS_CANCELADO = 'S'", {{1, 5}, {0, 41}}},
        {9404, k + ", CORRECAO = 'S'", {{1, 5}, {4, 59}}},
        {9405, "STATUS_TRANSMITIDA = 'S', CHAVE2 = 'NFe" + std::string(kChave) + "'", {{1, 5}, {5, 77}}},
        {9406, "", {{3, 5}}},
        {9407, "DEPEC = 1", {{3, 5}, {6, 41}}},
        {9408, "STATUS_INUTILIZADO = 'S', CHAVE_ACESSO_NFE = '35261211222333000181550010000088080000088080'",
         {{3, 5}, {7, 59}}},
    };
    // Numbers follow the order of the table: 9401 gets 8801, 9404 gets 8804. The search by number
    // further down relies on this.
    int numero = 8801;
    for (const auto& c : casos) Nota(c.cod, numero++, c.estado);
    auto g = Abre();
    EXPECT_EQ(g->Caption(), "Gerenciamento NFe");
    EXPECT_EQ(g->WindowState(), ui::WindowState::Maximized);
    EXPECT_EQ(g->EdtDataIni->Text(), sys::FormatDateTime("dd/mm/yyyy", sys::Date()));
    EXPECT_EQ(g->paginas->ActivePageIndex(), 0);
    // The column is found by its title, so moving it does not break the test. It stays -1 if there
    // is no such title, and the assertion stops before it is used as an index.
    int status = -1;
    for (int c = 0; c < g->DBGrid1->ColCount(); ++c)
        if (g->DBGrid1->ColumnTitle(c) == "Status") status = c;
    ASSERT_GE(status, 0);
    for (const auto& c : casos) {
        ASSERT_TRUE(VaiPara(*g, c.cod)) << c.cod;
        std::vector<std::pair<int, int>> vistos;
        // RecNo counts from 1 and grid rows from 0, hence the -1.
        for (const auto& p : g->DBGrid1->CellPictures(status, static_cast<int>(g->QConsNfe.RecNo()) - 1)) {
            vistos.emplace_back(p.image, p.x);
            EXPECT_EQ(p.y, 1);
        }
        EXPECT_EQ(vistos, c.icones) << c.cod;
    }
    ASSERT_TRUE(VaiPara(*g, 9403));
    EXPECT_EQ(g->QConsNfe.FieldByName("CALC_CANCELADO").AsString(), "CANCELADA");
    EXPECT_EQ(g->QConsNfe.FieldByName("CALC_TRANSMITIDO").AsString(), "TRANSMITIDA OK");
    // The number box lists that number only.
    g->edtNota->SetText("8804");
    g->BtnOkClick();
    ASSERT_EQ(g->QConsNfe.RecordCount(), 1u);
    EXPECT_EQ(g->QConsNfe.FieldByName("COD_NF").AsInteger(), 9404);
    g->edtNota->SetText("");
    // An empty number box is put back to "0" and the search goes by period again.
    g->BtnOkClick();
    EXPECT_EQ(g->edtNota->Text(), "0");
    // A lower bound, not an exact count: the eight notes of the table are there, and the demo
    // database may hold others issued today.
    EXPECT_GE(g->QConsNfe.RecordCount(), 8u);
    SavePng(*g, Png("nfeprogram_gerenciamento.png"));
}

// The list is loaded with its grid silent and shown once: the grid is told of
// new data once or twice for a whole search, not once per note.
TEST_F(Gerenciador, ASearchIsShownOnceNotRowByRow) {
    for (int i = 0; i < 40; ++i) Nota(9500 + i, 8900 + i, "");
    auto g = Abre();
    // Counts both ways in which a data set can announce new data, so a load that appends its rows
    // one by one cannot slip past.
    struct Ouvinte : pdb::DataSetListener {
        int eventos = 0;
        void DataChanged(pdb::DataSet&) override { ++eventos; }
        void RecordAppended(pdb::DataSet&) override { ++eventos; }
    } ouvinte;
    // Attached after Abre, so the first load is not counted; the events belong to the single
    // search made by BtnOkClick.
    g->QConsNfe.AddListener(&ouvinte);
    g->BtnOkClick();
    // Must be detached here: ouvinte is declared after g and so is destroyed first, and the data
    // set would keep a pointer to it.
    g->QConsNfe.RemoveListener(&ouvinte);
    ASSERT_GE(g->QConsNfe.RecordCount(), 40u);
    EXPECT_EQ(g->DBGrid1->RowCount(), static_cast<int>(g->QConsNfe.RecordCount()));
    // With 40 notes or more in the list, telling the grid once per row would give at least 40
    // events.
    EXPECT_LE(ouvinte.eventos, 2);
    EXPECT_EQ(g->QConsNfe.RecNo(), 1u);
}

TEST_F(Gerenciador, EditChecksCopyKeyAndResetBehindTheTechnicianPassword) {
    Nota(9501, 8901, std::string("CHAVE_ACESSO_NFE = '") + kChave + "', PROTOCOLO_NFE = '135260000000001', "
                     "STATUS_TRANSMITIDA = 'S', STATUS_RETORNO = 'S'");
    Nota(9502, 8902, "STATUS_CANCELADO = 'S', STATUS_TRANSMITIDA = 'S'");
    Nota(9503, 8903, "STATUS_INUTILIZADO = 'S'");
    // Sent, but its answer lost: the generated Id without key or protocol.
    Nota(9504, 8904, std::string("STATUS_TRANSMITIDA = 'S', STATUS_RETORNO = 'S', CHAVE2 = 'NFe") + kChave + "'");
    auto g = Abre();
    // The edit button and the menu item for the items must refuse with the same words, so each
    // note is expected to leave its message twice.
    for (auto [cod, msg] : {std::pair{9501, "NFe não pode ser alterada!"}, {9502, "NFe Cancelada!"},
                            {9503, "NFe inutilizada!"}}) {
        ASSERT_TRUE(VaiPara(*g, cod));
        Aviso();
        g->AdvGlowButton13Click();
        Aviso();
        g->ItensdaVendaNFCe1->Click();
        EXPECT_EQ(avisos_, (std::vector<std::string>{msg, msg})) << cod;
        avisos_.clear();
    }
    // An empty list.
    g->EdtDataIni->SetText("01/01/2001");
    g->EdtDataFin->SetText("01/01/2001");
    g->BtnOkClick();
    ASSERT_EQ(g->QConsNfe.RecordCount(), 0u);
    Aviso();
    g->AdvGlowButton13Click();
    EXPECT_EQ(avisos_, std::vector<std::string>{"Selecione uma NFe!"});
    avisos_.clear();
    // The period goes back to today, or the searches for 9501 and 9504 below would find no row.
    const std::string hoje = sys::FormatDateTime("dd/mm/yyyy", sys::Date());
    g->EdtDataIni->SetText(hoje);
    g->EdtDataFin->SetText(hoje);
    g->BtnOkClick();

    // Copy the key: a plain box; no key, nothing.
    ASSERT_TRUE(VaiPara(*g, 9501));
    g->C1->Click();
    EXPECT_EQ(ui::Clipboard().AsText(), kChave);
    ASSERT_EQ(Messages().Shown().size(), 1u);
    EXPECT_EQ(Messages().Last().text, "A chave da NF-e foi copiada para a àrea de transferência");
    ASSERT_TRUE(VaiPara(*g, 9504));
    g->C1->Click();
    // Still one message, the one from 9501. Note 9504 has its Id in CHAVE2, but the copy does not
    // fall back on it.
    EXPECT_EQ(Messages().Shown().size(), 1u);

    // Reset: no password set refuses; the typed text is checked; empty ends silently.
    std::string titulo;
    EXPECT_EQ(g->QConsNfe.FieldByName("COD_NF").AsInteger(), 9504);
    // With no row in the table any text is refused; a missing password does not open the reset.
    Sql("DELETE FROM SENHAS_TECNICO");
    // Handlers are used up in the order they are queued: first the input box, then the refusal.
    Entrada("QUALQUER", &titulo);
    Aviso();
    g->ResetarNFe1->Click();
    EXPECT_EQ(titulo, "Senha programação");
    EXPECT_EQ(g->QConsNfe.FieldByName("COD_NF").AsInteger(), 9504);
    // Stored in small letters and typed below as "TEC74", which is accepted, so case does not
    // count.
    common::DefineSenhaTecnico(Db(), 1, "tec74");
    Entrada("");
    g->ResetarNFe1->Click();
    Entrada("errada");
    Aviso();
    g->ResetarNFe1->Click();
    // "QUALQUER" and "errada" give one refusal each. The empty text between them adds none, and
    // the audit count of 2 below follows from the same sum.
    EXPECT_EQ(avisos_, (std::vector<std::string>{"Senha incorreta!", "Senha incorreta!"}));
    // Each refusal audited, never with the text typed.
    EXPECT_EQ(pdb::QueryInt(Db(), "SELECT COUNT(*) FROM LOGS WHERE ACAO = 'SENHA TECNICO RECUSADA' AND OBS "
                                  "CONTAINING 'RESETAR NFE'"),
              2);
    EXPECT_EQ(pdb::QueryInt(Db(), "SELECT COUNT(*) FROM LOGS WHERE OBS CONTAINING 'errada'"), 0);
    // The refused attempts must leave the note as it was; CHAVE2 is cleared once the right
    // password is given.
    EXPECT_EQ(Col(9504, "CHAVE2"), std::string("NFe") + kChave);
    avisos_.clear();
    Entrada("TEC74");
    g->ResetarNFe1->Click();
    EXPECT_TRUE(avisos_.empty());
    EXPECT_EQ(Col(9504, "CHAVE2"), "<null>");
    EXPECT_EQ(Col(9504, "STATUS_TRANSMITIDA"), "<null>");
    EXPECT_EQ(g->QConsNfe.FieldByName("COD_NF").AsInteger(), 9504);  // back on the note
    EXPECT_EQ(pdb::QueryInt(Db(), "SELECT COUNT(*) FROM LOGS WHERE ACAO = 'RESET NFE: RESETAR NFE' AND OBS "
                                  "STARTING WITH 'COD_NF=9504'"),
              1);
    // An authorised note is never reset.
    ASSERT_TRUE(VaiPara(*g, 9501));
    // The password is right this time and the refusal comes after it: the protocol stops the
    // reset, not the password.
    Entrada("TEC74");
    Aviso();
    g->ResetarNFe1->Click();
    EXPECT_EQ(avisos_, std::vector<std::string>{"NFe autorizada não pode ser resetada!"});
    EXPECT_EQ(Col(9501, "PROTOCOLO_NFE"), "135260000000001");
}

TEST_F(Gerenciador, ReversalFromThePopupMenuComesBackOnTheSource) {
    Nota(9601, 8951, std::string("CHAVE_ACESSO_NFE = '") + kChave + "', PROTOCOLO_NFE = '135260000000001', "
                     "STATUS_TRANSMITIDA = 'S'");
    auto g = Abre();
    const std::size_t antes = g->QConsNfe.RecordCount();
    ASSERT_TRUE(VaiPara(*g, 9601));
    std::string titulo;
    Entrada("", &titulo);
    // The justification is asked before anything is written, so leaving it empty ends the action
    // with the list unchanged.
    g->D1->Click();  // empty justification: nothing
    EXPECT_EQ(titulo, "Nota de estorno");
    EXPECT_EQ(g->QConsNfe.RecordCount(), antes);
    Entrada("MERCADORIA DEVOLVIDA");
    g->D1->Click();
    EXPECT_EQ(g->QConsNfe.RecordCount(), antes + 1);
    // After the reload the cursor is on the source note, not on the copy just made.
    EXPECT_EQ(g->QConsNfe.FieldByName("COD_NF").AsInteger(), 9601);
    // The menu action returns no code, so the new note is found by its justification, a text no
    // other note in this test has.
    const int novo = static_cast<int>(
        pdb::QueryInt(Db(), "SELECT MAX(COD_NF) FROM NOTA_FISCAL WHERE INFO_ESTORNO = 'MERCADORIA DEVOLVIDA'"));
    EXPECT_EQ(Col(novo, "CHAVE_NFE_ESTORNO"), kChave);
    EXPECT_EQ(Col(novo, "TIPO_NOTA_FISCAL"), "6");
    EXPECT_EQ(pdb::QueryInt(Db(), "SELECT COD_CFO FROM ITENS_NOTA_FISCAL WHERE COD_NF = :C", {{"C", novo}}), 1102);
    // A note without key: the plain box with the reason, nothing written.
    Nota(9602, 8952, "");
    // Note 9602 was written behind the window's back; the list must be read again before VaiPara
    // can find it.
    g->BtnOkClick();
    ASSERT_TRUE(VaiPara(*g, 9602));
    Entrada("X");
    g->D1->Click();
    // The second line is the message of the service's own exception, shown under the window's
    // heading.
    EXPECT_EQ(Messages().Last().text, "Erro ao duplicar a nota\nNFe sem chave de acesso");
    EXPECT_EQ(pdb::QueryInt(Db(), "SELECT COUNT(*) FROM NOTA_FISCAL WHERE INFO_ESTORNO = 'X'"), 0);
}

TEST_F(Gerenciador, LettersPageNumbersPrefillsAndGuardsSentLetters) {
    Nota(9701, 8971, std::string("CHAVE_ACESSO_NFE = '") + kChave + "', PROTOCOLO_NFE = '135260000000001', "
                     "STATUS_TRANSMITIDA = 'S', STATUS_RETORNO = 'S'");
    Nota(9702, 8972, "STATUS_TRANSMITIDA = 'N'");
    auto g = Abre();
    // STATUS_TRANSMITIDA 'N' is enough to refuse: the message is shown and the page does not
    // change.
    ASSERT_TRUE(VaiPara(*g, 9702));
    Aviso();
    g->AdvGlowButton11Click();
    EXPECT_EQ(avisos_, std::vector<std::string>{"NFe não transmitida"});
    EXPECT_EQ(g->paginas->ActivePageIndex(), 0);
    avisos_.clear();
    ASSERT_TRUE(VaiPara(*g, 9701));
    g->AdvGlowButton11Click();
    EXPECT_EQ(g->paginas->ActivePageIndex(), 1);
    EXPECT_EQ(g->LblNumeroNFe->Caption(), "8971");
    EXPECT_TRUE(g->NovaCarta->Enabled());
    EXPECT_FALSE(g->EditarCarta->Enabled());

    // Starts with a text of its own, so the empty string checked below must have come from the
    // letter form.
    std::string visto = "?";
    Carta(&visto, "");  // confirmed empty: nothing written
    g->NovaCartaClick();
    EXPECT_EQ(g->QCartas.RecordCount(), 0u);
    Carta(&visto, "PESO 10 KG");
    g->NovaCartaClick();
    EXPECT_EQ(visto, "");
    EXPECT_TRUE(avisos_.empty());  // the first letter: no notice
    ASSERT_EQ(g->QCartas.RecordCount(), 1u);
    EXPECT_EQ(g->QCartas.FieldByName("SEQ").AsInteger(), 1);
    EXPECT_TRUE(g->EditarCarta->Enabled());
    Carta(&visto, " | CORRECOES ANTERIORES : PESO 10 KG E COR AZUL");
    // Queued after the letter form's handler, so the notice is expected second. In the other order
    // the cast inside Carta would throw.
    Aviso();
    g->NovaCartaClick();
    // The form opens with the previous correction behind a fixed heading, so the new letter can
    // carry the old text along with its own.
    EXPECT_EQ(visto, " | CORRECOES ANTERIORES : PESO 10 KG");
    EXPECT_EQ(avisos_, std::vector<std::string>{"Esta nova carta ira substituir a anterior!"});
    avisos_.clear();
    ASSERT_EQ(g->QCartas.RecordCount(), 2u);
    EXPECT_EQ(g->QCartas.FieldByName("SEQ").AsInteger(), 2);  // highest first
    EXPECT_EQ(g->QCartas.FieldByName("CORRECAO").AsString(), " | CORRECOES ANTERIORES : PESO 10 KG E COR AZUL");

    // Letter 1 accepted, letter 2 a duplicate at the service: 1 is guarded, 2 may go.
    Sql("UPDATE NOTA_FISCAL_CCE SET STATUS_TRANSMITIDA = 'A', PROTOCOLO = '135260000000009' WHERE COD_NF = 9701 "
        "AND SEQ = 1");
    Sql("UPDATE NOTA_FISCAL_CCE SET STATUS_TRANSMITIDA = 'S', PROTOCOLO = '135260000000010' WHERE COD_NF = 9701 "
        "AND SEQ = 2");
    // The rows were changed by SQL, so the letters are read again before the icons are looked at.
    g->AbreCartasNota();
    std::vector<int> icones;
    for (int r = 0; r < 2; ++r)
        for (const auto& p : g->DBGrid2->CellPictures(3, r)) icones.push_back(p.image);
    // Row 0 is letter 2 with status 'S', which draws image 0; row 1 is letter 1 with status 'A',
    // which draws image 1.
    EXPECT_EQ(icones, (std::vector<int>{0, 1}));
    // The highest SEQ comes first, so the last record is letter 1, the accepted one. Editing,
    // deleting and sending must all refuse it.
    g->QCartas.Last();  // letter 1
    Aviso();
    g->EditarCartaClick();
    Aviso();
    g->ExcluirCartaClick();
    Aviso();
    g->EnviaCartaClick();
    EXPECT_EQ(avisos_, std::vector<std::string>(3, "Carta de correção ja foi envianda não pode ser alterada!"));
    avisos_.clear();
    g->QCartas.First();  // letter 2
    const sys::TDateTime dia = sys::EncodeDate(2026, 12, 1);
    Sql("UPDATE NOTA_FISCAL_CCE SET DATA = :D WHERE COD_NF = 9701 AND SEQ = 2", {{"D", pdb::Value::Date(dia)}});
    g->AbreCartasNota();
    // Written out instead of using Carta because the date box is checked too: it must show the
    // date stored in the row.
    OnNextModal([&](ui::Form& f) {
        auto& c = dynamic_cast<nfeprogram::TfrmCadCartaCorrecao&>(f);
        EXPECT_EQ(c.Data->Text(), "01/12/2026");  // the letter's own date
        c.Correcao->SetText("COR VERDE");
        c.BitBtn1->Click();
    });
    g->EditarCartaClick();
    EXPECT_EQ(g->QCartas.FieldByName("CORRECAO").AsString(), "COR VERDE");
    // Puts the cursor on letter 2 again before the deletion, which acts on the current record.
    g->QCartas.First();
    g->ExcluirCartaClick();
    EXPECT_EQ(g->QCartas.RecordCount(), 1u);
    EXPECT_TRUE(avisos_.empty());
    g->AdvGlowButton8Click();
    EXPECT_EQ(g->paginas->ActivePageIndex(), 0);
}

}  // namespace

#include <nfeprogram/nota_fiscal_form.h>

namespace {

TEST_F(Gerenciador, IssueEditAndSalesImportOpenTheInvoiceFormAndReload) {
    Nota(9801, 8981, "");
    auto g = Abre();
    ASSERT_TRUE(VaiPara(*g, 9801));
    // Remembered because editing must come back to the same row, while issuing a new note ends on
    // the last one.
    const std::size_t linha = g->QConsNfe.RecNo();
    // Starts at -1, as 0 is a real answer here: the form gets the note's code for an edit and 0
    // for a new note.
    int vAlteraNf = -1, tag = -1;
    OnNextModal([&](ui::Form& f) {
        auto& nota = dynamic_cast<nfeprogram::TFrmNotaFiscal&>(f);
        vAlteraNf = nota.vAlteraNf;
        tag = f.Tag();
        f.Close();
    });
    g->DBGrid1->OnDblClick(*g->DBGrid1);  // as "Alterar NF-e"
    EXPECT_EQ(vAlteraNf, 9801);
    EXPECT_EQ(tag, 0);
    EXPECT_EQ(g->QConsNfe.RecNo(), linha);

    OnNextModal([&](ui::Form& f) {
        auto& nota = dynamic_cast<nfeprogram::TFrmNotaFiscal&>(f);
        vAlteraNf = nota.vAlteraNf;
        f.Close();
    });
    // Left in the box on purpose: the "0" found afterwards shows that issuing goes back to the
    // search by period, where the new note could be seen.
    g->edtNota->SetText("8981");
    g->AdvGlowButton9Click();
    EXPECT_EQ(vAlteraNf, 0);
    EXPECT_EQ(g->edtNota->Text(), "0");  // the period again
    EXPECT_EQ(g->QConsNfe.RecNo(), g->QConsNfe.RecordCount());  // on the last row

    // The sales import left without choosing: no invoice form, the list reloaded.
    bool importacao = false;
    OnNextModal([&](ui::Form& f) {
        // True for any window other than the invoice form, so it proves that the choice of sales
        // came up first. Closing it without a choice must leave vCopiaNfce false.
        importacao = dynamic_cast<nfeprogram::TFrmNotaFiscal*>(&f) == nullptr;
        f.Close();
    });
    g->edtNota->SetText("8981");
    g->AdvGlowButton14Click();
    EXPECT_TRUE(importacao);
    EXPECT_FALSE(g->vCopiaNfce);
    EXPECT_EQ(g->edtNota->Text(), "0");
    EXPECT_GE(g->QConsNfe.RecordCount(), 1u);

    // Esc closes the window without ending the program.
    Focus(*g->edtNota);
    // Closing only hides the window here; g still owns it, and it is shown again for the test of
    // the exit button.
    PressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(g->Showing());
    EXPECT_FALSE(ui::Application::Terminated());
    // "Sair" ends the program.
    g->Show();
    g->btnSair->Click();
    EXPECT_TRUE(ui::Application::Terminated());
    EXPECT_FALSE(g->Showing());
    // The flag belongs to the application, not to the window, so it would stay set for the tests
    // that run next in this process.
    ui::detail::ResetTerminated();
}

}  // namespace
