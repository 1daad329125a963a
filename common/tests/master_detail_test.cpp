// The master/detail base over a small document of its own on a temporary
// database: the toolbar of each flavour for each action letter, the rights
// asked before each step, the header saved then closed with its lines open,
// the delete asked first and a refusal shown, a line saved, refused and
// deleted, and the grid read again in a fresh transaction.
#include <common/master_detail_form.h>

#include <common/control_builder.h>
#include <db/testing/temp_database.h>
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

void Executa(db::Database& banco, const std::string& sql, int codigo, const std::string& texto = {}) {
    db::TransactionScope s(banco.DefaultTransaction());
    db::Query q(banco);
    q.SetSQL(sql);
    if (auto* p = q.FindParam("C")) p->SetAsInteger(codigo);
    if (auto* p = q.FindParam("T")) p->SetAsString(texto);
    q.ExecSQL();
    s.Commit();
}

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

class TFrmDocTeste : public common::TFrmMestreDetalhe {
public:
    // `proprios`: the form makes its panels and names its grid itself.
    TFrmDocTeste(db::Database& banco, common::DefinicaoCabecalho cab, bool proprios = false)
        : TFrmMestreDetalhe(nullptr, banco, std::move(cab), Linhas(banco)) {
        SetName("FrmDocTeste");
        if (proprios) {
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
        Criado();
    }
    common::TEdit *EdtCod, *EdtTxt, *EdtLinha;
    int limpezas = 0;
    bool recusaCancelar = false;
    std::string recusa;  // the hook that refuses ("alterar", "excluir", "gravar"), with its message
    std::vector<bool> cancelandoNoC;  // Cancelando() each time the toolbar took the letter C
    void Botoes(char acao) override {
        if (acao == 'C') cancelandoNoC.push_back(Cancelando());
        TFrmMestreDetalhe::Botoes(acao);
    }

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
    int Codigo() const override { return std::atoi(EdtCod->Text().c_str()); }
    bool Recusa(const char* passo) {
        if (recusa != passo) return true;
        ui::ShowMessage(std::string("recusado: ") + passo);
        return false;
    }
    bool PodeAlterar() override { return Recusa("alterar"); }
    bool PodeExcluir() override { return Recusa("excluir"); }
    bool ConfereCabecalho() override { return Recusa("gravar"); }
    bool AntesDeCancelar() override {
        if (recusaCancelar) ui::ShowMessage("Documento aberto");
        return !recusaCancelar;
    }
    void PreparaInclusao() override { EdtTxt->SetText("NOVO"); }
    bool GravaCabecalho() override {
        if (EdtTxt->Text().empty()) {
            ui::ShowMessage("Digite o texto");
            return false;
        }
        if (inserindo_) {
            Executa(db_, "INSERT INTO TESTE_DOC (COD, TXT) SELECT COALESCE(MAX(COD), 0) + 1, :T FROM TESTE_DOC", 0,
                    EdtTxt->Text());
            EdtCod->SetText(std::to_string(QueryInt(db_, "SELECT MAX(COD) FROM TESTE_DOC")));
        } else {
            Executa(db_, "UPDATE TESTE_DOC SET TXT = :T WHERE COD = :C", Codigo(), EdtTxt->Text());
        }
        return true;
    }
    void AposGravar() override { BuscaItens(); }
    void ExcluiCabecalho() override {
        if (EdtTxt->Text() == "PRESO") throw std::runtime_error("in use");
        Executa(db_, "DELETE FROM TESTE_LINHA WHERE COD = :C", Codigo());
        Executa(db_, "DELETE FROM TESTE_DOC WHERE COD = :C", Codigo());
    }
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

class MestreDetalhe : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        db::ScriptRunner(tdb.Db()).Run(
            "CREATE TABLE TESTE_DOC (COD INTEGER NOT NULL PRIMARY KEY, TXT VARCHAR(30));"
            "CREATE TABLE TESTE_LINHA (COD INTEGER NOT NULL, ORDEM INTEGER NOT NULL, TXT VARCHAR(30),"
            " PRIMARY KEY (COD, ORDEM));");
        Permite({"I", "A", "E"});
    }
    void TearDown() override {
        common::DefineVerificaAcesso({});
        UiTest::TearDown();
    }
    void Permite(std::set<std::string> tipos) {
        common::DefineVerificaAcesso([tipos](std::string_view funcao, std::string_view tipo) {
            return funcao == "T001" && tipos.count(std::string(tipo)) > 0;
        });
    }
    static common::DefinicaoCabecalho Cabecalho() {
        common::DefinicaoCabecalho d;
        d.acesso = "T001";
        d.jaGravado = "Documento já gravado";
        d.cancelarGravado = "Documento gravado";
        d.confirmaExclusao = "Confirma a Exclusão do Documento?";
        d.erroExclusao = "Erro ao Excluir o Documento";
        return d;
    }
    std::string Um(const std::string& sql) {
        db::TransactionScope s(tdb.Db().DefaultTransaction());
        db::Query q(tdb.Db());
        q.SetSQL(sql);
        q.Open();
        const std::string v = q.Eof() ? "" : q.Fields(0).AsString();
        q.Close();
        s.Commit();
        return v;
    }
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
        const char* barra;
    } casos[] = {
        {"documento", 'N', "GC"}, {"documento", 'A', "GCE"}, {"documento", 'G', "NAEQ"}, {"documento", 'C', "NQ"},
        {"documento", 'E', "NQ"}, {"livro", 'N', "GC"},      {"livro", 'G', "NAE"},      {"livro", 'C', "NQ"},
        {"inclusao", 'N', "GCA"}, {"inclusao", 'G', "NAE"},  {"inclusao", 'C', "NA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.sabor) + " " + c.acao);
        auto d = Cabecalho();
        d.consultaFicaAoGravar = std::string(c.sabor) == "livro";
        d.soInclusao = std::string(c.sabor) == "inclusao";
        TFrmDocTeste f(tdb.Db(), d);
        for (auto* b : {f.BtnNovo, f.BtnGravar, f.BtnCancelar, f.BtnExcluir, f.BtnConsultar}) b->SetEnabled(false);
        f.BtnAlterar->SetEnabled(true);
        f.EdtTxt->SetText("texto");
        f.Botoes(c.acao);
        EXPECT_EQ(Barra(f), c.barra);
        // N, C and E clear the inputs; A and G keep them.
        EXPECT_EQ(f.EdtTxt->Text().empty(), c.acao == 'N' || c.acao == 'C' || c.acao == 'E');
    }
}

