// Cheques passed on to third parties, on a database made from db/: the
// list, the marks, the batch written whole or not at all, its consult and
// print, and the cancellation that gives each cheque back its state.
#include <backoffice/finance/repasse_form.h>

#include <backoffice/reports/relatorio.h>
#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/render.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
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
using platform::sys::Currency;
using platform::sys::EncodeDate;
using platform::sys::TDateTime;

// Amounts go in as text rather than as floating-point literals, so totals are compared as Currency
// values.
Currency R(const char* s) { return Currency::FromString(s); }
// D1 to D9 is the period most tests list, and Cheque() also uses D1 as the issue date. D20 lies
// outside that period and serves both as a late due date and as the transfer date.
const TDateTime D1 = EncodeDate(2026, 3, 1), D5 = EncodeDate(2026, 3, 5), D9 = EncodeDate(2026, 3, 9),
                D20 = EncodeDate(2026, 3, 20);

TEST(RegrasRepasse, BatchTextMarkAndTotal) {
    EXPECT_EQ(f::TextoLoteRepasse(1), "Repasse: 000001");
    EXPECT_EQ(f::TextoLoteRepasse(1234567), "Repasse: 1234567");
    // Blanks around the mark are ignored and only "N" turns into "S". Anything else, the empty
    // mark included, becomes "N", so an unset mark needs two toggles before it counts as selected.
    const std::pair<const char*, const char*> marcas[] = {{"N", "S"}, {" N ", "S"}, {"S", "N"}, {"", "N"}, {"X", "N"}};
    for (auto [antes, depois] : marcas) EXPECT_EQ(f::MarcaAlternada(antes), depois) << antes;
    std::vector<f::ChequeRepasse> v(3);
    // The trailing blank must not hide the mark: 10.50 + 0.25 gives 10.75, and the 20 marked "N"
    // stays out.
    v[0].valor = R("10.5"), v[0].marca = "S ";
    v[1].valor = R("20"), v[1].marca = "N";
    v[2].valor = R("0.25"), v[2].marca = "S";
    EXPECT_EQ(f::TotalMarcados(v), R("10.75"));
}

// GoogleTest builds a new fixture for each test, so each one starts with its own database and can
// expect its first batch to be number 1.
class Repasse : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The check reads negado at the moment of the call, so a test can deny a right halfway
        // through by assigning its code and grant it again by clearing the string.
        common::DefineVerificaAcesso([this](std::string_view c, std::string_view) { return c != negado; });
        db::RunDemoScripts(tdb.Db(), {"demo/0050_financeiro.sql"});
        // "Todas as Empresas": user 1 of both companies.
        Sql("UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)");
        // Clients 20 and 21 are the COD_CLI and COD_EMITENTE that Cheque() writes on its rows.
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (20, 'CLIENTE UM')");
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (21, 'EMITENTE DOIS')");
    }
    void TearDown() override {
        // The installed check holds a pointer to this fixture, so it has to be removed before the
        // fixture is destroyed.
        common::DefineVerificaAcesso({});
        UiTest::TearDown();
    }
    // Runs one statement in a transaction of its own and commits it, so the service and the later
    // queries see the change.
    void Sql(const std::string& sql, const pdb::Binds& b = {}) {
        pdb::Transaction t(tdb.Db());
        pdb::TransactionScope s(t);
        pdb::Query q(tdb.Db(), t);
        q.SetSQL(sql);
        for (const auto& [n, v] : b) q.ParamByName(n).SetValue(v);
        q.ExecSQL();
        s.Commit();
    }
    // Inserts an unmarked cheque with no deposit or return dates; its number is "N" plus the code,
    // so code 3 gives "N3".
    void Cheque(int cod, const char* valor, TDateTime venc, int emp = 1, const char* extra = "") {
        Sql("INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, AGENCIA_CHE, CONTA_CHE, NUMERO_CHE,"
            " EMISSAO_CHE, VENCTO_CHE, VALOR_CHE, COD_EMP, SELECIONADO_CHE) VALUES (:C, 20, 21, 77, '0001', '123-4', :N,"
            " :E, :V, :VAL, :EMP, 'N')",
            {{"C", cod}, {"N", "N" + std::to_string(cod)}, {"E", pdb::Value::Date(D1)}, {"V", pdb::Value::Date(venc)},
             {"VAL", R(valor)}, {"EMP", emp}});
        // The extra text is pasted in as the SET list of a second statement, so it must be valid
        // SQL, such as "PRIDEP_CHE = '2026-03-02'". It runs after the insert and can therefore
        // override the mark.
        if (*extra) Sql(std::string("UPDATE CHEQUE SET ") + extra + " WHERE COD_CHE = :C", {{"C", cod}});
    }
    // The query must take the cheque code as :C. A missing row and a NULL column both come back as
    // "null".
    std::string Texto(const std::string& sql, int cod) {
        auto v = pdb::QueryValue(tdb.Db(), sql, {{"C", cod}});
        if (!v || v->IsNull()) return "null";
        return v->AsString();
    }
    // PRIDEP, SEGDEP, batch, destination, mark of one cheque.
    std::string Estado(int cod) {
        // Column names cannot be bound as parameters, so the name is joined into the SQL. A NULL
        // date reads "-", which keeps the five parts of the state in fixed places, as in "02/03
        // 20/03 1 DISTRIBUIDORA NORTE S".
        auto d = [&](const char* col) {
            auto v = pdb::QueryValue(tdb.Db(), std::string("SELECT ") + col + " FROM CHEQUE WHERE COD_CHE = :C", {{"C", cod}});
            return (!v || v->IsNull()) ? std::string("-") : platform::sys::FormatDateTime("dd/mm", v->AsDateTime());
        };
        return d("PRIDEP_CHE") + " " + d("SEGDEP_CHE") + " " + Texto("SELECT COD_REPASSE FROM CHEQUE WHERE COD_CHE = :C", cod) +
               " " + Texto("SELECT DESTINO_CHE FROM CHEQUE WHERE COD_CHE = :C", cod) + " " +
               Texto("SELECT SELECIONADO_CHE FROM CHEQUE WHERE COD_CHE = :C", cod);
    }
    // Keeps the order that Lista returns, so the comparisons check the order as well as the
    // content.
    std::vector<int> Codigos(const f::FiltroRepasse& fl) {
        std::vector<int> r;
        for (const auto& c : rep.Lista(fl)) r.push_back(c.codigo);
        return r;
    }
    std::string negado;
    db::testing::TempDatabase tdb;
    // Must stay declared after tdb: members are built in declaration order, and the service takes
    // its connection from tdb.
    f::RepasseService rep{tdb.Db(), 1, 1};
};

