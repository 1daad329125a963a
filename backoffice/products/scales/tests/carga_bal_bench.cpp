// The Toledo MGV6 file set for 10,000 products.
#include <benchmark/benchmark.h>

#include "backoffice/products/scales/carga_bal.h"
#include "backoffice/products/scales/tests/fixture.h"
#include "platform/sys/paths.h"

namespace {

using namespace backoffice::products::scales;

void BM_ToledoMGV6_10000(benchmark::State& state) {
    TOrviCargaBal bal;
    bal.Modelo = modToledoMGV6;
    TOrviCargaBal model;
    testing::FillFixture(model);
    for (int i = 0; i < 10000; ++i) {
        auto& it = bal.Produtos.New();
        it = model.Produtos[i % 2];
        it.Codigo = i + 1;
        it.Setor.Codigo = i % 40 + 1;
        it.Nutricional.Codigo = i % 500 + 1;
        it.Teclado.Tecla = i % 3 == 0 ? i % 99 + 1 : 0;
        it.InformacaoExtra.Receita = "Receita do produto " + std::to_string(i) + ": farinha, água e sal.";
        it.InformacaoExtra.Codigo = 0;
    }
    bal.Operadores.New() = model.Operadores[0];
    platform::sys::TempFolder tmp("mvscalebench");
    for (auto _ : state) bal.GerarArquivos(tmp.Path());
}
BENCHMARK(BM_ToledoMGV6_10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
