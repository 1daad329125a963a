// The master/detail base over a small document of its own on a temporary
// database: the toolbar of each flavour for each action letter, the rights
// asked before each step, the header saved then closed with its lines open,
// the delete asked first and a refusal shown, a line saved, refused and
// deleted, and the grid read again in a fresh transaction.
#include <common/master_detail_form.h>

#include <common/control_builder.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/scriptrunner.h>
#include <platform/ui/messages.h>
#include <platform/ui/testing/uitest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

namespace ui = platform::ui;
namespace db = platform::db;

// Runs one statement in a transaction of its own and commits it, so a read in a later transaction
// sees the change. :C and :T are bound only when the SQL names them, which is why callers without
// a :C can pass 0.
void Executa(db::Database& banco, const std::string& sql, int codigo, const std::string& texto = {}) {
    db::TransactionScope s(banco.DefaultTransaction());
    db::Query q(banco);
    q.SetSQL(sql);
    if (auto* p = q.FindParam("C")) p->SetAsInteger(codigo);
    if (auto* p = q.FindParam("T")) p->SetAsString(texto);
    q.ExecSQL();
    s.Commit();
}

// The lines' definition shared by several forms below: two columns, a read by document code and a
// delete by code and ORDEM. It holds the database by reference, so the database must outlive any
// form built on it.
common::DefinicaoItens Linhas(db::Database& banco) {
    common::DefinicaoItens d;
    d.colunas = {{"ORDEM", "Ordem", 50}, {"TXT", "Texto", 200}};
    d.abre = [](db::Query& q, int codigo) {
        q.SetSQL("SELECT ORDEM, TXT FROM TESTE_LINHA WHERE COD = :C ORDER BY ORDEM");
        q.ParamByName("C").SetAsInteger(codigo);
        q.Open();
    };
    d.exclui = [&banco](int codigo, int ordem) {
        if (ordem == 99) throw std::runtime_error("refused");
        Executa(banco, "DELETE FROM TESTE_LINHA WHERE COD = :C AND ORDEM = " + std::to_string(ordem), codigo);
    };
    return d;
}

// A document form whose public switches let a test steer it: `recusa` and `recusaCancelar` make a
// hook refuse, while `limpezas` and `cancelandoNoC` record what the base called. The texts "X" and
// "PRESO" make the line's save and the document's delete throw.
class TFrmDocTeste : public common::TFrmMestreDetalhe {
public:
    // `proprios`: the form makes its panels and names its grid itself;
    // `paginas`: the header, the lines and more of the header on three pages.
    TFrmDocTeste(db::Database& banco, common::DefinicaoCabecalho cab, bool proprios = false, bool paginas = false)
        : TFrmMestreDetalhe(nullptr, banco, std::move(cab), Linhas(banco)) {
        SetName("FrmDocTeste");
        // One of the three branches has to run before any control is created, because PanelCab and
        // PanelItens are the parents used from EdtCod on.
        if (paginas) {
            CriaPaginas(Panel1, {0, 0, 420, 240},
                        {{"TabDoc", "Documento", false}, {"TabLinhas", "Linhas", false}, {"TabObs", "Observação", true}});
            // The header goes on the first page and the lines on the second. The third page, the
            // one flagged true, holds more of the header and is enabled and disabled along with
            // it.
            UsaPaineis(common::Cria<ui::Panel>(this, Paginas[0], "PnlDoc", 0, 0, 400, 60),
                       common::Cria<ui::Panel>(this, Paginas[1], "PnlLinhas", 0, 0, 400, 140));
            EdtObs = common::Cria<common::TEdit>(this, Paginas[2], "EdtObs", 8, 8, 200);
        } else if (proprios) {
            auto* cabecalho = common::Cria<ui::Panel>(this, Panel1, "PnlDoc", 0, 0, 400, 60);
            cabecalho->SetBevel(false);
            UsaPaineis(cabecalho, common::Cria<ui::Panel>(this, Panel1, "PnlLinhas", 0, 64, 400, 140));
        } else {
            CriaPaineis({0, 0, 400, 60}, {0, 64, 400, 140});
        }
        EdtCod = common::Cria<common::TEdit>(this, PanelCab, "EdtCod", 8, 8, 60);
        EdtTxt = common::Cria<common::TEdit>(this, PanelCab, "EdtTxt", 80, 8, 200);
        EdtLinha = common::Cria<common::TEdit>(this, PanelItens, "EdtLinha", 8, 8, 100);
        CriaBotoesDaLinha(PanelItens, {120, 8, 80, 26}, {204, 8, 80, 26}, "&Grava", "&Exclui");
        CriaGrade(PanelItens, {8, 40, 380, 90}, proprios ? "DBGridLinhas" : "DBGrid1");
        // Called last, as in the other forms here, once the panels, inputs, buttons and grid
        // exist.
        Criado();
    }
    common::TEdit *EdtCod, *EdtTxt, *EdtLinha, *EdtObs = nullptr;
    // Counts the calls to LimpaItens, so a test can tell that a refused or empty step did not
    // clear the line's inputs.
    int limpezas = 0;
    bool recusaCancelar = false;
    std::string recusa;  // the hook that refuses ("alterar", "excluir", "gravar"), with its message
    std::vector<bool> cancelandoNoC;  // Cancelando() each time the toolbar took the letter C
    // Notes the cancel flag before passing the letter on: it is down again once BtnCancelarClick
    // has returned, so a test could not see it afterwards.
    void Botoes(char acao) override {
        if (acao == 'C') cancelandoNoC.push_back(Cancelando());
        TFrmMestreDetalhe::Botoes(acao);
    }

    // The insert numbers the line itself. MAX over a document without lines is null, which
    // COALESCE turns into 0, so the first line gets ORDEM 1 and the next 2. The text "X" throws
    // before the insert, and the second argument is the message then shown.
    void BtnGravaClick() override {
        GravaLinha(
            [this] {
                if (EdtLinha->Text() == "X") throw std::runtime_error("line refused");
                Executa(db_, "INSERT INTO TESTE_LINHA (COD, ORDEM, TXT) SELECT :C, COALESCE(MAX(ORDEM), 0) + 1, :T"
                             " FROM TESTE_LINHA WHERE COD = :C", Codigo(), EdtLinha->Text());
            },
            "Erro ao Gravar o Item");
    }
    void LimpaItens() override {
        ++limpezas;
        EdtLinha->SetText("");
    }

private:
    // An empty or non-numeric input gives 0 through atoi, which matches no document saved by this
    // form, as its codes start at 1.
    int Codigo() const override { return std::atoi(EdtCod->Text().c_str()); }
    // The result means "go on": true lets the step proceed, false stops it after the message. With
    // recusa set to "excluir", Recusa("excluir") returns false while Recusa("alterar") still
    // returns true.
    bool Recusa(const char* passo) {
        if (recusa != passo) return true;
        ui::ShowMessage(std::string("recusado: ") + passo);
        return false;
    }
    bool PodeAlterar() override { return Recusa("alterar"); }
    bool PodeExcluir() override { return Recusa("excluir"); }
    bool ConfereCabecalho() override { return Recusa("gravar"); }
    // A false keeps the header open and the toolbar as it was; the base goes no further with the
    // cancel.
    bool AntesDeCancelar() override {
        if (recusaCancelar) ui::ShowMessage("Documento aberto");
        return !recusaCancelar;
    }
    // Takes effect after the toolbar's letter N has cleared the inputs, or the text would be lost;
    // a test relies on finding "NOVO" there after BtnNovoClick.
    void PreparaInclusao() override { EdtTxt->SetText("NOVO"); }
    // Returning false leaves the header open for correction. A new document takes the highest code
    // plus one, and that code is put into EdtCod at once, because Codigo() reads it from there for
    // the lines saved next.
    bool GravaCabecalho() override {
        if (EdtTxt->Text().empty()) {
            ui::ShowMessage("Digite o texto");
            return false;
        }
        if (inserindo_) {
            Executa(db_, "INSERT INTO TESTE_DOC (COD, TXT) SELECT COALESCE(MAX(COD), 0) + 1, :T FROM TESTE_DOC", 0,
                    EdtTxt->Text());
            // MAX(COD) is the row just inserted, since the insert used the highest code plus one
            // and nothing else writes to the test's database in between.
            EdtCod->SetText(std::to_string(QueryInt(db_, "SELECT MAX(COD) FROM TESTE_DOC")));
        } else {
            Executa(db_, "UPDATE TESTE_DOC SET TXT = :T WHERE COD = :C", Codigo(), EdtTxt->Text());
        }
        return true;
    }
    // Reads the lines as soon as the header is saved, so the lines' query is open before the first
    // line is added.
    void AposGravar() override { BuscaItens(); }
    // "PRESO" throws before either statement runs, so a refusal leaves both tables untouched.
    // Otherwise the lines go before their header.
    void ExcluiCabecalho() override {
        if (EdtTxt->Text() == "PRESO") throw std::runtime_error("in use");
        Executa(db_, "DELETE FROM TESTE_LINHA WHERE COD = :C", Codigo());
        Executa(db_, "DELETE FROM TESTE_DOC WHERE COD = :C", Codigo());
    }
    // Reads the first field of the first row without checking for the end, so it suits queries
    // that return a row even on an empty table, such as an aggregate.
    static long long QueryInt(db::Database& banco, const std::string& sql) {
        db::TransactionScope s(banco.DefaultTransaction());
        db::Query q(banco);
        q.SetSQL(sql);
        q.Open();
        const long long v = q.Fields(0).AsInteger();
        q.Close();
        s.Commit();
        return v;
    }
};

