// Importing a supplier's NF-e of 500 lines on the embedded engine: reading
// the signed XML, matching every line, verifying the signature and writing
// header, lines, stock and payables in one transaction.
#include <benchmark/benchmark.h>

#include <backoffice/purchases/importacao_service.h>
#include <fiscal/nfe/webservices/orvinfe.h>

#include "compras_fixture.h"
#include "nota_fornecedor.h"

namespace {

using namespace backoffice::purchases;

void Importa500Linhas(benchmark::State& state) {
    const std::string xml = backoffice::purchases::testing::NotaFornecedor(500, 3);
    for (auto _ : state) {
        state.PauseTiming();
        db::testing::TempDatabase tdb;
        backoffice::purchases::testing::ComprasBanco(tdb).Cadastros();
        state.ResumeTiming();
        fiscal::nfe::TOrviNFe nfe;
        nfe.NotasFiscais.LoadFromString(xml);
        DadosNotaXml d = CarregaDadosNota(nfe.NotasFiscais[0].NFe, platform::sys::Date());
        ImportacaoService s(tdb.Db(), 1);
        int codFor = 0;
        if (!s.Processa(d, codFor).empty()) state.SkipWithError("lines left without a product");
        benchmark::DoNotOptimize(s.Salva(d, xml, codFor, 1));
    }
}
BENCHMARK(Importa500Linhas)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
