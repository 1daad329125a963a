#pragma once
// What the list screens' scale benchmarks share (header only, for targets
// made by mv_benchmark): the best of a few timed runs, the counters each size
// prints ("ms", "x_1x", "x_anterior", "piso_ms", "x_piso", "ms_por_linha"; for the first page
// "primeira_ms", "piso_primeira_ms", "x_piso_primeira", "linhas_primeira") and a
// main that runs the windows offscreen.
#include <benchmark/benchmark.h>

#include <platform/db/dataset.h>
#include <platform/db/database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/testing/bench_main.h>
#include <platform/db/transaction.h>
#include <platform/sys/testing/tamanhos.h>
#include <platform/ui/application.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <string>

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

// The first `n` rows of an opened query, as a grid's first page reads them.
inline std::size_t LePrimeiras(platform::db::DataSet& q, std::size_t n) {
    if (n == 0 || q.IsEmpty()) return 0;
    std::size_t k = 1;
    for (q.First(); k < n; ++k) {
        q.Next();
        if (q.Eof()) break;
    }
    benchmark::DoNotOptimize(k);
    return k;
}

// A bare query opened in a transaction of its own, its first `n` rows read: the
// floor of a screen that shows its first page.
inline void PrimeirasDaConsulta(platform::db::Database& db, const std::string& sql,
                                const platform::db::Binds& binds, std::size_t n) {
    platform::db::Transaction tr(db, platform::db::Isolation::ReadOnlyCommitted);
    platform::db::Query q(db, tr);
    q.SetSQL(sql);
    for (const auto& [nome, valor] : binds) q.ParamByName(nome).SetValue(valor);
    q.Open();
    LePrimeiras(q, n);
    q.Close();
    tr.Commit();
}

// The first page's time beside its floor (the bare query's same rows, same run).
inline void ContaPrimeira(benchmark::State& state, double ms, double piso, int linhas) {
    state.counters["primeira_ms"] = ms;
    state.counters["piso_primeira_ms"] = piso;
    state.counters["x_piso_primeira"] = ms / piso;
    state.counters["linhas_primeira"] = linhas;
}

// The page floor of a list whose own filter and order an index serves: its
// first `n` rows by the bare query on `de` (the table with its alias, filter
// and order, `binds` its values), in a transaction of its own, the best of `vezes`;
// beside the first page's `ms` ("piso_pagina_ms", "x_piso_pagina").
inline void ContaPisoDaPaginaDe(benchmark::State& state, platform::db::Database& db, const std::string& de,
                                const platform::db::Binds& binds, double ms, int n, int vezes = 5) {
    const std::string sql = "SELECT FIRST " + std::to_string(std::max(1, n)) + " * FROM " + de;
    const double piso = MelhorDe(vezes, [&] { PrimeirasDaConsulta(db, sql, binds, static_cast<std::size_t>(std::max(1, n))); });
    state.counters["piso_pagina_ms"] = piso;
    state.counters["x_piso_pagina"] = ms / piso;
}

// The page floor of any list: `n` rows of its table read in key order (`chave`,
// its primary key's columns) through that index alone, which is what a page
// costs when an index serves the screen's filter and order, however the
// screen's own floor reads.
inline void ContaPisoDaPagina(benchmark::State& state, platform::db::Database& db, const std::string& tabela,
                              const std::string& chave, double ms, int n) {
    ContaPisoDaPaginaDe(state, db, tabela + " ORDER BY " + chave, {}, ms, n);
}

// The screen's time beside its floor measured in the same run.
// `serie` names the benchmark, whose sizes are told apart by its first argument.
inline void ContaEscala(benchmark::State& state, const std::string& serie, double ms, double piso, int linhas) {
    platform::sys::testing::Tamanhos(state, serie, ms);
    state.counters["piso_ms"] = piso;
    state.counters["x_piso"] = ms / piso;
    state.counters["ms_por_linha"] = ms / std::max(1, linhas);
}

// The benchmarks run with the windows offscreen; the process ends there, with
// 1 when a guard tripped, once the engine ended (platform/db/testing/bench_main.h).
[[noreturn]] inline int MainEscala(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application::Initialize(argc, argv);
    platform::db::ExitAfterEngine(platform::db::testing::RunBenchmarks(argc, argv));
}

}  // namespace platform::ui::testing
