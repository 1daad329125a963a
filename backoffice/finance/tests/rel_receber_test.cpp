// The receivables reports on a database made from db/: the late interest of
// each open row, what "Contábil" counts as open on a date, rows without a
// known classification, the register line, and the four windows printing to
// a PDF read back with pdftotext.
#include <backoffice/finance/rel_receber.h>
#include <backoffice/finance/rel_receber_form.h>
#include <backoffice/reports/relatorio.h>
#include <backoffice/sales/clientes_form.h>
#include <backoffice/sales/registros_form.h>

#include "backoffice/finance/tests/relatorios_teste.h"

#include <common/register_forms.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/report/render.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>
#include <platform/util/text.h>

#include <QGroupBox>
#include <QRadioButton>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

namespace f = backoffice::finance;
namespace ui = platform::ui;
namespace pdb = platform::db;
using platform::sys::Currency;
using platform::sys::IncDay;
using platform::sys::TDateTime;

// Checks the receivables reports at two levels against a temporary database. At the lower level a
// test fills an options record, gets a report from MontaRelCTR and runs it through Linhas, which
// leaves the rows and their interest in a memory data set. At the upper level it drives the
// windows, whose output Modelos diverts to one PDF in a temporary folder for Pdf to read back as
// text. Modelos must therefore run before the first print, and Pdf after each print whose text
// matters. Outside the accounting test, row dates are offsets from the day taken in SetUp, so the
// expected days late hold on whatever day the tests run.
Currency R(const char* s) { return Currency::FromString(s); }

using backoffice::finance::teste::Executa;
using backoffice::finance::teste::Linha;

TEST(RegrasRelReceber, RegisterLineAndDateOrder) {
    // The two-digit case shows that the whole number before the dash is read, not just its first
    // digit. A line without a number gives 0.
    EXPECT_EQ(f::CaixaDaLinha("10-CAIXA DEZ"), 10);
    EXPECT_EQ(f::CaixaDaLinha("1-CAIXA UM"), 1);
    EXPECT_EQ(f::CaixaDaLinha("TODOS"), 0);
    EXPECT_THROW(f::ConfereDatasRelReceber(platform::sys::EncodeDate(2024, 3, 2), platform::sys::EncodeDate(2024, 3, 1)),
                 f::ErroFinanceiro);
}