// The test framework builds a new fixture for each test, so each starts with its own temporary
// database, both tables empty and the three rights granted.
class MestreDetalhe : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        db::ScriptRunner(tdb.Db()).Run(
            "CREATE TABLE TESTE_DOC (COD INTEGER NOT NULL PRIMARY KEY, TXT VARCHAR(30));"
            "CREATE TABLE TESTE_LINHA (COD INTEGER NOT NULL, ORDEM INTEGER NOT NULL, TXT VARCHAR(30),"
            " PRIMARY KEY (COD, ORDEM));");
        // "I" is the right to create, "A" to alter and "E" to delete; tests take one away by
        // calling Permite again with a shorter set.
        Permite({"I", "A", "E"});
    }
    void TearDown() override {
        // The check is set through a free function and would outlast the fixture, so an empty one
        // replaces it before the next test.
        common::DefineVerificaAcesso({});
        UiTest::TearDown();
    }
    // Replaces the whole set instead of adding to it: Permite({"A", "E"}) takes "I" away. The set
    // is captured by value because the check is called long after this returns, and a function
    // code other than "T001" is denied.
    void Permite(std::set<std::string> tipos) {
        common::DefineVerificaAcesso([tipos](std::string_view funcao, std::string_view tipo) {
            return funcao == "T001" && tipos.count(std::string(tipo)) > 0;
        });
    }
    // The access code has to be the one Permite answers for. Each message is different, so a test
    // can tell from the last one shown which step refused or asked.
    static common::DefinicaoCabecalho Cabecalho() {
        common::DefinicaoCabecalho d;
        d.acesso = "T001";
        d.jaGravado = "Documento já gravado";
        d.cancelarGravado = "Documento gravado";
        d.confirmaExclusao = "Confirma a Exclusão do Documento?";
        d.erroExclusao = "Erro ao Excluir o Documento";
        return d;
    }
    // Reads one value as text straight from the database, so the tests compare counts with strings
    // such as "1" and check what was stored, not what the form shows.
    std::string Um(const std::string& sql) {
        return db::QueryString(db::Scoped{tdb.Db().DefaultTransaction()}, sql);
    }
    // Spells the enabled buttons in a fixed order, N G C A E Q, so one string checks the whole
    // toolbar: Gravar and Cancelar alone give "GC". The form must have its toolbar, as the button
    // pointers are dereferenced.
    static std::string Barra(common::TFrmCadastroNovo& f) {
        std::string r;
        for (auto [b, n] : {std::pair{f.BtnNovo, 'N'}, {f.BtnGravar, 'G'}, {f.BtnCancelar, 'C'}, {f.BtnAlterar, 'A'},
                            {f.BtnExcluir, 'E'}, {f.BtnConsultar, 'Q'}})
            if (b->Enabled()) r += n;
        return r;
    }
    ::db::testing::TempDatabase tdb;
};

