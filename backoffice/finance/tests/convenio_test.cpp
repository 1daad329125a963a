// The agreement closing on a database made from db/: the proposed period,
// the member list, the settlement (what the list shows, in one transaction,
// refused whole when the open instalments changed), the receipts printed
// only after it committed, and the two reports read back with pdftotext.
#include <backoffice/finance/convenio.h>
#include <backoffice/finance/convenio_form.h>
#include <backoffice/reports/relatorio.h>
#include <backoffice/sales/registros_form.h>

#include <common/dialog.h>
#include "backoffice/finance/tests/relatorios_teste.h"

#include <common/register_forms.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/report/render.h>
#include <platform/report/template.h>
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

// Expected amounts are parsed from decimal text, so they are compared as exact Currency values and
// not as rounded doubles.
Currency R(const char* s) { return Currency::FromString(s); }

using backoffice::finance::teste::Executa;
using backoffice::finance::teste::Linha;

// The rows fix the rule: the end is the reference day in the month of today, cut to the month's
// last day, and the start is 30 days before that end. Day 31 on 10 April 2024 ends on 30 April and
// starts on 31 March; day 30 in February 2023 ends on the 28th and starts on 29 January. The end
// may already lie behind today, as with day 15 on 20 May. A missing day or day 0 gives today for
// both dates.
TEST(RegrasConvenio, ReferenceDayProposesTheClosingPeriod) {
    struct Caso {
        std::optional<int> dia;
        TDateTime hoje, inicio, fim;
    };
    const Caso casos[] = {
        {31, EncodeDate(2024, 4, 10), EncodeDate(2024, 3, 31), EncodeDate(2024, 4, 30)},
        {30, EncodeDate(2023, 2, 5), EncodeDate(2023, 1, 29), EncodeDate(2023, 2, 28)},
        {31, EncodeDate(2024, 2, 5), EncodeDate(2024, 1, 30), EncodeDate(2024, 2, 29)},  // leap year
        {15, EncodeDate(2024, 5, 20), EncodeDate(2024, 4, 15), EncodeDate(2024, 5, 15)},
        {31, EncodeDate(2024, 5, 1), EncodeDate(2024, 5, 1), EncodeDate(2024, 5, 31)},
        {std::nullopt, EncodeDate(2024, 5, 20), EncodeDate(2024, 5, 20), EncodeDate(2024, 5, 20)},
        {0, EncodeDate(2024, 5, 20), EncodeDate(2024, 5, 20), EncodeDate(2024, 5, 20)},
    };
    for (const auto& c : casos) {
        // A missing day is traced as -1, so a failure there can be told apart from the row with
        // day 0.
        SCOPED_TRACE(platform::sys::DateToStr(c.hoje) + " day " + std::to_string(c.dia.value_or(-1)));
        const auto p = f::PeriodoDoConvenio(c.dia, c.hoje);
        EXPECT_EQ(platform::sys::DateToStr(p.inicio), platform::sys::DateToStr(c.inicio));
        EXPECT_EQ(platform::sys::DateToStr(p.fim), platform::sys::DateToStr(c.fim));
    }
    // The index of the payment type in the window maps to the letter stored in
    // TIPOREC_CONVENIO_CTR; the settlement test passes 1 and finds 'C' in the table.
    EXPECT_EQ(f::TipoRecebimentoConvenio(0), "D");
    EXPECT_EQ(f::TipoRecebimentoConvenio(1), "C");
    EXPECT_EQ(f::TipoRecebimentoConvenio(2), "B");
}