TEST_F(Repasse, ListsOpenAndOnceReturnedChequesOfTheCompany) {
    Cheque(1, "100", D5);                                          // open, in the period
    Cheque(2, "200", D20);                                         // open, after it
    Cheque(3, "300", D20, 1, "PRIDEP_CHE = '2026-03-02', PRIDEV_CHE = '2026-03-03'");  // returned once
    Cheque(4, "400", D5, 1, "PRIDEP_CHE = '2026-03-02'");          // deposited
    Cheque(5, "500", D5, 1,
           "PRIDEP_CHE = '2026-03-02', PRIDEV_CHE = '2026-03-03', SEGDEP_CHE = '2026-03-04'");  // presented again
    Cheque(6, "600", D5, 2);                                       // another company
    // Cheque 3 is listed although it is due on D20, so the due date does not bound a returned
    // cheque. Cheque 4 is out because its deposit has no return, and cheque 5 because it already
    // has a second deposit.
    f::FiltroRepasse fl{D1, D9, true, false};
    EXPECT_EQ(Codigos(fl), (std::vector<int>{1, 3}));
    fl.incluirDevolvidos = false;
    EXPECT_EQ(Codigos(fl), (std::vector<int>{1}));
    // Returned cheques are still switched off here, so only cheque 6 of company 2 joins the list.
    fl.todasEmpresas = true;
    EXPECT_EQ(Codigos(fl), (std::vector<int>{1, 6}));
}