TEST_F(MestreDetalhe, ToolbarOfEachFlavourForEachAction) {
    // From a toolbar with only Alterar on, so that a button left as it was
    // shows: what is on after each letter (Novo, Gravar, Cancelar, Alterar,
    // Excluir, Consultar).
    struct Caso {
        const char* sabor;
        char acao;
        // The expected result of Barra(), in its own letter order and not in the order the buttons
        // were switched.
        const char* barra;
    } casos[] = {
        {"documento", 'N', "GC"}, {"documento", 'A', "GCE"}, {"documento", 'G', "NAEQ"}, {"documento", 'C', "NQ"},
        {"documento", 'E', "NQ"}, {"livro", 'N', "GC"},      {"livro", 'G', "NAE"},      {"livro", 'C', "NQ"},
        {"inclusao", 'N', "GCA"}, {"inclusao", 'G', "NAE"},  {"inclusao", 'C', "NA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.sabor) + " " + c.acao);
        auto d = Cabecalho();
        // With this set, a save leaves Consultar as it was. It starts off here, so G gives "NAE"
        // for "livro" but "NAEQ" for "documento".
        d.consultaFicaAoGravar = std::string(c.sabor) == "livro";
        // With this set, N and C leave Alterar alone. It starts on here, so N gives "GCA" instead
        // of "GC", and C gives "NA".
        d.soInclusao = std::string(c.sabor) == "inclusao";
        TFrmDocTeste f(tdb.Db(), d);
        // Only Alterar is left on, whatever the constructor did, so a button the letter does not
        // touch can be told from one it switches.
        for (auto* b : {f.BtnNovo, f.BtnGravar, f.BtnCancelar, f.BtnExcluir, f.BtnConsultar}) b->SetEnabled(false);
        f.BtnAlterar->SetEnabled(true);
        f.EdtTxt->SetText("texto");
        // The letter is given directly, without a click, so neither rights nor the form's hooks
        // take part in the result.
        f.Botoes(c.acao);
        EXPECT_EQ(Barra(f), c.barra);
        // N, C and E clear the inputs; A and G keep them.
        EXPECT_EQ(f.EdtTxt->Text().empty(), c.acao == 'N' || c.acao == 'C' || c.acao == 'E');
    }
}

// Follows one document through its whole life on a single form: refused, created, given lines,
// altered and deleted. The steps build on each other, so a change to an early one alters what the
// later checks find.
TEST_F(MestreDetalhe, HeaderThenLinesUnderTheRights) {
    TFrmDocTeste f(tdb.Db(), Cabecalho());
    // Without the right to create, the form opens closed.
    Permite({"A", "E"});
    // Showing the form starts a new document by itself, so the right to create is asked here
    // without any click.
    f.Show();
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    EXPECT_FALSE(f.PanelCab->Enabled());
    EXPECT_EQ(Barra(f), "NQ");
    f.BtnNovoClick();
    EXPECT_FALSE(f.PanelCab->Enabled());

    Permite({"I", "A", "E"});
    f.BtnNovoClick();
    ASSERT_TRUE(f.PanelCab->Enabled());
    EXPECT_FALSE(f.PanelItens->Enabled());
    EXPECT_EQ(f.EdtTxt->Text(), "NOVO");
    f.EdtTxt->SetText("");
    // The empty text makes GravaCabecalho return false; the header stays open and nothing is
    // written.
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Digite o texto");
    EXPECT_TRUE(f.PanelCab->Enabled());
    // This text saves like any other but makes ExcluiCabecalho throw, which prepares the refused
    // delete near the end.
    f.EdtTxt->SetText("PRESO");
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(f.EdtCod->Text(), "1");
    EXPECT_FALSE(f.PanelCab->Enabled());
    EXPECT_TRUE(f.PanelItens->Enabled());
    // The header is closed by the first save, so a second one is refused with a message instead of
    // writing again.
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Documento já gravado");
    // With the header closed there is nothing to cancel: the message is shown and the saved
    // document stays.
    f.BtnCancelarClick();
    EXPECT_EQ(Messages().Last().text, "Documento gravado");

    // Lines: saved and read again; a refused one says so and changes nothing.
    for (const char* t : {"A", "B", "X"}) {
        f.EdtLinha->SetText(t);
        f.BtnGravaClick();
    }
    EXPECT_EQ(Messages().Last().text, "Erro ao Gravar o Item");
    EXPECT_EQ(f.limpezas, 3);
    EXPECT_EQ(f.Itens().RecordCount(), 2u);
    // A database grid counts only its lines, two here; the text grids further down count their
    // title row as well.
    EXPECT_EQ(f.DBGrid1->RowCount(), 2);
    EXPECT_EQ(Um("SELECT LIST(TXT, ',') FROM TESTE_LINHA"), "A,B");
    // Reading leaves the grid past its last line: nothing to delete until one is chosen.
    Messages().Clear();
    f.BtnExcluiClick();
    EXPECT_TRUE(Messages().Shown().empty());
    EXPECT_EQ(f.limpezas, 3);
    // The chosen line: "no" keeps it, "yes" deletes it.
    for (auto [resposta, restam] : {std::pair{ui::IDNO, "A,B"}, {ui::IDYES, "B"}}) {
        // The row is chosen in each pass because a read leaves no line current. Row 0 is line "A":
        // the first pass answers no and keeps "A,B", the second answers yes and leaves "B".
        f.DBGrid1->SelectRow(0);
        // The answer has to be queued before the click, since the question is asked and answered
        // inside it.
        Messages().Answer(resposta);
        f.BtnExcluiClick();
        EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão do Item?");
        EXPECT_EQ(Um("SELECT LIST(TXT, ',') FROM TESTE_LINHA"), restam);
    }

    // Altering asks its right and opens the header again.
    Permite({"I", "E"});
    // Without "A" the click changes nothing and the header stays closed.
    f.BtnAlterarClick();
    EXPECT_FALSE(f.PanelCab->Enabled());
    Permite({"I", "A", "E"});
    f.BtnAlterarClick();
    EXPECT_TRUE(f.PanelCab->Enabled());
    EXPECT_FALSE(f.Inserindo());
    // Altering leaves inserindo_ false, so this save takes the UPDATE branch and the table still
    // holds one document.
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM TESTE_DOC"), "1");

    // Delete: the right, the question, a refusal shown with the document kept.
    Permite({"I", "A"});
    f.BtnExcluirClick();
    // Without the right, the refusal is the last message: the delete's question does not follow
    // it.
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    Permite({"I", "A", "E"});
    Messages().Answer(ui::IDNO);
    f.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão do Documento?");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM TESTE_DOC"), "1");
    Messages().Answer(ui::IDYES);
    // The question is answered yes, but the text is still "PRESO": the delete throws, the error
    // message is shown and the document stays.
    f.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "Erro ao Excluir o Documento");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM TESTE_DOC"), "1");
    EXPECT_EQ(f.EdtCod->Text(), "1");  // nothing cleared after a failure
    // Changing the input is enough, without a save: ExcluiCabecalho looks at the edit's text and
    // not at the stored row.
    f.EdtTxt->SetText("LIVRE");
    Messages().Answer(ui::IDYES);
    f.BtnExcluirClick();
    // Documents and lines are both gone, which also shows that the line left over from the earlier
    // steps went with its document.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM TESTE_DOC") + "/" + Um("SELECT COUNT(*) FROM TESTE_LINHA"), "0/0");
    EXPECT_EQ(f.EdtCod->Text(), "");
    EXPECT_FALSE(f.PanelCab->Enabled());
    EXPECT_FALSE(f.PanelItens->Enabled());
    f.Close();
}

// A form's own delete question stands in for the base's: its answer alone
// decides, and the base shows no box of its own.
TEST_F(MestreDetalhe, TheFormsOwnDeleteQuestionDecides) {
    auto cab = Cabecalho();
    std::vector<std::string> perguntas;
    bool sim = false;
    // Captures by reference, so the test can change the answer between two clicks. Both variables
    // are declared before the form and so outlive it.
    cab.pergunta = [&](const std::string& texto) {
        perguntas.push_back(texto);
        return sim;
    };
    TFrmDocTeste f(tdb.Db(), cab);
    // Show() opens a new document when the right to create is there, so the text can be typed and
    // saved without clicking Novo.
    f.Show();
    f.EdtTxt->SetText("DOC");
    ASSERT_TRUE(f.BtnGravarClick());
    Messages().Clear();
    f.BtnExcluirClick();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM TESTE_DOC"), "1");
    sim = true;
    f.BtnExcluirClick();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM TESTE_DOC"), "0");
    // The parentheses choose the vector's count constructor: two copies of the question, one for
    // each click, the refused delete included.
    EXPECT_EQ(perguntas, (std::vector<std::string>(2, "Confirma a Exclusão do Documento?")));
    EXPECT_TRUE(Messages().Shown().empty());
    f.Close();
}

// Cancelar: the form's own refusal first (the header kept open), then the
// header closed while Cancelando() tells the fields' checks it is a cancel.
TEST_F(MestreDetalhe, CancelarAsksTheFormAndMarksTheClosing) {
    TFrmDocTeste f(tdb.Db(), Cabecalho());
    f.Show();
    ASSERT_TRUE(f.PanelCab->Enabled());
    f.recusaCancelar = true;
    f.BtnCancelarClick();
    EXPECT_EQ(Messages().Last().text, "Documento aberto");
    EXPECT_TRUE(f.PanelCab->Enabled());
    // The refused cancel leaves the toolbar as Novo set it, with only Gravar and Cancelar on.
    EXPECT_EQ(Barra(f), "GC");
    f.recusaCancelar = false;
    f.BtnCancelarClick();
    EXPECT_FALSE(f.PanelCab->Enabled());
    EXPECT_EQ(Barra(f), "NQ");
    EXPECT_FALSE(f.Cancelando());
    // A single entry: the refused cancel did not reach the toolbar's letter C, and the accepted
    // one reached it with the flag up.
    EXPECT_EQ(f.cancelandoNoC, std::vector<bool>{true});
    f.Close();
}

