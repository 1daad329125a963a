// The cheque lookups and report on a database made from db/: the kinds with
// the company, the totals per state, the consult's periods, the report's
// title, template and lines read back from the PDF; the windows offscreen.
#include <backoffice/finance/cheques_form.h>
#include <backoffice/finance/cheques_rel_form.h>

#include <backoffice/reports/relatorio.h>
#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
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
using platform::sys::Currency;
using platform::sys::EncodeDate;
using platform::sys::TDateTime;
using S = f::SituacaoCheques;
using B = f::BuscaCheque;

// Expected amounts are built from decimal text, so the tests compare Currency with Currency and no
// double takes part.
Currency R(const char* s) { return Currency::FromString(s); }
const TDateTime D1 = EncodeDate(2026, 3, 1), D5 = EncodeDate(2026, 3, 5), D9 = EncodeDate(2026, 3, 9),
                D20 = EncodeDate(2026, 3, 20);

// Returns what the command wrote to its standard output. The exit status is dropped, and a command
// that can't be started gives an empty string too, so callers read empty text as "nothing there".
std::string Executa(const std::string& cmd) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(cmd.c_str(), "r"), ::pclose);
    char buf[4096];
    // `p` is tested before each read because popen returns null on failure. The bytes are appended
    // by count, so a zero byte in the output doesn't cut the text short.
    for (size_t n; p && (n = fread(buf, 1, sizeof buf, p.get())) > 0;) out.append(buf, n);
    return out;
}

