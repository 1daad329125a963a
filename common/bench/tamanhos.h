#pragma once
// A benchmark run at several input sizes (1x, 10x, 100x) reports, beside the
// time of each size, how many times the time of the smallest size and of the
// size before it (run earlier in the same process) it took: counters "ms",
// "x_1x" and "x_anterior". Linear growth shows as about 10 and 100.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>

namespace common::bench {

inline void Tamanhos(benchmark::State& state, const std::string& serie, double ms) {
    static std::map<std::string, std::pair<double, double>> vistos;  // series: smallest's ms, last ms
    state.counters["ms"] = ms;
    auto it = vistos.find(serie);
    if (it == vistos.end()) {
        vistos[serie] = {ms, ms};
        state.counters["x_1x"] = 1;
        return;
    }
    state.counters["x_1x"] = ms / it->second.first;
    state.counters["x_anterior"] = ms / it->second.second;
    it->second.second = ms;
}

}  // namespace common::bench