TEST_F(MestreDetalhe, HeaderThenLinesUnderTheRights) {
    TFrmDocTeste f(tdb.Db(), Cabecalho());
    // Without the right to create, the form opens closed.
    Permite({"A", "E"});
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
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Digite o texto");
    EXPECT_TRUE(f.PanelCab->Enabled());
    f.EdtTxt->SetText("PRESO");
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(f.EdtCod->Text(), "1");
    EXPECT_FALSE(f.PanelCab->Enabled());
    EXPECT_TRUE(f.PanelItens->Enabled());
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Documento já gravado");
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
    EXPECT_EQ(f.DBGrid1->RowCount(), 2);
    EXPECT_EQ(Um("SELECT LIST(TXT, ',') FROM TESTE_LINHA"), "A,B");
    // Reading leaves the grid past its last line: nothing to delete until one is chosen.
    Messages().Clear();
    f.BtnExcluiClick();
    EXPECT_TRUE(Messages().Shown().empty());
    EXPECT_EQ(f.limpezas, 3);
    // The chosen line: "no" keeps it, "yes" deletes it.
    for (auto [resposta, restam] : {std::pair{ui::IDNO, "A,B"}, {ui::IDYES, "B"}}) {
        f.DBGrid1->SelectRow(0);
        Messages().Answer(resposta);
        f.BtnExcluiClick();
        EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão do Item?");
        EXPECT_EQ(Um("SELECT LIST(TXT, ',') FROM TESTE_LINHA"), restam);
    }

    // Altering asks its right and opens the header again.
    Permite({"I", "E"});
    f.BtnAlterarClick();
    EXPECT_FALSE(f.PanelCab->Enabled());
    Permite({"I", "A", "E"});
    f.BtnAlterarClick();
    EXPECT_TRUE(f.PanelCab->Enabled());
    EXPECT_FALSE(f.Inserindo());
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM TESTE_DOC"), "1");

    // Delete: the right, the question, a refusal shown with the document kept.
    Permite({"I", "A"});
    f.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    Permite({"I", "A", "E"});
    Messages().Answer(ui::IDNO);
    f.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão do Documento?");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM TESTE_DOC"), "1");
    Messages().Answer(ui::IDYES);
    f.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "Erro ao Excluir o Documento");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM TESTE_DOC"), "1");
    EXPECT_EQ(f.EdtCod->Text(), "1");  // nothing cleared after a failure
    f.EdtTxt->SetText("LIVRE");
    Messages().Answer(ui::IDYES);
    f.BtnExcluirClick();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM TESTE_DOC") + "/" + Um("SELECT COUNT(*) FROM TESTE_LINHA"), "0/0");
    EXPECT_EQ(f.EdtCod->Text(), "");
    EXPECT_FALSE(f.PanelCab->Enabled());
    EXPECT_FALSE(f.PanelItens->Enabled());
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
    EXPECT_EQ(Barra(f), "GC");
    f.recusaCancelar = false;
    f.BtnCancelarClick();
    EXPECT_FALSE(f.PanelCab->Enabled());
    EXPECT_EQ(Barra(f), "NQ");
    EXPECT_FALSE(f.Cancelando());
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
    for (const char* passo : {"alterar", "excluir", "gravar"}) {
        SCOPED_TRACE(passo);
        f.recusa = passo;
        Messages().Answer(ui::IDYES);
        if (f.recusa == "alterar") f.BtnAlterarClick();
        else if (f.recusa == "excluir") f.BtnExcluirClick();
        else {
            f.BtnNovoClick();
            f.EdtTxt->SetText("OUTRO");
            Permite({"A", "E"});  // the form's check comes before the right's
            EXPECT_FALSE(f.BtnGravarClick());
            Permite({"I", "A", "E"});
        }
        EXPECT_EQ(Messages().Last().text, std::string("recusado: ") + passo);
        EXPECT_EQ(Um("SELECT COUNT(*) FROM TESTE_DOC"), "1");
        EXPECT_EQ(f.PanelCab->Enabled(), f.recusa == "gravar");
    }
    f.recusa.clear();
    f.BtnCancelarClick();
    f.Close();
}

// Novo closes the lines read, unless the form keeps them shown until the next read.
TEST_F(MestreDetalhe, NovoClosesOrKeepsTheLinesRead) {
    for (bool mantem : {false, true}) {
        SCOPED_TRACE(mantem);
        auto d = Cabecalho();
        d.novoMantemLinhas = mantem;
        TFrmDocTeste f(tdb.Db(), d);
        f.Show();
        f.EdtTxt->SetText("DOC");
        ASSERT_TRUE(f.BtnGravarClick());
        f.EdtLinha->SetText("A");
        f.BtnGravaClick();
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
        f.BtnCancelarClick();
        EXPECT_EQ(Messages().Last().text, "Documento gravado");
        f.Close();
    }
}

}  // namespace
