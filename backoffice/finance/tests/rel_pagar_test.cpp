// The payables reports: the refusals before any query, and each layout run
// on a database made from db/, printed to a PDF and read back with pdftotext.
#include <backoffice/finance/rel_pagar.h>

#include <backoffice/reports/relatorio.h>
#include <common/consultas_nota.h>
#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/render.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace f = backoffice::finance;
namespace ui = platform::ui;
namespace pdb = platform::db;
using platform::sys::EncodeDate;
using platform::sys::TDateTime;

// Checks first the options a payables report refuses and the titles, labels and templates it
// picks, with no database, then runs the forms on four known accounts and reads the printed text
// back. The fixture sends what is printed to one PDF file, so Pdf() gives the latest report and
// belongs after a click that prints. The accounts are placed around the 10th, which separates the
// open, paid and "Contabil" selections. The supplier lookup is driven through a handler queued
// before the click that opens it.
const TDateTime D1 = EncodeDate(2026, 3, 1), D10 = EncodeDate(2026, 3, 10), D31 = EncodeDate(2026, 3, 31);

// Runs a shell command and returns what it wrote to standard output; the exit status is not
// reported. If the pipe can't be opened, the loop doesn't start and the result is empty, the same
// answer as for a command that prints nothing. SetUp() relies on this to see whether pdftotext is
// there.
std::string Executa(const std::string& cmd) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(cmd.c_str(), "r"), ::pclose);
    char buf[4096];
    for (size_t n; p && (n = fread(buf, 1, sizeof buf, p.get())) > 0;) out.append(buf, n);
    return out;
}

// No connection is passed to these functions, so whatever is refused here is refused before a
// query can run. The same options object is changed step by step, and each check builds on the
// values set before it.
TEST(MontaRelPagar, RefusalsTitlesAndTemplates) {
    f::OpcoesRelPagar o;
    o.inicio = D10, o.fim = D1;
    EXPECT_THROW(f::MontaRelPagar(o), f::ErroFinanceiro);
    o.inicio = D1, o.fim = D31, o.todosFornecedores = false, o.codIni = 5, o.codFin = 2;
    // Caught by hand because the wording counts: it is the message for the user. FAIL() covers the
    // case where nothing is thrown.
    try {
        f::MontaRelPagar(o);
        FAIL();
    } catch (const f::ErroFinanceiro& e) {
        EXPECT_STREQ(e.what(), "O fornecedor final não pode ser menor que o fornecedor inicial");
    }
    // A range of one supplier, 5 to 5, is valid; the refusal is for a final code below the initial
    // one.
    o.codFin = 5;
    auto r = f::MontaRelPagar(o);
    EXPECT_EQ(r.titulo, "Relatório de Contas a Pagar no Período: 01/03/2026 a 31/03/2026");
    EXPECT_EQ(r.linha3, "Classificação: Todas");
    EXPECT_EQ(r.modelo, "RelContasPagarData.rpt");
    EXPECT_EQ(r.rotuloGrupo, "Venc.");
    // The codes go into the query as parameters, not as text.
    EXPECT_NE(r.consulta.Sql().find("C.COD_FOR BETWEEN :CODINI AND :CODFIN"), std::string::npos);
    // Grouping by issue date moves that date to the group label, and the column shows the due date
    // instead. The blanks around the classification name are trimmed.
    o.data = 1, o.todasClassificacoes = false, o.nomeCla = " MERCADORIAS ";
    r = f::MontaRelPagar(o);
    EXPECT_EQ(r.rotuloGrupo, "Emissão.");
    EXPECT_EQ(r.rotuloColuna, "Vencto");
    EXPECT_EQ(r.linha3, "Classificação: MERCADORIAS");
    // Two independent choices meet here: pagas changes the title and the template's family,
    // agrupamento picks the supplier layout over the date one.
    o.pagas = true, o.agrupamento = 1;
    r = f::MontaRelPagar(o);
    EXPECT_EQ(r.titulo, "Relatório de Contas Pagas no Período: 01/03/2026 a 31/03/2026");
    EXPECT_EQ(r.modelo, "RelPagasFornecedor.rpt");
    f::OpcoesExtratoFor e;
    // Options left at their defaults are refused; with a supplier and a period filled in, the same
    // call goes through.
    EXPECT_THROW(f::MontaRelExtratoFor(e), f::ErroFinanceiro);
    e.codFor = 1, e.nomeFor = "CEREALISTA", e.inicio = D1, e.fim = D31;
    EXPECT_EQ(f::MontaRelExtratoFor(e).linha3, "Fornecedor: CEREALISTA");
}

