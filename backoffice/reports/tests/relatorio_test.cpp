// The report conventions on a database made from db/: a run through a
// template of our own, read back from the PDF (company, title with the
// period, the standard header above the template's captions, values as
// parameters); the code field's look-up and the "all" box on a form.
#include <common/campo_codigo.h>
#include <backoffice/reports/selecao.h>
#include <common/campo_codigo.h>

#include <platform/db/query.h>
#include <platform/report/render.h>
#include <platform/sys/paths.h>

#include "../../products/tests/registros_fixture.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace {

namespace r = backoffice::reports;
namespace ui = platform::ui;
using platform::sys::EncodeDate;

// Runs a shell command and returns what it wrote to standard output, gathered in blocks of up to
// 4096 bytes. When popen fails, p is null, the loop does not start and the result is empty.
std::string Executa(const std::string& cmd) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(cmd.c_str(), "r"), ::pclose);
    char buf[4096];
    for (size_t n; p && (n = fread(buf, 1, sizeof buf, p.get())) > 0;) out.append(buf, n);
    return out;
}

// Gives each test two suppliers, a small template and a presenter that writes a PDF instead of
// showing or printing the report. The tests then read the PDF's text and the list of requested
// outputs.
class Relatorio : public backoffice::testing::RegistrosTest {
protected:
    void SetUp() override {
        RegistrosTest::SetUp();
        Sql("INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR) VALUES (71, 'ALFA DISTRIBUIDORA')");
        Sql("INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR) VALUES (72, 'BETA ATACADO')");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a report reads it.
        std::ofstream(home.File("Teste.rpt")) << "report title=\"Fornecedores\"\n"
                                                 "page size=a4 orientation=portrait margins=10,10,10,10\n"
                                                 "band kind=PageHeader height=6\n"
                                                 "  text x=0 y=0 w=60 h=5 bold=yes text=\"Razão Social\"\n"
                                                 "band kind=MasterData dataset=Q height=5\n"
                                                 "  text x=0 y=0 w=120 h=5 text=\"[Q.RAZAO_FOR]\"\n";
        // The presenter captures this, so it must not stay installed after the fixture; TearDown
        // replaces it with an empty one.
        r::DefineApresentacao([this](const platform::report::PreparedReport& p, r::SaidaRelatorio s,
                                     const std::string&) {
            saidas.push_back(s);
            platform::report::exportPdf(p, home.File("saida.pdf"));
        });
    }
    void TearDown() override {
        // Removed before the base tears down, while the members the callback uses still exist.
        r::DefineApresentacao({});
        RegistrosTest::TearDown();
    }
    // The final "-" sends the text to standard output. Error messages are dropped, so an
    // unreadable PDF gives an empty string and the searches in the tests fail.
    std::string Pdf() { return Executa("pdftotext -layout '" + home.File("saida.pdf") + "' - 2>/dev/null"); }
    // Sets only the template; with titulo left empty the report shows the template's title,
    // "Fornecedores".
    r::ExecucaoRelatorio Modelo() {
        r::ExecucaoRelatorio e;
        e.modelo = home.File("Teste.rpt");
        return e;
    }
    std::vector<r::SaidaRelatorio> saidas;
};

// Covers the default separator " a " and one passed by the caller; days and months are padded to
// two digits, as in 05/01/2026.
TEST_F(Relatorio, TituloComPeriodoNosDoisSeparadores) {
    EXPECT_EQ(r::TituloComPeriodo("Entradas no período: ", EncodeDate(2026, 12, 1), EncodeDate(2026, 12, 31)),
              "Entradas no período: 01/12/2026 a 31/12/2026");
    EXPECT_EQ(r::TituloComPeriodo("Extrato: ", EncodeDate(2026, 1, 5), EncodeDate(2026, 2, 6), " à "),
              "Extrato: 05/01/2026 à 06/02/2026");
}

