// One refresh pass of the tables grid: 300 tables and 100 delivery slots,
// a third of them with an open account, on the embedded engine (target:
// under 20 ms a pass, both grids).
#include "pos/mesas/mesas.h"

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <algorithm>

#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

namespace {

namespace pdb = platform::db;
using namespace pos::mesas;

void PassagemDaGrade(benchmark::State& state) {
    db::testing::TempDatabase tdb;
    TServicoMesas s(tdb.Db(), {1, 1, 1});
    s.CriaMesas(1000, 1299, false);
    s.CriaMesas(500, 599, true);
    for (int m = 1000; m < 1300; m += 3) s.AbreConta(m, std::nullopt, {}, std::nullopt, "N");
    for (int m = 500; m < 600; m += 3) s.AbreConta(m, std::nullopt, {}, std::nullopt, "S");
    pdb::Transaction tr(tdb.Db(), pdb::Isolation::ReadOnlyCommitted);
    std::size_t linhas = 0;
    double melhor = 1e9;
    for (auto _ : state) {
        melhor = std::min(melhor, pdb::testing::Ms([&] {
            pdb::TransactionScope sc(tr);
            const auto g = s.LeGrades(tr, Filtro::Todos, Modo::Mesa);
            linhas = g.first.size() + g.second.size();
            sc.Commit();
        }));
        benchmark::DoNotOptimize(linhas);
    }
    state.counters["linhas"] = static_cast<double>(linhas);
    pdb::testing::UnderMs(state, melhor, 20);
}
BENCHMARK(PassagemDaGrade)->Unit(benchmark::kMillisecond);

}  // namespace

MV_BENCHMARK_MAIN()
