// A benchmark program of the shared main's guards, for engine_test.cpp: one
// run whose ratio meets its target, one above it, one that cannot be made here.
#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

namespace {

void BM_Holds(benchmark::State& state) {
    for (auto _ : state) platform::db::testing::Ratio(state, "x_piso", 1.5, 2);
}
BENCHMARK(BM_Holds)->Iterations(1);

void BM_Trips(benchmark::State& state) {
    for (auto _ : state) platform::db::testing::Ratio(state, "x_piso", 3, 2);
}
BENCHMARK(BM_Trips)->Iterations(1);

void BM_Result(benchmark::State& state) {
    for (auto _ : state) state.SkipWithError("rows missing");
}
BENCHMARK(BM_Result)->Iterations(1);

void BM_NoTool(benchmark::State& state) {
    platform::db::testing::Skip(state, "tool not installed");
    for (auto _ : state) {
    }
}
BENCHMARK(BM_NoTool)->Iterations(1);

}  // namespace

MV_BENCHMARK_MAIN()