// The form's own refusals of altering, deleting and saving come after the
// right (before it for saving) and stop the step with nothing changed.
TEST_F(MestreDetalhe, FormRefusalsStopAlterDeleteAndSave) {
    TFrmDocTeste f(tdb.Db(), Cabecalho());
    f.Show();
    f.EdtTxt->SetText("LIVRE");
    ASSERT_TRUE(f.BtnGravarClick());
    // Saves one document first, then refuses one step per pass; the count of 1 after each pass
    // shows that nothing was deleted or added.
    for (const char* passo : {"alterar", "excluir", "gravar"}) {
        SCOPED_TRACE(passo);
        f.recusa = passo;
        Messages().Answer(ui::IDYES);
        if (f.recusa == "alterar") f.BtnAlterarClick();
        else if (f.recusa == "excluir") f.BtnExcluirClick();
        else {
            // A second document is opened, so that the refused save has something to add; had it
            // gone through, the count would be 2.
            f.BtnNovoClick();
            f.EdtTxt->SetText("OUTRO");
            Permite({"A", "E"});  // the form's check comes before the right's
            EXPECT_FALSE(f.BtnGravarClick());
            Permite({"I", "A", "E"});
        }
        EXPECT_EQ(Messages().Last().text, std::string("recusado: ") + passo);
        EXPECT_EQ(Um("SELECT COUNT(*) FROM TESTE_DOC"), "1");
        // Only the "gravar" pass has the header open, because Novo opened it there. The other two
        // leave it closed, as the first save did.
        EXPECT_EQ(f.PanelCab->Enabled(), f.recusa == "gravar");
    }
    f.recusa.clear();
    // The last pass left the new document open, so it is cancelled before the form closes.
    f.BtnCancelarClick();
    f.Close();
}

// Novo closes the lines read, unless the form keeps them shown until the next read.
TEST_F(MestreDetalhe, NovoClosesOrKeepsTheLinesRead) {
    for (bool mantem : {false, true}) {
        SCOPED_TRACE(mantem);
        auto d = Cabecalho();
        // Decides only what Novo does to the lines already read: false closes their query, true
        // leaves it open.
        d.novoMantemLinhas = mantem;
        TFrmDocTeste f(tdb.Db(), d);
        f.Show();
        f.EdtTxt->SetText("DOC");
        ASSERT_TRUE(f.BtnGravarClick());
        f.EdtLinha->SetText("A");
        f.BtnGravaClick();
        // Makes sure the lines were open beforehand; otherwise the case that expects them closed
        // would pass without Novo having closed anything.
        ASSERT_TRUE(f.Itens().Active());
        f.BtnNovoClick();
        EXPECT_TRUE(f.PanelCab->Enabled());
        EXPECT_EQ(f.Itens().Active(), mantem);
        f.BtnCancelarClick();
        f.Close();
    }
}

TEST_F(MestreDetalhe, TheFormsOwnPanelsAndGridFollowTheFlow) {
    // With the header's panel kept enabled, the header is closed all the same.
    for (bool fecha : {true, false}) {
        SCOPED_TRACE(fecha);
        auto d = Cabecalho();
        d.fechaPainelCabecalho = fecha;
        // The last argument makes the form build its two panels and name its grid, so the checks
        // below show that the base uses them instead of its own.
        TFrmDocTeste f(tdb.Db(), d, true);
        EXPECT_EQ(f.PanelCab->Name(), "PnlDoc");
        EXPECT_EQ(f.PanelItens->Name(), "PnlLinhas");
        EXPECT_EQ(f.DBGrid1->Name(), "DBGridLinhas");
        EXPECT_EQ(f.EdtCod->Parent(), f.PanelCab);
        f.Show();
        EXPECT_TRUE(f.PanelCab->Enabled());
        EXPECT_FALSE(f.PanelItens->Enabled());
        f.EdtTxt->SetText("DOC");
        ASSERT_TRUE(f.BtnGravarClick());
        // With `fecha` false the panel stays enabled after the save, so PanelCab->Enabled() does
        // not tell whether the header is open; the refused second save below does.
        EXPECT_EQ(f.PanelCab->Enabled(), !fecha);
        EXPECT_TRUE(f.PanelItens->Enabled());
        EXPECT_FALSE(f.BtnGravarClick());
        EXPECT_EQ(Messages().Last().text, "Documento já gravado");
        f.EdtLinha->SetText("A");
        f.BtnGravaClick();
        EXPECT_EQ(f.DBGrid1->RowCount(), 1);
        f.BtnAlterarClick();
        EXPECT_TRUE(f.PanelCab->Enabled());
        ASSERT_TRUE(f.BtnGravarClick());
        // The second save closed the header again, so this cancel only shows the message and has
        // nothing to undo.
        f.BtnCancelarClick();
        EXPECT_EQ(Messages().Last().text, "Documento gravado");
        f.Close();
    }
}

// A window with its own toolbar and keys whose service reads its lines into
// rows: the base builds no controls of its own, keeps away from the show, and
// hands the closing key, the other keys and a chosen row to the window.
class TFrmDocTexto : public common::TFrmMestreDetalhe {
public:
    explicit TFrmDocTexto(db::Database& banco)
        : TFrmMestreDetalhe(nullptr, banco, Cabecalho(), {{{"", "Ordem", 50}, {"", "Texto", 200}}, {}, {}}) {
        SetName("FrmDocTexto");
        // Lets the form see keys before the focused control does, so F5 and F9 arrive while EdtCod
        // has the focus.
        SetKeyPreview(true);
        // The panels are handed over before the input and the grid, which are placed on PanelCab
        // and PanelItens.
        UsaPaineis(common::Cria<ui::Panel>(this, this, "Panel3", 0, 0, 400, 60),
                   common::Cria<ui::Panel>(this, this, "Panel4", 0, 64, 400, 140));
        EdtCod = common::Cria<common::TEdit>(this, PanelCab, "EdtCod", 8, 8, 60);
        CriaGradeDeTexto(PanelItens, {8, 8, 380, 120});
        Criado();
    }
    common::TEdit* EdtCod;
    // The hooks called by the base, in order; the test compares the whole list at the end, so an
    // extra call fails as well as a missing one.
    std::vector<std::string> passos;
    using TFrmMestreDetalhe::AbrePaineis;

private:
    static common::DefinicaoCabecalho Cabecalho() {
        common::DefinicaoCabecalho d;
        // Keeps the base from building a toolbar, so the button pointers stay null, and from
        // asking for the right to create on show.
        d.barraPropria = true;
        // This key leads to FechaDocumento() instead of TeclaDaJanela().
        d.teclaFecha = ui::VK_F5;
        return d;
    }
    int Codigo() const override { return std::atoi(EdtCod->Text().c_str()); }
    bool GravaCabecalho() override { return false; }
    void ExcluiCabecalho() override {}
    // Supplies the lines as text, one string per column in the order of the columns. The rows are
    // copied out before the commit, so the grid depends on no open query; a document without lines
    // gives an empty list.
    std::vector<std::vector<std::string>> LinhasDeTexto() override {
        db::TransactionScope s(db_.DefaultTransaction());
        db::Query q(db_);
        q.SetSQL("SELECT ORDEM, TXT FROM TESTE_LINHA WHERE COD = :C ORDER BY ORDEM");
        q.ParamByName("C").SetAsInteger(Codigo());
        std::vector<std::vector<std::string>> r;
        for (q.Open(); !q.Eof(); q.Next()) r.push_back({q.Fields(0).AsString(), q.Fields(1).AsString()});
        q.Close();
        s.Commit();
        return r;
    }
    // The grid counts its title row, so one is taken off: two lines make three rows and record
    // "lidos 2".
    void ItensLidos() override { passos.push_back("lidos " + std::to_string(GradeLinhas->RowCount() - 1)); }
    void LinhaEscolhida(int linha) override { passos.push_back("linha " + std::to_string(linha)); }
    void FechaDocumento() override { passos.push_back("fecha"); }
    void TeclaDaJanela(ui::Word& key, ui::ShiftState) override {
        if (key == ui::VK_F9) passos.push_back("F9");
    }
};

