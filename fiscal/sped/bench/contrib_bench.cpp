// Writing speed and memory of block C of the EFD Contribuições file: documents of 10
// items written in pieces of 1,000 documents (each piece freed once written).
// Run one size at a time under /usr/bin/time -v to read its peak memory:
//   fiscal_sped_contrib_bench --benchmark_filter=Pecas/100000   (or Pecas/10000)
// The counter peak_rss_mb is the process's peak resident size after the run; it stays
// flat as documents grow because only one piece is ever held.
// BM_EscritorContraLaco: the writer against a bare loop writing the same lines, taken in
// turns, the best turn of each; `razao` = writer / loop.
#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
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
    // In memory when the machine has it: a disk's write-back would time the disk.
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    path_ = base / ("contrib_bench_" + std::to_string(rd()));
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

// --- the bare loop: the same lines, formatted straight into one buffer ---

// A value of ten-thousandths with `casas` (2 to 4) decimals, halves to even, decimal comma.
void Valor(std::string& s, std::int64_t raw4, int casas) {
  const std::int64_t div = casas == 2 ? 100 : casas == 4 ? 1 : 10;
  std::int64_t q = raw4 / div;
  const std::int64_t r = raw4 % div;
  if (r * 2 > div || (r * 2 == div && (q & 1))) ++q;
  const std::int64_t escala = casas == 2 ? 100 : casas == 4 ? 10000 : 1000;
  char buf[32];
  buf[0] = '|';
  char* p = std::to_chars(buf + 1, buf + sizeof buf, q / escala).ptr;
  *p++ = ',';
  const std::int64_t frac = q % escala;
  for (std::int64_t d = escala / 10; d > 0; d /= 10) *p++ = static_cast<char>('0' + frac / d % 10);
  s.append(buf, static_cast<std::size_t>(p - buf));
}
void Inteiro(std::string& s, int v) {
  char buf[16];
  s.append(buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf));
}

void LinhasDoLaco(std::string& s, int n) {
  const int dia = 1 + n % 28;
  const char data[] = {'|', static_cast<char>('0' + dia / 10), static_cast<char>('0' + dia % 10), '0', '3', '2', '0',
                       '2', '4', 0};
  s.append("|C100|1|0||65|00|1|");
  Inteiro(s, n);
  s.append("|3524031122233300018165001000000001100000000");
  Inteiro(s, n % 10);
  s.append(data).append(data);
  Valor(s, 1234500, 2);
  s.append("|0");
  Valor(s, 0, 2);
  Valor(s, 0, 2);
  Valor(s, 1234500, 2);
  s.append("|0");
  for (int k = 0; k < 12; ++k) Valor(s, 0, 2);
  s.append("|\r\n");
  for (int i = 1; i <= kItens; ++i) {
    s.append("|C170|");
    Inteiro(s, i);
    s.append("|P");
    Inteiro(s, i);
    s.append("|");
    Valor(s, 15000, 4);
    s.append("0|UN");
    Valor(s, 123450, 2);
    Valor(s, 0, 2);
    s.append("|0|000|5102|");
    for (int k = 0; k < 6; ++k) Valor(s, 0, 2);
    s.append("|0|00||||");
    s.append("|01");
    Valor(s, 123500, 2);  // the base is a double, 12.345 rounding up
    Valor(s, 16500, 4);
    s.append("||");
    Valor(s, 2000, 2);
    s.append("|01");
    Valor(s, 123500, 2);
    Valor(s, 76000, 4);
    s.append("||");
    Valor(s, 9400, 2);
    s.append("||\r\n");
  }
}

struct Medida {
  double escritor = 0, laco = 0;
};
std::map<int, Medida>& Medidas() {
  static std::map<int, Medida> m;
  return m;
}