// Seeds six cheques, each stopped at a chosen point of the deposit, return and payment cycle.
// Cheques 1 to 5 belong to company 1 and add up to 1500; cheque 6, of 600, belongs to company 2
// and shows up when a search covers both companies. The expected lists and totals below depend on
// these rows, so changing one means recounting them.
class ChequesRel : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        // Grants every right, so a test meets a refusal on rights only if it installs a stricter
        // check itself, as the test on "M003" does.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        db::RunDemoScripts(tdb.Db(), {"demo/0050_financeiro.sql"});
        // "Todas as Empresas": user 1 of both companies.
        Sql("UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)");
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (20, 'CLIENTE UM')");
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (21, 'EMITENTE DOIS')");
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (22, 'OUTRO')");
        // Cheque 2 is deposited into this account, and its name is what the register is expected
        // to show for the account's code.
        Sql("INSERT INTO CONTAS_CORRENTE (COD_CONTA, NOME_CONTA) VALUES (10, 'CONTA LOJA')");
        // code, customer, issuer, issue, due, amount, company, dates
        Cheque(1, 20, 21, "2026-03-01", "2026-03-05", "100", 1, "");                                    // open
        Cheque(2, 21, 21, "2026-03-02", "2026-03-09", "200", 1, "PRIDEP_CHE = '2026-03-09', COD_CONTA = 10");  // deposited
        Cheque(3, 22, 22, "2026-03-03", "2026-03-05", "300", 1,
               "PRIDEP_CHE = '2026-03-05', PRIDEV_CHE = '2026-03-06'");                                   // returned
        Cheque(4, 20, 22, "2026-03-04", "2026-03-05", "400", 1,
               "PRIDEP_CHE = '2026-03-05', PRIDEV_CHE = '2026-03-06', SEGDEP_CHE = '2026-03-09'");        // presented again
        Cheque(5, 22, 22, "2026-03-05", "2026-03-05", "500", 1,
               "PRIDEP_CHE = '2026-03-05', PRIDEV_CHE = '2026-03-06', SEGDEP_CHE = '2026-03-07',"
               " SEGDEV_CHE = '2026-03-08', PAGTODEV_CHE = '2026-03-20'");                                // paid
        Cheque(6, 20, 20, "2026-03-01", "2026-03-05", "600", 2, "");                                    // company 2
    }
    // Both hooks outlast the fixture. The report test installs a lambda that captures `this`,
    // which would point at a destroyed object if it were still in place for the next test.
    void TearDown() override {
        common::DefineVerificaAcesso({});
        backoffice::reports::DefineApresentacao({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    // Runs one statement in a transaction of its own and commits it, since the service and the
    // forms read through other transactions and would not see an uncommitted row.
    void Sql(const std::string& sql) {
        pdb::Transaction t(tdb.Db());
        pdb::TransactionScope s(t);
        pdb::Query q(tdb.Db(), t);
        q.SetSQL(sql);
        q.ExecSQL();
        s.Commit();
    }
    // The values are joined into the SQL text: dates go in quoted, while `valor` goes in bare and
    // must be a plain number with a decimal point. The cheque's number is "N" plus its code, so
    // cheque 4 is found as "N4". `extra` is a SET list for the dates of its later movements.
    void Cheque(int cod, int cli, int emi, const char* emissao, const char* venc, const char* valor, int emp,
                const char* extra) {
        Sql("INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, NUMERO_CHE, EMISSAO_CHE, VENCTO_CHE,"
            " VALOR_CHE, COD_EMP) VALUES (" + std::to_string(cod) + ", " + std::to_string(cli) + ", " +
            std::to_string(emi) + ", 77, 'N" + std::to_string(cod) + "', '" + emissao + "', '" + venc + "', " + valor +
            ", " + std::to_string(emp) + ")");
        // An empty `extra` must skip the update, because an UPDATE with nothing after SET is not
        // valid SQL.
        if (*extra) Sql(std::string("UPDATE CHEQUE SET ") + extra + " WHERE COD_CHE = " + std::to_string(cod));
    }
    // The register's lookup, the cheque `cod` chosen.
    void Escolhe(f::TFrmCadCheque& c, int cod) {
        // The handler is registered before the click, because the lookup is modal: its whole use
        // has to happen inside BtnConsultarClick, before that call returns.
        OnNextModal([cod](ui::Form& m) {
            auto& l = dynamic_cast<f::TFrmConsCheque&>(m);
            l.BtnOkClick();
            const auto& v = l.Cheques();
            // The index in Cheques() is used as the grid's row, so the two must keep the same
            // order. A code that isn't in the list selects no row here, and the confirmation then
            // acts on whatever row was current.
            for (std::size_t i = 0; i < v.size(); ++i)
                if (v[i].codigo == cod) l.DBGrid1->SelectRow(static_cast<int>(i));
            l.BtnLocalizarClick();
        });
        c.BtnConsultarClick();
    }
    // Keeps the order of the result, so comparing with an expected vector checks the sorting as
    // well as the contents.
    static std::vector<int> Codigos(const std::vector<f::ChequeDeposito>& v) {
        std::vector<int> r;
        for (const auto& c : v) r.push_back(c.codigo);
        return r;
    }
    platform::sys::TempFolder home{"mvchequesrel"};
    db::testing::TempDatabase tdb;
    // Built from tdb.Db(), so it must stay declared after `tdb`: members are constructed in
    // declaration order and destroyed in reverse.
    f::ConsultaChequesService s{tdb.Db(), 1, 1};
};

TEST_F(ChequesRel, LookupKindsAndTotalsPerState) {
    using V = std::vector<int>;
    // One search and the codes it should return. Each kind reads its own fields: `texto` for a
    // code or number, `codigo` for a customer or bank, `ini` and `fim` for a period; the others
    // stay empty or zero.
    struct Caso {
        B tipo;
        const char* texto;
        int codigo;
        TDateTime ini, fim;
        bool todas;
        V esperado;
    };
    // Blanks around a code are ignored, and a text that is no number finds nothing instead of
    // failing. Customer 20 gives 1 and 4 but not 6, which is company 2's; customer 21 gives 1 as
    // its issuer and 2 as both. Periods include both ends: 9 March to 9 March still finds cheque
    // 2.
    const Caso casos[] = {
        {B::Codigo, "", 0, 0, 0, false, {1, 2, 3, 4, 5}},
        {B::Codigo, "", 0, 0, 0, true, {1, 2, 3, 4, 5, 6}},
        {B::Codigo, " 3 ", 0, 0, 0, false, {3}},
        {B::Codigo, "X", 0, 0, 0, false, {}},
        {B::Cliente, "", 20, 0, 0, false, {1, 4}},   // handed over or issued, this company
        {B::Cliente, "", 21, 0, 0, false, {1, 2}},
        {B::Cliente, "", 0, 0, 0, false, {}},
        {B::Banco, "", 77, 0, 0, false, {1, 2, 3, 4, 5}},
        {B::Emissao, "", 0, D1, EncodeDate(2026, 3, 3), false, {1, 2, 3}},
        {B::Vencimento, "", 0, D9, D9, false, {2}},
        {B::NumCheque, "N4", 0, 0, 0, false, {4}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.tipo)) + " " + c.texto);
        EXPECT_EQ(Codigos(s.Busca({c.tipo, c.texto, c.codigo, c.ini, c.fim, c.todas})), c.esperado);
    }
    // Each cheque counts once, under its latest state: 100 open, 200 + 400 deposited, 300 returned
    // and 500 paid make 1500. Cheque 5 was deposited and returned twice, yet enters as paid alone.
    const auto t = f::TotalizaCheques(s.Busca({B::Codigo, "", 0, 0, 0, false}));
    EXPECT_EQ(t.aDepositar, R("100"));
    EXPECT_EQ(t.depositados, R("600"));  // 2 and the one presented again
    EXPECT_EQ(t.devolvidos, R("300"));
    EXPECT_EQ(t.pagos, R("500"));
    EXPECT_EQ(t.Total(), R("1500"));
}