TEST_F(MestreDetalhe, OwnToolbarTextLinesAndClosingKey) {
    for (int ordem : {1, 2}) Executa(tdb.Db(), "INSERT INTO TESTE_LINHA VALUES (7, " + std::to_string(ordem) + ", :T)", 0, "L" + std::to_string(ordem));
    TFrmDocTexto f(tdb.Db());
    EXPECT_EQ(f.ToolBar1, nullptr);
    EXPECT_EQ(f.BtnNovo, nullptr);
    EXPECT_EQ(f.Panel1, nullptr);
    EXPECT_EQ(f.SB, nullptr);
    EXPECT_EQ(f.ComponentCount(), 4u);  // the window's own two panels, its code and the grid
    EXPECT_EQ(f.GradeLinhas->Name(), "DBGrid1");
    EXPECT_EQ(f.GradeLinhas->Cells(1, 0), "Texto");
    EXPECT_EQ(f.LinhaAtual(), -1);
    // Sets the panels before the show, so the checks after it can tell that the base did not
    // change them.
    f.AbrePaineis(true, false);
    f.Show();
    // No right asked and the panels as the window left them.
    EXPECT_TRUE(f.PanelCab->Enabled());
    EXPECT_FALSE(f.PanelItens->Enabled());
    EXPECT_TRUE(Messages().Shown().empty());
    f.EdtCod->SetText("7");
    f.BuscaItens();
    ASSERT_EQ(f.GradeLinhas->RowCount(), 3);
    EXPECT_EQ(f.GradeLinhas->Cells(1, 2), "L2");
    EXPECT_EQ(f.LinhaAtual(), 0);
    f.GradeLinhas->SetRow(2);
    f.GradeLinhas->OnDblClick(*f.GradeLinhas);
    // A document without lines: the header row only, nothing chosen.
    f.EdtCod->SetText("8");
    f.BuscaItens();
    EXPECT_EQ(f.GradeLinhas->RowCount(), 1);
    EXPECT_EQ(f.LinhaAtual(), -1);
    // With only the title row there is no line to choose, so this double click adds nothing to
    // `passos`.
    f.GradeLinhas->OnDblClick(*f.GradeLinhas);
    Focus(*f.EdtCod);
    PressKey(ui::VK_F5);
    PressKey(ui::VK_F9);
    PressKey(ui::VK_F6);  // the register's save key means nothing here
    // In order: the read of two lines, the double click on row 2, the empty read, F5 and F9.
    // Neither the second double click nor F6 left an entry.
    EXPECT_EQ(f.passos, (std::vector<std::string>{"lidos 2", "linha 1", "lidos 0", "fecha", "F9"}));
    f.Close();
}

TEST_F(MestreDetalhe, PagesAroundTheHeaderFollowIt) {
    TFrmDocTeste f(tdb.Db(), Cabecalho(), false, true);
    ASSERT_EQ(f.PgCabecalho->Name(), "PgCabecalho");
    std::string paginas;
    // Joins name and caption of the pages in order, so one comparison covers their number, order
    // and titles.
    for (auto* p : f.Paginas) paginas += p->Name() + "=" + p->Caption() + ";";
    EXPECT_EQ(paginas, "TabDoc=Documento;TabLinhas=Linhas;TabObs=Observação;");
    // The header's page opens and closes with it; the lines' page is left alone.
    auto estado = [&] {
        return std::string(f.PanelCab->Enabled() ? "C" : "-") + (f.Paginas[2]->Enabled() ? "O" : "-") +
               (f.PanelItens->Enabled() ? "I" : "-") + (f.Paginas[1]->Enabled() ? "L" : "-");
    };
    f.Show();
    EXPECT_EQ(estado(), "CO-L");
    f.EdtTxt->SetText("DOC");
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(estado(), "--IL");
    f.BtnAlterarClick();
    // Altering opens the header and its extra page again, while the lines' panel stays enabled.
    EXPECT_EQ(estado(), "COIL");
    f.Close();
}

TEST_F(MestreDetalhe, ATitleClickPicksTheShownColumn) {
    TFrmDocTeste f(tdb.Db(), Cabecalho());
    auto& g = *f.DBGrid1;
    auto negritos = [&] {
        std::string r;
        // One character per column, so "-B" means that the second title alone is bold.
        for (const auto& c : g.Columns()) r += c.titleBold ? "B" : "-";
        return r;
    };
    EXPECT_EQ(common::EscolheTitulo(g, 1), "TXT");
    EXPECT_EQ(negritos(), "-B");
    EXPECT_EQ(common::EscolheTitulo(g, 0), "ORDEM");
    EXPECT_EQ(negritos(), "B-");
    // Beside the columns: nothing changes.
    for (int fora : {-1, 2}) {
        // The two columns are 0 and 1, so -1 and 2 fall on either side of them; the empty name
        // tells the caller that no column was chosen, and the earlier bold title stays.
        EXPECT_EQ(common::EscolheTitulo(g, fora), "");
        EXPECT_EQ(negritos(), "B-");
    }
    // A hidden column does not count among the shown ones.
    g.Columns()[0].visible = false;
    // With ORDEM hidden, TXT is the first column shown: position 0 now means entry 1 of Columns(),
    // and position 1 is already past the end.
    EXPECT_EQ(common::EscolheTitulo(g, 0), "TXT");
    EXPECT_EQ(negritos(), "-B");
    EXPECT_EQ(common::EscolheTitulo(g, 1), "");
}

// A second level of lines under the current line: its grid follows every
// move of the lines, each read in a fresh transaction, and closing the window
// closes both.
class TFrmDocDoisNiveis : public common::TFrmMestreDetalhe {
public:
    explicit TFrmDocDoisNiveis(db::Database& banco) : TFrmMestreDetalhe(nullptr, banco, Cabecalho(), Niveis(banco)) {
        // The grids sit on the form itself, so this window needs no header or lines panel.
        CriaGrade(this, {0, 0, 300, 100});
        CriaGradeSub(this, {0, 110, 300, 100});
        Criado();
    }

private:
    static common::DefinicaoCabecalho Cabecalho() {
        common::DefinicaoCabecalho d;
        d.barraPropria = true;
        return d;
    }
    static common::DefinicaoItens Niveis(db::Database& banco) {
        auto d = Linhas(banco);
        // After a read the first line is current, instead of the position past the last line that
        // the shared definition otherwise leaves.
        d.ultimaLinha = false;
        d.colunasSub = {{"TXT", "Sub", 100}};
        // Reads the second level for the current line of `linha`. When that query is closed or at
        // its end there is no ORDEM to read, so 0 is bound; no row of the test has that order, and
        // the second grid comes out empty.
        d.abreSub = [](db::Query& q, int codigo, db::Query& linha) {
            q.SetSQL("SELECT TXT FROM TESTE_SUB WHERE COD = :C AND ORDEM = :O ORDER BY TXT");
            q.ParamByName("C").SetAsInteger(codigo);
            q.ParamByName("O").SetAsInteger(linha.Active() && !linha.Eof() ? linha.FieldByName("ORDEM").AsInteger() : 0);
            q.Open();
        };
        return d;
    }
    int Codigo() const override { return 7; }
    bool GravaCabecalho() override { return false; }
    void ExcluiCabecalho() override {}
};

