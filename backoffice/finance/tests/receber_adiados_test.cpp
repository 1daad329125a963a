// The open list read as its grid asks with its totals read apart: the rows
// and the figures equal the whole read's, the rows those of the inner joins'
// own select (a table of filters over late,
// grace-day, returned, future and orphan rows), a change committed meanwhile
// reaches neither read, and on the windows the totals come after the first
// page, an action taken at once acts on the complete figures, a new search or
// the window's end drops a pending sum.
#include <backoffice/finance/receber.h>
#include <backoffice/finance/lanc_receber_form.h>
#include <backoffice/finance/receber_form.h>

#include "backoffice/finance/tests/relatorios_teste.h"

#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/counters.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/preview/previewform.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace f = backoffice::finance;
namespace teste = backoffice::finance::teste;
namespace ui = platform::ui;
namespace pdb = platform::db;
using platform::sys::Currency;
using platform::sys::IncDay;

constexpr int kCliente = 60;
constexpr int kLinhas = 150;  // more than a page of either grid

std::string Dinheiro(Currency c) { return platform::sys::FormatCurr(",#0.00", c); }

class ReceberAdiados : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        db::RunDemoScripts(tdb.Db(), {"demo/0014_venda.sql", "demo/0050_financeiro.sql", "demo/0053_contas_receber.sql"});
        teste::Sql(tdb.Db(), "UPDATE PARAMETROS SET JUROS_ATRASO = 2.5, DIAS_CARENCIA = 5 WHERE COD_EMP = 1");
        // "Todas as Empresas": user 1 of both companies.
        teste::Sql(tdb.Db(), "UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)");
        teste::Sql(tdb.Db(), "INSERT INTO CLIENTE (COD_CLI, NOME_CLI, LIMITE_CLI, TIPO_CREDITO_CLI) "
                             "VALUES (60, 'JOSE DAS NEVES', 20000, 'PR')");
        // Days from the due date to today: 45, 6 and 5 around the 5 days of grace, 0, future ones;
        // odd cents and returns, so the interest rounds.
        const int dias[] = {45, 6, 5, 4, 1, 0, -1, -30};
        for (int i = 0; i < kLinhas; ++i) {
            const std::string valor = std::to_string(50 + i % 13) + "." + std::to_string(10 + i % 89);
            const std::string devolucao = i % 9 == 0 ? "7.33" : "0";
            Insere(90000 + i, 1, kCliente, dias[i % 8] + i / 8, valor, devolucao, 2, "DOC" + std::to_string(i % 4));
        }
        // Rows the whole read's inner joins drop: no customer, no classification, a company with no parameters.
        Insere(99001, 1, 4242, 10, "10", "0", 2, "DOC1");
        Insere(99002, 1, kCliente, 10, "10", "0", 777, "DOC1");
        Insere(99003, 2, kCliente, 10, "10", "0", 2, "DOC1");
    }
    void TearDown() override {
        common::DefineVerificaAcesso({});
        f::Ganchos() = {};
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    void Insere(int cod, int emp, int cli, int diasAtraso, const std::string& valor, const std::string& devolucao, int cla,
                const std::string& doc) {
        const std::string sql =
            "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
            "NUMDOCUMENTO_CTR, COD_COB, CAIXA_EMISSAO_CTR, PARCELA_CTR, DEVOLUCAO_CTR, CODIGO_CLASSIFICACAO) VALUES (" +
            std::to_string(cod) + ", 1, " + std::to_string(emp) + ", CURRENT_DATE - 400, " + std::to_string(cli) +
            ", CURRENT_DATE - " + std::to_string(diasAtraso) + ", " + valor + ", '" + doc + "', 1, 1, 1, " + devolucao +
            ", " + std::to_string(cla) + ")";
        teste::Sql(tdb.Db(), sql);
    }
    // Today's whole read of the open list and its totals.
    f::TotaisAReceber Inteira(const f::FiltroAReceber& filtro, pdb::MemDataSet& lista, Currency limite) {
        f::Recebimento rec(tdb.Db(), 1, 1, 1);
        pdb::Transaction tr(tdb.Db());
        const auto linhas = rec.BuscaAReceber(tr, lista, filtro);
        tr.Commit();
        return f::SomaAReceber(linhas, limite, platform::sys::Date());
    }
    // The whole read's totals of the test customer's open list, for the screen opened on her.
    f::TotaisAReceber TotaisDoCliente() {
        f::FiltroAReceber filtro;
        filtro.codUsu = 1;  // the signed-in user
        filtro.codCli = kCliente;
        filtro.dataJuros = platform::sys::Date();
        pdb::MemDataSet inteira;
        return Inteira(filtro, inteira, Currency(20000));
    }
    // The consult shown over the 120 days around `hoje`, not searched yet.
    void AbreConsulta(f::TFrmConsContasRec& c, platform::sys::TDateTime hoje) {
        c.Show();
        ProcessEvents();
        c.EdtDataIni->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", IncDay(hoje, -60)));
        c.EdtDataFim->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", IncDay(hoje, 60)));
    }
    void AbreCliente(f::TFrmContasRecRec& r) {
        r.Show();
        ProcessEvents();
        r.EdtCodCli->SetFocus();
        r.EdtCodCli->SetText(std::to_string(kCliente));
        r.BtnOk->SetFocus();  // leaving the code looks it up and searches
        ProcessEvents();
    }
    platform::sys::TempFolder home{"mvrecadiados"};
    db::testing::TempDatabase tdb;
};