TEST_F(ChequesRel, ConsultAndReportKindsTheirTitlesAndTemplates) {
    using V = std::vector<int>;
    const std::pair<f::FiltroCheques, V> casos[] = {
        {{S::EmAberto, D1, D9, false, 0}, {1}},
        {{S::EmAberto, D1, D9, true, 0}, {1, 6}},
        {{S::Devolvidos, D1, D9, false, 0}, {3, 4, 5}},
        {{S::Pagos, D1, D20, false, 0}, {5}},
        {{S::Depositados, D9, D9, false, 0}, {2, 4}},
        {{S::Todos, 0, 0, false, 0}, {1, 2, 3, 4, 5}},
        {{S::Todos, 0, 0, false, 22}, {3, 4, 5}},
    };
    for (const auto& [fl, esperado] : casos) {
        SCOPED_TRACE(static_cast<int>(fl.tipo));
        EXPECT_EQ(Codigos(s.Lista(fl)), esperado);
    }
    // A period that ends before it starts is an error, not an empty list.
    EXPECT_THROW(s.Lista({S::Pagos, D9, D1, false, 0}), f::ErroFinanceiro);
    EXPECT_EQ(f::TituloRelCheque({S::EmAberto, D1, D9, false, 0}, ""),
              "Relatório de Cheques em Aberto no Período: 01/03/2026 à 09/03/2026");
    EXPECT_EQ(f::TituloRelCheque({S::Depositados, D1, D9, false, 0}, ""),
              "Relatório de Cheques Depositados no Período: 01/03/2026 à 09/03/2026");
    EXPECT_EQ(f::TituloRelCheque({S::Todos, D1, D9, false, 0}, "X"), "Relatório de Cheques do Cliente: Todos");
    EXPECT_EQ(f::TituloRelCheque({S::Todos, D1, D9, false, 22}, " OUTRO "), "Relatório de Cheques do Cliente: OUTRO");
    EXPECT_EQ(f::ModeloRelCheque(S::EmAberto), "RelCheque.rpt");
    EXPECT_EQ(f::ModeloRelCheque(S::Pagos), "RelChequeDatas.rpt");
}