// Agreement 700 with three members; company 1 and company 2 instalments.
class ConvenioBase : public ui::testing::UiTest {
protected:
    // The data is chosen so that every exclusion has one row that proves it: another company,
    // another period and another agreement. Changing a row here moves the totals that all the
    // tests below compare with.
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        // The access check reads permite at the moment it is called, so a test can withdraw the
        // right halfway, after the service or the window exists.
        common::DefineVerificaAcesso([this](std::string_view, std::string_view) { return permite; });
        // RDB$DATABASE holds exactly one row in Firebird, so this SELECT yields one company or
        // none, and a company 2 that is already there is kept.
        Sql("INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP, CID_EMP, EST_EMP) SELECT 2, 'FILIAL DEMO', 'CAMPINAS', 'SP'"
            " FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM EMPRESA WHERE COD_EMP = 2)");
        // "Todas as Empresas": user 1 of both companies.
        Sql("UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)");
        // The city and state come back joined as "SAO PAULO - SP," in the member list and on the
        // receipt.
        Sql("UPDATE EMPRESA SET CID_EMP = 'SAO PAULO', EST_EMP = 'SP' WHERE COD_EMP = 1");
        // Reference day 31 feeds the period the closing report proposes; the responsible person
        // and the CNPJ are printed on the receipt.
        Sql("INSERT INTO CONVENIO (COD_CON, NOME_CON, RESPONSAVEL_CON, CNPJ_CON, DIA_REFERENCIA_CON, ATIVO_CON)"
            " VALUES (700, 'METALURGICA UNIAO', 'CARLOS PRADO', '12.345.678/0001-90', 31, 'S')");
        Sql("INSERT INTO CONVENIO (COD_CON, NOME_CON, ATIVO_CON) VALUES (701, 'SINDICATO', 'S')");
        Cliente(7001, "ANA SOUZA", "11.111.111-1", 700);
        Cliente(7002, "BRUNO LIMA", "22.222.222-2", 700);
        Cliente(7003, "CAIO REIS", "33.333.333-3", 700);
        Cliente(7004, "DORA MELO", "44.444.444-4", 701);
        // Open totals for March: 100.50 + 49.50 = 150 for 7001, 80 for 7002 and 30 for 7003. That
        // makes 260 for all companies and 230 for company 1 alone.
        Parcela(90001, 1, 1, 7001, EncodeDate(2024, 3, 5), "100.50");
        Parcela(90002, 1, 1, 7001, EncodeDate(2024, 3, 20), "49.50");
        Parcela(90003, 1, 1, 7002, EncodeDate(2024, 3, 10), "80");
        Parcela(90004, 1, 2, 7003, EncodeDate(2024, 3, 12), "30");   // the other company
        Parcela(90005, 1, 1, 7002, EncodeDate(2024, 2, 10), "999");  // before the period
        Parcela(90006, 1, 1, 7004, EncodeDate(2024, 3, 10), "77");   // another agreement
    }
    // The access hook holds a pointer to this test object, so it has to be cleared before the
    // object goes away.
    void TearDown() override {
        common::DefineVerificaAcesso({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    void Sql(const std::string& sql) { backoffice::finance::teste::Sql(tdb.Db(), sql); }
    // Both phone numbers end in the customer's code, so a report line can be matched to its
    // customer: 7004 gets the mobile (11)9999-7004.
    void Cliente(int cod, const char* nome, const char* doc, int con) {
        Sql("INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, DOC_CLI, COD_CON, TELRES_CLI, CELULAR_CLI) VALUES (" +
            std::to_string(cod) + ", 'F', '" + nome + "', '" + doc + "', " + std::to_string(con) +
            ", '(11)3333-" + std::to_string(cod) + "', '(11)9999-" + std::to_string(cod) + "')");
    }
    // Inserts one open instalment, its payment date left null, and commits it in a transaction of
    // its own. The service therefore finds it as committed data, and a test can call this between
    // listing and settling to stand for a sale made elsewhere.
    void Parcela(int cod, int seq, int emp, int cli, TDateTime data, const char* valor) {
        pdb::Transaction t(tdb.Db());
        pdb::TransactionScope s(t);
        pdb::Query q(tdb.Db(), t);
        q.SetSQL(
            "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
            " COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (:C, :S, :E, :D, :CLI, :V, :VAL, 1, 1, 1)");
        q.ParamByName("C").SetAsInteger(cod);
        q.ParamByName("S").SetAsInteger(seq);
        q.ParamByName("E").SetAsInteger(emp);
        q.ParamByName("D").SetAsDate(data);
        q.ParamByName("CLI").SetAsInteger(cli);
        // The due date falls 30 days after the issue date, which separates the two in the period
        // filter. Instalment 90005, issued on 10 February 2024, is due on 11 March and must still
        // be left out; 90002, issued on 20 March, is due in April and must be counted. The period
        // therefore goes by DATA_CTR.
        q.ParamByName("V").SetAsDate(platform::sys::IncDay(data, 30));
        q.ParamByName("VAL").SetAsCurrency(R(valor));
        q.ExecSQL();
        s.Commit();
    }
    std::int64_t Int(const std::string& sql) { return pdb::QueryInt(tdb.Db(), sql); }
    // Counts the six instalments made in SetUp and starts at 6. A 90007 added by a test is outside
    // the range and has to be checked separately.
    std::int64_t Abertas() {
        return Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CTR BETWEEN 90001 AND 90006 AND DTPAGTO_CTR IS NULL");
    }
    // Agreement 700 for the whole of March 2024. The customer and the company choice keep their
    // defaults, which the tests rely on to mean every customer and every company.
    f::OpcoesRecConvenio Marco() const {
        f::OpcoesRecConvenio o;
        o.codCon = 700;
        o.inicio = EncodeDate(2024, 3, 1);
        o.fim = EncodeDate(2024, 3, 31);
        return o;
    }
    bool permite = true;
    // MV_HOME points here, so the templates and the exported PDF stay inside the test's own
    // folder.
    platform::sys::TempFolder home{"mvconv"};
    db::testing::TempDatabase tdb;
};

// One row comes back per member with the sum of the open instalments, in order of name here. The
// same filter object is then narrowed step by step, so each later expectation builds on the one
// before.
TEST_F(ConvenioBase, MembersListTheirOpenTotalsOfThePeriod) {
    f::ConvenioService s(tdb.Db(), 1, 1);
    auto o = Marco();
    auto m = s.Membros(o);
    // Member 7003 has an instalment in company 2 alone, so a count of three also shows that all
    // companies are taken by default.
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].nomeCli, "ANA SOUZA");
    // Two instalments are added up: 100.50 + 49.50.
    EXPECT_EQ(m[0].total, R("150"));
    EXPECT_EQ(m[0].docCli, "11.111.111-1");
    EXPECT_EQ(m[0].nomeConvenio, "METALURGICA UNIAO");
    EXPECT_EQ(m[0].responsavel, "CARLOS PRADO");
    EXPECT_EQ(m[0].cnpj, "12.345.678/0001-90");
    // The trailing comma is part of the value.
    EXPECT_EQ(m[0].localEmp, "SAO PAULO - SP,");
    EXPECT_EQ(m[1].total, R("80"));
    EXPECT_EQ(m[2].nomeCli, "CAIO REIS");
    // The company name follows the instalment and not the company the service was opened for.
    EXPECT_EQ(m[2].razaoEmp, "FILIAL DEMO");
    // With company 1 alone CAIO REIS drops out, and the customer filter below then leaves BRUNO
    // LIMA.
    o.todasEmpresas = false;
    EXPECT_EQ(s.Membros(o).size(), 2u);
    o.codCli = 7002;
    ASSERT_EQ(s.Membros(o).size(), 1u);

    struct Caso {
        int con;
        TDateTime ini, fim;
        const char* msg;
    };
    // The first case has no agreement code; the second swaps the dates, so the period runs from 31
    // March back to 1 March. Both must be refused by an exception with the exact text, and a
    // normal return is recorded as a failure.
    for (auto c : {Caso{0, o.inicio, o.fim, f::kDigiteCodigoConvenio},
                   Caso{700, o.fim, o.inicio, f::kDataFinalMenorConvenio}}) {
        auto x = Marco();
        x.codCon = c.con, x.inicio = c.ini, x.fim = c.fim;
        try {
            s.Membros(x);
            ADD_FAILURE() << c.msg;
        } catch (const f::ErroFinanceiro& e) {
            EXPECT_STREQ(e.what(), c.msg);
        }
    }
    // The service was built while the right was still granted, so this shows that the right is
    // asked on each call and not kept from construction.
    permite = false;
    EXPECT_THROW(s.Membros(Marco()), f::SemPermissao);
}