void EsperaTotaisIguais(const f::TotaisAReceber& a, const f::TotaisAReceber& b) {
    EXPECT_EQ(a.bruto, b.bruto);
    EXPECT_EQ(a.acrescimo, b.acrescimo);
    EXPECT_EQ(a.devolucao, b.devolucao);
    EXPECT_EQ(a.liquido, b.liquido);
    EXPECT_EQ(a.saldoAtual, b.saldoAtual);
    EXPECT_EQ(a.atrasado, b.atrasado);
    EXPECT_EQ(a.vencido, b.vencido);
    EXPECT_EQ(a.vencer, b.vencer);
}

// Every field of every row, in order.
void EsperaListasIguais(pdb::MemDataSet& a, pdb::MemDataSet& b) {
    ASSERT_EQ(a.FieldCount(), b.FieldCount());
    a.First();
    b.First();
    int linha = 0;
    for (; !a.Eof() && !b.Eof(); a.Next(), b.Next(), ++linha)
        for (std::size_t i = 0; i < a.FieldCount(); ++i) {
            ASSERT_EQ(a.Fields(i).FieldName(), b.Fields(i).FieldName());
            EXPECT_EQ(a.Fields(i).IsNull(), b.Fields(i).IsNull()) << linha << " " << a.Fields(i).FieldName();
            EXPECT_EQ(a.Fields(i).AsString(), b.Fields(i).AsString()) << linha << " " << a.Fields(i).FieldName();
        }
    EXPECT_TRUE(a.Eof());
    EXPECT_TRUE(b.Eof());
}