TEST_F(ChequesRel, TheRegistersLookupLoadsTheChosenChequeAndTheMenuFormsShowTheirTotals) {
    auto* cad = new f::TFrmCadCheque(nullptr, tdb.Db(), 1, 4, 1);
    cad->Show();
    ProcessEvents();
    // These checks run while BtnConsultarClick is executing. If the lookup didn't open they would
    // be passed over, but the checks on `cad` after the click would then fail.
    OnNextModal([&](ui::Form& m) {
        auto& c = dynamic_cast<f::TFrmConsCheque&>(m);
        EXPECT_EQ(c.Caption(), "Consulta de Cheques");
        EXPECT_EQ(c.ComboCons->Text(), "CÓDIGO");
        // The window opens without searching: the total stays at zero until OK is pressed.
        EXPECT_EQ(c.LTotal->Caption(), "0,00");
        c.BtnOkClick();
        EXPECT_EQ(c.DBGrid1->RowCount(), 5);
        EXPECT_EQ(c.DBGrid1->ColumnTitle(16), "CONTA DEPOSITO");
        EXPECT_EQ(c.LDepositados->Caption(), "600,00");
        EXPECT_EQ(c.LTotal->Caption(), "1.500,00");
        // Rows count from zero, so this is cheque 2, the one with an account and a first deposit
        // date for the register to load.
        c.DBGrid1->SelectRow(1);
        c.BtnLocalizarClick();
    });
    cad->BtnConsultarClick();
    EXPECT_EQ(cad->cod_che->Text(), "2");
    EXPECT_EQ(cad->EdtNomeConta->Text(), "CONTA LOJA");
    EXPECT_EQ(cad->EdtPriDep->Text(), "09/03/2026");
    EXPECT_EQ(cad->Tag(), 1);
    cad->Close();
    ProcessEvents();

    auto* c = new f::TFrmConsCheques(nullptr, tdb.Db(), 1, 1);
    c->Show();
    ProcessEvents();
    EXPECT_EQ(c->RdgCheques->ItemIndex(), 0);
    EXPECT_EQ(c->LTotal->Caption(), "0,00");
    c->EdtDataIni->SetDate(D1);
    c->EdtDataFin->SetDate(D9);
    // Item 1 lists the returned cheques. Between 1 and 9 March these are 3, 4 and 5, so the total
    // is 300 + 400 + 500 = 1200.
    c->RdgCheques->SetItemIndex(1);
    c->BtnOkClick();
    EXPECT_EQ(c->DBGrid1->RowCount(), 3);
    EXPECT_EQ(c->LTotal->Caption(), "1.200,00");
    // The start moves to 20 March while the end stays on the 9th. The form answers with a message
    // box, where the service called directly throws.
    c->EdtDataIni->SetDate(D20);
    c->BtnOkClick();
    EXPECT_EQ(Messages().Last().text, "A data final não pode ser menor que a data inicial");
    c->Close();
    ProcessEvents();
}