TEST_F(Relatorio, ExecucaoMostraEmpresaTituloECabecalho) {
    // command -v prints the program's path when it exists, so empty output means the PDF cannot be
    // read back and the test is skipped.
    if (Executa("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext is not installed";
    auto& t = tdb.Db().DefaultTransaction();
    platform::db::Query q(tdb.Db());
    r::ConsultaRelatorio c("SELECT RAZAO_FOR FROM FORNECEDOR WHERE COD_FOR >= 71");
    // A value that would break the text if it were pasted in.
    c.Acrescenta(" AND RAZAO_FOR <> :NOME", "NOME", std::string("X' OR 1=1 --")).Acrescenta(" ORDER BY COD_FOR");
    // The bound text equals neither supplier name, so the condition keeps both rows, 71 and 72.
    r::ExecucaoRelatorio e = Modelo();
    e.titulo = r::TituloComPeriodo("Relatório de Teste no período: ", EncodeDate(2026, 12, 1), EncodeDate(2026, 12, 19));
    r::ExecutaRelatorio({t, "EMPRESA MODELO LTDA"}, q, c, e, r::SaidaRelatorio::Imprimir);
    const std::string txt = Pdf();
    EXPECT_NE(txt.find("EMPRESA MODELO LTDA"), std::string::npos) << txt;
    EXPECT_NE(txt.find("Relatório de Teste no período: 01/12/2026 a 19/12/2026"), std::string::npos) << txt;
    for (const char* s : {"Emissão:", "Hora:", "Página:", "Razão Social", "ALFA DISTRIBUIDORA", "BETA ATACADO"})
        EXPECT_NE(txt.find(s), std::string::npos) << s << "\n" << txt;
    // The captions of the template sit under the standard header.
    EXPECT_LT(txt.find("Página:"), txt.find("Razão Social"));
    // Exactly one presentation, with the output kind passed through unchanged.
    EXPECT_EQ(saidas, std::vector<r::SaidaRelatorio>{r::SaidaRelatorio::Imprimir});
    // A run that succeeds ends the transaction and closes the query, so q can serve again for the
    // second run below.
    EXPECT_FALSE(t.InTransaction());
    EXPECT_FALSE(q.Active());

    // Without a title the template keeps its own.
    r::ExecutaRelatorio({t, "EMPRESA MODELO LTDA"}, q, c, Modelo(),
                        r::SaidaRelatorio::Visualizar);
    EXPECT_NE(Pdf().find("Fornecedores"), std::string::npos);
}

// The unknown column makes the query fail before anything is presented. The open transaction is
// left to the caller, which for a selection form means its OnClose.
TEST_F(Relatorio, ErroDoBancoDeixaATransacaoAberta) {
    auto& t = tdb.Db().DefaultTransaction();
    platform::db::Query q(tdb.Db());
    r::ConsultaRelatorio c("SELECT NADA FROM FORNECEDOR");
    EXPECT_ANY_THROW(r::ExecutaRelatorio({t, "E"}, q, c, Modelo(), r::SaidaRelatorio::Visualizar));
    EXPECT_TRUE(saidas.empty());
    EXPECT_TRUE(t.InTransaction());
}

// A minimal descendant with one supplier filter. It joins a code field to its "all" box and
// records calls to Executa instead of running a report.
class FormTeste : public r::TFrmSelecaoRelatorio {
public:
    FormTeste(platform::db::Database& db)
        : TFrmSelecaoRelatorio(nullptr, {db.DefaultTransaction(), "E"}, r::TeclaEsc::PorSair, r::TeclaEnter::Proximo) {
        Grp = new ui::GroupBox(this);
        Grp->SetParent(this);
        Grp->SetBounds(8, 70, 300, 50);
        EdtCodFor = new common::TAlignedit(this);
        EdtCodFor->SetParent(Grp);
        EdtCodFor->SetBounds(8, 18, 60, 22);
        EdtNomeFor = new common::TEdit(this);
        EdtNomeFor->SetParent(Grp);
        EdtNomeFor->SetBounds(72, 18, 200, 22);
        CheckFor = new ui::CheckBox(this);
        CheckFor->SetParent(this);
        CheckFor->SetBounds(8, 125, 200, 20);
        common::DefinicaoCampoCodigo d;
        d.busca = common::MantendoCodigo(common::BuscaNaTabela(db, "fornecedor", "cod_for", "razao_for"));
        d.mensagem = "Fornecedor não Cadastrado";
        // Leaving the field empty also gives the message, which the test below relies on.
        d.vazioSemMensagem = false;
        // No lookup while the window closes, nor when the focus goes to the "all" box or "Sair":
        // the user must be able to leave a wrong code by these ways.
        d.semVerificar = [this] { return Fechando() || CheckFor->Focused() || BtnSair->Focused(); };
        campo = std::make_unique<common::CampoCodigo>(*EdtCodFor, *EdtNomeFor, std::move(d));
        r::LigaCaixaTodos(*CheckFor, *Grp, *EdtCodFor, *EdtNomeFor);
        // Comes last, once the descendant's own controls exist.
        Termina("Teste", 150);
    }
    void Executa(r::SaidaRelatorio s) override { execucoes.push_back(s); }
    ui::GroupBox* Grp;
    common::TAlignedit* EdtCodFor;
    common::TEdit* EdtNomeFor;
    ui::CheckBox* CheckFor;
    std::unique_ptr<common::CampoCodigo> campo;
    std::vector<r::SaidaRelatorio> execucoes;
};

TEST_F(Relatorio, CampoCodigoECaixaTodos) {
    FormTeste f(tdb.Db());
    f.Show();
    Focus(*f.EdtCodFor);
    // The edit drops the letter, so typing 7, a, 2 leaves 72.
    Type("7a2");
    EXPECT_EQ(f.EdtCodFor->Text(), "72");
    Focus(*f.CheckFor);  // no look-up towards the "all" box
    EXPECT_EQ(f.EdtNomeFor->Text(), "");
    Focus(*f.EdtCodFor);
    // Leaving for an ordinary button does start the lookup, and 72 brings its name.
    Focus(*f.BtnVis);
    EXPECT_EQ(f.EdtNomeFor->Text(), "BETA ATACADO");

    f.EdtCodFor->SetText("");
    Focus(*f.EdtCodFor);
    Focus(*f.BtnVis);  // an empty code is looked up and found wanting
    ASSERT_EQ(Messages().Shown().size(), 1u);
    EXPECT_EQ(Messages().Shown()[0].text, "Fornecedor não Cadastrado");
    // The failed lookup puts the focus back on the code.
    EXPECT_TRUE(f.EdtCodFor->Focused());

    f.EdtCodFor->SetText("71");
    // The focus moves to the box before it is ticked, so 71 is not looked up on the way.
    Focus(*f.CheckFor);
    f.CheckFor->SetChecked(true);
    EXPECT_EQ(f.EdtCodFor->Text(), "");
    EXPECT_FALSE(f.Grp->Enabled());
    Focus(*f.CheckFor);
    // Unticking runs the handler of LigaCaixaTodos again: the group opens and the emptied code
    // takes the focus.
    f.CheckFor->SetChecked(false);
    EXPECT_TRUE(f.Grp->Enabled());
    EXPECT_TRUE(f.EdtCodFor->Focused());
    // The code is empty here, and an empty text is not a number.
    EXPECT_THROW(r::CodigoDoCampo(*f.EdtCodFor), std::exception);

    f.BtnImp->Click();
    Focus(*f.EdtCodFor);
    // The code is still empty and focused. Esc clicks "Sair", the close query sets Fechando(), and
    // the lookup that would have shown a second message is skipped.
    PressKey(ui::VK_ESCAPE);  // through "&Sair"
    EXPECT_EQ(f.execucoes, std::vector<r::SaidaRelatorio>{r::SaidaRelatorio::Imprimir});
    EXPECT_TRUE(f.Fechando());
    EXPECT_EQ(Messages().Shown().size(), 1u);  // closing looks nothing up
}

}  // namespace
