#pragma once
// What the list screens' scale benchmarks share (header only, for targets
// made by mv_benchmark): the best of a few timed runs, the counters each size
// prints ("ms", "piso_ms", "x_piso", "ms_por_linha") and a main that runs the
// windows offscreen.
#include <benchmark/benchmark.h>

#include <platform/db/dataset.h>
#include <platform/ui/application.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>

namespace platform::ui::testing {

// The shortest of `vezes` runs of `f`, in milliseconds.
template <class F>
double MelhorDe(int vezes, F f) {
    double melhor = 1e9;
    for (int n = 0; n < vezes; ++n) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        melhor = std::min(melhor, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return melhor;
}

// An opened query read to its end, as a floor reads the rows a screen shows.
inline std::size_t LeAteOFim(platform::db::DataSet& q) {
    std::size_t n = 0;
    for (q.First(); !q.Eof(); q.Next()) ++n;
    benchmark::DoNotOptimize(n);
    return n;
}

// The screen's time beside its floor measured in the same run.
inline void ContaEscala(benchmark::State& state, double ms, double piso, int linhas) {
    state.counters["ms"] = ms;
    state.counters["piso_ms"] = piso;
    state.counters["x_piso"] = ms / piso;
    state.counters["ms_por_linha"] = ms / std::max(1, linhas);
}

// The benchmarks run with the windows offscreen.
inline int MainEscala(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application::Initialize(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace platform::ui::testing