TEST_F(Repasse, ABatchTakesTheMarkedChequesAndItsCancellationGivesBackTheirState) {
    Cheque(1, "100", D5);
    Cheque(2, "250.50", D9, 1, "PRIDEP_CHE = '2026-03-02', PRIDEV_CHE = '2026-03-03'");
    Cheque(3, "70", D5);
    Sql("UPDATE CHEQUE SET SELECIONADO_CHE = NULL WHERE COD_CHE = 3");
    rep.AlternaMarca(1);
    rep.AlternaMarca(2);
    rep.AlternaMarca(3);  // an empty mark becomes "N"
    EXPECT_EQ(Texto("SELECT SELECIONADO_CHE FROM CHEQUE WHERE COD_CHE = :C", 3), "N");
    const auto lista = rep.Lista({D1, D9, true, false});
    // Cheques 1 and 2 went from "N" to "S", giving 100 + 250.50; the 70 of cheque 3 stays out.
    EXPECT_EQ(f::TotalMarcados(lista), R("350.50"));

    // A destination made only of blanks counts as empty. Neither this refusal nor the next one may
    // use up a batch number, since the first accepted call expects 1.
    EXPECT_THROW(rep.Repassa({1, 2, 3}, "  ", D20), f::ErroFinanceiro);
    negado = "M022";
    EXPECT_THROW(rep.Repassa({1, 2, 3}, "X", D20), f::SemPermissao);
    negado.clear();
    // Cheque 3 is in the list of codes but not marked, so it is skipped without an error. The
    // transfer date goes to the first deposit when that is free, as for cheque 1, and otherwise to
    // the second, as for cheque 2; the destination is stored in capitals.
    EXPECT_EQ(rep.Repassa({1, 2, 3}, "Distribuidora Norte", D20), 1);
    EXPECT_EQ(Estado(1), "20/03 - 1 DISTRIBUIDORA NORTE S");
    EXPECT_EQ(Estado(2), "02/03 20/03 1 DISTRIBUIDORA NORTE S");  // keeps its first deposit
    EXPECT_EQ(Estado(3), "- - null null N");

    const auto lotes = rep.Lotes(D20, D20);  // dated by the transfer, the returned cheque too
    ASSERT_EQ(lotes.size(), 1u);
    EXPECT_EQ(lotes[0].codigo, 1);
    EXPECT_EQ(lotes[0].total, R("350.50"));
    EXPECT_EQ(lotes[0].destino, "DISTRIBUIDORA NORTE");
    EXPECT_EQ(rep.ChequesDoLote(1).size(), 2u);

    negado = "M022";
    EXPECT_THROW(rep.Cancela(1), f::SemPermissao);
    negado.clear();
    // Cancelling clears only the date that the transfer wrote, so cheque 2 keeps its deposit of
    // 02/03. The mark goes back to "N", and the cheque must be marked again before another
    // transfer.
    rep.Cancela(1);
    EXPECT_EQ(Estado(1), "- - null null N");
    EXPECT_EQ(Estado(2), "02/03 - null null N");
    EXPECT_TRUE(rep.Lotes(D1, D20).empty());
    // Numbers are never given twice, even after a cancellation.
    rep.AlternaMarca(1);
    // No cheque carries number 1 any more, so a number taken from the highest COD_REPASSE left in
    // CHEQUE would give 1 again.
    EXPECT_EQ(rep.Repassa({1}, "OUTRO", D20), 2);
}

TEST_F(Repasse, AChequeMovedMeanwhileFailsTheWholeBatch) {
    Cheque(1, "100", D5, 1, "SELECIONADO_CHE = 'S'");
    Cheque(2, "200", D5, 1, "SELECIONADO_CHE = 'S'");
    Cheque(3, "300", D5, 1, "SELECIONADO_CHE = 'S'");
    // Cheque 3 keeps its mark but is no longer open. Unlike an unmarked cheque, which is skipped,
    // this one has to stop the batch.
    Sql("UPDATE CHEQUE SET PRIDEP_CHE = '2026-03-06' WHERE COD_CHE = 3");  // deposited at another station
    // Caught by hand because the message text is checked too, not just the type of the exception.
    try {
        rep.Repassa({1, 2, 3}, "X", D20);
        FAIL() << "no error";
    } catch (const f::ErroFinanceiro& e) {
        EXPECT_STREQ(e.what(), "Erro ao Gravar o Repasse");
    }
    // Cheques 1 and 2 were fit to go, so a count of zero shows that nothing of the batch was kept.
    // Their marks survive, as the next check shows.
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CHEQUE WHERE COD_REPASSE IS NOT NULL"), 0);
    EXPECT_EQ(Estado(1), "- - null null S");
    // Nothing marked: nothing to pass on.
    EXPECT_THROW(rep.Repassa({}, "X", D20), f::ErroFinanceiro);
}

