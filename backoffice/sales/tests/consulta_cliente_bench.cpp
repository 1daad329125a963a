// The customer lookup over 5,000 customers with two instalments each (one
// open): every customer by code, and a name prefix, with the situation per row.
#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include "backoffice/sales/clientes.h"
#include "backoffice/sales/tests/clientes_bench_dados.h"

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>

#include <string>

namespace {

namespace v = backoffice::sales;


void Busca(benchmark::State& state, v::TipoConsCli tipo, const char* texto) {
    db::testing::TempDatabase tdb;
    backoffice::sales::bench::PreencheClientes(tdb.Db(), 5000);
    platform::db::MemDataSet ds;
    for (auto _ : state) {
        v::PesquisaClientes(tdb.Db(), {tipo, texto, 2, 2}, 30, platform::sys::Date(), ds);
        if (ds.RecordCount() == 0) state.SkipWithError("nothing found");
    }
}
BENCHMARK_CAPTURE(Busca, todos_por_codigo, v::TipoConsCli::Codigo, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Busca, nome_CAR, v::TipoConsCli::Nome, "CAR")->Unit(benchmark::kMillisecond);

}  // namespace

MV_BENCHMARK_MAIN()
