#pragma once
// A benchmark run at several input sizes (1x, 10x, 100x) reports, beside the
// time of each size, how many times the time of the smallest size and of the
// next smaller size (run earlier in the same process) it took: counters "ms",
// "x_1x" and "x_anterior". Linear growth shows as about 10 and 100.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <string>

namespace platform::sys::testing {

// `tamanho` defaults to the benchmark's first argument.
inline void Tamanhos(benchmark::State& state, const std::string& serie, double ms, std::int64_t tamanho = -1) {
    static std::map<std::string, std::map<std::int64_t, double>> vistos;  // series -> size -> ms
    if (tamanho < 0) tamanho = state.range(0);
    auto& serieVista = vistos[serie];
    serieVista[tamanho] = ms;  // a size run again (the library's trial runs) keeps its last time
    state.counters["ms"] = ms;
    const auto menor = serieVista.begin();
    state.counters["x_1x"] = ms / menor->second;
    auto esta = serieVista.find(tamanho);
    if (esta != menor) state.counters["x_anterior"] = ms / std::prev(esta)->second;
}

}  // namespace platform::sys::testing