TEST_F(ReceberAdiados, TheRowsAndTotalsReadApartEqualTheWholeRead) {
    const auto hoje = platform::sys::Date();
    struct Caso {
        const char* nome;
        f::FiltroAReceber filtro;
        Currency limite;
        const char* onde;  // the same rows' condition, for the inner joins' own select
    };
    auto cliente = [&](bool juros, double referencia) {
        f::FiltroAReceber x;
        x.codUsu = 1;  // the signed-in user
        x.codCli = kCliente;
        x.calculaJuros = juros;
        x.dataJuros = referencia;
        return x;
    };
    auto documento = [&](const char* doc) {
        f::FiltroAReceber x;
        x.codUsu = 1;  // the signed-in user
        x.documento = doc;
        x.dataJuros = hoje;
        return x;
    };
    auto vencimento = [&](std::optional<int> emp) {
        f::FiltroAReceber x;
        x.codUsu = 1;  // the signed-in user
        x.vencimento = std::make_pair(IncDay(hoje, -60), IncDay(hoje, 60));
        x.codEmp = emp;
        x.dataJuros = hoje;
        return x;
    };
    auto outro = [&](int codCli) {
        auto x = cliente(true, hoje);
        x.codCli = codCli;
        return x;
    };
    const char* doCliente = "R.COD_CLI = 60";
    const char* datas = "R.VENCTO_CTR BETWEEN CURRENT_DATE - 60 AND CURRENT_DATE + 60";
    for (const Caso& c : {Caso{"a customer with interest", cliente(true, hoje), Currency(20000), doCliente},
                          {"a customer without interest", cliente(false, hoje), Currency(20000), doCliente},
                          {"a customer, interest to a later date", cliente(true, IncDay(hoje, 12)), Currency(20000), doCliente},
                          {"a document of every company", documento(" DOC1 "), Currency(), "R.NUMDOCUMENTO_CTR = 'DOC1'"},
                          {"the due dates of every customer", vencimento(std::nullopt), Currency(), datas},
                          {"the due dates of company 1", vencimento(1), Currency(),
                           "R.VENCTO_CTR BETWEEN CURRENT_DATE - 60 AND CURRENT_DATE + 60 AND R.COD_EMP = 1"},
                          {"a customer with nothing open", outro(12345), Currency(500), "R.COD_CLI = 12345"},
                          {"a customer no longer registered", outro(4242), Currency(500), "R.COD_CLI = 4242"}}) {
        SCOPED_TRACE(c.nome);
        pdb::MemDataSet inteira, lida;
        const auto esperados = Inteira(c.filtro, inteira, c.limite);
        f::LeituraAReceber leitura(tdb.Db(), lida, c.filtro, c.limite, hoje);
        int fatias = 1;
        while (!leitura.Soma(7)) ++fatias;  // small slices
        ASSERT_TRUE(leitura.Pronta());
        EsperaTotaisIguais(leitura.Totais(), esperados);
        EsperaListasIguais(lida, inteira);
        if (c.filtro.codCli == kCliente) { EXPECT_GT(fatias, 10); }
        // Which rows, with their customer and classification, as the inner joins give them.
        pdb::Query q(tdb.Db());
        q.SetSQL(std::string("SELECT R.COD_CTR, C.NOME_CLI, C.CIDRES_CLI, CL.DESCRICAO FROM CONTAS_RECEBER R "
                             "JOIN CLIENTE C ON C.COD_CLI = R.COD_CLI JOIN PARAMETROS P ON P.COD_EMP = R.COD_EMP "
                             "JOIN CLASSIFICACAO_CONTAS_RECEBER CL ON CL.CODIGO = R.CODIGO_CLASSIFICACAO "
                             "WHERE R.DTPAGTO_CTR IS NULL AND R.COD_EMP IN (SELECT EU.COD_EMP FROM EMPRESA_USUARIO EU "
                             "WHERE EU.COD_USU = 1) AND ") +
                 c.onde + " ORDER BY R.VENCTO_CTR, R.COD_CTR, R.SEQUENCIA_CTR");
        q.Open();
        int linhas = 0;
        for (lida.First(); !q.Eof(); q.Next(), lida.Next(), ++linhas) {
            ASSERT_FALSE(lida.Eof()) << linhas;
            EXPECT_EQ(lida.FieldByName("COD_CTR").AsInteger(), q.Fields(0).AsInteger()) << linhas;
            for (int i : {1, 2, 3})
                EXPECT_EQ(lida.FieldByName(q.Fields(i).FieldName()).AsString(), q.Fields(i).AsString()) << linhas;
        }
        EXPECT_TRUE(lida.Eof());
        q.Close();

        // Read to its end first (a page that held every row): the totals are
        // its own rows', at once, with no aggregate read.
        pdb::MemDataSet toda;
        f::LeituraAReceber antes(tdb.Db(), toda, c.filtro, c.limite, hoje);
        toda.FillAll();
        std::vector<std::string> textos;
        pdb::SetPrepareObserver([&](const std::string& sql, const std::string&) { textos.push_back(sql); });
        const bool pronta = antes.Soma(1);
        pdb::SetPrepareObserver({});
        ASSERT_TRUE(pronta);
        EXPECT_TRUE(textos.empty()) << textos.front();
        EsperaTotaisIguais(antes.Totais(), esperados);
        EsperaListasIguais(toda, inteira);
    }
    // A user of no company: nothing listed, nothing owed.
    auto ninguem = vencimento(std::nullopt);
    ninguem.codUsu = 4321;
    pdb::MemDataSet vazia;
    f::LeituraAReceber nada(tdb.Db(), vazia, ninguem, Currency(), hoje);
    EXPECT_TRUE(vazia.IsEmpty());
    ASSERT_TRUE(nada.Soma(1));
    EXPECT_EQ(nada.Totais().bruto, Currency());
}