// Two settlements in a row on the same data: the first is narrowed to one customer, the second
// takes what is left. The count of open instalments goes 6, 4, 2.
TEST_F(ConvenioBase, SettlementCoversWhatTheListShowsAndNothingElse) {
    f::ConvenioService s(tdb.Db(), 1, 1);
    // The list restricted to one member settles that member only.
    auto o = Marco();
    o.codCli = 7001;
    // The filter and the list it produced are passed together, because the settlement compares the
    // list with what is open now. Type index 1 is stored as 'C', 3 goes to COD_CAI and the date
    // becomes the payment date.
    const auto b = s.Baixa(o, s.Membros(o), 1, 3, EncodeDate(2024, 4, 2));
    // The quantity counts instalments and not members: one member, two instalments.
    EXPECT_EQ(b.quantidade, 2);
    EXPECT_EQ(b.total, R("150"));
    EXPECT_EQ(Abertas(), 4);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CLI = 7001 AND DTPAGTO_CTR = '2024-04-02'"
                  " AND VLRPAGO_CTR = VALOR_CTR AND COD_CAI = 3 AND TIPOREC_CONVENIO_CTR = 'C'"),
              2);
    // Every company: the two other members, the other company's included.
    o.codCli = 0;
    // Customer 0 lifts the filter. The new list no longer holds 7001, already paid, so 90003 and
    // 90004 remain, one of each company.
    EXPECT_EQ(s.Baixa(o, s.Membros(o), 0, 3, EncodeDate(2024, 4, 2)).quantidade, 2);
    EXPECT_EQ(Abertas(), 2);  // before the period and the other agreement stay open
    // Names the two survivors, since a count of 2 alone would also hold if the wrong instalments
    // had stayed open.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CTR IN (90005, 90006) AND DTPAGTO_CTR IS NULL"), 2);
}

