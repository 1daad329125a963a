// A 200-item coupon through the component: frame, mirror and grand-total checks on a
// driver that answers at once.
#include <cstdlib>
#include <random>
#include <string>

#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include <platform/sys/paths.h>

#include "devices/ecf/component/ecf.h"
#include "../tests/fakes.h"

namespace {

using namespace devices::ecf;

class Memo : public TOrviECFMemo {
 public:
  std::size_t blocos = 0;
  void Adiciona(const std::string&) override { ++blocos; }
};

void BM_Cupom200Itens(benchmark::State& state) {
  // Every item rewrites the auxiliary file; a memory file system keeps the disk's
  // journal out of the figure (on disk the same run takes several times longer).
  // Only for this run: the receipt printer's benchmark beside it times the disk.
  const char* antes = std::getenv("TMPDIR");
  const std::string tmpdir = antes ? antes : "";
  struct Repoe {
    const char* antes;
    std::string valor;
    ~Repoe() { antes ? setenv("TMPDIR", valor.c_str(), 1) : unsetenv("TMPDIR"); }
  } repoe{antes, tmpdir};
  if (platform::sys::DirectoryExists("/dev/shm")) setenv("TMPDIR", "/dev/shm", 1);
  platform::sys::TempFolder dir("ecf-bench");
  std::random_device rd;
  std::string chave;
  for (int i = 0; i < 20; ++i) chave += static_cast<char>('a' + rd() % 26);
  fiscal::paf::TOrviAAC aac;
  aac.SetNomeArquivoAux(dir.File("config_paf.mvpdv"));
  aac.OnGetChave = [&](std::string& c) { c = chave; };
  aac.EfetuarFlush = false;  // the disk's flush time is not what is measured here
  aac.IdentPAF().Empresa.SetCNPJ("11222333000181");
  aac.IdentPAF().Empresa.RazaoSocial = "Orvi";
  aac.IdentPAF().Paf.Nome = "MVNFCe";
  aac.IdentPAF().Paf.SetVersao("1.0");
  aac.IdentPAF().ECFsAutorizados.New()->NumeroSerie = "BE01";
  aac.SalvarArquivo();
  TOrviECF ecf;
  auto d = std::make_unique<devices::ecf::testing::CaixaFalsa>();
  d->gt = 0;
  ecf.UsaDriver(std::move(d));
  ecf.SetAAC(&aac);
  Memo memo;
  ecf.Bobina().MemoBobina = &memo;
  for (auto _ : state) {
    ecf.AbreCupom();
    for (int i = 0; i < 200; ++i) ecf.VendeItem("7891000000" + std::to_string(i), "Produto de teste", "18", 1, 0.99);
    ecf.SubtotalizaCupom(0);
    ecf.EfetuaPagamento("01", 200);
    ecf.FechaCupom("Obrigado");
  }
}
BENCHMARK(BM_Cupom200Itens)->Unit(benchmark::kMillisecond);

}  // namespace

MV_BENCHMARK_MAIN()