TEST_F(MestreDetalhe, SecondLevelFollowsTheCurrentLine) {
    db::ScriptRunner(tdb.Db()).Run("CREATE TABLE TESTE_SUB (COD INTEGER, ORDEM INTEGER, TXT VARCHAR(30));");
    for (int ordem : {1, 2}) Executa(tdb.Db(), "INSERT INTO TESTE_LINHA VALUES (7, " + std::to_string(ordem) + ", 'L')", 0);
    // Stored as "b" then "a", so the "ab" expected below comes from the query's ORDER BY and not
    // from the order of insertion.
    for (const char* t : {"b", "a"}) Executa(tdb.Db(), "INSERT INTO TESTE_SUB VALUES (7, 1, :T)", 0, t);
    TFrmDocDoisNiveis f(tdb.Db());
    EXPECT_EQ(f.GradeSub->Name(), "DBGrid2");
    // Walks the second level to its end and then goes back to the first row, so that looking
    // leaves the query where a read put it. A closed query gives an empty text.
    auto subs = [&f] {
        std::string r;
        for (auto& q = f.SubItens(); q.Active() && !q.Eof(); q.Next()) r += q.Fields(0).AsString();
        if (f.SubItens().Active()) f.SubItens().First();
        return r;
    };
    f.Show();
    f.BuscaItens();
    EXPECT_EQ(subs(), "ab");
    f.Itens().Next();
    EXPECT_EQ(subs(), "");
    // Saved elsewhere after the read: the next read sees it.
    Executa(tdb.Db(), "INSERT INTO TESTE_SUB VALUES (7, 2, 'c')", 0);
    // Reads the second level again for the same line, without moving it, and so picks up the row
    // stored meanwhile.
    f.BuscaSubItens();
    EXPECT_EQ(subs(), "c");
    f.Itens().First();
    EXPECT_EQ(subs(), "ab");
    f.Close();
    EXPECT_FALSE(f.Itens().Active());
    EXPECT_FALSE(f.SubItens().Active());
}

// A list of the document beside its lines (a history): read with the lines,
// each read fresh, and closed with them; the line's buttons under the form's
// own names.
class TFrmDocComNotas : public common::TFrmMestreDetalhe {
public:
    explicit TFrmDocComNotas(db::Database& banco) : TFrmMestreDetalhe(nullptr, banco, Cabecalho(), ComNotas(banco)) {
        CriaGrade(this, {0, 0, 300, 100});
        // The 0 is the position of the list in `aoLado`, and the same number later gives its query
        // through AoLado(0).
        Notas = CriaGradeAoLado(0, this, {0, 110, 300, 100}, "DBGridNotas");
        // The last two texts name the buttons; the forms that leave them out keep the base's
        // names.
        CriaBotoesDaLinha(this, {0, 220, 80, 26}, {90, 220, 80, 26}, "Adicionar", "Tirar", "BtnAdicionar", "BtnTirar");
        Criado();
    }
    ui::DBGrid* Notas = nullptr;
    int gravadas = 0;
    // Replaces the base's handler with a counter, which shows that a button under another name
    // still leads here.
    void BtnGravaClick() override { ++gravadas; }

private:
    static common::DefinicaoCabecalho Cabecalho() {
        common::DefinicaoCabecalho d;
        d.barraPropria = true;
        return d;
    }
    static common::DefinicaoItens ComNotas(db::Database& banco) {
        auto d = Linhas(banco);
        d.ultimaLinha = false;
        // Set on the second column only, so the test can compare it with the first, which keeps
        // the default on the left.
        d.colunas[1].alinhamento = ui::Alignment::RightJustify;
        // One entry of the list: its columns, then the function that reads it for the document's
        // code.
        d.aoLado = {{{{"TXT", "Nota", 100}}, [](db::Query& q, int codigo) {
                         q.SetSQL("SELECT TXT FROM TESTE_NOTA WHERE COD = :C ORDER BY TXT");
                         q.ParamByName("C").SetAsInteger(codigo);
                         q.Open();
                     }}};
        return d;
    }
    int Codigo() const override { return 7; }
    bool GravaCabecalho() override { return false; }
    void ExcluiCabecalho() override {}
};

TEST_F(MestreDetalhe, AListBesideTheLinesIsReadAndClosedWithThem) {
    db::ScriptRunner(tdb.Db()).Run("CREATE TABLE TESTE_NOTA (COD INTEGER, TXT VARCHAR(30));");
    Executa(tdb.Db(), "INSERT INTO TESTE_LINHA VALUES (7, 1, 'L')", 0);
    // The note of document 8 is there to be left out: it would show up in notas() if the read
    // ignored the code.
    for (auto [cod, txt] : {std::pair{7, "b"}, {8, "x"}}) Executa(tdb.Db(), "INSERT INTO TESTE_NOTA VALUES (:C, :T)", cod, txt);
    TFrmDocComNotas f(tdb.Db());
    EXPECT_EQ(f.Notas->Name(), "DBGridNotas");
    EXPECT_EQ(f.Notas->Columns().at(0).title, "Nota");
    EXPECT_EQ(f.DBGrid1->Columns().at(0).alignment, ui::Alignment::LeftJustify);
    EXPECT_EQ(f.DBGrid1->Columns().at(1).alignment, ui::Alignment::RightJustify) << "a column's own alignment";
    auto notas = [&f] {
        std::string r;
        for (auto& q = f.AoLado(0); q.Active() && !q.Eof(); q.Next()) r += q.Fields(0).AsString();
        if (f.AoLado(0).Active()) f.AoLado(0).First();
        return r;
    };
    f.Show();
    // Showing the window does not open the list; it is first read together with the lines by
    // BuscaItens().
    EXPECT_FALSE(f.AoLado(0).Active());
    f.BuscaItens();
    EXPECT_EQ(notas(), "b");
    EXPECT_EQ(f.Itens().RecordCount(), 1u);
    // Saved elsewhere after the read: the next read sees it, on the grid too.
    Executa(tdb.Db(), "INSERT INTO TESTE_NOTA VALUES (7, 'a')", 0);
    f.BuscaItens();
    EXPECT_EQ(notas(), "ab");
    // The query and the grid are checked separately, as the grid could otherwise still show the
    // single row of the first read.
    EXPECT_EQ(f.Notas->RowCount(), 2);
    EXPECT_EQ(f.BtnGrava->Name() + "/" + f.BtnExclui->Name(), "BtnAdicionar/BtnTirar");
    f.BtnGrava->Click();
    EXPECT_EQ(f.gravadas, 1);
    f.Close();
    EXPECT_FALSE(f.Itens().Active());
    EXPECT_FALSE(f.AoLado(0).Active());
}

}  // namespace

namespace {

// The lines of a header given by the opener (document 7).
class TFrmLinhasDe7 : public common::TFrmSoLinhas {
public:
    explicit TFrmLinhasDe7(db::Database& banco) : TFrmSoLinhas(nullptr, banco, Linhas(banco)) {
        // The grid and the buttons go straight on the form; this base builds no toolbar and no
        // Panel1.
        CriaGrade(this, {0, 0, 300, 100});
        CriaBotoesDaLinha(this, {0, 110, 80, 26}, {90, 110, 80, 26}, "Incluir", "Excluir");
        Criado();
    }

private:
    // The document is fixed, so the lines of document 8 stored by the test have to stay out of
    // every read and delete.
    int Codigo() const override { return 7; }
};

TEST_F(MestreDetalhe, LinesOfAGivenHeaderOnly) {
    for (int ordem : {1, 2}) Executa(tdb.Db(), "INSERT INTO TESTE_LINHA VALUES (7, " + std::to_string(ordem) + ", 'L')", 0);
    Executa(tdb.Db(), "INSERT INTO TESTE_LINHA VALUES (8, 1, 'X')", 0);
    TFrmLinhasDe7 f(tdb.Db());
    EXPECT_EQ(f.ToolBar1, nullptr);
    EXPECT_EQ(f.Panel1, nullptr);
    f.Show();
    EXPECT_FALSE(f.Itens().Active()) << "showing reads nothing by itself";
    f.BuscaItens();
    EXPECT_EQ(f.DBGrid1->RowCount(), 2);
    EXPECT_FALSE(f.BtnGravarClick()) << "no header is saved here";
    EXPECT_EQ(Um("SELECT COUNT(*) FROM TESTE_DOC"), "0");
    f.DBGrid1->SelectRow(0);
    Messages().Answer(ui::IDYES);
    // The button's own click deletes the chosen line without any code in the form: row 0 is ORDEM
    // 1 of document 7.
    f.BtnExclui->Click();
    EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão do Item?");
    // Document 8 also has a line with ORDEM 1; that it remains shows that the delete is limited to
    // the given document.
    EXPECT_EQ(Um("SELECT LIST(COD || ':' || ORDEM, ' ') FROM TESTE_LINHA"), "7:2 8:1");
    EXPECT_EQ(f.DBGrid1->RowCount(), 1);
    f.Close();
    EXPECT_FALSE(f.Itens().Active());
}

}  // namespace