TEST_F(ReceberAdiados, AChangeCommittedMeanwhileReachesNeitherTheListNorItsTotals) {
    f::FiltroAReceber filtro;
    filtro.codUsu = 1;  // the signed-in user
    filtro.codCli = kCliente;
    filtro.dataJuros = platform::sys::Date();
    pdb::MemDataSet antes;
    const auto esperados = Inteira(filtro, antes, Currency(20000));
    pdb::MemDataSet lida;
    f::LeituraAReceber leitura(tdb.Db(), lida, filtro, Currency(20000), platform::sys::Date());
    ASSERT_TRUE(lida.Filling());
    EXPECT_FALSE(leitura.Soma(3));
    // Another station: a new instalment, a value changed, one received.
    Insere(95000, 1, kCliente, 50, "999.99", "0", 2, "NOVO");
    teste::Sql(tdb.Db(), "UPDATE CONTAS_RECEBER SET VALOR_CTR = 1 WHERE COD_CTR = 90140");
    teste::Sql(tdb.Db(),
               "UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = CURRENT_DATE, VLRPAGO_CTR = 10 WHERE COD_CTR = 90001");
    while (!leitura.Soma(20)) {
    }
    EsperaTotaisIguais(leitura.Totais(), esperados);
    EsperaListasIguais(lida, antes);
}

// The totals come from one aggregate: rows alike in what their interest depends on are one
// group, so a period of many instalments is summed in as many steps as it has kinds of rows.
TEST_F(ReceberAdiados, InstalmentsAlikeAreSummedAsOneGroupTimesItsCount) {
    teste::Sql(tdb.Db(), "INSERT INTO CLIENTE (COD_CLI, NOME_CLI, LIMITE_CLI) VALUES (61, 'ANA ALVES', 9000)");
    // Three kinds of 100 rows each: late past the grace days with a return, late within them, not due.
    teste::Sql(tdb.Db(),
               "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 300) DO BEGIN "
               "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
               "NUMDOCUMENTO_CTR, COD_COB, CAIXA_EMISSAO_CTR, PARCELA_CTR, DEVOLUCAO_CTR, CODIGO_CLASSIFICACAO) VALUES ("
               "80000 + ::I, 1, 1, CURRENT_DATE - 400, 61, CURRENT_DATE - DECODE(MOD(::I, 3), 0, 37, 1, 3, -20), "
               "DECODE(MOD(::I, 3), 0, 33.37, 1, 10.01, 99.99), 'X', 1, 1, 1, DECODE(MOD(::I, 3), 0, 1.11, 0), 2); "
               "I = I + 1; END END");
    f::FiltroAReceber filtro;
    filtro.codUsu = 1;  // the signed-in user
    filtro.codCli = 61;
    filtro.dataJuros = platform::sys::Date();
    pdb::MemDataSet inteira, lida;
    const auto esperados = Inteira(filtro, inteira, Currency(9000));
    ASSERT_EQ(inteira.RecordCount(), 300u);
    f::LeituraAReceber leitura(tdb.Db(), lida, filtro, Currency(9000), platform::sys::Date());
    int passos = 1;
    while (!leitura.Soma(1)) ++passos;
    EXPECT_EQ(passos, 3) << "one step per kind of row, not per row";
    EsperaTotaisIguais(leitura.Totais(), esperados);
    EXPECT_GT(esperados.acrescimo, Currency()) << "the late kind bears interest";
}

