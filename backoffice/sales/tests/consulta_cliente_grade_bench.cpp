// The customer lookup shown in its grid over 200, 2,000 and 20,000 customers
// (two instalments each, one open), beside the same search into a dataset no
// grid shows (same run): counters "ms", "piso_ms", "x_piso", "ms_por_linha"; the
// first page shown beside the bare query's same rows: "primeira_ms",
// "piso_primeira_ms", "x_piso_primeira", "linhas_primeira".
#include <benchmark/benchmark.h>

#include "backoffice/sales/clientes.h"
#include "backoffice/sales/tests/clientes_bench_dados.h"

#include <db/testing/temp_database.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>
#include <platform/ui/application.h>
#include <platform/ui/testing/escala_bench.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/form.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

namespace v = backoffice::sales;
namespace ui = platform::ui;


void BM_ConsultaClientesNaGrade(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    db::testing::TempDatabase tdb;
    backoffice::sales::bench::PreencheClientes(tdb.Db(), total);
    const v::FiltroConsCli filtro{v::TipoConsCli::Nome, "", 2, 2};
    ui::Form janela(nullptr);
    auto* fonte = new ui::DataSource(&janela);
    auto* grade = new ui::DBGrid(&janela);
    grade->SetParent(&janela);
    grade->SetDataSource(fonte);
    platform::db::MemDataSet mostrada, solta;
    fonte->SetDataSet(&mostrada);
    for (auto _ : state) {
        const int vezes = total > 5000 ? 2 : 5;
        const double primeira = platform::ui::testing::MelhorDe(vezes, [&] {
            v::PesquisaClientes(tdb.Db(), filtro, 30, platform::sys::Date(), mostrada);
            ui::Application::ProcessMessages();
        });
        const int pagina = grade->RowsRead();
        const double pisoPrimeira = platform::ui::testing::MelhorDe(vezes, [&] {
            platform::ui::testing::PrimeirasDaConsulta(tdb.Db(), "SELECT C.* FROM CLIENTE C ORDER BY C.NOME_CLI", {}, pagina);
        });
        platform::ui::testing::ContaPrimeira(state, primeira, pisoPrimeira, pagina);
        const double ms = platform::ui::testing::MelhorDe(vezes, [&] {
            v::PesquisaClientes(tdb.Db(), filtro, 30, platform::sys::Date(), mostrada);
            grade->RowCount();
        });
        if (grade->RowCount() != total) state.SkipWithError("the grid does not show every customer");
        const double piso = platform::ui::testing::MelhorDe(vezes, [&] {
            // Filled as it is read: the floor reads every row.
            v::PesquisaClientes(tdb.Db(), filtro, 30, platform::sys::Date(), solta);
            solta.RecordCount();
        });
        platform::ui::testing::ContaEscala(state, __func__, ms, piso, total);
    }
}
BENCHMARK(BM_ConsultaClientesNaGrade)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return platform::ui::testing::MainEscala(argc, argv); }
