// The customer lookup shown in its grid over 200, 2,000 and 20,000 customers
// (two instalments each, one open), beside the same search into a dataset no
// grid shows (same run): counters "ms", "piso_ms", "x_piso", "ms_por_linha"; the
// first page shown beside the bare query of the same rows (CLIENTE alone down
// its name index, the customer columns the list reads): "primeira_ms",
// "piso_primeira_ms", "x_piso_primeira", "linhas_primeira"; beside the same
// rows read whole: "piso_linha_inteira_ms", "x_piso_linha_inteira".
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
    // The window's searches: their statements kept prepared from one to the next.
    v::ListaConsCli lista(tdb.Db());
    platform::db::MemDataSet mostrada, solta;
    fonte->SetDataSet(&mostrada);
    const auto mostra = [&] {
        lista.Pesquisa(filtro, 30, platform::sys::Date(), mostrada);
        ui::Application::ProcessMessages();
    };
    for (auto _ : state) {
        const int vezes = total > 5000 ? 2 : 5;
        mostra();
        const int pagina = grade->RowsRead();
        // A page takes about a millisecond: many turns, screen and floors in
        // turn, so a shared machine's load reaches all alike.
        double primeira = 1e9, pisoPrimeira = 1e9, pisoInteira = 1e9;
        for (int turno = 0; turno < 15; ++turno) {
            primeira = std::min(primeira, platform::ui::testing::MelhorDe(1, mostra));
            pisoPrimeira = std::min(pisoPrimeira, platform::ui::testing::MelhorDe(1, [&] {
                platform::ui::testing::PrimeirasDaConsulta(
                    tdb.Db(),
                    "SELECT C.COD_CLI, C.TIPO_CREDITO_CLI, C.NOME_CLI, C.CIDRES_CLI, C.TELRES_CLI, C.NASCIMENTO_CLI, "
                    "C.CNPJ_CLI, C.COD_CON, C.COD_CLA, C.COD_DEPENDENTE, C.BLOQUEADO_CLI, C.ATIVO_CLI "
                    "FROM CLIENTE C ORDER BY C.NOME_CLI",
                    {}, pagina);
            }));
            pisoInteira = std::min(pisoInteira, platform::ui::testing::MelhorDe(1, [&] {
                platform::ui::testing::PrimeirasDaConsulta(tdb.Db(), "SELECT C.* FROM CLIENTE C ORDER BY C.NOME_CLI", {},
                                                           pagina);
            }));
        }
        platform::ui::testing::ContaPrimeira(state, primeira, pisoPrimeira, pagina);
        platform::ui::testing::ContaPisoDaPagina(state, tdb.Db(), "CLIENTE", "COD_CLI", primeira, pagina);
        state.counters["piso_linha_inteira_ms"] = pisoInteira;
        state.counters["x_piso_linha_inteira"] = primeira / pisoInteira;
        const double ms = platform::ui::testing::MelhorDe(vezes, [&] {
            lista.Pesquisa(filtro, 30, platform::sys::Date(), mostrada);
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
