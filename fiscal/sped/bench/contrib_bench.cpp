// Writing speed and memory of block C of the EFD Contribuições file: documents of 10
// items written in pieces of 1,000 documents (each piece freed once written).
// Run one size at a time under /usr/bin/time -v to read its peak memory:
//   fiscal_sped_contrib_bench --benchmark_filter=Pecas/100000   (or Pecas/10000)
// The counter peak_rss_mb is the process's peak resident size after the run; it stays
// flat as documents grow because only one piece is ever held.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <random>
#include <string>

#include <platform/sys/datetime.h>

#include "fiscal/sped/efdcontrib/spedpiscofins.h"

namespace {

using namespace fiscal::sped::efdcontrib;
using platform::sys::Currency;

constexpr int kItens = 10;
constexpr int kLote = 1000;

class Pasta {
 public:
  Pasta() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("contrib_bench_" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~Pasta() { std::filesystem::remove_all(path_); }
  std::string Texto() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

void Prepara(TOrviSPEDPisCofins& efd, const std::string& pasta) {
  efd.SetPath(pasta);
  efd.SetArquivo("contrib_bench.txt");
  efd.SetDT_INI(platform::sys::EncodeDate(2024, 3, 1));
  efd.SetDT_FIN(platform::sys::EncodeDate(2024, 3, 31));
  auto& h = efd.Bloco_0().Registro0000New();
  h.COD_VER = TOrviVersaoLeiauteSPEDContribuicoes::vlVersao320;
  h.NOME = "MERCADO";
  h.CNPJ = "11222333000181";
  h.UF = "SP";
  h.COD_MUN = 3550308;
  efd.Bloco_C().RegistroC001New().IND_MOV = TOrviIndMov::imComDados;
  efd.Bloco_C().RegistroC010New().CNPJ = "11222333000181";
}

void Documento(TBloco_C& c, int n) {
  auto& d = c.RegistroC100New();
  d.IND_OPER = TOrviIndTipoOper::tpSaidaPrestacao;
  d.COD_MOD = "65";
  d.SER = "1";
  d.NUM_DOC = std::to_string(n);
  d.CHV_NFE = "3524031122233300018165001000000001100000000" + std::to_string(n % 10);
  d.DT_DOC = d.DT_E_S = platform::sys::EncodeDate(2024, 3, 1 + n % 28);
  d.VL_DOC = d.VL_MERC = Currency::FromRaw(1234500);
  for (int i = 1; i <= kItens; ++i) {
    auto& it = c.RegistroC170New();
    it.NUM_ITEM = std::to_string(i);
    it.COD_ITEM = "P" + std::to_string(i);
    it.QTD = 1.5;
    it.UNID = "UN";
    it.VL_ITEM = Currency::FromRaw(123450);
    it.CST_ICMS = TOrviCstIcms::sticmsTributadaIntegralmente;
    it.CFOP = "5102";
    it.VL_BC_PIS = 12.345;
    it.ALIQ_PIS_PERC = 1.65;
    it.VL_PIS = 0.2;
    it.VL_BC_COFINS = 12.345;
    it.ALIQ_COFINS_PERC = 7.6;
    it.VL_COFINS = 0.94;
  }
}

double PicoMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kB on Linux
}

void BM_Pecas(benchmark::State& state) {
  const int documentos = static_cast<int>(state.range(0));
  std::int64_t linhas = 0;
  for (auto _ : state) {
    Pasta pasta;
    TOrviSPEDPisCofins efd;
    Prepara(efd, pasta.Texto());
    efd.IniciaGeracao();
    for (int n = 0; n < documentos; ++n) {
      Documento(efd.Bloco_C(), n);
      if ((n + 1) % kLote == 0) efd.WriteBloco_C(false);
    }
    efd.WriteBloco_C(true);
    efd.WriteBloco_9();
    linhas = efd.Bloco_9().Registro9999.QTD_LIN;
    efd.SaveFileTXT();
  }
  state.counters["linhas_por_s"] =
      benchmark::Counter(static_cast<double>(linhas) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["peak_rss_mb"] = PicoMb();
}
BENCHMARK(BM_Pecas)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
BENCHMARK_MAIN();