TEST_F(Repasse, CancellationRefusedForAChequeReturnedAfterItsTransferAndOlderRowsUndoneByTheirDates) {
    Cheque(1, "100", D5, 1, "SELECIONADO_CHE = 'S'");
    EXPECT_EQ(rep.Repassa({1}, "X", D9), 1);
    // The transfer date of 09/03 went to the first deposit, and this return on 12/03 is later.
    // Cancelling would wipe the deposit that the return belongs to, so it is refused and the state
    // stays as it was.
    Sql("UPDATE CHEQUE SET PRIDEV_CHE = '2026-03-12' WHERE COD_CHE = 1");  // the third party returned it
    EXPECT_THROW(rep.Cancela(1), f::ErroFinanceiro);
    EXPECT_EQ(Estado(1), "09/03 - 1 X S");
    // Transfers written before the column: a returned cheque with a second date went after its return.
    Cheque(2, "10", D5, 1, "PRIDEP_CHE = '2026-03-02', PRIDEV_CHE = '2026-03-03', SEGDEP_CHE = '2026-03-09',"
                           " COD_REPASSE = 7, DESTINO_CHE = 'ANTIGO'");
    // This one has a single date and no return, so its first deposit is the transfer itself.
    Cheque(3, "20", D5, 1, "PRIDEP_CHE = '2026-03-09', COD_REPASSE = 7, DESTINO_CHE = 'ANTIGO'");
    // Batches 1 and 7 are both found on 9 March; cheque 2 gets there through its second date, not
    // its first.
    ASSERT_EQ(rep.Lotes(D9, D9).size(), 2u);
    // For cheque 2 the return of 03/03 comes before the second date of 09/03, so the second date
    // is cleared and the first kept. Cheque 3 loses its only date.
    rep.Cancela(7);
    EXPECT_EQ(Estado(2), "02/03 - null null N");
    EXPECT_EQ(Estado(3), "- - null null N");
}

// Returns what the shell command writes to standard output. The exit status is dropped, and if
// popen fails the loop is skipped, so a failure shows up only as missing or empty text.
std::string Executa(const std::string& cmd) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(cmd.c_str(), "r"), ::pclose);
    char buf[4096];
    for (size_t n; p && (n = fread(buf, 1, sizeof buf, p.get())) > 0;) out.append(buf, n);
    return out;
}

// The windows offscreen; the batch printed to a PDF read back with pdftotext.
class RepasseForms : public Repasse {
protected:
    void SetUp() override {
        Repasse::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        const char* fonte = std::getenv("MV_SOURCE_DIR");
        // Skipping leaves SetUp here and the test body does not run, but TearDown still does, so
        // it must cope with a presentation hook that was never installed.
        if (!fonte) GTEST_SKIP() << "MV_SOURCE_DIR is not set (run through ctest)";
        // The shell prints a path only when the tool is found. Without it the test still runs and
        // leaves out just the checks on the PDF text.
        pdf_ = !Executa("command -v pdftotext").empty();
        const auto pasta = std::filesystem::path(home.File("Report"));
        std::filesystem::create_directories(pasta);
        std::filesystem::copy_file(std::string(fonte) + "/Report/RelRepasseCheque.rpt", pasta / "RelRepasseCheque.rpt");
        // Takes the place of the normal output: whatever kind is asked for, the report is counted
        // and written over the same rel.pdf, so Pdf() reads the latest one.
        backoffice::reports::DefineApresentacao(
            [this](const platform::report::PreparedReport& p, backoffice::reports::SaidaRelatorio, const std::string&) {
                ++impressos_;
                platform::report::exportPdf(p, home.File("rel.pdf"));
            });
    }
    void TearDown() override {
        // This hook also points at the fixture, so it is cleared before the fixture goes away.
        backoffice::reports::DefineApresentacao({});
        ::unsetenv("MV_HOME");
        Repasse::TearDown();
    }
    std::string Pdf() { return Executa("pdftotext -layout '" + home.File("rel.pdf") + "' - 2>/dev/null"); }
    platform::sys::TempFolder home{"mvrepasse"};
    bool pdf_ = false;
    int impressos_ = 0;
};