// The register's whole cycle on the screen: a cheque saved, its deposit
// recorded under "Alterar", the refusals of the delete, the delete, and the
// row read back through the lookup at each step.
TEST_F(ChequesRel, TheRegisterSavesAltersReadsBackAndDeletesACheque) {
    Sql("UPDATE CLIENTE SET TIPO_CREDITO_CLI = 'CH' WHERE COD_CLI = 20");
    Sql("UPDATE CLIENTE SET TIPO_CREDITO_CLI = 'PC' WHERE COD_CLI = 21");
    // Reads the row afresh on each call. A result already held, such as `r`, doesn't follow later
    // saves and has to be read again.
    auto linha = [&](int cod) {
        return pdb::QueryRow(tdb.Db(), "SELECT * FROM CHEQUE WHERE COD_CHE = :C", {{"C", cod}});
    };
    // The last three arguments end up in the new row as COD_EMP, COD_CAIXA and COD_USUARIO; three
    // different values show that none is swapped.
    f::TFrmCadCheque c(nullptr, tdb.Db(), 1, 4, 9);
    // With Tag 0 the form opens straight into a new cheque, ready to save and with the deposit
    // group locked.
    c.SetTag(0);
    c.Show();
    ProcessEvents();
    EXPECT_FALSE(c.GroupDeposito->Enabled());
    EXPECT_TRUE(c.BtnGravar->Enabled());
    // The name beside a code is looked up when the field loses focus. Setting the text alone is
    // not enough: the focus moves to the branch field and the pending events are processed before
    // the next code is typed.
    for (auto [campo, texto] : std::initializer_list<std::pair<common::TEdit*, const char*>>{
             {c.EdtCodCliente, "20"}, {c.EdtCodEmitente, "21"}, {c.EdtCodBanco, "77"}}) {
        campo->SetFocus();
        campo->SetText(texto);
        c.EdtAgencia->SetFocus();
        ProcessEvents();
    }
    EXPECT_EQ(c.EdtNomeEmitente->Text(), "EMITENTE DOIS");
    c.EdtAgencia->SetText("0123");
    c.EdtConta->SetText("45678-9");
    c.EdtNumero->SetText("000777");
    c.EdtDataEmi->SetText("02/03/2026");
    c.EdtDataVenc->SetText("30/03/2026");
    c.EdtValor->SetValue(250.75);
    c.EdtObs->SetText("PRE-DATADO");
    ASSERT_TRUE(c.BtnGravarClick());
    const int cod = std::stoi(c.cod_che->Text());
    // The seeded cheques hold codes 1 to 6, so the next one saved receives 7.
    EXPECT_EQ(cod, 7);
    EXPECT_FALSE(c.BtnGravar->Enabled());
    EXPECT_TRUE(c.BtnAlterar->Enabled());
    auto r = linha(cod);
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)["COD_CLI"].AsInteger(), 20);
    EXPECT_EQ((*r)["COD_EMITENTE"].AsInteger(), 21);
    EXPECT_EQ((*r)["COD_BANCO"].AsInteger(), 77);
    EXPECT_EQ((*r)["AGENCIA_CHE"].AsString(), "0123");
    EXPECT_EQ((*r)["CONTA_CHE"].AsString(), "45678-9");
    EXPECT_EQ((*r)["NUMERO_CHE"].AsString(), "000777");
    EXPECT_EQ((*r)["EMISSAO_CHE"].AsDateTime(), EncodeDate(2026, 3, 2));
    EXPECT_EQ((*r)["VENCTO_CHE"].AsDateTime(), EncodeDate(2026, 3, 30));
    EXPECT_EQ((*r)["VALOR_CHE"].AsCurrency(), R("250.75"));
    EXPECT_EQ((*r)["OBS_CHE"].AsString(), "PRE-DATADO");
    EXPECT_EQ((*r)["COD_EMP"].AsInteger(), 1);
    EXPECT_EQ((*r)["COD_CAIXA"].AsInteger(), 4);
    EXPECT_EQ((*r)["COD_USUARIO"].AsInteger(), 9);
    EXPECT_TRUE((*r)["COD_CONTA"].IsNull());

    // The deposit is recorded under "Alterar" only.
    c.BtnAlterarClick();
    EXPECT_TRUE(c.GroupDeposito->Enabled());
    EXPECT_TRUE(c.EdtCodCliente->Focused());
    c.EdtCodConta->SetFocus();
    c.EdtCodConta->SetText("10");
    c.EdtDestino->SetFocus();
    ProcessEvents();
    EXPECT_EQ(c.EdtNomeConta->Text(), "CONTA LOJA");
    c.EdtValor->SetValue(260);
    c.EdtDestino->SetText("FORNECEDOR");
    c.EdtPriDep->SetText("31/02/2026");  // no such day: named, nothing saved
    Messages().Clear();
    EXPECT_FALSE(c.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Data Inválida");
    EXPECT_TRUE(c.EdtPriDep->Focused());
    EXPECT_EQ(linha(cod)->At(0).AsInteger(), cod);
    // The account was already filled in on the form, so a column that is still null shows that the
    // refused save wrote no part of the edit.
    EXPECT_TRUE((*linha(cod))["COD_CONTA"].IsNull());
    c.EdtPriDep->SetText("31/03/2026");
    ASSERT_TRUE(c.BtnGravarClick());
    r = linha(cod);
    EXPECT_EQ((*r)["COD_CONTA"].AsInteger(), 10);
    EXPECT_EQ((*r)["PRIDEP_CHE"].AsDateTime(), EncodeDate(2026, 3, 31));
    EXPECT_TRUE((*r)["PRIDEV_CHE"].IsNull());
    EXPECT_EQ((*r)["VALOR_CHE"].AsCurrency(), R("260"));
    EXPECT_EQ((*r)["DESTINO_CHE"].AsString(), "FORNECEDOR");
    EXPECT_EQ((*r)["COD_USUARIO"].AsInteger(), 9) << "the update keeps who took it";

    // Read back through the lookup into a cleared form.
    auto relê = [&] { Escolhe(c, cod); };
    // Blanked on the screen but not saved, so the text expected after the lookup can only have
    // come from the database.
    c.EdtObs->SetText("");
    relê();
    EXPECT_EQ(c.Tag(), 1);
    EXPECT_EQ(c.cod_che->Text(), std::to_string(cod));
    EXPECT_EQ(c.EdtNomeCliente->Text(), "CLIENTE UM");
    EXPECT_EQ(c.EdtNomeEmitente->Text(), "EMITENTE DOIS");
    EXPECT_EQ(c.EdtNomeBanco->Text(), "BANCO DA PRAÇA");
    EXPECT_EQ(c.EdtNumero->Text(), "000777");
    EXPECT_EQ(c.EdtDataVenc->Text(), "30/03/2026");
    EXPECT_DOUBLE_EQ(c.EdtValor->Value(), 260);
    EXPECT_EQ(c.EdtObs->Text(), "PRE-DATADO");
    EXPECT_EQ(c.EdtNomeConta->Text(), "CONTA LOJA");
    EXPECT_EQ(c.EdtPriDep->Text(), "31/03/2026");
    EXPECT_EQ(c.EdtDestino->Text(), "FORNECEDOR");
    EXPECT_FALSE(c.BtnGravar->Enabled());
    EXPECT_TRUE(c.BtnExcluir->Enabled());

    // A deposited cheque stays on record; answered No, it stays too.
    Messages().Clear();
    // The answer is queued before the click that asks the question. Two boxes follow: the
    // confirmation, which is the first one shown since the Clear, and then the refusal.
    Messages().Answer(ui::IDYES);
    c.BtnExcluirClick();
    EXPECT_EQ(Messages().Shown().front().text, "Confirma a Exclusão?");
    EXPECT_EQ(Messages().Shown().front().title, "Exclusão");
    EXPECT_EQ(Messages().Last().text, f::kChequeMovimentado);
    EXPECT_TRUE(linha(cod));
    EXPECT_EQ(c.cod_che->Text(), std::to_string(cod)) << "shown still after the refusal";
    // Only the deposit date is removed; the account and the destination stay filled. The delete
    // further down succeeds all the same, so those two don't hold a cheque on record.
    Sql("UPDATE CHEQUE SET PRIDEP_CHE = NULL WHERE COD_CHE = " + std::to_string(cod));
    Messages().Answer(ui::IDNO);
    c.BtnExcluirClick();
    EXPECT_TRUE(linha(cod));
    relê();
    Messages().Answer(ui::IDYES);
    c.BtnExcluirClick();
    EXPECT_FALSE(linha(cod));
    EXPECT_EQ(c.cod_che->Text(), "");
    EXPECT_TRUE(c.BtnNovo->Enabled());
    EXPECT_FALSE(c.BtnExcluir->Enabled());
    c.Close();
}