TEST_F(ConvenioBase, SettlementIsRefusedWholeWhenTheOpenInstalmentsChangedOrTheRightLacks) {
    f::ConvenioService s(tdb.Db(), 1, 1);
    const auto o = Marco();
    // The list is kept from before the new sale, as a window would hold it while the user decides.
    const auto lista = s.Membros(o);
    // The new instalment lies within the period, so BRUNO LIMA now has 90 open while the list
    // still says 80.
    Parcela(90007, 1, 1, 7002, EncodeDate(2024, 3, 25), "10");  // another station's sale meanwhile
    try {
        s.Baixa(o, lista, 0, 1, EncodeDate(2024, 4, 2));
        ADD_FAILURE() << "settled a list that no longer matches";
    } catch (const f::ErroFinanceiro& e) {
        // rfind with position 0 tests for a prefix; the text after the equals sign is left open.
        EXPECT_EQ(std::string(e.what()).rfind("Erro ao Baixar as Parcelas = ", 0), 0u) << e.what();
    }
    EXPECT_EQ(Abertas(), 6);
    // The late instalment must stay open as well, and Abertas does not count it.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CTR = 90007 AND DTPAGTO_CTR IS NULL"), 1);
    permite = false;
    EXPECT_THROW(s.Baixa(o, s.Membros(o), 0, 1, EncodeDate(2024, 4, 2)), f::SemPermissao);
    EXPECT_EQ(Abertas(), 6);
}