TEST_F(ReceberAdiados, TheReceiptScreenShowsItsFirstPageAndThenTheTotals) {
    const auto t = TotaisDoCliente();
    f::TFrmContasRecRec r(nullptr, tdb.Db(), 1, 1, 1);
    AbreCliente(r);
    r.Busca();
    ASSERT_TRUE(r.SomandoTotais());
    EXPECT_LT(r.DBGridARec->RowsRead(), kLinhas) << "only the first page is read";
    EXPECT_EQ(r.LblValorLiquido->Caption(), "...");
    EXPECT_EQ(r.LblSituacao->Caption(), "NEGATIVADO") << "from the first row, at once";
    EXPECT_TRUE(r.BtnRec->Enabled());
    ASSERT_TRUE(WaitUntil([&] { return !r.SomandoTotais(); }, 10000));
    EXPECT_EQ(r.LblValorBruto->Caption(), Dinheiro(t.bruto));
    EXPECT_EQ(r.LblValorAcrescimo->Caption(), Dinheiro(t.acrescimo));
    EXPECT_EQ(r.LblValorDevolucao->Caption(), Dinheiro(t.devolucao));
    EXPECT_EQ(r.LblValorLiquido->Caption(), Dinheiro(t.liquido));
    EXPECT_EQ(r.LblSaldoDevedor->Caption(), Dinheiro(t.liquido));
    EXPECT_EQ(r.LblSaldoAtual->Caption(), Dinheiro(t.saldoAtual));
    EXPECT_EQ(r.LblTotalAtrasado->Caption(), Dinheiro(t.atrasado));
    EXPECT_LT(r.DBGridARec->RowsRead(), kLinhas) << "the totals read no row of the grid";

    // A new search, a tab's or the window's end drops a pending sum.
    r.Busca();
    ASSERT_TRUE(r.SomandoTotais());
    r.PageCredito->SetActivePage(r.TabRecebidas);
    EXPECT_FALSE(r.SomandoTotais());
    EXPECT_EQ(r.LblTotalLiquido->Caption(), "Total Recebido:");
    EXPECT_EQ(r.LblValorLiquido->Caption(), "0,00");
    ProcessEvents();
    EXPECT_EQ(r.LblValorLiquido->Caption(), "0,00");
    r.PageCredito->SetActivePage(r.TabAReceber);
    ASSERT_TRUE(r.SomandoTotais());
    r.Close();
    EXPECT_FALSE(r.SomandoTotais());
}

TEST_F(ReceberAdiados, AnActionTakenRightAfterTheSearchActsOnTheCompleteFigures) {
    std::filesystem::create_directories(home.File("Report"));
    std::filesystem::copy_file(std::string(MV_FONTES) + "/Report/Extrato_Contas_Receber.fr3",
                               home.File("Report/Extrato_Contas_Receber.fr3"));
    const auto t = TotaisDoCliente();
    f::TFrmContasRecRec r(nullptr, tdb.Db(), 1, 1, 1);
    AbreCliente(r);

    // "Se&lecionar" and "&Receber " at once: every row, the totals shown before the dialog.
    r.Busca();
    ASSERT_TRUE(r.SomandoTotais());
    r.BtnSelClick();
    EXPECT_FALSE(r.SomandoTotais());
    EXPECT_EQ(r.DBGridARec->SelectedCount(), kLinhas);
    EXPECT_EQ(r.LblValorLiquido->Caption(), Dinheiro(t.liquido));
    OnNextModal([&](ui::Form& form) {
        auto& d = dynamic_cast<f::TFrmRecebimento&>(form);
        EXPECT_EQ(Currency::FromDouble(d.EdtTotalBruto->Value()), t.bruto);
        EXPECT_EQ(r.LblSaldoAtual->Caption(), Dinheiro(t.saldoAtual));
        d.SetModalResult(ui::mrCancel);
    });
    r.BtnRecClick();

    // "&Extrato" at once: the page statement prints the overdue and the to-fall-due totals.
    r.PageCredito->SetActivePage(r.TabAReceber);
    r.Busca();
    ASSERT_TRUE(r.SomandoTotais());
    Messages().Answer(ui::IDNO);  // not 40 columns: the page statement
    bool visto = false;
    OnNextModal([&](ui::Form& form) {
        visto = true;
        EXPECT_FALSE(r.SomandoTotais());
        EXPECT_EQ(r.Totais().vencido, t.vencido);
        EXPECT_EQ(r.Totais().vencer, t.vencer);
        form.Close();
    });
    r.BtnExt->Click();
    EXPECT_TRUE(visto);

    // What reads the totals from code finishes them too.
    r.Busca();
    ASSERT_TRUE(r.SomandoTotais());
    EsperaTotaisIguais(r.Totais(), t);
    r.Close();
}

