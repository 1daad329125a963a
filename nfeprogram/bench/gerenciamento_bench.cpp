// The NF-e program's manager list in its window (offscreen) over a period
// holding 500, 5,000 and 50,000 invoices, beside the same list read with no
// window (same run): counters "ms", "piso_ms", "x_piso", "ms_por_linha"; the
// first page shown beside the bare indexed query's same rows: "primeira_ms",
// "piso_primeira_ms", "x_piso_primeira", "linhas_primeira".
#include <benchmark/benchmark.h>

#include <nfeprogram/dm.h>
#include <nfeprogram/gerenciamento_nfe.h>
#include <nfeprogram/gerenciamento_nfe_form.h>
#include <nfeprogram/startup.h>

#include <db/demo_station.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/testing/escala_bench.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

namespace sys = platform::sys;
namespace pdb = platform::db;
namespace ui = platform::ui;

// `total` model-55 invoices of company 1 over 300 days; one in five sent, one in fifty cancelled.
void Preenche(pdb::Database& db, int total) {
    // One transaction holds the whole load, so 50,000 rows cost one commit and a failure before it
    // leaves no partial period committed.
    pdb::Transaction tr(db);
    pdb::TransactionScope sc(tr);
    pdb::Query q(db, tr);
    // The text is set once and only the five parameters change from row to row.
    q.SetSQL("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, SERIE_NOTA, CODIFICACAO_FISCAL, "
             "TIPO_NOTA_FISCAL, DATA_EMISSAO_NF, COD_CLI, VALOR_TOTAL_NF, DEPEC, STATUS_TRANSMITIDA, STATUS_CANCELADO) "
             "VALUES (:C, 1, :N, '1', '55', 1, :D, 2, 55.8, 0, :T, :X)");
    // Read once, so a load running past midnight still counts its dates from a single day.
    const double hoje = sys::Date();
    for (int i = 0; i < total; ++i) {
        // Codes start at 100000 while note numbers start at 1, so the last of 50,000 rows has code
        // 149999 and number 50000.
        q.ParamByName("C").SetAsInteger(100000 + i);
        q.ParamByName("N").SetAsInteger(i + 1);
        // The dates repeat every 300 rows: row 0 falls 300 days ago, row 299 yesterday and row 300
        // again 300 days ago. They stay within the period the window asks for.
        q.ParamByName("D").SetAsDate(hoje - 300 + i % 300);
        q.ParamByName("T").SetAsString(i % 5 == 0 ? "S" : "N");
        // Multiples of 50 are also multiples of 5, so a cancelled invoice is also a sent one. Of
        // 500 rows, 100 are sent and 10 of those cancelled.
        q.ParamByName("X").SetAsString(i % 50 == 0 ? "S" : "N");
        q.ExecSQL();
    }
    sc.Commit();
}

void BM_GerenciamentoNFe(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    sys::TempFolder home{"ger-bench-home"}, dados{"ger-bench-data"};
    ::setenv("MV_HOME", home.Path().c_str(), 1);
    ::setenv("MV_DATA", dados.Path().c_str(), 1);
    auto estacao = db::PrepareDemoStation(home.Path(), dados.Path());
    nfeprogram::RegistraFormsNFe();
    auto dm = std::make_unique<nfeprogram::TDM>(home.Path());
    dm->LeConfiguracaoEConecta();
    if (!dm->DefineEmpresa(1)) return state.SkipWithError("no company 1");
    // The session's user is filled in by hand, as no login window runs here.
    dm->sessao.CodUsu = 1;
    dm->sessao.NomeUsu = "ADM";
    nfeprogram::SetDM(dm.get());
    // Loaded before the window exists, so the inserts are not part of a measured time.
    Preenche(dm->IBDatabase(), total);
    const double hoje = sys::Date();
    {
        // The inner block destroys the window before the TDM it holds a reference to is released
        // below.
        nfeprogram::TFrmGerenciamentoNFe tela(nullptr, *dm);
        tela.Show();
        ui::Application::ProcessMessages();
        tela.inicia->SetEnabled(false);
        // The same 300 days Preenche fills, so the filter leaves none of its rows out.
        tela.EdtDataIni->SetText(sys::FormatDateTime("dd/mm/yyyy", hoje - 300));
        tela.EdtDataFin->SetText(sys::FormatDateTime("dd/mm/yyyy", hoje));
        for (auto _ : state) {
            // The repeats are made here because the benchmark runs a single iteration: 5 for the
            // lists of 500 and 5,000, 2 for 50,000.
            const int vezes = total > 20000 ? 2 : 5;
            // Times a click on OK and the pending window events, without asking for the row count,
            // so a list read page by page is measured at its first page.
            const double primeira = ui::testing::MelhorDe(vezes, [&] { tela.BtnOkClick(); ui::Application::ProcessMessages(); });
            // Taken before RowCount() is called further down, while it still tells how many rows
            // the first page needed. The bare query then fetches that same number.
            const int pagina = tela.DBGrid1->RowsRead();
            // The list's table, filter and order with no joins.
            const double pisoPrimeira = ui::testing::MelhorDe(vezes, [&] {
                ui::testing::PrimeirasDaConsulta(
                    dm->IBDatabase(),
                    "SELECT N.* FROM NOTA_FISCAL N WHERE N.DATA_EMISSAO_NF BETWEEN :INI AND :FIM AND "
                    "N.CODIFICACAO_FISCAL = '55' AND N.COD_EMP = 1 ORDER BY N.NUMERO_NOTA_NF, N.COD_NF",
                    {{"INI", pdb::Value::Date(hoje - 300)}, {"FIM", pdb::Value::Date(hoje)}}, pagina);
            });
            ui::testing::ContaPrimeira(state, primeira, pisoPrimeira, pagina);
            ui::testing::ContaPisoDaPagina(state, dm->IBDatabase(), "NOTA_FISCAL", "COD_NF", primeira, pagina);
            // Asking for the row count after the click makes this the time of the complete list,
            // in contrast to the first page above.
            const double ms = ui::testing::MelhorDe(vezes, [&] { tela.BtnOkClick(); tela.DBGrid1->RowCount(); });
            // Times of an incomplete list would look good and mean nothing. The test is for
            // equality, so extra invoices in the period stop the run as well.
            if (tela.DBGrid1->RowCount() != total) state.SkipWithError("the grid does not show every invoice");
            // The floor is the same company and period read by the list function alone; using its
            // size keeps the call from being dropped.
            const double piso = ui::testing::MelhorDe(vezes, [&] {
                benchmark::DoNotOptimize(nfeprogram::ListaGerenciamentoNFe(dm->IBDatabase(), 1, 0, hoje - 300, hoje).size());
            });
            state.counters["ms"] = ms;
            state.counters["piso_ms"] = piso;
            // Cost of the window over the bare list: 30 ms against 20 ms gives 1.5.
            state.counters["x_piso"] = ms / piso;
            // Comparable between the three sizes: 50 ms for 5,000 rows is 0.01, and a figure that
            // grows with the size means the cost is not linear.
            state.counters["ms_por_linha"] = ms / total;
        }
        tela.Close();
        ui::Application::ProcessMessages();
    }
    // The shared pointer is cleared before the object goes, so it never points at a destroyed TDM.
    nfeprogram::SetDM(nullptr);
    dm.reset();
    ::unsetenv("MV_HOME");
    ::unsetenv("MV_DATA");
}
BENCHMARK(BM_GerenciamentoNFe)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return platform::ui::testing::MainEscala(argc, argv);
}
