// Reading a 500-item NF-e from its file into the model (the file's text,
// the parse and every group of every item), against `xmllint --noout`
// parsing the same file, run as its own process and timed in the same run.
// Counter "ratio" is our reading / xmllint, each at its fastest run (the
// machine is shared); "xmllint_ms" is xmllint's fastest. xmllint is taken from
// $MV_XMLLINT or PATH; without it only our time shows.
//   fiscal_nfe_leitura_bench
#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include <fiscal/nfe/nfexmlwriter.h>
#include <fiscal/nfe/readers/nfexmlreader.h>
#include <fiscal/nfe/tests/nfebuilders.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that xmllint
// inherits our environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace fiscal::nfe;
using fiscal::nfe::testing::Money;
using Clock = std::chrono::steady_clock;

// Used both to build the note and to check the reading, so the two cannot drift apart.
constexpr int kItens = 500;

// Fills a note through the test builders, adds up its totals while the items are made, and returns
// the XML text that both readers will parse.
std::string Nota500() {
  TNFe nfe;
  testing::makeIde(nfe, 55, 1001);
  testing::makeEmit(nfe);
  testing::makeDest(nfe);
  Currency total;
  for (int i = 0; i < kItens; ++i) {
    // Even and odd items alternate between two products, so neighbouring items differ in text,
    // quantity and tax values. The amounts fit the prices: 3 x 120.00 = 360.00, and 10.5 x 4.7619
    // = 49.99995, given as 50.00.
    const bool lata = i % 2 == 0;
    auto& d = testing::makeItem(nfe, lata ? "REFRIGERANTE LATA CX 12" : "BISCOITO RECHEADO 140G",
                                lata ? "3" : "10.5", lata ? 120.0 : 4.7619, lata ? "360.00" : "50.00");
    d.Prod.cEAN = d.Prod.cEANTrib = lata ? "7891000100103" : "7891000200100";
    d.Prod.CEST = "0300700";
    d.Prod.vDesc = Money(lata ? "1.50" : "0");
    auto& icms = d.Imposto.ICMS;
    icms.CST = cst00;
    icms.modBC = dbiValorOperacao;
    icms.vBC = d.Prod.vProd;
    icms.pICMS = Money("18");
    // The rate is a percentage, hence the division by 100: 360.00 x 18 / 100 = 64.80. PIS and
    // COFINS below follow the same pattern.
    icms.vICMS = d.Prod.vProd * Money("18") / Currency(100);
    d.Imposto.PIS.CST = pis01;
    d.Imposto.PIS.vBC = d.Prod.vProd;
    d.Imposto.PIS.pPIS = Money("1.65");
    d.Imposto.PIS.vPIS = d.Prod.vProd * Money("1.65") / Currency(100);
    d.Imposto.COFINS.CST = cof01;
    d.Imposto.COFINS.vBC = d.Prod.vProd;
    d.Imposto.COFINS.pCOFINS = Money("7.6");
    d.Imposto.COFINS.vCOFINS = d.Prod.vProd * Money("7.6") / Currency(100);
    d.infAdProd = "LOTE " + std::to_string(i);
    total += d.Prod.vProd;
    nfe.Total.ICMSTot.vBC += icms.vBC;
    nfe.Total.ICMSTot.vICMS += icms.vICMS;
    nfe.Total.ICMSTot.vPIS += d.Imposto.PIS.vPIS;
    nfe.Total.ICMSTot.vCOFINS += d.Imposto.COFINS.vCOFINS;
    nfe.Total.ICMSTot.vDesc += d.Prod.vDesc;
  }
  nfe.Total.ICMSTot.vProd = total;
  // Needs the finished sums from the loop: 250 x 360.00 + 250 x 50.00 = 102500.00 of products,
  // less 250 x 1.50 = 375.00 of discount, leaves 102125.00. The single payment below copies this
  // value, so it must come after.
  nfe.Total.ICMSTot.vNF = total - nfe.Total.ICMSTot.vDesc;
  nfe.Transp.modFrete = mfSemFrete;
  auto& pag = nfe.pag.New();
  pag.tPag = fpDinheiro;
  pag.vPag = nfe.Total.ICMSTot.vNF;
  TNFeXmlWriter w(nfe);
  w.GerarXml();
  return w.Xml();
}

// A non-empty MV_XMLLINT is returned without checking that it can run; a bad path shows up later
// as a failed run. Otherwise three fixed folders are tried in order. An empty result means not
// found.
std::string Xmllint() {
  if (const char* p = std::getenv("MV_XMLLINT")) return p;
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
    if (access((std::string(dir) + "/xmllint").c_str(), X_OK) == 0) return std::string(dir) + "/xmllint";
  return {};
}

// Wall time of `xmllint --noout file`; negative when it failed.
double RodaXmllint(const std::string& xmllint, const std::string& arquivo) {
  // argv needs writable, null-terminated text, so the arguments are copied into local strings that
  // live until the child has been waited for.
  std::string a0 = xmllint, a1 = "--noout", a2 = arquivo;
  char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
  // The clock starts before the spawn, so the result includes starting the process and not just
  // the parsing.
  const auto t0 = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, xmllint.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const double s = std::chrono::duration<double>(Clock::now() - t0).count();
  // Only a normal exit with code 0 gives a time. A signal or any other exit code gives -1.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

void Le500Itens(benchmark::State& state) {
  // mkdtemp overwrites the six X characters in place, so tmpl holds the real folder name only
  // after the call.
  std::string tmpl = (fs::temp_directory_path() / "mvnfe-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const fs::path dir = tmpl;
  const std::string arquivo = (dir / "nfe500.xml").string();
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the first read.
  std::ofstream(arquivo, std::ios::binary) << Nota500();
  const std::string xmllint = Xmllint();
  // Both minimums start far above any real time, so the first run replaces them.
  double nosso = 1e9, piso = 1e9;
  bool semPiso = xmllint.empty();
  for (auto _ : state) {
    const auto t0 = Clock::now();
    TNFe nfe;
    TNFeXmlReader r(&nfe);
    r.CarregarArquivo(arquivo);
    r.LerXml();
    // Taken before the item check and the xmllint run, so neither enters our time. Destroying the
    // model is left out as well.
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    if (nfe.Det.Count() != kItens) state.SkipWithError("items missing");
    state.SetIterationTime(s);
    nosso = std::min(nosso, s);
    // xmllint runs right after each of our readings, so both meet a similar load on the machine.
    if (!semPiso) {
      const double p = RodaXmllint(xmllint, arquivo);
      // One failure ends the comparison. The -1 then reaches piso, but the semPiso return below
      // leaves before piso is reported.
      if (p < 0) semPiso = true;
      piso = std::min(piso, p);
    }
  }
  fs::remove_all(dir);
  if (semPiso) {
    std::fprintf(stderr, "xmllint skipped: %s\n", xmllint.empty() ? "not found (set MV_XMLLINT)" : "it failed");
    return;
  }
  state.counters["xmllint_ms"] = piso * 1e3;
  // Below 1 our reading is the faster one: 15 ms against 20 ms gives 0.75.
  state.counters["ratio"] = nosso / piso;
}
// Manual time makes the report use the value from SetIterationTime instead of the whole loop body,
// which also holds the xmllint run.
BENCHMARK(Le500Itens)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);

}  // namespace

MV_BENCHMARK_MAIN()