TEST_F(ReceberAdiados, TheConsultShowsItsFirstPageAndThenTheTotals) {
    const auto hoje = platform::sys::Date();
    f::FiltroAReceber filtro;
    filtro.codUsu = 1;  // the signed-in user
    filtro.vencimento = std::make_pair(IncDay(hoje, -60), IncDay(hoje, 60));
    filtro.dataJuros = hoje;
    pdb::MemDataSet inteira;
    const auto t = Inteira(filtro, inteira, Currency());
    f::TFrmConsContasRec c(nullptr, tdb.Db(), 1, 1);
    AbreConsulta(c, hoje);
    c.BtnOkClick();
    ASSERT_TRUE(c.SomandoTotais());
    EXPECT_LT(c.DBGridAReceber->RowsRead(), kLinhas);
    EXPECT_EQ(c.LblLiquido->Caption(), "...");
    ASSERT_TRUE(WaitUntil([&] { return !c.SomandoTotais(); }, 10000));
    EXPECT_EQ(c.LblBruto->Caption(), Dinheiro(t.bruto));
    EXPECT_EQ(c.LblAcrescimo->Caption(), Dinheiro(t.acrescimo));
    EXPECT_EQ(c.LblDevolucao->Caption(), Dinheiro(t.devolucao));
    EXPECT_EQ(c.LblLiquido->Caption(), Dinheiro(t.liquido));
    EXPECT_EQ(c.DBGridAReceber->RowCount(), inteira.RecordCount());

    // The received list, or closing, drops a pending sum: its labels are not overwritten.
    c.BtnOkClick();
    ASSERT_TRUE(c.SomandoTotais());
    c.RdgRecebidas->SetChecked(true);
    c.TrocaContas();
    EXPECT_FALSE(c.SomandoTotais());
    ProcessEvents();
    EXPECT_EQ(c.LblLiquido->Caption(), "0,00");
    c.RdgAReceber->SetChecked(true);
    c.TrocaContas();
    c.BtnOkClick();
    ASSERT_TRUE(c.SomandoTotais());
    c.Close();
    EXPECT_FALSE(c.SomandoTotais());
}

// A search again runs the list's statement kept from the last one: its first
// page prepares nothing, and it reads a snapshot of its own (an instalment
// paid meanwhile leaves the list and its totals), on the consult and on the
// receipt screen alike.
TEST_F(ReceberAdiados, ASearchAgainRunsTheListsKeptStatementInASnapshotOfItsOwn) {
    const auto hoje = platform::sys::Date();
    f::FiltroAReceber filtro;
    filtro.codUsu = 1;  // the signed-in user
    filtro.vencimento = std::make_pair(IncDay(hoje, -60), IncDay(hoje, 60));
    filtro.dataJuros = hoje;
    f::TFrmConsContasRec c(nullptr, tdb.Db(), 1, 1);
    AbreConsulta(c, hoje);
    f::TFrmContasRecRec r(nullptr, tdb.Db(), 1, 1, 1);
    AbreCliente(r);
    c.BtnOkClick();
    ASSERT_TRUE(WaitUntil([&] { return !c.SomandoTotais() && !r.SomandoTotais(); }, 10000));
    const int antes = c.DBGridAReceber->RowCount(), antesCliente = r.DBGridARec->RowCount();
    // 45 days late, in both lists.
    teste::Sql(tdb.Db(), "UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = CURRENT_DATE, VLRPAGO_CTR = VALOR_CTR WHERE COD_CTR = 90000");
    pdb::MemDataSet inteira;
    const auto t = Inteira(filtro, inteira, Currency());
    const auto tc = TotaisDoCliente();

    // The statements each search prepares: the consult's first page none, the
    // receipt screen's (which reads its customer again) not the list's.
    std::vector<std::string> textos;
    pdb::SetPrepareObserver([&](const std::string& sql, const std::string&) { textos.push_back(sql); });
    c.BtnOkClick();
    EXPECT_TRUE(textos.empty()) << "the consult's first page prepared " << textos.front();
    ASSERT_TRUE(c.SomandoTotais());
    r.Busca();
    pdb::SetPrepareObserver({});
    for (const std::string& sql : textos) EXPECT_EQ(sql.find("LEFT JOIN TIPO_VENDA"), std::string::npos) << sql;
    ASSERT_TRUE(WaitUntil([&] { return !c.SomandoTotais() && !r.SomandoTotais(); }, 10000));
    EXPECT_EQ(c.DBGridAReceber->RowCount(), antes - 1);
    EXPECT_EQ(c.DBGridAReceber->RowCount(), inteira.RecordCount());
    EXPECT_EQ(c.LblLiquido->Caption(), Dinheiro(t.liquido));
    EXPECT_EQ(r.DBGridARec->RowCount(), antesCliente - 1);
    EXPECT_EQ(r.LblValorLiquido->Caption(), Dinheiro(tc.liquido));
    c.Close();
    r.Close();
}