class RelPagar : public ui::testing::UiTest {
protected:
    // A skip here keeps the test body from running, but TearDown() still runs. It therefore has to
    // cope with hooks and a variable that were never set.
    void SetUp() override {
        UiTest::SetUp();
        if (Executa("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext is not installed";
        const char* fonte = std::getenv("MV_SOURCE_DIR");
        if (!fonte) GTEST_SKIP() << "MV_SOURCE_DIR is not set (run through ctest)";
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        std::filesystem::create_directories(home.File("Report"));
        for (const char* t : {"RelContasPagarData.rpt", "RelContasPagarFornecedor.rpt", "RelPagasData.rpt",
                              "RelPagasFornecedor.rpt", "RelExtratoFor.rpt"})
            std::filesystem::copy_file(std::string(fonte) + "/Report/" + t, home.File("Report/") + t);
        backoffice::reports::DefineApresentacao(
            [this](const platform::report::PreparedReport& p, backoffice::reports::SaidaRelatorio, const std::string&) {
                platform::report::exportPdf(p, home.File("rel.pdf"));
            });
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        // Run before the accounts are added, since those point to suppliers 1 and 2 and the
        // statement looks for the name of the first.
        db::RunDemoScripts(tdb.Db(), {"demo/0013_fornecedores_clientes.sql", "demo/0050_financeiro.sql"});
        // code, issue, due, paid, supplier, amount, surcharge, discount, paid amount, company
        Conta(1, "2026-02-20", "2026-03-05", "2026-03-20", 1, "100", "5", "2", "103", 1);  // issued before, paid after the 10th
        // No payment date and no paid amount: the account is open. Accounts 1 and 3 are paid, on
        // either side of the 10th, and account 4 is open like this one but belongs to company 2.
        Conta(2, "2026-03-02", "2026-03-15", nullptr, 2, "250.5", nullptr, nullptr, nullptr, 1);
        Conta(3, "2026-03-03", "2026-03-06", "2026-03-08", 1, "40", "0", "0", "40", 1);     // paid before the 10th
        Conta(4, "2026-03-04", "2026-03-15", nullptr, 1, "77", nullptr, nullptr, nullptr, 2);  // another company
    }
    // The print hook captures this fixture and both hooks are global, so they are emptied before
    // the fixture goes away.
    void TearDown() override {
        backoffice::reports::DefineApresentacao({});
        common::DefineVerificaAcesso({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    // Adds one account with a single instalment. The code also goes into the document number, DOC1
    // for account 1, which is the mark the tests search for in the printed text.
    void Conta(int cod, const char* emi, const char* venc, const char* pago, int forn, const char* valor,
               const char* acres, const char* desc, const char* valorPago, int emp) {
        // A null pointer becomes NULL, so "not paid" and "no surcharge" differ from a zero. Dates
        // are quoted, amounts go in as written and need a decimal point.
        auto v = [](const char* x, bool data = false) {
            return x ? (data ? "'" + std::string(x) + "'" : std::string(x)) : std::string("NULL");
        };
        pdb::Transaction t(tdb.Db());
        pdb::TransactionScope s(t);
        pdb::Query q(tdb.Db(), t);
        q.SetSQL("INSERT INTO CONTAS_PAGAR (COD_CPT, SEQUENCIA_CTP, COD_EMP, DATA_CTP, DTVENCTO_CTP, DTPAGTO_CTP, COD_FOR,"
                 " NUM_DOC_CTP, VALOR_CTP, ACRESCIMO_CTP, DESCONTO_CTP, VALOR_PAGO_CTP, OBS_CTP) VALUES (" +
                 std::to_string(cod) + ", 1, " + std::to_string(emp) + ", '" + emi + "', '" + venc + "', " +
                 v(pago, true) + ", " + std::to_string(forn) + ", 'DOC" + std::to_string(cod) + "', " + valor + ", " +
                 v(acres) + ", " + v(desc) + ", " + v(valorPago) + ", 'OBS" + std::to_string(cod) + "')");
        q.ExecSQL();
        // Committed here so that the row is visible to the forms, which work under the fixture's
        // own transaction.
        s.Commit();
    }
    std::string Pdf() { return Executa("pdftotext -layout '" + home.File("rel.pdf") + "' - 2>/dev/null"); }
    // Returns the first line that contains the text, so a label and its amount can be checked
    // together. In "A\nDOC2 250,50\n", searching for DOC2 gives "DOC2 250,50". Text not found
    // gives an empty string, in which the search for an amount then fails. On the first line rfind
    // finds no break, and npos + 1 wraps to 0, the start of the text.
    static std::string Linha(const std::string& t, const std::string& com) {
        const auto i = t.find(com);
        if (i == std::string::npos) return {};
        const auto ini = t.rfind('\n', i) + 1;
        return t.substr(ini, t.find('\n', i) - ini);
    }
    platform::sys::TempFolder home{"mvrelpagar"};
    db::testing::TempDatabase tdb;
    // Declared after the database because it is built from its connection; members are destroyed
    // in reverse, so it also ends first.
    pdb::Transaction tr{tdb.Db()};
};

// The supplier range of both reports from the supplier lookup under the
// report's Tags: the initial one moves on to the final code, the final one
// to "&Visualizar".
TEST_F(RelPagar, SupplierRangeComesFromTheLookupUnderTheReportsTags) {
    int tag = -1;
    f::JanelasPagar janelas;
    // The form asks this factory for its lookup window, so the test opens the real one on the
    // temporary database.
    janelas.consultaFornecedor = [this]() -> ui::Form* { return new common::consultas::TFrmConsFor(nullptr, tdb.Db()); };
    // Has to be called before the click: the lookup is modal, and the click doesn't return until
    // this handler has made its choice. The handler notes the Tag, searches by code and confirms
    // the record found.
    auto escolhe = [this, &tag](const char* codigo) {
        OnNextModal([&tag, codigo](ui::Form& m) {
            auto& l = dynamic_cast<common::consultas::TFrmConsFor&>(m);
            tag = l.Tag();
            l.ComboCons->SetItemIndex(0);  // "CÓDIGO"
            l.EdtCons->SetText(codigo);
            l.BtnOkClick();
            // A failed ASSERT leaves the handler alone, not the test, so the lookup would not be
            // confirmed with an empty result.
            ASSERT_FALSE(l.Dados().IsEmpty());
            l.BtnLocalizarClick();
        });
    };
    // Both forms share the base class and its controls; what differs is the pair of Tags, 9 and 10
    // for open accounts, 11 and 12 for paid ones.
    for (const bool pagas : {false, true}) {
        SCOPED_TRACE(pagas ? "paid" : "open");
        std::unique_ptr<f::TFrmRelPagar> r;
        if (pagas) r.reset(new f::TFrmRelPagas(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA", 1}, 1, janelas));
        else r.reset(new f::TFrmRelContasAPagar(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA", 1}, 1, janelas));
        r->Show();
        r->CheckFor->SetChecked(false);
        r->CheckFor->Click();
        escolhe("1");
        r->BtnConsIni->Click();
        EXPECT_EQ(tag, pagas ? 11 : 9);
        EXPECT_EQ(r->EdtCodIni->Text(), "1");
        EXPECT_TRUE(r->EdtCodFin->Focused());
        escolhe("2");
        r->BtnConsFin->Click();
        EXPECT_EQ(tag, pagas ? 12 : 10);
        EXPECT_EQ(r->EdtCodFin->Text(), "2");
        EXPECT_TRUE(r->BtnVis->Focused());
    }
}

TEST_F(RelPagar, OpenByDueDateAndContabilPaidWithFourTotalsAndTheStatement) {
    auto* a = new f::TFrmRelContasAPagar(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA"}, 1);
    a->Show();
    ProcessEvents();
    EXPECT_EQ(a->Caption(), "Relatório de Contas a Pagar");
    // The form starts with the supplier box ticked and the company box clear. That is why the
    // first print takes in any supplier but leaves out DOC4.
    EXPECT_TRUE(a->CheckFor->Checked());
    EXPECT_FALSE(a->CheckEmp->Checked());
    a->EdtDataIni->SetDate(D1);
    a->EdtDataFin->SetDate(D31);
    a->BtnVis->Click();
    std::string t = Pdf();
    EXPECT_NE(t.find("MERCEARIA DEMO LTDA"), std::string::npos) << t;
    EXPECT_NE(t.find("Relatório de Contas a Pagar no Período: 01/03/2026 a 31/03/2026"), std::string::npos) << t;
    EXPECT_NE(t.find("cação: Todas"), std::string::npos) << t;  // pdftotext joins "fi"
    EXPECT_NE(Linha(t, "DOC2").find("250,50"), std::string::npos) << t;
    EXPECT_EQ(t.find("DOC1"), std::string::npos) << t;  // paid
    EXPECT_EQ(t.find("DOC4"), std::string::npos) << t;  // the other company's
    EXPECT_NE(Linha(t, "TOTAL GERAL").find("250,50"), std::string::npos) << t;
    // "Contabil" on the 10th: open on that day, paid after it included, paid before it left out.
    a->EdtDataFin->SetDate(D10);
    a->RdgData->SetItemIndex(2);
    a->BtnImp->Click();
    t = Pdf();
    EXPECT_NE(t.find("DOC1"), std::string::npos) << t;
    EXPECT_NE(t.find("DOC2"), std::string::npos) << t;
    EXPECT_EQ(t.find("DOC3"), std::string::npos) << t;
    // 100 + 250,50 = 350,50: DOC1 enters with its face value, without the surcharge and discount
    // of its later payment.
    EXPECT_NE(Linha(t, "TOTAL GERAL").find("350,50"), std::string::npos) << t;
    a->Close();
    ProcessEvents();

    auto* p = new f::TFrmRelPagas(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA"}, 1);
    p->Show();
    ProcessEvents();
    EXPECT_EQ(p->Caption(), "Relatório de Contas Pagas");
    p->EdtDataIni->SetDate(D1);
    p->EdtDataFin->SetDate(D31);
    p->BtnVis->Click();
    t = Pdf();
    EXPECT_NE(t.find("Relatório de Contas Pagas no Período: 01/03/2026 a 31/03/2026"), std::string::npos) << t;
    const std::string total = Linha(t, "TOTAL GERAL");
    // DOC1 and DOC3 together: 100 + 40 = 140 in amounts, surcharge 5, discount 2 and 143 paid,
    // which agrees with 140 + 5 - 2.
    for (const char* v : {"140,00", "5,00", "2,00", "143,00"}) EXPECT_NE(total.find(v), std::string::npos) << v << "\n" << t;
    EXPECT_NE(Linha(t, "DOC1").find("103,00"), std::string::npos) << t;
    p->Close();
    ProcessEvents();

    auto* e = new f::TFrmRelExtratoFor(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA"}, 1);
    e->Show();
    ProcessEvents();
    // The supplier is still blank, so the click must end in the message and not in a report.
    e->BtnVis->Click();
    EXPECT_EQ(Messages().Last().text, "Digite o código do fornecedor");
    // Focus enters the code field and then moves on, as when a user types, so that whatever the
    // field does on exit has happened before the report is asked for. The events are processed for
    // the same reason.
    e->EdtCod->SetFocus();
    e->EdtCod->SetText("1");
    e->EdtDataIni->SetFocus();
    ProcessEvents();
    e->EdtDataIni->SetDate(D10);
    e->EdtDataFin->SetDate(D31);
    e->BtnVis->Click();
    t = Pdf();
    EXPECT_NE(t.find("Relatório de Extrato de Fornecedor no Período: 10/03/2026 a 31/03/2026"), std::string::npos) << t;
    EXPECT_NE(t.find("Fornecedor: CEREALISTA SÃO JORGE LTDA"), std::string::npos) << t;
    EXPECT_NE(t.find("DOC1"), std::string::npos) << t;  // issued before the period, paid inside it
    // DOC3 was issued on the 3rd and paid on the 8th, both before the statement's first day, so
    // neither date brings it in.
    EXPECT_EQ(t.find("DOC3"), std::string::npos) << t;
    e->Close();
    ProcessEvents();
}

}  // namespace
