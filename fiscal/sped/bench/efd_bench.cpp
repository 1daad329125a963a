// Writing speed and memory of block C: 100,000 goods documents with 10 items each,
// written to a file in one go or in partial writes of 1,000 documents.
// Run one mode at a time under /usr/bin/time -v to read its peak memory:
//   fiscal_sped_bench --benchmark_filter=Parcial/100000   (or Inteiro/100000, .../10000)
// BM_EscritorContraLaco times the writer against a loop that only formats and writes
// lines of the same shape (the same bytes), the two in turns within one run, the best
// turn of each: the ratio is the writer's own cost (records, checks, counts, encoding)
// over plain formatting.
#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <platform/sys/datetime.h>

#include "fiscal/sped/efdicms/spedfiscal.h"

namespace {

using namespace fiscal::sped::efdicms;
using platform::sys::Currency;

constexpr int kItens = 10;
constexpr int kLote = 1000;

// A folder of this run's own, removed at the end.
class Pasta {
 public:
  Pasta() {
    std::random_device rd;
    // In memory when the machine has it: a disk's write-back would time the disk.
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    path_ = base / ("sped_bench_" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~Pasta() { std::filesystem::remove_all(path_); }
  std::string Texto() const { return path_.string() + "/"; }
  std::filesystem::path Arquivo(const std::string& nome) const { return path_ / nome; }

 private:
  std::filesystem::path path_;
};

void Prepara(TOrviSPEDFiscal& efd, const std::string& pasta) {
  efd.SetPath(pasta);
  efd.SetArquivo("efd_bench.txt");
  efd.SetDT_INI(platform::sys::EncodeDate(2024, 3, 1));
  efd.SetDT_FIN(platform::sys::EncodeDate(2024, 3, 31));
  auto& h = efd.Bloco_0().Registro0000New();
  h.COD_VER = TOrviVersaoLeiauteSPEDFiscal::vlVersao119;
  h.NOME = "MERCADO";
  h.CNPJ = "11222333000181";
  h.UF = "SP";
  h.IE = "110042490114";
  h.COD_MUN = 3550308;
  h.IND_ATIV = TOrviIndAtiv::atOutros;
  efd.Bloco_C().RegistroC001New().IND_MOV = TOrviIndMov::imComDados;
}

std::string Chave(int n) { return "3524031122233300018165001000000001100000000" + std::to_string(n % 10); }

void Documento(TBloco_C& c, int n) {
  auto& d = c.RegistroC100New();
  d.IND_OPER = TOrviIndOper::tpSaidaPrestacao;
  d.COD_MOD = "65";
  d.SER = "1";
  d.NUM_DOC = std::to_string(n);
  d.CHV_NFE = Chave(n);
  d.DT_DOC = d.DT_E_S = platform::sys::EncodeDate(2024, 3, 1 + n % 28);
  d.VL_DOC = d.VL_MERC = Currency::FromRaw(1234500);
  for (int i = 1; i <= kItens; ++i) {
    auto& it = c.RegistroC170New();
    it.NUM_ITEM = std::to_string(i);
    it.COD_ITEM = "P" + std::to_string(i);
    it.QTD = 1.5;
    it.UNID = "UN";
    it.VL_ITEM = Currency::FromRaw(123450);
    it.CST_ICMS = "000";
    it.CFOP = "5102";
    it.VL_BC_ICMS = it.VL_ITEM;
    it.ALIQ_ICMS = Currency(18);
    it.VL_ICMS = Currency::FromRaw(22221);
    it.CST_PIS = "01";
    it.ALIQ_PIS_PERC = Currency::FromRaw(16500);
  }
}

void Escreve(benchmark::State& state, bool parcial) {
  const int kDocumentos = static_cast<int>(state.range(0));
  Pasta pasta;
  std::size_t linhas = 0;
  for (auto _ : state) {
    TOrviSPEDFiscal efd;
    Prepara(efd, pasta.Texto());
    if (parcial) {
      efd.IniciaGeracao();
      for (int n = 0; n < kDocumentos; ++n) {
        Documento(efd.Bloco_C(), n);
        if ((n + 1) % kLote == 0) efd.WriteBloco_C(false);
      }
      efd.WriteBloco_9();
      efd.CancelaGeracao();
    } else {
      for (int n = 0; n < kDocumentos; ++n) Documento(efd.Bloco_C(), n);
      efd.SaveFileTXT();
    }
    linhas = static_cast<std::size_t>(kDocumentos) * (1 + kItens);
  }
  state.counters["linhas_por_segundo"] =
      benchmark::Counter(static_cast<double>(linhas), benchmark::Counter::kIsIterationInvariantRate);
}

// --- the plain loop: the same lines, formatted straight into one buffer ---

// Amount of ten-thousandths with `casas` (2 to 4) decimals, halves to even, decimal comma.
void Valor(std::string& s, std::int64_t raw4, int casas) {
  std::int64_t div = casas == 2 ? 100 : casas == 4 ? 1 : 10;
  std::int64_t q = raw4 / div, r = raw4 % div;
  if (r * 2 > div || (r * 2 == div && (q & 1))) ++q;
  std::int64_t escala = casas == 2 ? 100 : casas == 4 ? 10000 : 1000;
  char buf[32];
  buf[0] = '|';
  char* p = std::to_chars(buf + 1, buf + sizeof buf, q / escala).ptr;
  *p++ = ',';
  std::int64_t frac = q % escala;
  for (std::int64_t d = escala / 10; d > 0; d /= 10) *p++ = static_cast<char>('0' + frac / d % 10);
  s.append(buf, static_cast<std::size_t>(p - buf));
}
void Inteiro(std::string& s, int v) {
  char buf[16];
  s.append(buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf));
}
void Texto(std::string& s, std::string_view t) { s.append(1, '|').append(t); }

void LinhasDoLaco(std::string& s, int n) {
  const int dia = 1 + n % 28;
  const char data[] = {static_cast<char>('0' + dia / 10), static_cast<char>('0' + dia % 10), '0', '3', '2', '0', '2', '4', 0};
  s.append("|C100|1|0||65|00|1|");
  Inteiro(s, n);
  Texto(s, Chave(n));
  Texto(s, data);
  Texto(s, data);
  Valor(s, 1234500, 2);
  s.append("|0");
  Valor(s, 0, 2);
  Valor(s, 0, 2);
  Valor(s, 1234500, 2);
  s.append("|0");
  for (int k = 0; k < 5; ++k) Valor(s, 0, 2);
  s.append("||||||||\r\n");
  for (int i = 1; i <= kItens; ++i) {
    s.append("|C170|");
    Inteiro(s, i);
    s.append("|P");
    Inteiro(s, i);
    s.append("|");
    Valor(s, 15000, 5 - 1);  // 1,5000 written with five decimals below
    s.append("0|UN");
    Valor(s, 123450, 2);
    Valor(s, 0, 2);
    s.append("|0|000|5102|");
    Valor(s, 123450, 2);
    Valor(s, 180000, 2);
    Valor(s, 22221, 2);
    for (int k = 0; k < 3; ++k) Valor(s, 0, 2);
    s.append("|0||");
    for (int k = 0; k < 3; ++k) Valor(s, 0, 2);
    s.append("|01|");
    Valor(s, 16500, 4);
    s.append("||||||||||||\r\n");
  }
}

using Relogio = std::chrono::steady_clock;
double Segundos(Relogio::time_point a, Relogio::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// One turn of the writer, as a large file is written (1,000 documents filled, then
// written and freed; only the writing is timed). Block 9 closes the file and puts it in
// place, flushed to disk: timed apart (`fechamento`).
double VezEscritor(const Pasta& pasta, int documentos, double& fechamento) {
  TOrviSPEDFiscal efd;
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
  t = Relogio::now();
  efd.WriteBloco_9();
  fechamento = Segundos(t, Relogio::now());
  return tempo;
}

// One turn of the loop writing the same lines to a file of its own (the last turn's
// file removed before the clock starts).
double VezLaco(const Pasta& pasta, int documentos) {
  std::filesystem::remove(pasta.Arquivo("laco.txt"));
  const auto t = Relogio::now();
  std::FILE* f = std::fopen(pasta.Arquivo("laco.txt").c_str(), "wb");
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
// of each.
void BM_EscritorContraLaco(benchmark::State& state) {
  const int kDocumentos = static_cast<int>(state.range(0));
  constexpr int kVezes = 7;
  Pasta pasta;
  double escritor = 0, laco = 0, fechamento = 0;
  for (auto _ : state) {
    escritor = laco = fechamento = 1e9;
    for (int v = 0; v < kVezes; ++v) {
      double f = 0;
      escritor = std::min(escritor, VezEscritor(pasta, kDocumentos, f));
      fechamento = std::min(fechamento, f);
      laco = std::min(laco, VezLaco(pasta, kDocumentos));
    }
    state.SetIterationTime(escritor + laco);
  }
  // The loop's lines must be the writer's (a shape check, not a timing).
  std::ifstream a(pasta.Arquivo("efd_bench.txt")), b(pasta.Arquivo("laco.txt"));
  std::string la, lb;
  while (std::getline(a, la) && la.rfind("|C100|", 0) != 0) {
  }
  for (int i = 0; i < 1 + kItens && std::getline(b, lb); ++i) {
    if (la != lb) {
      state.SkipWithError(("shape differs:\n  writer " + la + "\n  loop   " + lb).c_str());
      return;
    }
    std::getline(a, la);
  }
  const double linhas = static_cast<double>(kDocumentos) * (1 + kItens);
  state.counters["escritor_linhas_s"] = linhas / escritor;
  state.counters["laco_linhas_s"] = linhas / laco;
  state.counters["razao"] = escritor / laco;
  state.counters["fechamento_s"] = fechamento;
}

void BM_Parcial(benchmark::State& state) { Escreve(state, true); }
void BM_Inteiro(benchmark::State& state) { Escreve(state, false); }

// 100,000 documents is the target; 10,000 shows that partial writes keep memory flat.
BENCHMARK(BM_Parcial)->Arg(100000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Inteiro)->Arg(100000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EscritorContraLaco)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace

MV_BENCHMARK_MAIN()