// Each right of "M003" refused in turn: the "Aviso" box and nothing changed.
TEST_F(ChequesRel, TheRegisterRefusesEachActionWithoutItsRight) {
    // `tipo` is the right withheld, `acao` drives a fresh form up to the refusal, and `confere`
    // checks that the form or the row stayed as it was.
    struct Caso {
        const char* tipo;
        std::function<void(f::TFrmCadCheque&)> acao;
        std::function<void(f::TFrmCadCheque&)> confere;
    };
    // The right "I" is tried twice because a new cheque can start in two ways: by opening the form
    // with Tag 0, or by pressing Novo. The cases for "A" and "E" load cheque 1 first, so that
    // there is something to alter or delete.
    const Caso casos[] = {
        {"I",
         [](f::TFrmCadCheque& c) {
             c.SetTag(0);
             c.Show();
             ProcessEvents();
         },
         [](f::TFrmCadCheque& c) {
             EXPECT_FALSE(c.BtnGravar->Enabled()) << "opens idle";
             EXPECT_TRUE(c.BtnNovo->Enabled());
         }},
        {"I",
         [](f::TFrmCadCheque& c) {
             c.SetTag(1);
             c.Show();
             c.BtnNovoClick();
         },
         [](f::TFrmCadCheque& c) { EXPECT_FALSE(c.BtnGravar->Enabled()); }},
        {"A",
         [this](f::TFrmCadCheque& c) {
             c.SetTag(1);
             c.Show();
             Escolhe(c, 1);
             c.BtnAlterarClick();
         },
         [](f::TFrmCadCheque& c) {
             EXPECT_FALSE(c.GroupDeposito->Enabled());
             EXPECT_FALSE(c.BtnGravar->Enabled());
         }},
        {"E",
         [this](f::TFrmCadCheque& c) {
             c.SetTag(1);
             c.Show();
             Escolhe(c, 1);
             c.BtnExcluirClick();
         },
         [this](f::TFrmCadCheque& c) {
             EXPECT_TRUE(pdb::QueryRow(tdb.Db(), "SELECT 1 FROM CHEQUE WHERE COD_CHE = 1"));
             EXPECT_EQ(c.cod_che->Text(), "1");
         }},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.tipo);
        // Refuses one right of one window and grants the rest, so the steps leading up to the
        // refused action still work. The letter is captured as a string of its own because the
        // check outlives this statement.
        common::DefineVerificaAcesso([t = std::string(k.tipo)](std::string_view f, std::string_view tipo) {
            return !(f == "M003" && tipo == t);
        });
        // Clears the boxes of the previous case, which would otherwise satisfy the checks below
        // even if this one showed none.
        Messages().Clear();
        f::TFrmCadCheque c(nullptr, tdb.Db(), 1, 4, 1);
        k.acao(c);
        ASSERT_FALSE(Messages().Shown().empty());
        EXPECT_EQ(Messages().Last().text, common::kSemPermissao);
        EXPECT_EQ(Messages().Last().title, "Aviso");
        k.confere(c);
        c.Close();
        ProcessEvents();
    }
}