// A search again writes nothing: every transaction the receivables lists
// start and end to show a page and its totals is read only (a read-write one
// waits for a forced write at its end), on each list window.
TEST_F(ReceberAdiados, ASearchAgainCommitsNoReadWriteTransaction) {
    const auto hoje = platform::sys::Date();
    f::TFrmConsContasRec c(nullptr, tdb.Db(), 1, 1);
    AbreConsulta(c, hoje);
    f::TFrmContasRecRec r(nullptr, tdb.Db(), 1, 1, 1);
    AbreCliente(r);
    f::TFrmConsLancReceber l(nullptr, tdb.Db(), 1, 1);
    l.Show();
    ProcessEvents();
    l.RdgConsultar->SetItemIndex(0);
    l.TrocaEscolha();
    l.EdtDataIni->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", IncDay(hoje, -500)));
    struct Lista {
        const char* nome;
        std::function<void()> busca;
    };
    for (const Lista& x : {Lista{"the consult", [&] {
                                     c.BtnOkClick();
                                     ASSERT_TRUE(WaitUntil([&] { return !c.SomandoTotais(); }, 10000));
                                 }},
                           Lista{"the receipt screen", [&] {
                                     r.Busca();
                                     ASSERT_TRUE(WaitUntil([&] { return !r.SomandoTotais(); }, 10000));
                                 }},
                           Lista{"the launch lookup", [&] { l.BtnOkClick(); }}}) {
        SCOPED_TRACE(x.nome);
        x.busca();
        int escritas = 0, todas = 0;
        pdb::SetCommitObserver([&](const pdb::Transaction& t) {
            ++todas;
            if (!t.ReadOnly()) ++escritas;
        });
        x.busca();
        x.busca();
        pdb::SetCommitObserver({});
        EXPECT_GT(todas, 0);
        EXPECT_EQ(escritas, 0);
    }
    EXPECT_GT(c.DBGridAReceber->RowCount(), 0);
    EXPECT_GT(r.DBGridARec->RowCount(), 0);
    EXPECT_GT(l.DBGrid1->RowCount(), 0);
    c.Close();
    r.Close();
    l.Close();
}

