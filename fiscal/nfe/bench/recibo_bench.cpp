// An asynchronous NF-e batch at the tax-service simulator with the back
// office's receipt settings (AguardarConsultaRet 15000, AjustaAguardaConsultaRet
// on) and the waits really slept: the time from the send to the authorised
// file on disk. The receipt is asked after the answer's tMed (1 s at the
// simulator), not after the whole configured wait.
// Run: build/fiscal/nfe/bench/fiscal_nfe_recibo_bench (MV_SHARED_DATA with the schemas).
#include <fiscal/nfe/webservices/orvinfe.h>

#include <fiscal/dfe/fusohorario.h>
#include <fiscal/dfe/testing/simuladorsefaz.h>
#include <platform/cert/tests/testpki.h>
#include <platform/sys/paths.h>

#include "../tests/nfebuilders.h"
#include "../tests/nfexmlwriter_docs.h"
#include "../tests/schemafolder.h"
#include "../tests/webservices/no_simulador.h"

#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

using namespace fiscal::nfe;

void EnvioAteOArquivoAutorizado(benchmark::State& state) {
  const std::string pasta = fiscal::nfe::testing::NewestSchemaFolder();
  if (pasta.empty()) {
    platform::db::testing::Skip(state, "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe");
    return;
  }
  const auto fuso = fiscal::dfe::FusoHorarioConfigurado();
  platform::sys::TempFolder dir{"recibo-bench"};
  fiscal::dfe::testing::SimuladorSefaz sim(pasta + "/");
  TOrviNFe nfe;
  fiscal::nfe::testing::LigaAoSimulador(nfe, pasta, dir.Path(), sim, 5000);
  nfe.Configuracoes().WebServices().AguardarConsultaRet = 15000;
  nfe.Configuracoes().WebServices().AjustaAguardaConsultaRet = true;
  int numero = 1000;
  for (auto _ : state) {
    nfe.NotasFiscais.Clear();
    NotaFiscal& n = nfe.NotasFiscais.Add();
    fiscal::nfe::testing::makeNFeSimples01(n.NFe);
    fiscal::nfe::testing::emitidaAgora(n.NFe);
    n.NFe.Ide.nNF = ++numero;
    const auto inicio = std::chrono::steady_clock::now();
    nfe.Enviar(std::to_string(numero), false, false);
    if (!std::filesystem::exists(n.CalcularNomeArquivoCompleto())) state.SkipWithError("no authorised file");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
  }
  fiscal::dfe::ConfigurarFusoHorario(fuso);
}
BENCHMARK(EnvioAteOArquivoAutorizado)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

MV_BENCHMARK_MAIN()