TEST_F(ChequesRel, TheReportPrintsOneOrTwoLinesACheque) {
    // `command -v` prints something only when the tool is found, so empty output means it is
    // absent and the test is skipped.
    if (Executa("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext is not installed";
    const char* fonte = std::getenv("MV_SOURCE_DIR");
    if (!fonte) GTEST_SKIP() << "MV_SOURCE_DIR is not set (run through ctest)";
    // MV_HOME points at this folder, so the templates are copied into its Report subfolder before
    // the form prints.
    std::filesystem::create_directories(home.File("Report"));
    for (const char* t : {"RelCheque.rpt", "RelChequeDatas.rpt"})
        std::filesystem::copy_file(std::string(fonte) + "/Report/" + t, home.File("Report/") + t);
    // Takes the place of the preview and the printer: whatever output was asked for, the prepared
    // report goes to the same rel.pdf, which the next report overwrites. The text must therefore
    // be read again after each click.
    backoffice::reports::DefineApresentacao(
        [this](const platform::report::PreparedReport& p, backoffice::reports::SaidaRelatorio, const std::string&) {
            platform::report::exportPdf(p, home.File("rel.pdf"));
        });
    auto pdf = [&] { return Executa("pdftotext -layout '" + home.File("rel.pdf") + "' - 2>/dev/null"); };
    pdb::Transaction tr(tdb.Db());
    auto* r = new f::TFrmRelCheque(nullptr, tdb.Db(), {tr, "MERCEARIA DEMO LTDA", 1}, 1);
    r->Show();
    ProcessEvents();
    EXPECT_EQ(r->Caption(), "Relatório de Cheques");
    EXPECT_TRUE(r->CheckCli->Checked());
    EXPECT_FALSE(r->GrpCliente->Enabled());
    r->EdtDataIni->SetDate(D1);
    r->EdtDataFin->SetDate(D9);
    r->BtnVis->Click();
    std::string t = pdf();
    EXPECT_NE(t.find("MERCEARIA DEMO LTDA"), std::string::npos) << t;
    EXPECT_NE(t.find("Relatório de Cheques em Aberto no Período: 01/03/2026 à 09/03/2026"), std::string::npos) << t;
    EXPECT_NE(t.find("N1"), std::string::npos) << t;
    // The template for open cheques has one line per cheque, without the deposit dates.
    EXPECT_EQ(t.find("1º Dep.:"), std::string::npos) << t;
    r->RdgTipo->SetItemIndex(4);
    // With the box for all customers unchecked and no code typed, the report is refused with a
    // message.
    r->CheckCli->SetChecked(false);
    r->BtnImp->Click();
    EXPECT_EQ(Messages().Last().text, "Cliente não Cadastrado");
    r->EdtCodCli->SetFocus();
    r->EdtCodCli->SetText("22");
    r->BtnVis->SetFocus();
    ProcessEvents();
    EXPECT_EQ(r->EdtNomeCli->Text(), "OUTRO");
    r->BtnVis->Click();
    t = pdf();
    EXPECT_NE(t.find("Relatório de Cheques do Cliente: OUTRO"), std::string::npos) << t;
    EXPECT_NE(t.find("1º Dep.:"), std::string::npos) << t;
    EXPECT_NE(t.find("20/03/2026"), std::string::npos) << t;  // the payment date on the second line
    // Cheques 3, 4 and 5, the ones customer 22 handed over or issued: 300 + 400 + 500.
    EXPECT_NE(t.find("1.200,00"), std::string::npos) << t;
    EXPECT_EQ(t.find("N1 "), std::string::npos) << t;
    r->Close();
    ProcessEvents();
}

}  // namespace
