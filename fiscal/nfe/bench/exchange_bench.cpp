// Speed of the exchange forms on a document of 990 items (the most an INI
// series can number): writing and reading its INI and its JSON text.
#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/nfe/ini/nfeinireader.h>
#include <fiscal/nfe/ini/nfeiniwriter.h>
#include <fiscal/nfe/json/nfejsonreader.h>
#include <fiscal/nfe/json/nfejsonwriter.h>
#include <platform/sys/datetime.h>

#include <string>

namespace {

using namespace fiscal::nfe;
using platform::sys::Currency;

// Builds the same document for each benchmark in this file, so that the INI and JSON figures
// compare. Items are numbered from 1 up to itens, and the dates, codes and amounts are fixed to
// make runs repeatable.
TNFe Documento(int itens) {
  TNFe nfe;
  nfe.infNFe.Versao = 4;
  // The state 35, the day, the CNPJ and the model 55 given to the key are set again in Ide and
  // Emit below. Change them together, or the key no longer agrees with the document.
  nfe.infNFe.ID = "NFe" + fiscal::dfe::GerarChaveAcesso(35, platform::sys::EncodeDate(2024, 5, 10),
                                                       "11222333000181", 1, 1, 1, 12345678, 55);
  nfe.Ide.cUF = 35;
  nfe.Ide.modelo = 55;
  nfe.Ide.dEmi = platform::sys::EncodeDateTime(2024, 5, 10, 14, 30, 0);
  nfe.Emit.CNPJCPF = "11222333000181";
  nfe.Emit.xNome = "EMPRESA TESTE LTDA";
  nfe.Emit.EnderEmit.UF = "SP";
  nfe.Dest.xNome = "CLIENTE";
  for (int i = 1; i <= itens; ++i) {
    auto& d = nfe.Det.New();
    d.Prod.nItem = i;
    d.Prod.cProd = std::to_string(i);
    d.Prod.xProd = "PRODUTO DE TESTE " + std::to_string(i);
    d.Prod.NCM = "22030000";
    d.Prod.CFOP = "5102";
    d.Prod.uCom = d.Prod.uTrib = "UN";
    d.Prod.qCom = d.Prod.qTrib = Currency(3);
    d.Prod.vUnCom = d.Prod.vUnTrib = 1.2345;
    // Quantity times unit price is 3 x 1.2345 = 3.7035, held here as 3.70.
    d.Prod.vProd = Currency::FromString("3.70");
    d.Imposto.ICMS.CST = cst00;
    d.Imposto.ICMS.vBC = d.Prod.vProd;
    d.Imposto.ICMS.pICMS = Currency(18);
    // 18 percent of 3.70 is 0.666, held as 0.67.
    d.Imposto.ICMS.vICMS = Currency::FromString("0.67");
    d.Imposto.PIS.CST = pis07;
    d.Imposto.COFINS.CST = cof07;
  }
  nfe.Total.ICMSTot.vNF = Currency(3700);
  nfe.pag.New().vPag = Currency(3700);
  return nfe;
}

void IniGravar(benchmark::State& s) {
  const TNFe nfe = Documento(990);
  // The document is built before the loop and stays out of the timing, while the writer is
  // constructed on each pass and counts. DoNotOptimize keeps the compiler from dropping the unused
  // text.
  for (auto _ : s) benchmark::DoNotOptimize(TNFeIniWriter(&nfe).GravarIni());
}
BENCHMARK(IniGravar)->Unit(benchmark::kMillisecond);

void IniLer(benchmark::State& s) {
  const TNFe nfe = Documento(990);
  const std::string texto = TNFeIniWriter(&nfe).GravarIni();
  // Size of the text being read, shown beside the time so that a change in speed can be told from
  // a change in output size.
  s.counters["bytes"] = static_cast<double>(texto.size());
  for (auto _ : s) {
    // A new document on each pass, so none starts with items from the pass before. Creating and
    // destroying it is part of the measured time.
    TNFe lido;
    TNFeIniReader(&lido).LerIni(texto);
    benchmark::DoNotOptimize(lido.Det.Count());
  }
}
BENCHMARK(IniLer)->Unit(benchmark::kMillisecond);

void JsonGerar(benchmark::State& s) {
  const TNFe nfe = Documento(990);
  for (auto _ : s) benchmark::DoNotOptimize(TNFeJSONWriter(&nfe).GerarJSON());
}
BENCHMARK(JsonGerar)->Unit(benchmark::kMillisecond);

void JsonLer(benchmark::State& s) {
  const TNFe nfe = Documento(990);
  const std::string texto = TNFeJSONWriter(&nfe).GerarJSON();
  s.counters["bytes"] = static_cast<double>(texto.size());
  for (auto _ : s) {
    // As in IniLer, the target is new on each pass and its lifetime is timed too.
    TNFe lido;
    TNFeJSONReader(&lido).LerJSON(texto);
    benchmark::DoNotOptimize(lido.Det.Count());
  }
}
BENCHMARK(JsonLer)->Unit(benchmark::kMillisecond);

}  // namespace

MV_BENCHMARK_MAIN()