using Relogio = std::chrono::steady_clock;
double Segundos(Relogio::time_point a, Relogio::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// One turn of the writer: block C filled and written in pieces of 1,000 documents, only
// the writing timed (block 9, which closes the file and puts it in place, is not).
double VezEscritor(const Pasta& pasta, int documentos) {
  TOrviSPEDPisCofins efd;
  Prepara(efd, pasta.Texto());
  double tempo = 0;
  auto t = Relogio::now();
  efd.IniciaGeracao();
  tempo += Segundos(t, Relogio::now());
  for (int n = 0; n < documentos; ++n) {
    Documento(efd.Bloco_C(), n);
    if ((n + 1) % kLote == 0 || n + 1 == documentos) {
      t = Relogio::now();
      efd.WriteBloco_C(false);
      tempo += Segundos(t, Relogio::now());
    }
  }
  efd.WriteBloco_C(true);
  efd.WriteBloco_9();
  return tempo;
}

// One turn of the loop: the same lines to a file of its own (the last turn's file is
// removed before the clock starts, as the writer's is).
double VezLaco(const Pasta& pasta, int documentos) {
  const std::string nome = pasta.Texto() + "laco.txt";
  std::filesystem::remove(nome);
  const auto t = Relogio::now();
  std::FILE* f = std::fopen(nome.c_str(), "wb");
  std::string buffer;
  for (int n = 0; n < documentos; ++n) {
    LinhasDoLaco(buffer, n);
    if (buffer.size() > (1 << 16)) {
      std::fwrite(buffer.data(), 1, buffer.size(), f);
      buffer.clear();
    }
  }
  std::fwrite(buffer.data(), 1, buffer.size(), f);
  std::fclose(f);
  return Segundos(t, Relogio::now());
}

// Both in one run, in turns (a shared machine's load reaches both alike), the best turn
// of each: the writer against the bare loop writing the same lines.
void BM_EscritorContraLaco(benchmark::State& state) {
  const int documentos = static_cast<int>(state.range(0));
  const int vezes = documentos >= 100000 ? 7 : documentos >= 10000 ? 15 : 41;
  Pasta pasta;
  double escritor = 0, laco = 0;
  for (auto _ : state) {
    escritor = laco = 1e9;
    for (int v = 0; v < vezes; ++v) {
      escritor = std::min(escritor, VezEscritor(pasta, documentos));
      laco = std::min(laco, VezLaco(pasta, documentos));
    }
    state.SetIterationTime(escritor + laco);
  }
  // The loop's lines must be the writer's, byte for byte (a check, not a timing).
  std::ifstream a(pasta.Texto() + "contrib_bench.txt", std::ios::binary), b(pasta.Texto() + "laco.txt", std::ios::binary);
  std::string la, lb;
  while (std::getline(a, la) && la.rfind("|C100|", 0) != 0) {
  }
  for (int i = 0; i < documentos * (1 + kItens); ++i) {
    std::getline(b, lb);
    if (la != lb) {
      state.SkipWithError(("lines differ:\n  writer " + la + "\n  loop   " + lb).c_str());
      return;
    }
    std::getline(a, la);
  }
  Medidas()[documentos] = {escritor, laco};
  state.counters["linhas"] = documentos * (1 + kItens);
  state.counters["vezes"] = vezes;
  state.counters["escritor_s"] = escritor;
  state.counters["laco_s"] = laco;
  state.counters["razao"] = escritor / laco;
}
// 1x, 10x and 100x: 11,000, 110,000 and 1.1 million lines.
BENCHMARK(BM_EscritorContraLaco)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  const int rc = platform::db::testing::RunBenchmarks(argc, argv);
  // Growth between sizes: 10x the lines should take about 10x the time.
  const Medida* antes = nullptr;
  int docsAntes = 0;
  for (const auto& [docs, m] : Medidas()) {
    std::printf("contrib %7d docs: escritor %.3f s, laco %.3f s, razao %.2f", docs, m.escritor, m.laco,
                m.escritor / m.laco);
    if (antes) std::printf(", x%.1f o tempo de %d docs", m.escritor / antes->escritor, docsAntes);
    std::printf("\n");
    antes = &m;
    docsAntes = docs;
  }
  platform::db::ExitAfterEngine(rc);
}
