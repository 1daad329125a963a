#pragma once
// The main of every benchmark program, and its guards.
//
// A guard is a check of a run (its rows, its result, a ratio against its
// floor) reported with state.SkipWithError or Ratio below: every run that
// ends in error trips the program, which lists them on stderr and exits 1
// once the engine has ended (platform/db/engine.h). A run that cannot be made
// here (a tool or an input missing) says so with Skip and trips nothing.
//
//   MV_BENCHMARK_MAIN()     in place of BENCHMARK_MAIN()
//   a main of its own:      int rc = platform::db::testing::RunBenchmarks(argc, argv);
//                           ... (its summary; rc = RatioAfterRuns(name, ratio, target, rc))
//                           platform::db::ExitAfterEngine(rc);
#include <platform/db/engine.h>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace platform::db::testing {

inline constexpr const char* kSkipped = "skipped: ";

// The run cannot be made on this machine: shown, not a tripped guard.
inline void Skip(benchmark::State& state, const std::string& why) {
    state.SkipWithError((kSkipped + why).c_str());
}

// A ratio against its floor with its target beside it (counters `name` and
// "alvo_" + name, which scripts/bench-table shows): above the target the
// guard trips.
// MV_BENCH_SO_RESULTADOS set (a test that runs a benchmark only to see it end
// and its results hold): shown, not checked, as a test times nothing.
inline void Ratio(benchmark::State& state, const std::string& name, double ratio, double target) {
    state.counters[name] = ratio;
    state.counters["alvo_" + name] = target;
    if (ratio > target && !std::getenv("MV_BENCH_SO_RESULTADOS"))
        state.SkipWithError((name + " " + std::to_string(ratio) + " above its target " + std::to_string(target)).c_str());
}

// A target in time: the run's best pass `ms` (its counter "ms") against
// `alvoMs`, as the ratio "x_<alvo>ms" with target 1.
inline void UnderMs(benchmark::State& state, double ms, double alvoMs) {
    state.counters["ms"] = ms;
    char nome[32];
    std::snprintf(nome, sizeof nome, "x_%gms", alvoMs);
    Ratio(state, nome, ms / alvoMs, 1);
}

// The milliseconds `f` takes.
template <class F>
double Ms(F&& f) {
    const auto t = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// A ratio known only once the runs are done (one run against another, or
// against floors timed in other runs): printed on stderr as
// "ratio: <name> <value> target <target>", which scripts/bench-table shows
// beside the runs' own; above its target it trips the program. Returns `rc`,
// or 1 when it tripped.
inline int RatioAfterRuns(const std::string& name, double ratio, double target, int rc) {
    std::fprintf(stderr, "ratio: %s %.6f target %g\n", name.c_str(), ratio, target);
    if (ratio > target && !std::getenv("MV_BENCH_SO_RESULTADOS")) {
        std::fprintf(stderr, "guard tripped: %s %f above its target %g\n", name.c_str(), ratio, target);
        return 1;
    }
    return rc;
}

namespace detail {

// The reporter the command line asked for (console or json; the library
// deprecates csv), noting every run in error.
template <class Base>
class Watching : public Base {
public:
    template <class... Args>
    explicit Watching(std::vector<std::string>& tripped, Args... args) : Base(args...), tripped_(tripped) {}
    void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run>& runs) override {
        for (const auto& r : runs)
            if (r.error_occurred && r.error_message.rfind(kSkipped, 0) != 0)
                tripped_.push_back(r.benchmark_name() + ": " + r.error_message);
        Base::ReportRuns(runs);
    }

private:
    std::vector<std::string>& tripped_;
};

inline std::unique_ptr<benchmark::BenchmarkReporter> Reporter(int argc, char** argv,
                                                              std::vector<std::string>& tripped) {
    std::string format = "console";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0) format = argv[i] + 19;
    if (format == "json") return std::make_unique<Watching<benchmark::JSONReporter>>(tripped);
    // Colours only on a terminal, as the library's own console does by default.
    using C = benchmark::ConsoleReporter;
    return std::make_unique<Watching<C>>(tripped, ::isatty(STDOUT_FILENO) ? C::OO_ColorTabular : C::OO_Tabular);
}

}  // namespace detail

// Runs the benchmarks the command line selects: the program's exit code, 1
// when a guard tripped (each listed on stderr), 2 for an unknown argument.
inline int RunBenchmarks(int argc, char** argv) {
    std::vector<std::string> tripped;
    auto reporter = detail::Reporter(argc, argv, tripped);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks(reporter.get());
    benchmark::Shutdown();
    for (const auto& t : tripped) std::fprintf(stderr, "guard tripped: %s\n", t.c_str());
    return tripped.empty() ? 0 : 1;
}

}  // namespace platform::db::testing

#define MV_BENCHMARK_MAIN() \
    int main(int argc, char** argv) { platform::db::ExitAfterEngine(platform::db::testing::RunBenchmarks(argc, argv)); }
