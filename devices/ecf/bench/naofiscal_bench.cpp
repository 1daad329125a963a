// The receipt printer (non-fiscal emulation) selling coupons of 30, 300 and
// 3,000 items on a pseudo-terminal, the state file on disk: the mean time of an
// item over the coupon and of its last 30 items, beside two floors timed after
// each item: the item's state section written by a bare forced append to a file
// of its own, and the same with the page of memory sections each item changes. Targets: the
// coupon within 2x of the second floor, and an item at 3,000 within 1.5x of at 30.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include <platform/device/device.h>
#include <platform/device/ptypeer.h>
#include <platform/device/simpeer.h>
#include <platform/sys/paths.h>

#include "devices/ecf/emulated/ecfnaofiscal.h"

namespace {

using namespace devices::ecf;
namespace dev = platform::device;
using Relogio = std::chrono::steady_clock;

class Sim : public TOrviECFMensagens {
 public:
  bool Pergunta(const std::string&) override { return true; }
  void Erro(const std::string&) override {}
};

// The item's state section, as the state file holds it.
std::string Secao(int i) {
  return "[Item_Cupom" + std::to_string(i) + "]\r\nDescricao=PRODUTO DE TESTE " + std::to_string(i) +
         "\r\nCodigo=7891000" + std::to_string(i) +
         "\r\nQtd=1\r\nValorUnit=0,99\r\nPosAliq=3\r\nBaseICMS=0,99\r\nDesconto=0\r\n";
}

double Segundos(Relogio::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_NaoFiscalCupom(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int ultimos = std::min(n, 30);
  double item = 0, fim = 0, piso = 0, pisoMemoria = 0;
  for (auto _ : state) {
    state.PauseTiming();
    platform::sys::TempFolder dir("ecf-nf-bench");
    auto peer = std::make_shared<dev::TSimulatedPeer>();
    dev::TPtyPeer pty(peer);
    dev::TOrviDevice device;
    device.SetPorta(pty.SlavePath());
    Sim sim;
    TOrviECFNaoFiscal ecf(&device);
    ecf.Mensagens = &sim;
    ecf.SetNomeArqINI(dir.File("OrviECF001.INI"));
    ecf.LinhasEntreCupons = 0;
    ecf.IntervaloAposComando = 1;
    ecf.Ativar();
    ecf.ProgramaAliquota(18, 'T', "");
    ecf.AbreCupom();
    state.ResumeTiming();
    // Each item followed by its floors' appends, so that all three meet the
    // disk as it is at that moment (the machine is shared).
    const std::string memoria(4096, ';');
    const int fd = ::open(dir.File("piso.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const int fd2 = ::open(dir.File("piso_memoria.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const auto anexa = [&](int f, const std::string& s) {
      if (::write(f, s.data(), s.size()) != static_cast<ssize_t>(s.size()) || ::fdatasync(f) != 0)
        state.SkipWithError("append failed");
    };
    double somaItens = 0, somaUltimos = 0, somaPiso = 0, somaPisoMemoria = 0;
    for (int i = 0; i < n; ++i) {
      const auto t0 = Relogio::now();
      ecf.VendeItem("7891000" + std::to_string(i), "PRODUTO DE TESTE " + std::to_string(i), "04", 1, 0.99, 0, "UN",
                    "%", "D", 0);
      const auto t1 = Relogio::now();
      const std::string secao = Secao(i);
      anexa(fd, secao);
      const auto t2 = Relogio::now();
      anexa(fd2, memoria + secao);
      const auto t3 = Relogio::now();
      somaItens += Segundos(t1 - t0);
      if (i >= n - ultimos) somaUltimos += Segundos(t1 - t0);
      somaPiso += Segundos(t2 - t1);
      somaPisoMemoria += Segundos(t3 - t2);
    }
    ::close(fd);
    ::close(fd2);
    item = somaItens / n;
    fim = somaUltimos / ultimos;
    piso = somaPiso / n;
    pisoMemoria = somaPisoMemoria / n;
  }
  state.counters["item_ms"] = item * 1e3;
  state.counters["ultimos_ms"] = fim * 1e3;
  state.counters["piso_ms"] = piso * 1e3;
  state.counters["cupom_sobre_piso"] = piso > 0 ? item / piso : 0;
  state.counters["piso_memoria_ms"] = pisoMemoria * 1e3;
  // The coupon within 2x of the same state (items and memory page) written by bare forced appends.
  platform::db::testing::Ratio(state, "x_cupom_sobre_piso_memoria", pisoMemoria > 0 ? item / pisoMemoria : 0, 2);
  // Flat per item: an item of a 3,000-item coupon within 1.5x of one of a
  // 30-item coupon (the sizes run in that order; a filter leaving out 30 skips it).
  static double itemDe30 = 0;
  if (n == 30) itemDe30 = item;
  if (n == 3000 && itemDe30 > 0) platform::db::testing::Ratio(state, "x_item_sobre_30", item / itemDe30, 1.5);
}
BENCHMARK(BM_NaoFiscalCupom)->Arg(30)->Arg(300)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
