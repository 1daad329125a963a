// Writing speed and memory of block C: 100,000 goods documents with 10 items each,
// written to a file in one go or in partial writes of 1,000 documents.
// Run one mode at a time under /usr/bin/time -v to read its peak memory:
//   fiscal_sped_bench --benchmark_filter=Parcial/100000   (or Inteiro/100000, .../10000)
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <platform/sys/datetime.h>

#include "fiscal/sped/efdicms/spedfiscal.h"

namespace {

using namespace fiscal::sped::efdicms;
using platform::sys::Currency;

constexpr int kItens = 10;
constexpr int kLote = 1000;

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

void Documento(TBloco_C& c, int n) {
  auto& d = c.RegistroC100New();
  d.IND_OPER = TOrviIndOper::tpSaidaPrestacao;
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
  std::string pasta = (std::filesystem::temp_directory_path() / "sped_bench").string() + "/";
  std::filesystem::create_directories(pasta);
  std::size_t linhas = 0;
  for (auto _ : state) {
    TOrviSPEDFiscal efd;
    Prepara(efd, pasta);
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
  std::filesystem::remove_all(pasta);
}

void BM_Parcial(benchmark::State& state) { Escreve(state, true); }
void BM_Inteiro(benchmark::State& state) { Escreve(state, false); }

// 100,000 documents is the target; 10,000 shows that partial writes keep memory flat.
BENCHMARK(BM_Parcial)->Arg(100000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Inteiro)->Arg(100000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
