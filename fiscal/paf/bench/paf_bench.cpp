// Signing a large PAF-ECF file (chunked digest) and writing a month's movement file.
#include <fstream>

#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include <platform/sys/paths.h>

#include "fiscal/paf/paf.h"
#include "../tests/registros_fixture.h"
#include "../tests/testkeys.h"

namespace {

using namespace fiscal::paf;

// Signing appends an EAD line to the file, so the file is written afresh before each timed call,
// and the pause keeps that writing out of the result. The private key reaches the signer through
// the callback.
void BM_AssinarArquivo16MB(benchmark::State& state) {
  platform::sys::TempFolder dir("paf-bench");
  std::string nome = dir.File("grande.txt");
  std::string linha = std::string(272, 'X') + "\r\n";
  TOrviEAD ead;
  ead.OnGetChavePrivada = [](std::string& c) { c = testing::Chaves().privada; };
  for (auto _ : state) {
    state.PauseTiming();
    {
      // The inner block ends before timing resumes, which closes and flushes the stream. Otherwise
      // the signer could open a file whose tail is still in the buffer.
      std::ofstream out(nome, std::ios::binary | std::ios::trunc);
      // Each line is 272 characters plus CR LF, so the division gives 61,230 lines or 16,777,020
      // bytes, just under 16 MiB.
      for (int i = 0; i < 16 * 1024 * 1024 / 274; ++i) out << linha;
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(ead.AssinarArquivoComEAD(nome, true));
  }
  state.SetBytesProcessed(state.iterations() * 16 * 1024 * 1024);
}
BENCHMARK(BM_AssinarArquivo16MB)->Unit(benchmark::kMillisecond);

// One printer, 10,000 coupons of 5 items and one payment each, written and signed.
void BM_MovimentoR10000Cupons(benchmark::State& state) {
  platform::sys::TempFolder dir("paf-bench");
  TOrviPAF paf;
  paf.SetPath(dir.Path());
  paf.OnPAFGetKeyRSA = [](std::string& c) { c = testing::Chaves().privada; };
  for (auto _ : state) {
    // Building the 10,000 coupons is setup; the time covers only the SaveToFile_RegistrosPAF call.
    state.PauseTiming();
    testing::Empresa(paf.PAF_U.RegistroU1);
    TRegistroR01* r01 = testing::NovoR01(paf.PAF_R);
    for (int c = 0; c < 10000; ++c) {
      TRegistroR04* r04 = r01->RegistroR04().New();
      r04->NUM_CONT = c;
      r04->COO = c;
      r04->DT_INI = testing::Dia();
      // Item numbers go in descending, from 5 to 1, so insertion order is the reverse of item
      // order.
      for (int i = 5; i >= 1; --i) {
        TRegistroR05* r05 = r04->RegistroR05.New();
        r05->NUM_ITEM = i;
        r05->DESC_ITEM = "Produto de teste";
        r05->VL_UNIT = testing::Cur(2.5);
      }
      r04->RegistroR07.New()->MP = "Dinheiro";
    }
    state.ResumeTiming();
    paf.SaveToFile_RegistrosPAF("movimento.txt");
  }
}
BENCHMARK(BM_MovimentoR10000Cupons)->Unit(benchmark::kMillisecond);

}  // namespace

MV_BENCHMARK_MAIN()