namespace {

// The lines of document 7 as its service hands them over: a list read in one go.
common::DefinicaoItens ListaDe(db::Database& banco, const bool& permite) {
    common::DefinicaoItens d;
    d.colunas = {{"NUM", "Número", 50}, {"TXT", "Texto", 200}};
    // Names and types of the values in the rows that `lista` returns, matched by position: the
    // first value, ORDEM in the table, is called NUM here.
    d.campos = {{"NUM", db::DataType::Integer}, {"TXT", db::DataType::String, 30}};
    // Copies the rows into plain values and commits before returning, so the lines shown hold no
    // transaction open.
    d.lista = [&banco](int codigo) {
        std::vector<std::vector<db::Value>> linhas;
        db::TransactionScope s(banco.DefaultTransaction());
        db::Query q(banco);
        q.SetSQL("SELECT ORDEM, TXT FROM TESTE_LINHA WHERE COD = :C ORDER BY ORDEM");
        q.ParamByName("C").SetAsInteger(codigo);
        for (q.Open(); !q.Eof(); q.Next()) linhas.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString()});
        q.Close();
        s.Commit();
        return linhas;
    };
    // The value of this field in the current line is what `exclui` receives as `num`.
    d.chave = "NUM";
    // A read leaves the last line current, so a delete straight afterwards has a line to work on.
    d.ultimaEscolhida = true;
    d.confirmaExclusao = "Confirma a Exclusão do Produto?";
    // The flag is captured by reference, so a change made by the test after the form was built
    // counts at the next delete. The function shows its own message when it refuses.
    d.podeExcluir = [&permite] {
        if (!permite) ui::ShowMessage("Sem permissão");
        return permite;
    };
    d.exclui = [&banco](int codigo, int num) {
        Executa(banco, "DELETE FROM TESTE_LINHA WHERE COD = :C AND ORDEM = " + std::to_string(num), codigo);
    };
    return d;
}

class TFrmListaDe7 : public common::TFrmSoLinhas {
public:
    // Only a reference to `permite` is passed on: the member gets its value after the base is
    // built, so ListaDe may bind it but must not read it yet.
    explicit TFrmListaDe7(db::Database& banco) : TFrmSoLinhas(nullptr, banco, ListaDe(banco, permite)) {
        EdtTxt = common::Cria<common::TEdit>(this, this, "EdtTxt", 0, 140, 100);
        CriaBotoesDaLinha(this, {0, 110, 80, 26}, {90, 110, 80, 26}, "Incluir", "Excluir");
        CriaGrade(this, {0, 0, 300, 100});
        Criado();
    }
    void BtnGravaClick() override {
        GravaLinha(
            [this] {
                // Taken from inside the save, to see whether the grid still shows its lines at
                // that moment; the initial -1 would mean that the save did not run.
                linhasAoGravar = DBGrid1->RowCount();
                // The order is fixed at 3, so a second save without a delete in between would
                // break the table's primary key.
                Executa(db_, "INSERT INTO TESTE_LINHA VALUES (7, 3, :T)", 0, EdtTxt->Text());
            },
            "");
    }
    int linhasAoGravar = -1;
    common::TEdit* EdtTxt;
    bool permite = true;
    int limpezas = 0;

private:
    int Codigo() const override { return 7; }
    void LimpaItens() override {
        ++limpezas;
        EdtTxt->SetText("");
    }
};

TEST_F(MestreDetalhe, LinesHandedOverAsAList) {
    for (const char* l : {"(7, 1, 'A')", "(7, 2, 'B')", "(8, 1, 'X')"})
        Executa(tdb.Db(), std::string("INSERT INTO TESTE_LINHA VALUES ") + l, 0);
    TFrmListaDe7 f(tdb.Db());
    f.Show();
    f.BuscaItens();
    EXPECT_EQ(f.DBGrid1->RowCount(), 2);
    EXPECT_EQ(f.DBGrid1->CellText(1, 1), "B");
    EXPECT_EQ(f.LinhasLidas().FieldByName("TXT").AsString(), "B") << "the last line read is the current one";
    // A line saved through the service is in the list read again.
    f.EdtTxt->SetText("C");
    f.BtnGrava->Click();
    EXPECT_EQ(f.linhasAoGravar, 2) << "the list holds no transaction: it stays shown while the service saves";
    EXPECT_EQ(f.limpezas, 1);
    EXPECT_EQ(f.DBGrid1->RowCount(), 3);
    EXPECT_EQ(f.DBGrid1->CellText(1, 2), "C");
    // The delete right after the read takes the last line once asked and allowed.
    struct Caso {
        bool permite;
        int resposta;
        const char* mensagem;
        const char* restam;
        // The running total of LimpaItens calls: 1 from the save above, still 1 after the two
        // deletes that did not happen, and 2 after the one that did.
        int limpezas;
    };
    for (const Caso& c : {Caso{true, ui::IDNO, "Confirma a Exclusão do Produto?", "7:1 7:2 7:3 8:1", 1},
                          Caso{false, ui::IDYES, "Sem permissão", "7:1 7:2 7:3 8:1", 1},
                          Caso{true, ui::IDYES, "Confirma a Exclusão do Produto?", "7:1 7:2 8:1", 2}}) {
        f.permite = c.permite;
        Messages().Answer(c.resposta);
        f.BtnExclui->Click();
        EXPECT_EQ(Messages().Last().text, c.mensagem);
        // The inner query sorts the rows before LIST joins them, so the text can be compared as a
        // whole.
        EXPECT_EQ(Um("SELECT LIST(COD || ':' || ORDEM, ' ') FROM (SELECT COD, ORDEM FROM TESTE_LINHA ORDER BY COD, ORDEM)"),
                  c.restam);
        EXPECT_EQ(f.limpezas, c.limpezas);
    }
    EXPECT_EQ(f.DBGrid1->RowCount(), 2);
    EXPECT_EQ(f.LinhasLidas().FieldByName("NUM").AsInteger(), 2);
    // Emptied: a delete asks nothing.
    Executa(tdb.Db(), "DELETE FROM TESTE_LINHA WHERE COD = :C", 7);
    // The rows were deleted directly in the table, so the form has to read again before it knows
    // that it has no lines.
    f.BuscaItens();
    Messages().Clear();
    f.BtnExclui->Click();
    EXPECT_TRUE(Messages().Shown().empty());
    f.Close();
}

}  // namespace