TEST_F(RepasseForms, MarksWithEnterTransfersPrintsReprintsAndCancels) {
    const TDateTime hoje = platform::sys::Date();
    // Issue and due dates are today because the test never sets a period and relies on the one the
    // form opens with.
    Sql("INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, NUMERO_CHE, EMISSAO_CHE, VENCTO_CHE,"
        " VALOR_CHE, COD_EMP, SELECIONADO_CHE) VALUES (1, 20, 21, 77, '000111', CURRENT_DATE, CURRENT_DATE, 1500.25, 1, 'N')");
    Sql("INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, NUMERO_CHE, EMISSAO_CHE, VENCTO_CHE,"
        " VALOR_CHE, COD_EMP, SELECIONADO_CHE) VALUES (2, 20, 21, 77, '000112', CURRENT_DATE, CURRENT_DATE, 99.75, 1, 'N')");
    auto* r = new f::TFrmRepasseCheque(nullptr, tdb.Db(), 1, "MERCEARIA DEMO LTDA", 1);
    r->Show();
    ProcessEvents();
    EXPECT_EQ(r->Caption(), "Repasse de Cheques");
    EXPECT_TRUE(r->CheckDev->Checked());
    EXPECT_FALSE(r->CheckEmp->Checked());
    EXPECT_FALSE(r->PanelRepasse->Enabled());
    EXPECT_EQ(r->DBGrid1->ColumnTitle(16), "OSBSERVAÇÃO");
    // The panel for the transfer is disabled until this click loads a list with cheques in it.
    r->BtnOKClick();
    ASSERT_EQ(r->DBGrid1->RowCount(), 2);
    EXPECT_TRUE(r->PanelRepasse->Enabled());
    EXPECT_TRUE(r->DBGrid1->Focused());
    EXPECT_EQ(r->EdtTotal->Value(), 0);
    // Enter on the grid marks the current row (red) and stays on it.
    r->DBGrid1->SelectRow(1);
    Focus(*r->DBGrid1);
    PressKey(ui::VK_RETURN);
    EXPECT_EQ(r->EdtTotal->Value(), 99.75);
    EXPECT_EQ(r->DBGrid1->SelectedRow(), 1);
    EXPECT_EQ(r->DBGrid1->RowColor(1), ui::clRed);
    EXPECT_FALSE(r->DBGrid1->RowColor(0).has_value());
    // Marked rows in red bold.
    EXPECT_TRUE(r->DBGrid1->RowBold(1));
    EXPECT_FALSE(r->DBGrid1->RowBold(0));
    r->DBGrid1->SelectRow(0);
    // Toggles the current row without going through the keyboard; 99.75 + 1500.25 makes 1600.
    r->AlternaLinha();
    EXPECT_EQ(r->EdtTotal->Value(), 1600);

    r->BtnGravaClick();
    EXPECT_EQ(Messages().Last().text, "Digite o destino dos cheques");
    r->EdtDestino->SetText("fornecedor sul");
    // The reply is set before the click because the question is asked and answered inside it.
    // Answering no must leave nothing printed.
    Messages().Answer(ui::IDNO);
    r->BtnGravaClick();
    EXPECT_EQ(Messages().Last().text, "Confirma o Repasse dos Cheques?");
    EXPECT_EQ(Messages().Last().title, "Atenção");
    EXPECT_EQ(impressos_, 0);
    Messages().Answer(ui::IDYES);
    // One click writes the batch, shows its number, prints it and reloads the list, which is now
    // empty and so disables the panel again.
    r->BtnGravaClick();
    EXPECT_EQ(r->EdtCod->Text(), "1");
    EXPECT_EQ(impressos_, 1);
    EXPECT_EQ(r->DBGrid1->RowCount(), 0);  // passed on: no longer open
    EXPECT_FALSE(r->PanelRepasse->Enabled());
    if (pdf_) {
        const std::string t = Pdf();
        EXPECT_NE(t.find("MERCEARIA DEMO LTDA"), std::string::npos) << t;
        EXPECT_NE(t.find("Relatório de Cheques"), std::string::npos) << t;
        EXPECT_NE(t.find("Repassados para: FORNECEDOR SUL"), std::string::npos) << t;
        EXPECT_NE(t.find("Repasse: 000001"), std::string::npos) << t;
        EXPECT_NE(t.find("000111"), std::string::npos) << t;
        EXPECT_NE(t.find("1.600,00"), std::string::npos) << t;
    }
    r->Close();
    ProcessEvents();

    auto* c = new f::TFrmConsRepasse(nullptr, tdb.Db(), 1, "MERCEARIA DEMO LTDA");
    c->Show();
    ProcessEvents();
    EXPECT_EQ(c->Caption(), "Consulta de Repasse de Cheques");
    c->BtnOkClick();
    ASSERT_EQ(c->DBGrid1->RowCount(), 1);
    // CellText takes the column first and then the row.
    EXPECT_EQ(c->DBGrid1->CellText(0, 0), "1");
    EXPECT_EQ(c->DBGrid1->CellText(1, 0), platform::sys::FormatDateTime("dd/mm/yyyy", hoje));
    EXPECT_EQ(c->DBGrid1->CellText(2, 0), "1.600,00");
    EXPECT_EQ(c->DBGrid1->CellText(3, 0), "FORNECEDOR SUL");
    // Reprinting goes through the same hook, so the count rises from 1 to 2.
    c->BtnImprimirClick();
    EXPECT_EQ(impressos_, 2);
    Messages().Answer(ui::IDYES);
    c->BtnCancelarClick();
    EXPECT_EQ(Messages().Last().text, "Confirma o cancelamento do Repasse?");
    EXPECT_EQ(c->DBGrid1->RowCount(), 0);
    // Both cheques are open and unmarked again, checked in the database and not only in the
    // emptied grid.
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CHEQUE WHERE PRIDEP_CHE IS NULL AND SELECIONADO_CHE = 'N'"), 2);
    c->Close();
    ProcessEvents();
}

}  // namespace