// GoogleTest makes a new fixture object for each test, so every test starts with its own database,
// its own folder and a print count of zero. The callbacks installed here and in Modelos capture
// this object, which is why TearDown has to take them out again.
class RelReceber : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        // The callback reads permite at the moment of each check, so a test can withdraw and give
        // back the right halfway through by changing the field alone.
        common::DefineVerificaAcesso([this](std::string_view, std::string_view) { return permite; });
        // Taken once, so that the rows inserted and the interest calculated in Linhas count from
        // the same day.
        hoje = platform::sys::Date();
        // These two values decide the interest the tests expect: 3 is the rate and 5 the days of
        // grace.
        Sql("UPDATE PARAMETROS SET JUROS_ATRASO = 3, DIAS_CARENCIA = 5 WHERE COD_EMP = 1");
        // The only classification added here. Parcela uses it by default, so a row drops out for
        // its classification only when a test passes another code.
        Sql("INSERT INTO CLASSIFICACAO_CONTAS_RECEBER (CODIGO, DESCRICAO) VALUES (1, 'VENDAS')");
        Sql("INSERT INTO CONVENIO (COD_CON, NOME_CON) VALUES (900, 'CLUBE')");
        // ALICE belongs to agreement 900 and BETO, below, to none.
        Sql("INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, CIDRES_CLI, COD_CON) VALUES (6001, 'F', 'ALICE', 'BAURU', 900)");
        Sql("INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, CIDRES_CLI) VALUES (6002, 'F', 'BETO', 'AMPARO')");
        // RDB$DATABASE is Firebird's one-row table, so this inserts register 10 once at most, and
        // nothing when the database already has it.
        Sql("INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI) SELECT 10, 1, 'CAIXA DEZ' FROM RDB$DATABASE"
            " WHERE NOT EXISTS (SELECT 1 FROM CAIXA WHERE COD_CAI = 10)");
    }
    void TearDown() override {
        // Both callbacks point into this fixture and must be gone before it is destroyed.
        backoffice::reports::DefineApresentacao({});
        common::DefineVerificaAcesso({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    void Sql(const std::string& sql) { backoffice::finance::teste::Sql(tdb.Db(), sql); }
    // Inserts one installment of company 1. Without `pago` both payment columns stay NULL and the
    // row is open; with it the row counts as paid in full, since the amount paid is `valor` again.
    // A `caixa` of 0 stores NULL, a receipt tied to no register.
    void Parcela(int cod, int cli, TDateTime emissao, TDateTime vencto, const char* valor, int classif = 1,
                 std::optional<TDateTime> pago = std::nullopt, int caixa = 0) {
        // The row gets its own committed transaction, so the reports, which read in other
        // transactions, can see it.
        pdb::Transaction t(tdb.Db());
        pdb::TransactionScope s(t);
        pdb::Query q(tdb.Db(), t);
        q.SetSQL(
            "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
            " DTPAGTO_CTR, VLRPAGO_CTR, COD_CAI, COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO)"
            " VALUES (:C, 1, 1, :E, :CLI, :V, :VAL, :P, :PAGO, :CAI, 1, 1, :CLA)");
        q.ParamByName("C").SetAsInteger(cod);
        q.ParamByName("E").SetAsDate(emissao);
        q.ParamByName("CLI").SetAsInteger(cli);
        q.ParamByName("V").SetAsDate(vencto);
        q.ParamByName("VAL").SetAsCurrency(R(valor));
        if (pago) {
            q.ParamByName("P").SetAsDate(*pago);
            q.ParamByName("PAGO").SetAsCurrency(R(valor));
        } else {
            q.ParamByName("P").Clear();
            q.ParamByName("PAGO").Clear();
        }
        if (caixa) q.ParamByName("CAI").SetAsInteger(caixa);
        else q.ParamByName("CAI").Clear();
        q.ParamByName("CLA").SetAsInteger(classif);
        q.ExecSQL();
        s.Commit();
    }
    // Runs a report's query with its interest, into `m`.
    void Linhas(const f::RelReceber& r, pdb::MemDataSet& m) {
        // The query text and parameters go in before the transaction starts. The rows must be
        // copied while the query is still open; afterwards `m` stands on its own, and the caller
        // can read it once the transaction has ended.
        pdb::Transaction t(tdb.Db());
        pdb::Query q(tdb.Db(), t);
        r.consulta.Aplica(q);
        t.StartTransaction();
        q.Open();
        f::CopiaComJuros(q, m, hoje);
        q.Close();
        t.Commit();
    }
    // Prepares printing and returns false when it can't be done here, that is, without
    // MV_SOURCE_DIR or pdftotext, so the caller can skip. It can run only once per test: copy_file
    // throws when the target already exists.
    bool Modelos() {
        const char* fonte = std::getenv("MV_SOURCE_DIR");
        // The shell's `command -v` prints the program's path when it finds it and nothing
        // otherwise, so empty output means pdftotext is not installed.
        if (!fonte || Executa("command -v pdftotext").empty()) return false;
        std::filesystem::create_directories(home.File("Report"));
        for (const char* t : {"RelCTRCliente.rpt", "RelCTRVencimento.rpt", "RelCTRRes.rpt", "RelCTREmitidas.rpt",
                              "RelRecebidas.rpt", "RelRecebidasRes.rpt"})
            std::filesystem::copy_file(std::string(fonte) + "/Report/" + t, home.File("Report/") + t);
        // Preview and direct printing both end here, because the kind of output is ignored. Each
        // print overwrites the same rel.pdf, so its text has to be read before the next one.
        backoffice::reports::DefineApresentacao(
            [this](const platform::report::PreparedReport& p, backoffice::reports::SaidaRelatorio, const std::string&) {
                ++impressos;
                platform::report::exportPdf(p, home.File("rel.pdf"));
            });
        return true;
    }
    // The -layout option keeps the columns of a printed row on one line of text. The tests depend
    // on that when they cut out a row with Linha and look for its amount there.
    std::string Pdf() {
        const std::string t = Executa("pdftotext -layout '" + home.File("rel.pdf") + "' - 2>/dev/null");
        if (std::getenv("MV_SHOW_PDF")) std::fprintf(stderr, "%s\n", t.c_str());
        return t;
    }

    bool permite = true;
    // Lets a test prove that a refused click printed nothing, which the PDF can't show because the
    // previous one is still in the folder.
    int impressos = 0;
    TDateTime hoje = 0;
    platform::sys::TempFolder home{"mvrelctr"};
    db::testing::TempDatabase tdb;
};

TEST_F(RelReceber, OpenRowsCarryTheirLateInterestAndNeedAKnownClassification) {
    Parcela(61001, 6001, IncDay(hoje, -40), IncDay(hoje, -10), "100");  // 10 days late, 5 grace
    Parcela(61002, 6001, IncDay(hoje, -5), IncDay(hoje, 20), "50");     // not due yet
    Parcela(61003, 6002, IncDay(hoje, -40), IncDay(hoje, -10), "70", 99);  // unknown classification
    f::OpcoesRelCTR o;
    o.codUsu = 1;  // the demo's user, tied to company 1
    o.inicio = IncDay(hoje, -60);
    o.fim = IncDay(hoje, 60);
    o.hoje = hoje;
    o.codEmp = 1;
    // The report is built once and run twice below, with a parameter changed in between.
    auto r = f::MontaRelCTR(o);
    pdb::MemDataSet m;
    Linhas(r, m);
    // Row 61003 fits the company and the dates, so only its classification 99, which has no
    // record, can keep it out.
    ASSERT_EQ(m.RecordCount(), 2u);
    EXPECT_EQ(m.FieldByName("COD_CTR").AsInteger(), 61001);
    EXPECT_EQ(m.FieldByName("DIAS").AsInteger(), 10);
    // The expected 1.00 fits 3% for a month of 30 days over all 10 days late: 100 x 0.03 x 10 /
    // 30. Grace decides whether interest is due but is not deducted from the days; counting only
    // the 5 days beyond it would give 0.50.
    EXPECT_EQ(m.FieldByName("JUROS").AsCurrency(), R("1"));
    EXPECT_EQ(m.FieldByName("VALOR_LIQ").AsCurrency(), R("101"));
    m.Next();
    // Before the due date DIAS is negative, here -20 for a row due in 20 days, and the interest
    // must stay at zero instead of turning into a discount.
    EXPECT_EQ(m.FieldByName("DIAS").AsInteger(), -20);
    EXPECT_EQ(m.FieldByName("JUROS").AsCurrency(), Currency());
    EXPECT_EQ(r.linhaConvenio, "Convênio: Todos");
    EXPECT_EQ(r.linhaClassif, "Classif.: Todas");
    // Ten grace days: no interest.
    Sql("UPDATE PARAMETROS SET DIAS_CARENCIA = 10 WHERE COD_EMP = 1");
    // `r` is not rebuilt, so the new grace period has to be picked up when the report runs. The
    // row is exactly 10 days late with 10 days of grace, which shows that interest starts only
    // after the last day of grace.
    Linhas(r, m);
    EXPECT_EQ(m.FieldByName("JUROS").AsCurrency(), Currency());
    // "Por Dias": due on or before today minus the days.
    o.opcao = 1;
    // The limit becomes today minus 5. Row 61001, due 10 days ago, passes; 61002, due in 20 days,
    // does not. The count of 1 also shows that Linhas replaces what `m` held before.
    o.dias = 5;
    r = f::MontaRelCTR(o);
    Linhas(r, m);
    EXPECT_EQ(m.RecordCount(), 1u);
    EXPECT_EQ(r.titulo, "Relatório de Contas a Receber com vencimento até " + platform::sys::DateToStr(IncDay(hoje, -5)));
    // The agreement box.
    o.opcao = 0;
    o.filtros.codCon = 900;
    o.filtros.nomeConvenio = "CLUBE";
    r = f::MontaRelCTR(o);
    EXPECT_EQ(r.linhaConvenio, "Convênio: CLUBE");
}

TEST_F(RelReceber, AccountingOptionCountsWhatWasOpenOnTheEndDate) {
    const TDateTime fim = platform::sys::EncodeDate(2024, 3, 31);
    // All four rows fall due on 31 March, so only issue and payment dates separate them. Row
    // 62001, paid on 1 April, was still open on the end date, while 62002, paid on that very day,
    // no longer was. Row 62003 was never paid.
    Parcela(62001, 6001, platform::sys::EncodeDate(2024, 3, 1), fim, "10", 1, platform::sys::EncodeDate(2024, 4, 1));
    Parcela(62002, 6001, platform::sys::EncodeDate(2024, 3, 1), fim, "20", 1, fim);
    Parcela(62003, 6002, platform::sys::EncodeDate(2024, 3, 5), fim, "30");
    Parcela(62004, 6002, platform::sys::EncodeDate(2024, 4, 2), fim, "40");  // issued after
    f::OpcoesRelCTR o;
    o.codUsu = 1;  // the demo's user, tied to company 1
    o.opcao = 2;
    o.inicio = platform::sys::EncodeDate(2024, 3, 1);
    o.fim = fim;
    o.hoje = hoje;
    pdb::MemDataSet m;
    Linhas(f::MontaRelCTR(o), m);
    std::vector<int> codigos;
    for (m.First(); !m.Eof(); m.Next()) codigos.push_back(m.FieldByName("COD_CTR").AsInteger());
    EXPECT_EQ(codigos, (std::vector<int>{62001, 62003}));
}

// Each option of every radio group readable: the button as large as its text
// needs and inside the group's frame, under its caption. The options looked at.
int OpcoesInteiras(ui::Form& w) {
    // The count is returned so that the caller can tell a window whose options all fit from one
    // where no radio group was found and nothing was checked.
    int vistas = 0;
    for (std::size_t i = 0; i < w.ComponentCount(); ++i) {
        auto* g = dynamic_cast<ui::RadioGroup*>(w.Components(i));
        if (!g) continue;
        auto* caixa = static_cast<QGroupBox*>(g->Widget());
        const QRect dentro = caixa->contentsRect();
        const auto botoes = caixa->findChildren<QRadioButton*>();
        // A button missing for one of the items would otherwise go unnoticed, since the loop below
        // sees only the buttons that exist.
        EXPECT_EQ(botoes.size(), g->Items().Count()) << g->Name();
        for (QRadioButton* b : botoes) {
            ++vistas;
            const QRect r = b->geometry();
            const QSize precisa = b->sizeHint();
            EXPECT_GE(r.width(), precisa.width()) << w.Name() << "." << g->Name() << ": " << b->text().toStdString();
            EXPECT_GE(r.height(), precisa.height()) << w.Name() << "." << g->Name() << ": " << b->text().toStdString();
            // A widget's geometry is relative to its parent, so this comparison holds as long as
            // the buttons are direct children of the group box.
            EXPECT_TRUE(dentro.contains(r)) << w.Name() << "." << g->Name() << ": " << b->text().toStdString();
        }
    }
    return vistas;
}

// Each filter box's lookup under the Tag the lookups know the report by,
// and where the choice moves the focus on: the agreement to "&Visualizar"
// (open receivables) or the register list (receipts), the charge type to
// the start date.
TEST_F(RelReceber, FilterLookupsTakeTheReportsTagAndMoveOnToTheNextControl) {
    Sql("INSERT INTO TIPO_COBRANCA (COD_COB, NOME_COB) VALUES (77, 'CARNE')");
    pdb::Transaction tr(tdb.Db());
    // -1 means that no Tag has been seen yet. The two factories below write it when they are
    // called; for the other lookups the modal handler reads it from the window.
    int tag = -1;
    f::JanelasConvenio janelas;
    janelas.consultaConvenio = [this, &tag](int t) -> ui::Form* {
        tag = t;
        auto* c = backoffice::sales::CriaTFrmConsConvenio(nullptr, tdb.Db());
        c->SetTag(t);
        return c;
    };
    janelas.consultaCliente = [this, &tag](int t) -> ui::Form* {
        tag = t;
        auto* c = backoffice::sales::CriaTFrmConsCli(nullptr, tdb.Db(), 0, 1);
        c->SetTag(t);
        return c;
    };
    auto* ctr = new f::TFrmRelCTR(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA", 1}, 1, janelas);
    auto* rec = new f::TFrmRelRecebimento(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA", 1}, 1, janelas);
    // A null `codigo` limits the case to the Tag, and a null `proximo` leaves the focus unchecked.
    struct Caso {
        const char* nome;
        ui::Form* janela;
        f::FiltroRelReceber* filtro;
        int tag;
        const char* codigo;
        const char* descricao;
        ui::Control* proximo;
    };
    const std::vector<Caso> casos = {
        {"agreement", ctr, &ctr->Convenio, 7, "900", "CLUBE", ctr->BtnVis},
        {"charge type", ctr, &ctr->Cobranca, 3, "77", "CARNE", ctr->EdtDataIni},
        {"customer", ctr, &ctr->Cliente, 28, nullptr, nullptr, nullptr},  // its Tag only
        {"classification", ctr, &ctr->Classificacao, 2, "1", "VENDAS", nullptr},
        {"receipts' agreement", rec, &rec->Convenio, 8, "900", "CLUBE", rec->CmbCaixa},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.janela->Show();
        c.filtro->todos->SetChecked(false);
        c.filtro->todos->Click();
        tag = -1;
        // The handler has to be in place before the button is clicked, because that click does not
        // return until the lookup has closed.
        OnNextModal([&c, &tag](ui::Form& m) {
            auto& l = dynamic_cast<common::TFrmConsNovo&>(m);
            if (tag < 0) tag = l.Tag();
            if (!c.codigo) return m.Close();
            ASSERT_TRUE(l.ComboCons && l.EdtCons && l.BtnOK);
            // Selects the search field by the end of the word "Código", so the match does not
            // depend on how the accented letter is upper-cased.
            for (int i = 0; i < l.ComboCons->Items().Count(); ++i)
                if (platform::util::UpperCase(l.ComboCons->Items()[i]).find("DIGO") != std::string::npos)
                    l.ComboCons->SetItemIndex(i);
            l.EdtCons->SetText(c.codigo);
            l.BtnOK->Click();
            // Makes sure the search found something before the next click takes the current row.
            ASSERT_GE(l.DBGrid->RowCount(), 1);
            l.BtnLocalizar->Click();
        });
        c.filtro->controles.btn->Click();
        EXPECT_EQ(tag, c.tag);
        if (!c.codigo) continue;
        EXPECT_EQ(c.filtro->controles.cod->Text(), c.codigo);
        EXPECT_EQ(platform::util::Trim(c.filtro->controles.nome->Text()), c.descricao);
        if (c.proximo) {
            EXPECT_TRUE(c.proximo->Focused());
        }
    }
    ctr->Close();
    rec->Close();
}

TEST_F(RelReceber, RadioGroupsShowEachOptionWhole) {
    pdb::Transaction tr(tdb.Db());
    std::vector<ui::Form*> janelas = {
        new f::TFrmRelCTR(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA", 1}, 1, {}),
        new f::TFrmRelAReceberRes(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA", 1}, 1),
        new f::TFrmRelCTREmitidas(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA", 1}, 1),
        new f::TFrmRelRecebimento(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA", 1}, 1, {})};
    for (ui::Form* w : janelas) {
        w->Show();
        // Lets Qt carry out the pending layout, since the button sizes are read right afterwards.
        ProcessEvents();
        EXPECT_GT(OpcoesInteiras(*w), 0) << w->Name() << ": no radio option to look at";
        if (const char* d = std::getenv("MV_UI_PNG_DIR")) SavePng(*w, std::string(d) + "/" + w->Name() + ".png");
        w->Close();
    }
}

TEST_F(RelReceber, WindowsPrintTheirListsWithTotals) {
    // The amounts are chosen so that each report adds up differently. Open rows give 100 + 250.40
    // = 350.40; rows issued in the last three days give 250.40 + 80 + 15 = 345.40; register 10
    // received only the 80.
    Parcela(63001, 6001, IncDay(hoje, -40), IncDay(hoje, -10), "100");
    Parcela(63002, 6002, IncDay(hoje, -3), IncDay(hoje, 3), "250.40");
    Parcela(63003, 6002, IncDay(hoje, -3), IncDay(hoje, -1), "80", 1, hoje, 10);
    Parcela(63004, 6001, IncDay(hoje, -3), IncDay(hoje, -1), "15", 1, hoje, 1);
    if (!Modelos()) GTEST_SKIP() << "templates or pdftotext missing";
    pdb::Transaction tr(tdb.Db());
    {
        auto* w = new f::TFrmRelCTR(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA", 1}, 1, {});
        w->Show();
        EXPECT_EQ(w->Caption(), "Relatório de Contas a Receber");
        EXPECT_TRUE(w->Convenio.todos->Checked());
        EXPECT_FALSE(w->Convenio.controles.grupo->Enabled());
        if (const char* d = std::getenv("MV_UI_PNG_DIR")) SavePng(*w, std::string(d) + "/TFrmRelCTR.png");
        w->EdtDataIni->SetDate(IncDay(hoje, -30));
        w->EdtDataFin->SetDate(IncDay(hoje, 30));
        w->BtnVis->Click();
        const std::string t = Pdf();
        EXPECT_NE(t.find("Relatório de Contas a Receber [vencimento] no Período de: "), std::string::npos) << t;
        EXPECT_NE(t.find("6001 - ALICE"), std::string::npos) << t;
        EXPECT_NE(Linha(t, "63001").find("101,00"), std::string::npos) << t;
        EXPECT_NE(Linha(t, "63001").find("1,00"), std::string::npos) << t;
        EXPECT_EQ(t.find("63003"), std::string::npos) << "received rows are not open";
        // The dates in the wrong order stop it; without the right nothing prints.
        w->EdtDataIni->SetDate(IncDay(hoje, 31));
        // The start is now today plus 31, one day after the end date set above.
        w->BtnVis->Click();
        EXPECT_EQ(Messages().Last().text, "A data final não pode ser menor que a data inicial");
        // Valid dates again, so that the next refusal can come only from the missing permission.
        w->EdtDataIni->SetDate(IncDay(hoje, -30));
        permite = false;
        w->BtnVis->Click();
        EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
        permite = true;
        // Still the one print from the start: neither of the two refused clicks reached the
        // presentation callback.
        EXPECT_EQ(impressos, 1);
        // By due date.
        w->RdgOrdem->SetItemIndex(1);
        w->BtnImp->Click();
        EXPECT_NE(Pdf().find("Vencimento: " + platform::sys::DateToStr(IncDay(hoje, 3))), std::string::npos);
        w->Close();
    }
    {
        auto* w = new f::TFrmRelAReceberRes(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA", 1}, 1);
        w->Show();
        w->EdtDataIni->SetDate(IncDay(hoje, -30));
        w->EdtDataFin->SetDate(IncDay(hoje, 30));
        w->BtnVis->Click();
        const std::string t = Pdf();
        EXPECT_NE(Linha(t, "BETO").find("250,40"), std::string::npos) << t;
        // The total adds the original amounts. ALICE's 1.00 of interest is not in it.
        EXPECT_NE(Linha(t, "TOTAL").find("350,40"), std::string::npos) << t;
        w->Close();
    }
    {
        auto* w = new f::TFrmRelCTREmitidas(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA", 1}, 1);
        w->Show();
        EXPECT_FALSE(w->CheckEmp->Checked());
        // This report selects by issue date, so 63001, issued 40 days ago, stays out, and the two
        // rows already received count as well.
        w->EdtDataIni->SetDate(IncDay(hoje, -3));
        w->EdtDataFin->SetDate(hoje);
        w->BtnVis->Click();
        const std::string t = Pdf();
        EXPECT_NE(t.find("Relatório das contas emitidas no período: "), std::string::npos) << t;
        EXPECT_NE(Linha(t, "TOTAL").find("345,40"), std::string::npos) << t;
        w->Close();
    }
    {
        auto* w = new f::TFrmRelRecebimento(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA", 1}, 1, {});
        w->Show();
        EXPECT_EQ(w->RdgTipo->ItemIndex(), 1);
        EXPECT_EQ(w->RdgOrdem->Items()[1], "Código");
        const int i = w->CmbCaixa->Items().IndexOf("10-CAIXA DEZ");
        // Stops the test when the register is not in the list, before a -1 could be set as the
        // selection.
        ASSERT_GT(i, 0);
        w->CmbCaixa->SetItemIndex(i);
        w->RdgTipo->SetItemIndex(0);
        // The handler is called explicitly after the index is set, because it is what changes the
        // ordering options from "Código" to "Data Pagamento".
        w->RdgTipo->OnClick(*w->RdgTipo);
        EXPECT_EQ(w->RdgOrdem->Items()[1], "Data Pagamento");
        w->BtnVis->Click();
        const std::string t = Pdf();
        EXPECT_NE(t.find("Relatório de Contas Recebidas no Período: "), std::string::npos) << t;
        EXPECT_NE(t.find("Convênio: Todos"), std::string::npos) << t;
        EXPECT_NE(Linha(t, "63003").find("80,00"), std::string::npos) << t;
        EXPECT_EQ(t.find("63004"), std::string::npos) << "register 1's receipt is not register 10's";
        w->Close();
    }
}

}  // namespace
