// Writing a 10,000-title CNAB 400 and CNAB 240 remittance through Bradesco's
// and Banco do Brasil's layouts; and a 100,000-title one written to a file
// beside `dd` writing a file of the same size, in the same run ("razao" is
// the remittance's time over dd's).
//   boleto_bench --benchmark_filter=Remessa
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include "boleto/bench/piso.h"
#include "boleto/boleto.h"

namespace {

using namespace boleto;

constexpr int kTitulos = 10000;

void Preparar(TOrviBoleto& b, TOrviTipoCobranca tipo, const char* carteira, int titulos = kTitulos) {
    b.Banco().SetTipoCobranca(tipo);
    TOrviCedente& c = b.Cedente();
    boleto_bench::Beneficiario(c);
    // Banco do Brasil's CNAB 400 detail carries the carteira's variação.
    c.Modalidade = "019";
    b.DataArquivo = platform::sys::EncodeDate(2026, 12, 19);
    for (int i = 0; i < titulos; ++i) {
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SetCarteira(carteira);
        t.NumeroDocumento = "NF-" + std::to_string(i + 1);
        t.SeuNumero = t.NumeroDocumento;
        t.SetNossoNumero(std::to_string(i + 1));
        t.SetValorDocumento(Currency::FromString("150,25"));
        t.SetVencimento(platform::sys::EncodeDate(2027, 1, 15));
        t.DataDocumento = platform::sys::EncodeDate(2026, 12, 1);
        t.EspecieDoc = "DM";
        TOrviSacado& s = t.Sacado();
        s.Pessoa = pFisica;
        s.NomeSacado = "Maria da Conceicao";
        s.CNPJCPF = "529.982.247-25";
        s.Logradouro = "Rua das Flores";
        s.Numero = "10";
        s.Bairro = "Centro";
        s.Cidade = "Natal";
        s.UF = "RN";
        s.CEP = "59000-000";
    }
}

void Remessa(benchmark::State& state, TOrviTipoCobranca tipo, const char* carteira, TOrviLayoutRemessa layout) {
    TOrviBoleto b;
    Preparar(b, tipo, carteira);
    b.LayoutRemessa = layout;
    for (auto _ : state) {
        std::ostringstream out;
        try {
            b.GerarRemessaStream(1, out);
        } catch (const std::exception& e) {
            // A refused remittance is a tripped guard naming the bank, never an abort.
            state.SkipWithError((b.Banco().Nome() + ": " + e.what()).c_str());
            return;
        }
        benchmark::DoNotOptimize(out.str().size());
    }
}

void BM_Remessa400_Bradesco(benchmark::State& s) { Remessa(s, cobBradesco, "09", c400); }
void BM_Remessa240_Bradesco(benchmark::State& s) { Remessa(s, cobBradesco, "09", c240); }
void BM_Remessa400_BancoBrasil(benchmark::State& s) { Remessa(s, cobBancoDoBrasil, "17", c400); }
void BM_Remessa240_BancoBrasil(benchmark::State& s) { Remessa(s, cobBancoDoBrasil, "17", c240); }

// Titles written to a file, and dd writing as many bytes to another. A CNAB
// 240 batch numbers its records in five digits: 33,000 titles of three
// segments are about the most one file holds, so the 240 cases write that many.
void RemessaContraDd(benchmark::State& state, TOrviTipoCobranca tipo, const char* carteira, TOrviLayoutRemessa layout,
                     int titulos = 0) {
    TOrviBoleto b;
    Preparar(b, tipo, carteira, titulos ? titulos : layout == c240 ? 33000 : 100000);
    b.LayoutRemessa = layout;
    platform::sys::TempFolder pasta("boleto_bench");
    b.DirArqRemessa = pasta.Path();
    b.NomeArqRemessa = "remessa.rem";
    double remessa = 0, dd = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        std::string path;
        try {
            path = b.GerarRemessa(1);
        } catch (const std::exception& e) {
            state.SkipWithError((b.Banco().Nome() + ": " + e.what()).c_str());
            return;
        }
        const double tempo = boleto_bench::Segundos(inicio);
        const auto bytes = std::filesystem::file_size(path);
        const double piso = boleto_bench::TempoDoComando({"dd", "if=/dev/zero", "of=" + pasta.File("dd.rem"), "bs=1M",
                                                          "count=" + std::to_string(bytes), "iflag=count_bytes",
                                                          "status=none"});
        if (piso < 0) {
            state.SkipWithError("dd did not run");
            return;
        }
        remessa += tempo;
        dd += piso;
        state.SetIterationTime(tempo);
    }
    state.counters["remessa_ms"] = remessa * 1000 / static_cast<double>(state.iterations());
    state.counters["dd_ms"] = dd * 1000 / static_cast<double>(state.iterations());
    state.counters["razao"] = remessa / dd;
}

void BM_Remessa400_Bradesco_100k(benchmark::State& s) { RemessaContraDd(s, cobBradesco, "09", c400); }
void BM_Remessa240_Bradesco_33k(benchmark::State& s) { RemessaContraDd(s, cobBradesco, "09", c240); }
void BM_Remessa400_BancoBrasil_100k(benchmark::State& s) { RemessaContraDd(s, cobBancoDoBrasil, "17", c400); }
void BM_Remessa240_BancoBrasil_33k(benchmark::State& s) { RemessaContraDd(s, cobBancoDoBrasil, "17", c240); }

// Sicredi's CNAB 240 and Banco do Brasil's through Sicoob number each title's
// segments by its place in the list: 1,000, 10,000 and 33,000 titles, to show
// the time grows with the titles (not with their square).
void BM_Remessa240_Sicredi(benchmark::State& s) {
    RemessaContraDd(s, cobSicred, "1", c240, static_cast<int>(s.range(0)));
}
void BM_Remessa240_BrasilSicoob(benchmark::State& s) {
    RemessaContraDd(s, cobBancoDoBrasilSICOOB, "1", c240, static_cast<int>(s.range(0)));
}
BENCHMARK(BM_Remessa240_Sicredi)->Arg(1000)->Arg(10000)->Arg(33000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_Remessa240_BrasilSicoob)->Arg(1000)->Arg(10000)->Arg(33000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

BENCHMARK(BM_Remessa400_Bradesco)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Remessa240_Bradesco)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Remessa400_BancoBrasil)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Remessa240_BancoBrasil)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Remessa400_Bradesco_100k)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_Remessa240_Bradesco_33k)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_Remessa400_BancoBrasil_100k)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_Remessa240_BancoBrasil_33k)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace
