// A benchmark program of the shared main's guards, for engine_test.cpp and
// scripts/tests/bench_table_test.py: one run whose ratio meets its target, one
// above it, one that cannot be made here, and a timed path against its floor
// that a test hook slows (MV_PROBE_LENTO), with a ratio checked after the runs.
#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

double caminhoSobrePiso = 0;  // BM_Path's, for the check after the runs

double Segundos(void (*f)()) {
    const auto t = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

void Trabalho() { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }

void Caminho() {
    Trabalho();
    if (std::getenv("MV_PROBE_LENTO")) Trabalho(), Trabalho();
}

void BM_Path(benchmark::State& state) {
    double caminho = 1e9, piso = 1e9;
    for (auto _ : state) {
        caminho = std::min(caminho, Segundos(Caminho));
        piso = std::min(piso, Segundos(Trabalho));
    }
    caminhoSobrePiso = caminho / piso;
    platform::db::testing::Ratio(state, "x_piso", caminhoSobrePiso, 2);
}
BENCHMARK(BM_Path)->Iterations(10);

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

int main(int argc, char** argv) {
    int rc = platform::db::testing::RunBenchmarks(argc, argv);
    if (caminhoSobrePiso > 0) rc = platform::db::testing::RatioAfterRuns("x_caminho_apos", caminhoSobrePiso, 2, rc);
    platform::db::ExitAfterEngine(rc);
}
