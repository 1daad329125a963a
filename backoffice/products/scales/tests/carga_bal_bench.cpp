// The Toledo MGV6 file set for 100, 1,000 and 10,000 products: counter "ms"
// (the fastest run) and its growth against the smaller loads ("x_1x",
// "x_anterior").
#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include "backoffice/products/scales/carga_bal.h"
#include "backoffice/products/scales/tests/fixture.h"
#include "platform/sys/paths.h"

#include <platform/sys/testing/tamanhos.h>

#include <algorithm>
#include <chrono>

namespace {

using namespace backoffice::products::scales;

// Only GerarArquivos is timed: the products, cloned in turn from the two fixture items, and the
// folder are set up before the loop. Each run writes into the same folder again.
void BM_ToledoMGV6(benchmark::State& state) {
    TOrviCargaBal bal;
    bal.Modelo = modToledoMGV6;
    TOrviCargaBal model;
    testing::FillFixture(model);
    for (int i = 0; i < state.range(0); ++i) {
        auto& it = bal.Produtos.New();
        it = model.Produtos[i % 2];
        it.Codigo = i + 1;
        // Sectors repeat after 40 products and nutrition codes after 500, so larger loads contain
        // many repeats, while the recipe texts all differ.
        it.Setor.Codigo = i % 40 + 1;
        it.Nutricional.Codigo = i % 500 + 1;
        // Every third product has a key: i = 0, 3, 6 give 1, 4, 7 and so on up to 97, then from 1
        // again.
        it.Teclado.Tecla = i % 3 == 0 ? i % 99 + 1 : 0;
        it.InformacaoExtra.Receita = "Receita do produto " + std::to_string(i) + ": farinha, água e sal.";
        it.InformacaoExtra.Codigo = 0;
    }
    bal.Operadores.New() = model.Operadores[0];
    platform::sys::TempFolder tmp("mvscalebench");
    double melhor = 1e9;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        bal.GerarArquivos(tmp.Path());
        melhor = std::min(melhor, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    platform::sys::testing::Tamanhos(state, "toledo_mgv6", melhor);
}
BENCHMARK(BM_ToledoMGV6)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

MV_BENCHMARK_MAIN()