namespace {

// The documents in a text grid of their own to choose from, the chosen one's
// lines in the lines' text grid: a line saved and deleted through the base.
class TFrmDocsEmTexto : public common::TFrmMestreDetalhe {
public:
    explicit TFrmDocsEmTexto(db::Database& banco) : TFrmMestreDetalhe(nullptr, banco, Cabecalho(), Linhas(banco)) {
        // With columns of its own this becomes a separate grid, returned to the form; the later
        // call without columns makes GradeLinhas, titled from the lines' definition.
        Docs = CriaGradeDeTexto(this, {0, 0, 300, 100}, "GridDocs", {{"", "Documento", 80}, {"", "Texto", 150}});
        EdtLinha = common::Cria<common::TEdit>(this, this, "EdtLinha", 0, 110, 100);
        CriaBotoesDaLinha(this, {110, 110, 80, 26}, {200, 110, 80, 26}, "&Gravar", "&Excluir", "BtnGravaLinha",
                          "BtnExcluiLinha");
        CriaGradeDeTexto(this, {0, 140, 300, 100}, "GridLinhas");
        Criado();
    }
    // Fills `docs_` in step with the grid: entry i is the code of the document on line i. Codigo()
    // depends on that match, so both are rebuilt in the same loop.
    void LeDocs() {
        docs_.clear();
        std::vector<std::vector<std::string>> linhas;
        db::TransactionScope s(db_.DefaultTransaction());
        db::Query q(db_);
        q.SetSQL("SELECT COD, TXT FROM TESTE_DOC ORDER BY COD");
        for (q.Open(); !q.Eof(); q.Next()) {
            docs_.push_back(q.Fields(0).AsInteger());
            linhas.push_back({q.Fields(0).AsString(), q.Fields(1).AsString()});
        }
        q.Close();
        s.Commit();
        MostraLinhas(*Docs, linhas);
    }
    void BtnGravaClick() override {
        // The order is fixed at 5, which sorts after the stored 1 and 2, so the new line appears
        // last in the grid.
        GravaLinha([this] { Executa(db_, "INSERT INTO TESTE_LINHA VALUES (:C, 5, :T)", Codigo(), EdtLinha->Text()); },
                   "Erro ao Gravar o Item");
    }
    void BtnExcluiClick() override {
        // Reads again only when a line was really deleted; otherwise the grid and the chosen row
        // stay as they are.
        if (ExcluiItemAtual()) BuscaItens();
    }
    ui::StringGrid* Docs;
    common::TEdit* EdtLinha;
    bool permite = true;
    // Keeps the line numbers handed to `exclui`, to show both what the base passes and that
    // refused deletes do not get that far.
    std::vector<int> excluidas;

private:
    static common::DefinicaoCabecalho Cabecalho() {
        common::DefinicaoCabecalho d;
        d.barraPropria = true;
        return d;
    }
    common::DefinicaoItens Linhas(db::Database& banco) {
        common::DefinicaoItens d;
        d.colunas = {{"", "Ordem", 50}, {"", "Texto", 200}};
        // Makes the second button the default one of the question, which the test checks through
        // MB_DEFBUTTON2.
        d.perguntaNaoPorPadrao = true;
        d.podeExcluir = [this] { return permite; };
        d.exclui = [this, &banco](int codigo, int linha) {
            excluidas.push_back(linha);
            const int ordem = ordens_.at(static_cast<std::size_t>(linha));
            Executa(banco, "DELETE FROM TESTE_LINHA WHERE COD = :C AND ORDEM = " + std::to_string(ordem), codigo);
        };
        return d;
    }
    // Turns the line chosen in the documents' grid into its code. Without a choice it gives 0, a
    // code that none of the test's documents has, so no lines are found.
    int Codigo() const override {
        const int r = LinhaAtual(*Docs);
        return r < 0 ? 0 : docs_[static_cast<std::size_t>(r)];
    }
    bool GravaCabecalho() override { return false; }
    void ExcluiCabecalho() override {}
    void LimpaItens() override { EdtLinha->SetText(""); }
    std::vector<std::vector<std::string>> LinhasDeTexto() override {
        // Emptied and filled together with the rows returned, so that a position in the grid finds
        // the right ORDEM after a new read.
        ordens_.clear();
        std::vector<std::vector<std::string>> r;
        db::TransactionScope s(db_.DefaultTransaction());
        db::Query q(db_);
        q.SetSQL("SELECT ORDEM, TXT FROM TESTE_LINHA WHERE COD = :C ORDER BY ORDEM");
        q.ParamByName("C").SetAsInteger(Codigo());
        for (q.Open(); !q.Eof(); q.Next()) {
            ordens_.push_back(q.Fields(0).AsInteger());
            r.push_back({q.Fields(0).AsString(), q.Fields(1).AsString()});
        }
        q.Close();
        s.Commit();
        return r;
    }
    std::vector<int> docs_, ordens_;
};

TEST_F(MestreDetalhe, DocumentsAndTheirLinesInTextGrids) {
    for (const char* d : {"(1, 'PRIMEIRO')", "(2, 'SEGUNDO')"})
        Executa(tdb.Db(), std::string("INSERT INTO TESTE_DOC VALUES ") + d, 0);
    for (const char* l : {"(2, 1, 'A')", "(2, 2, 'B')", "(1, 1, 'X')"})
        Executa(tdb.Db(), std::string("INSERT INTO TESTE_LINHA VALUES ") + l, 0);
    TFrmDocsEmTexto f(tdb.Db());
    f.Show();
    EXPECT_EQ(f.Docs->Cells(1, 0) + "/" + f.GradeLinhas->Cells(0, 0), "Texto/Ordem");
    // The grid has only its titles until LeDocs() runs, so no document is chosen.
    EXPECT_EQ(common::TFrmMestreDetalhe::LinhaAtual(*f.Docs), -1);
    f.LeDocs();
    ASSERT_EQ(f.Docs->RowCount(), 3);
    EXPECT_EQ(f.Docs->Cells(1, 2), "SEGUNDO");
    f.Docs->SetRow(2);
    f.BuscaItens();
    ASSERT_EQ(f.GradeLinhas->RowCount(), 3);
    // A line saved under the chosen document, the inputs cleared and the lines read again.
    f.EdtLinha->SetText("C");
    f.BtnGrava->Click();
    EXPECT_EQ(f.EdtLinha->Text(), "");
    ASSERT_EQ(f.GradeLinhas->RowCount(), 4);
    EXPECT_EQ(f.GradeLinhas->Cells(1, 3), "C");
    // The chosen row deleted when asked and allowed; the other document's untouched.
    struct Caso {
        // A grid row, counted with the title row, so 2 is the second line shown.
        int linha, resposta;
        bool permite;
        const char* restam;
    };
    // The same row is chosen in all four passes. A no and a missing right leave the lines alone;
    // the third pass deletes ORDEM 2, after which ORDEM 5 has moved up to that row and goes in the
    // fourth.
    for (const Caso& c : {Caso{2, ui::IDNO, true, "1:1 2:1 2:2 2:5"}, Caso{2, ui::IDYES, false, "1:1 2:1 2:2 2:5"},
                          Caso{2, ui::IDYES, true, "1:1 2:1 2:5"}, Caso{2, ui::IDYES, true, "1:1 2:1"}}) {
        f.permite = c.permite;
        f.GradeLinhas->SetRow(c.linha);
        Messages().Answer(c.resposta);
        f.BtnExclui->Click();
        EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão do Item?");
        EXPECT_EQ(Messages().Last().flags & ui::MB_DEFBUTTON2, ui::MB_DEFBUTTON2);
        EXPECT_EQ(Um("SELECT LIST(COD || ':' || ORDEM, ' ') FROM (SELECT COD, ORDEM FROM TESTE_LINHA ORDER BY COD, ORDEM)"),
                  c.restam);
    }
    // Two entries for four clicks: only the allowed and confirmed deletes reached `exclui`, both
    // for the line at position 1.
    EXPECT_EQ(f.excluidas, (std::vector<int>{1, 1}));
    // The title row and the one line left, ORDEM 1 of document 2.
    EXPECT_EQ(f.GradeLinhas->RowCount(), 2);
    // Nothing chosen: nothing asked.
    f.GradeLinhas->SetRowCount(1);
    Messages().Clear();
    f.BtnExclui->Click();
    EXPECT_TRUE(Messages().Shown().empty());
    f.Close();
}

}  // namespace