// The windows, with the templates of Report/ and the reports read back.
class ConvenioForms : public ConvenioBase {
protected:
    // Prepares what the windows need beyond the data: templates under MV_HOME, a way to catch
    // printed reports and the query window of the agreement field. A skip here keeps the test body
    // from running, but TearDown still runs, so clearing the report hook must also work when it
    // was not set.
    void SetUp() override {
        ConvenioBase::SetUp();
        const char* fonte = std::getenv("MV_SOURCE_DIR");
        if (!fonte) GTEST_SKIP() << "MV_SOURCE_DIR is not set (run through ctest)";
        // The shell prints the path of an installed program and nothing for a missing one, so
        // empty output means the PDF could not be read back.
        if (Executa("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext is not installed";
        // The templates are copied, so a test can delete one to provoke the missing-file message
        // without touching the source tree.
        std::filesystem::create_directories(home.File("Report"));
        for (const char* t : {"Recibo_Convenio.rpt", "RelConvenioDetalhado.rpt", "RelConvenioResumido.rpt",
                              "RelCliConv.rpt"})
            std::filesystem::copy_file(std::string(fonte) + "/Report/" + t, home.File("Report/") + t);
        // Reports go to this function in place of a preview or a printer. It counts them and
        // exports to one fixed file, so Pdf() returns the latest report and a test must read it
        // before printing the next.
        backoffice::reports::DefineApresentacao(
            [this](const platform::report::PreparedReport& p, backoffice::reports::SaidaRelatorio, const std::string&) {
                ++impressos;
                platform::report::exportPdf(p, home.File("rel.pdf"));
            });
        // The windows open the agreement query through this callback, and the tag they pass is
        // handed on to the new window.
        janelas.consultaConvenio = [this](int tag) -> ui::Form* {
            auto* c = backoffice::sales::CriaTFrmConsConvenio(nullptr, tdb.Db());
            c->SetTag(tag);
            return c;
        };
    }
    // This hook also captures the test object and is removed before the base class clears its own.
    void TearDown() override {
        backoffice::reports::DefineApresentacao({});
        ConvenioBase::TearDown();
    }
    // The -layout option keeps the columns of a row on one text line; the tests depend on it when
    // they look for an amount on the line of a name.
    std::string Pdf() { return Executa("pdftotext -layout '" + home.File("rel.pdf") + "' - 2>/dev/null"); }

    // The payment date, 2 April, lies outside the listed period on purpose: it must not influence
    // which instalments are listed.
    void Periodo(f::TFrmRecConvenio& r) {
        r.EdtDataIni->SetDate(EncodeDate(2024, 3, 1));
        r.EdtDataFin->SetDate(EncodeDate(2024, 3, 31));
        r.EdtDataRec->SetDate(EncodeDate(2024, 4, 2));
    }
    int impressos = 0;
    f::JanelasConvenio janelas;
    // The report windows receive this transaction by reference. As a member of the derived class
    // it is built after the database of the base class and destroyed before it.
    pdb::Transaction tr{tdb.Db()};
};

// Walks the receipt window from the refusals to the printed receipts, in the order a user meets
// them: agreement, list, confirmation, settlement, printing.
TEST_F(ConvenioForms, ReceiptListsSettlesAndThenPrintsOneReceiptPerMember) {
    auto* r = new f::TFrmRecConvenio(nullptr, tdb.Db(), 1, 4, janelas, 1);
    r->Show();
    EXPECT_EQ(r->Caption(), "Recebimento de Convênio");
    EXPECT_TRUE(r->CheckEmp->Checked());
    EXPECT_EQ(r->CmbTipoRec->ItemIndex(), 0);
    // Without the agreement: its message.
    r->BtnOk->Click();
    EXPECT_EQ(Messages().Last().text, "Digite o Código do Convênio");
    // An unknown agreement is refused on leaving.
    Focus(*r->Convenio.cod);
    r->Convenio.cod->SetText("799");
    // Moving the focus away from the code field starts the lookup; setting the text alone is not
    // enough to show the message or the name.
    Focus(*r->Cliente.cod);
    EXPECT_EQ(Messages().Last().text, "Convênio não Cadastrado");
    r->Convenio.cod->SetText("700");
    Focus(*r->Cliente.cod);
    EXPECT_EQ(r->Convenio.nome->Text(), "METALURGICA UNIAO");
    Periodo(*r);
    r->BtnOk->Click();
    // Four instalments make three rows, one per member.
    ASSERT_EQ(r->DBGrid1->RowCount(), 3);
    EXPECT_EQ(r->DBGrid1->CellText(1, 0), "ANA SOUZA");
    // The column comes first and the row second, and the text carries the Brazilian decimal comma.
    EXPECT_EQ(r->DBGrid1->CellText(3, 0), "150,00");
    // 150 + 80 + 30.
    EXPECT_DOUBLE_EQ(r->EdtTotal->Value(), 260.0);
    // The words are for the current row, ANA SOUZA with 150, and not for the total of 260.
    EXPECT_EQ(r->ValorExtenso(), "CENTO E CINQUENTA REAIS");

    // Yes to the receipt and to the printing: settled first, then printed from the list as it stood.
    Messages().Answer(ui::IDYES);
    // Both answers must be queued before the click, because the questions are asked and answered
    // inside that call: the first confirms the receipt, the second the printing.
    Messages().Answer(ui::IDYES);
    r->BtnReceberClick();
    // The three receipts form a single report, so the presentation hook runs once.
    EXPECT_EQ(impressos, 1);
    // Four of the six instalments are paid; the one from February and the one of agreement 701
    // remain.
    EXPECT_EQ(Abertas(), 2);
    EXPECT_EQ(r->DBGrid1->RowCount(), 0);  // listed again: nothing left open
    const std::string t = Pdf();
    // Setting MV_SHOW_PDF writes the extracted text to stderr, which helps when a template's
    // layout changes.
    if (std::getenv("MV_SHOW_PDF")) std::fprintf(stderr, "%s\n", t.c_str());
    EXPECT_NE(t.find("RECIBO DE CONVÊNIO"), std::string::npos) << t;
    // Linha gives the first line that holds the text, so this is the amount on the first receipt,
    // ANA SOUZA's.
    EXPECT_NE(Linha(t, "Valor R$ :").find("150,00"), std::string::npos) << t;
    EXPECT_NE(t.find("Recebemos do convênio METALURGICA UNIAO"), std::string::npos) << t;
    EXPECT_NE(t.find("CNPJ: 12.345.678/0001-90"), std::string::npos) << t;
    EXPECT_NE(t.find("Responsável: CARLOS PRADO"), std::string::npos) << t;
    EXPECT_NE(t.find("CENTO E CINQUENTA REAIS"), std::string::npos) << t;
    EXPECT_NE(t.find("OITENTA REAIS"), std::string::npos) << t;
    EXPECT_NE(t.find("Referente ao cliente: CAIO REIS"), std::string::npos) << t;
    EXPECT_NE(t.find("SAO PAULO - SP,"), std::string::npos) << t;
    EXPECT_NE(t.find("EMITENTE"), std::string::npos) << t;
    EXPECT_NE(t.find("Página : 2"), std::string::npos) << t;  // two receipts a page
    r->Close();
}

// Covers two ways to stop. A stale list fails after the confirmation and must not lead to the
// print question; a missing template stops before the confirmation, so no instalment is paid
// without a receipt to print.
TEST_F(ConvenioForms, AFailedSettlementPrintsNoReceiptAndAMissingTemplateStopsFirst) {
    auto* r = new f::TFrmRecConvenio(nullptr, tdb.Db(), 1, 4, janelas, 1);
    r->Show();
    // Define fills in code and name directly, without going through the focus change that looks
    // them up.
    r->Convenio.campo->Define("700", "METALURGICA UNIAO");
    Periodo(*r);
    r->BtnOk->Click();
    ASSERT_EQ(r->DBGrid1->RowCount(), 3);
    Parcela(90007, 1, 1, 7002, EncodeDate(2024, 3, 25), "10");  // the list is now out of date
    // Emptied so that the count of messages below covers this click alone.
    Messages().Clear();
    // One answer is enough, because the failure has to come before a second question.
    Messages().Answer(ui::IDYES);
    r->BtnReceberClick();
    ASSERT_EQ(Messages().Shown().size(), 2u);
    EXPECT_EQ(Messages().Shown()[0].text, "Confirma o Recebimento?");
    EXPECT_EQ(Messages().Shown()[0].title, "Atenção");
    EXPECT_EQ(Messages().Shown()[1].text.rfind("Erro ao Baixar as Parcelas = ", 0), 0u);
    EXPECT_EQ(impressos, 0);  // no print question after a failure
    EXPECT_EQ(Abertas(), 6);
    // BRUNO LIMA already had a row, so the new instalment raises his amount from 80 to 90 and adds
    // no row.
    EXPECT_EQ(r->DBGrid1->RowCount(), 3);  // listed again with the new instalment
    EXPECT_DOUBLE_EQ(r->EdtTotal->Value(), 270.0);

    std::filesystem::remove(home.File("Report/Recibo_Convenio.rpt"));
    std::string visto;
    // The handler must be in place before the click, since the dialog is modal. It keeps the text
    // and then presses the button that closes the dialog, letting the click return.
    OnNextModal([&visto](ui::Form& form) {
        auto& d = dynamic_cast<common::TfrmDialog&>(form);
        visto = d.Men->Caption();
        d.SimClick();
    });
    Messages().Clear();
    r->BtnReceberClick();
    EXPECT_EQ(visto, "Arquivo Recibo_Convenio.rpt não encontrado");
    EXPECT_TRUE(Messages().Shown().empty());  // nothing asked
    // Still 6: the missing template was noticed before any instalment was touched.
    EXPECT_EQ(Abertas(), 6);
    r->Close();
}

// The window has to settle with the filter that produced the list and not with the fields as they
// read at the click.
TEST_F(ConvenioForms, TheSettlementTakesTheFilterOfTheListShown) {
    auto* r = new f::TFrmRecConvenio(nullptr, tdb.Db(), 1, 4, janelas, 1);
    r->Show();
    r->Convenio.campo->Define("700", "METALURGICA UNIAO");
    r->Cliente.campo->Define("7002", "BRUNO LIMA");
    Periodo(*r);
    r->BtnOk->Click();
    ASSERT_EQ(r->DBGrid1->RowCount(), 1);
    r->Cliente.campo->Limpa();  // typed after the list: the list still holds one member
    Messages().Answer(ui::IDYES);
    Messages().Answer(ui::IDNO);
    r->BtnReceberClick();
    // BRUNO LIMA has two instalments; the one from March is paid and the 999 from February is not.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CLI = 7002 AND DTPAGTO_CTR IS NOT NULL"), 1);
    // One fewer than six: clearing the customer field did not widen the settlement to the other
    // two members.
    EXPECT_EQ(Abertas(), 5);
    EXPECT_EQ(impressos, 0);  // "No" to the printing
    r->Close();
}

// Takes one window through both layouts and then its refusals. Fields keep their values between
// the steps, so the order of the steps matters.
TEST_F(ConvenioForms, ClosingReportProposesThePeriodAndPrintsDetailedOrSummarised) {
    auto* r = new f::TFrmRelConv(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA", 1}, 1, janelas);
    r->Show();
    EXPECT_EQ(r->Caption(), "Relatório Convenio");
    // Unlike the receipt window, this one starts with company 1 alone, which is why the first
    // report lacks CAIO REIS.
    EXPECT_FALSE(r->CheckEmp->Checked());
    EXPECT_EQ(r->RdgTipo->ItemIndex(), 0);
    // Leaving the code blank, then with a code found: the period of its reference day.
    Focus(*r->Convenio.cod);
    Focus(*r->EdtDataIni);
    EXPECT_EQ(Messages().Last().text, "Digite o código do convênio");
    r->Convenio.cod->SetText("700");
    Focus(*r->EdtDataIni);
    EXPECT_EQ(r->Convenio.nome->Text(), "METALURGICA UNIAO");
    // The window works from the current day, so the expected period is computed with the same
    // function and not written as fixed dates.
    const auto p = f::PeriodoDoConvenio(31, platform::sys::Date());
    EXPECT_EQ(platform::sys::DateToStr(r->EdtDataIni->Date()), platform::sys::DateToStr(p.inicio));
    EXPECT_EQ(platform::sys::DateToStr(r->EdtDataFin->Date()), platform::sys::DateToStr(p.fim));

    // Replaces the proposed period with the month that holds the test data.
    r->EdtDataIni->SetDate(EncodeDate(2024, 3, 1));
    r->EdtDataFin->SetDate(EncodeDate(2024, 3, 31));
    r->BtnVis->Click();
    std::string t = Pdf();
    if (std::getenv("MV_SHOW_PDF")) std::fprintf(stderr, "%s\n", t.c_str());
    EXPECT_NE(t.find("MERCEARIA DEMO LTDA"), std::string::npos) << t;
    EXPECT_NE(t.find("Relatório de Fechamento de Convênio"), std::string::npos) << t;
    EXPECT_NE(t.find("Convênio: METALURGICA UNIAO"), std::string::npos) << t;
    EXPECT_NE(t.find("Relatório de Fechamento de Convênio: METALURGICA UNIAO"), std::string::npos) << t;
    EXPECT_NE(t.find("Período: 01/03/2024 a 31/03/2024"), std::string::npos) << t;
    for (const char* titulo : {"Seq.", "Emissão", "Valor"}) EXPECT_NE(Linha(t, "Cód.").find(titulo), std::string::npos) << t;
    // One group per member (code, name, document), each closed by its "Sub Total".
    EXPECT_NE(Linha(t, "7001").find("ANA SOUZA"), std::string::npos) << t;
    EXPECT_NE(Linha(t, "ANA SOUZA").find("11.111.111-1"), std::string::npos) << t;
    const auto bruno = t.find("BRUNO LIMA");
    ASSERT_NE(bruno, std::string::npos) << t;
    // The first subtotal stands before the second member's name, so a group is closed before the
    // next one opens.
    EXPECT_LT(t.find("Sub Total"), bruno) << t;
    EXPECT_NE(Linha(t, "Sub Total").find("150,00"), std::string::npos) << t;
    // Searching from BRUNO LIMA onward skips the first group's subtotal and finds his own.
    EXPECT_NE(Linha(t.substr(bruno), "Sub Total").find("80,00"), std::string::npos) << t;
    // 150 + 80, without the 30 of the other company.
    EXPECT_NE(Linha(t, "TOTAL GERAL").find("230,00"), std::string::npos) << t;
    EXPECT_NE(Linha(t, "90001").find("100,50"), std::string::npos) << t;
    EXPECT_NE(Linha(t, "90002").find("20/03/2024"), std::string::npos) << t;
    EXPECT_EQ(t.find("CAIO REIS"), std::string::npos) << "the other company's member, company 1 alone";
    EXPECT_NE(Linha(t, "TOTAL").find("230,00"), std::string::npos) << t;

    // Index 1 selects the summarised layout, and ticking all companies brings the total to 150 +
    // 80 + 30 = 260.
    r->RdgTipo->SetItemIndex(1);
    r->CheckEmp->SetChecked(true);
    r->BtnImp->Click();
    t = Pdf();
    EXPECT_NE(Linha(t, "CAIO REIS").find("30,00"), std::string::npos) << t;
    EXPECT_NE(Linha(t, "CAIO REIS").find("33.333.333-3"), std::string::npos) << t;
    EXPECT_NE(t.find("Relatório de Fechamento de Conênio: METALURGICA UNIAO"), std::string::npos) << t;
    for (const char* titulo : {"Descrição do Cliente", "Valor"})
        EXPECT_NE(Linha(t, "Cod.").find(titulo), std::string::npos) << t;
    EXPECT_NE(Linha(t, "TOTAL GERAL").find("260,00"), std::string::npos) << t;
    // The summarised layout has neither subtotals nor single instalments, which tells it apart
    // from the detailed one.
    EXPECT_EQ(t.find("Sub Total"), std::string::npos) << t;
    EXPECT_EQ(t.find("90001"), std::string::npos) << t;
    EXPECT_NE(Linha(t, "TOTAL").find("260,00"), std::string::npos) << t;

    // The dates in the wrong order, and a missing template.
    r->EdtDataIni->SetDate(EncodeDate(2024, 4, 1));
    // The end is still 31 March, so a start of 1 April is one day too late.
    r->BtnVis->Click();
    EXPECT_EQ(Messages().Last().text, "A data final não pode ser menor que a data inicial");
    std::filesystem::remove(home.File("Report/RelConvenioResumido.rpt"));
    std::string visto;
    OnNextModal([&visto](ui::Form& form) {
        auto& d = dynamic_cast<common::TfrmDialog&>(form);
        visto = d.Men->Caption();
        d.SimClick();
    });
    // The start is still 1 April here, so the missing template is reported even while the dates
    // are in the wrong order.
    r->BtnVis->Click();
    EXPECT_EQ(visto, "Arquivo " + platform::report::reportFolder() + "/RelConvenioResumido.rpt não encontrado!");
    permite = false;
    // Goes back to the detailed layout, whose template still exists, and the dates are put right
    // below. The missing right is then the one thing left to stop the report.
    r->RdgTipo->SetItemIndex(0);
    const int antes = impressos;
    r->EdtDataIni->SetDate(EncodeDate(2024, 3, 1));
    r->BtnVis->Click();
    EXPECT_EQ(impressos, antes);
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    r->Close();
}

// The two agreement fields bound a range of codes. Reversed bounds are refused before a report is
// made, and a valid range prints one group per agreement.
TEST_F(ConvenioForms, MembersByAgreementListEachAgreementsCustomers) {
    auto* r = new f::TFrmRelCliConv(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA"}, janelas);
    r->Show();
    EXPECT_EQ(r->Caption(), "Relatório de Cliente por Convênio");
    r->ConvenioIni.campo->Define("701", "SINDICATO");
    r->ConvenioFin.campo->Define("700", "METALURGICA UNIAO");
    r->BtnVis->Click();
    EXPECT_EQ(Messages().Last().text, "O convênio final não pode ser menor que o convênio inicial");
    EXPECT_EQ(impressos, 0);
    r->ConvenioIni.campo->Define("700", "METALURGICA UNIAO");
    r->ConvenioFin.campo->Define("701", "SINDICATO");
    r->BtnVis->Click();
    const std::string t = Pdf();
    EXPECT_NE(t.find("Relatório de Cliente - Por Convênio"), std::string::npos) << t;
    EXPECT_NE(t.find("700 - METALURGICA UNIAO"), std::string::npos) << t;
    EXPECT_NE(t.find("701 - SINDICATO"), std::string::npos) << t;
    // BRUNO LIMA of agreement 700 must come before the heading of 701, which shows that customers
    // stand under their own agreement.
    EXPECT_LT(t.find("BRUNO LIMA"), t.find("701 - SINDICATO")) << t;
    EXPECT_NE(Linha(t, "DORA MELO").find("(11)9999-7004"), std::string::npos) << t;
    // A blank code stops with the conversion error.
    r->ConvenioIni.campo->Limpa();
    r->BtnVis->Click();
    EXPECT_NE(Messages().Last().text.find("is not a valid integer value"), std::string::npos)
        << Messages().Last().text;
    r->Close();
}

}  // namespace