// Another customer's instalments over more than a page of each grid, their
// due and issue days tied across many codes, codes out of step with the days
// and two instalments of one code on one day: the receipt screen on her, the
// consult by due date and the launch lookup by issue date (one company) each
// read only their first page, the keys walk every row in date then key order,
// and the totals are the whole list's.
TEST_F(ReceberAdiados, EachListOverMoreThanAPageShowsItsFirstPageAndKeysGiveEveryRowInOrder) {
    constexpr int kOutra = 61, kN = 240;
    teste::Sql(tdb.Db(), "INSERT INTO CLIENTE (COD_CLI, NOME_CLI, LIMITE_CLI, TIPO_CREDITO_CLI) VALUES (61, 'ANA', 20000, 'PR')");
    struct Linha {
        int cod, seq, vencimento, emissao;  // days from today
        int valor;
    };
    std::vector<Linha> linhas;
    for (int i = 0; i < kN; ++i) {
        const Linha l{80000 + (i * 7919) % kN, 1, 100 + (i * 3) % 5, -200 + i % 4, 10 + i % 7};
        linhas.push_back(l);
        if (i % 3 == 0) linhas.push_back({l.cod, 2, l.vencimento, l.emissao, l.valor + 1});
    }
    for (const Linha& l : linhas)
        teste::Sql(tdb.Db(),
                   "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
                   "NUMDOCUMENTO_CTR, COD_COB, CAIXA_EMISSAO_CTR, PARCELA_CTR, DEVOLUCAO_CTR, CODIGO_CLASSIFICACAO) VALUES (" +
                       std::to_string(l.cod) + ", " + std::to_string(l.seq) + ", 1, CURRENT_DATE + " +
                       std::to_string(l.emissao) + ", 61, CURRENT_DATE + " + std::to_string(l.vencimento) + ", " +
                       std::to_string(l.valor) + ", 'X', 1, 1, 1, 0, 2)");
    const auto hoje = platform::sys::Date();
    auto data = [&](const char* dia) { return platform::sys::FormatDateTime("dd/mm/yyyy", IncDay(hoje, std::atoi(dia))); };
    auto confere = [&](ui::DBGrid& g, bool porEmissao) {
        auto ordem = linhas;
        std::sort(ordem.begin(), ordem.end(), [&](const Linha& a, const Linha& b) {
            auto k = [&](const Linha& l) { return std::make_tuple(porEmissao ? l.emissao : l.vencimento, l.cod, l.seq); };
            return k(a) < k(b);
        });
        const int n = static_cast<int>(ordem.size());
        EXPECT_GT(g.RowsRead(), 0);
        EXPECT_LT(g.RowsRead(), n / 2) << "only the first page is read";
        pdb::DataSet& ds = *g.Source()->DataSet();
        Focus(g);
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(std::make_pair(ds.FieldByName("COD_CTR").AsInteger(), ds.FieldByName("SEQUENCIA_CTR").AsInteger()),
                      std::make_pair(ordem[i].cod, ordem[i].seq))
                << i;
            if (i + 1 < n) PressKey(ui::VK_DOWN);
        }
        EXPECT_TRUE(g.AllRowsRead());
        EXPECT_EQ(g.RowsRead(), n);
    };
    Currency soma;
    for (const Linha& l : linhas) soma += Currency(static_cast<std::int64_t>(l.valor));
    {
        SCOPED_TRACE("the receipt screen");
        f::TFrmContasRecRec r(nullptr, tdb.Db(), 1, 1, 1);
        r.Show();
        ProcessEvents();
        r.EdtCodCli->SetFocus();
        r.EdtCodCli->SetText(std::to_string(kOutra));
        r.BtnOk->SetFocus();
        ProcessEvents();
        confere(*r.DBGridARec, false);
        ASSERT_TRUE(WaitUntil([&] { return !r.SomandoTotais(); }, 10000));
        EXPECT_EQ(r.LblValorLiquido->Caption(), Dinheiro(soma));
        r.Close();
        ProcessEvents();
    }
    {
        SCOPED_TRACE("the consult by due date, one company");
        f::TFrmConsContasRec c(nullptr, tdb.Db(), 1, 1);
        c.Show();
        ProcessEvents();
        c.RdgAReceber->SetChecked(true);
        c.TrocaContas();
        c.EdtDataIni->SetText(data("90"));
        c.EdtDataFim->SetText(data("110"));
        c.CheckEmp->SetChecked(false);
        c.BtnOkClick();
        ProcessEvents();
        confere(*c.DBGridAReceber, false);
        ASSERT_TRUE(WaitUntil([&] { return !c.SomandoTotais(); }, 10000));
        EXPECT_EQ(c.LblLiquido->Caption(), Dinheiro(soma));
        c.Close();
        ProcessEvents();
    }
    {
        SCOPED_TRACE("the launch lookup by issue date, one company");
        f::TFrmConsLancReceber c(nullptr, tdb.Db(), 1);
        c.Show();
        ProcessEvents();
        c.RdgConsultar->SetItemIndex(0);
        c.TrocaEscolha();
        c.EdtDataIni->SetText(data("-210"));
        c.EdtDataFim->SetText(data("-190"));
        c.CheckEmp->SetChecked(false);
        c.BtnOkClick();
        ProcessEvents();
        confere(*c.DBGrid1, true);
        c.Close();
        ProcessEvents();
    }
}

}  // namespace
