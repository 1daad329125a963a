// Reading a 10,000-title CNAB 400 and CNAB 240 return file through the
// component, beside the time to read the same file's bytes; and a
// 100,000-title one beside `dd` and `wc -l` reading the same file, in the same
// run ("razao_dd", "razao_wc": the reading's time over each tool's).
//   boleto_bench --benchmark_filter=Retorno
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include <platform/sys/paths.h>

#include "boleto/bench/piso.h"

#include "boleto/boleto.h"

namespace {

using namespace boleto;

constexpr int kTitulos = 10000;

// A layout with the generic readers only, under a bank number no real layout has.
class BenchLayout : public TOrviBancoClass {
public:
    explicit BenchLayout(TOrviBanco& owner) : TOrviBancoClass(owner) {
        fpNumero = 999;
        fpNome = "BANCO TESTE";
        fpTamanhoCarteira = 3;
        fpTamanhoConta = 7;
        fpLeRetorno = true;
    }
};

void Put(std::string& line, std::size_t pos, const std::string& value) { line.replace(pos - 1, value.size(), value); }

std::string Num(long v, std::size_t n) {
    std::string s = std::to_string(v);
    return std::string(n > s.size() ? n - s.size() : 0, '0') + s;
}

std::string Retorno400(int titulos = kTitulos) {
    std::string out;
    std::string h(400, ' ');
    Put(h, 1, "02RETORNO01COBRANCA");
    Put(h, 27, Num(4567, 20));
    Put(h, 47, "PADARIA ESTRELA LTDA");
    Put(h, 77, "999BANCO TESTE");
    Put(h, 95, "151226");
    Put(h, 109, "00042");
    Put(h, 395, "000001");
    out += h + "\r\n";
    for (int i = 0; i < titulos; ++i) {
        std::string d(400, ' ');
        Put(d, 1, "102112223330001810123400098765");
        Put(d, 38, "SEU" + Num(i, 22));
        Put(d, 71, Num(i + 1, 10));
        Put(d, 109, "06151226");
        Put(d, 117, Num(i, 10));
        Put(d, 147, "201226" + Num(15000 + i, 13));
        Put(d, 166, "9991234");
        Put(d, 176, Num(250, 13) + Num(0, 13));
        Put(d, 215, Num(0, 13 * 4) + Num(15000 + i, 13) + Num(12, 13) + Num(0, 13));
        Put(d, 296, "161226");
        Put(d, 319, "0000000000");
        Put(d, 395, Num(i + 2, 6));
        out += d + "\r\n";
    }
    std::string t(400, ' ');
    Put(t, 1, "9");
    Put(t, 395, Num(titulos + 2, 6));
    return out + t + "\r\n";
}

std::string Retorno240(int titulos = kTitulos, const std::string& banco = "999") {
    std::string out;
    std::string h(240, ' ');
    Put(h, 1, banco + "00000");
    Put(h, 18, "2" + Num(11222333000181, 14));
    Put(h, 33, "001234567");
    Put(h, 73, "PADARIA ESTRELA LTDA");
    Put(h, 143, "2151220261200000000042");
    out += h + "\r\n";
    std::string l(240, ' ');
    Put(l, 1, banco + "00011T");
    out += l + "\r\n";
    for (int i = 0; i < titulos; ++i) {
        std::string t(240, ' ');
        Put(t, 1, banco + "0001300001T 06");
        Put(t, 39, "009");
        Put(t, 46, Num(i + 1, 10));
        Put(t, 58, "1" + Num(i, 15));
        Put(t, 74, "20122026" + Num(15000 + i, 15));
        Put(t, 106, "SEU" + Num(i, 22));
        Put(t, 199, Num(250, 15));
        out += t + "\r\n";
        std::string u(240, ' ');
        Put(u, 1, banco + "0001300002U 06");
        Put(u, 18, Num(12, 15 * 4) + Num(15000 + i, 15) + Num(0, 15 * 4));
        Put(u, 138, "1512202616122026");
        out += u + "\r\n";
    }
    std::string tl(240, ' ');
    Put(tl, 1, banco + "00015");
    std::string ta(240, ' ');
    Put(ta, 1, banco + "99999");
    return out + tl + "\r\n" + ta + "\r\n";
}

class Arquivo {
public:
    explicit Arquivo(const std::string& bytes) : path_(folder_.File("retorno.ret")) {
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    const std::string& path() const { return path_; }

private:
    platform::sys::TempFolder folder_{"boleto_bench"};
    std::string path_;
};

const Arquivo& Arquivo400() {
    static const Arquivo a(Retorno400());
    return a;
}
const Arquivo& Arquivo240() {
    static const Arquivo a(Retorno240());
    return a;
}

void LerBytes(benchmark::State& state, const Arquivo& a) {
    for (auto _ : state) {
        std::ifstream in(a.path(), std::ios::binary | std::ios::ate);
        std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes);
    }
}

void LerRetorno(benchmark::State& state, const Arquivo& a) {
    TOrviBoleto b;
    b.Banco().UsarLayout(std::make_unique<BenchLayout>(b.Banco()));
    b.LeCedenteRetorno = true;
    b.NomeArqRetorno = a.path();
    for (auto _ : state) {
        b.LerRetorno();
        if (b.ListadeBoletos().Count() != kTitulos) state.SkipWithError("wrong title count");
    }
}

// 100,000 titles read, and dd and wc -l reading the same file, in one run.
void RetornoContraDd(benchmark::State& state, const Arquivo& a, TOrviTipoCobranca tipo) {
    constexpr int kCemMil = 100000;
    TOrviBoleto b;
    if (tipo == cobNenhum) b.Banco().UsarLayout(std::make_unique<BenchLayout>(b.Banco()));
    else b.Banco().SetTipoCobranca(tipo);
    b.LeCedenteRetorno = true;
    b.NomeArqRetorno = a.path();
    double leitura = 0, dd = 0, wc = 0;
    for (auto _ : state) {
        // The titles of the previous read are freed before the clock starts:
        // that is not reading this file.
        b.ListadeBoletos().Clear();
        const auto inicio = std::chrono::steady_clock::now();
        b.LerRetorno();
        const double tempo = boleto_bench::Segundos(inicio);
        if (b.ListadeBoletos().Count() != kCemMil) {
            state.SkipWithError("wrong title count");
            return;
        }
        const double pisoDd = boleto_bench::TempoDoComando({"dd", "if=" + a.path(), "of=/dev/null", "bs=1M", "status=none"});
        const double pisoWc = boleto_bench::TempoDoComando({"wc", "-l", a.path()});
        if (pisoDd < 0 || pisoWc < 0) {
            state.SkipWithError("dd or wc did not run");
            return;
        }
        leitura += tempo;
        dd += pisoDd;
        wc += pisoWc;
        state.SetIterationTime(tempo);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["leitura_ms"] = leitura * 1000 / n;
    state.counters["dd_ms"] = dd * 1000 / n;
    state.counters["wc_ms"] = wc * 1000 / n;
    state.counters["razao_dd"] = leitura / dd;
    state.counters["razao_wc"] = leitura / wc;
}

void BM_Retorno400_100k(benchmark::State& s) {
    static const Arquivo a(Retorno400(100000));
    RetornoContraDd(s, a, cobNenhum);
}
void BM_Retorno240_100k(benchmark::State& s) {
    static const Arquivo a(Retorno240(100000));
    RetornoContraDd(s, a, cobNenhum);
}
void BM_Retorno240_BancoBrasil_100k(benchmark::State& s) {
    static const Arquivo a(Retorno240(100000, "001"));
    RetornoContraDd(s, a, cobBancoDoBrasil);
}

// The floor of any reader: creating and freeing the titles alone (10,000 and
// 100,000 of them).
void BM_Retorno_SoTitulos(benchmark::State& state) {
    TOrviBoleto b;
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        b.ListadeBoletos().Clear();
        for (int i = 0; i < n; ++i) b.CriarTituloNaLista();
    }
}

void BM_Retorno400_Bytes(benchmark::State& s) { LerBytes(s, Arquivo400()); }
void BM_Retorno400_Ler(benchmark::State& s) { LerRetorno(s, Arquivo400()); }
void BM_Retorno240_Bytes(benchmark::State& s) { LerBytes(s, Arquivo240()); }
void BM_Retorno240_Ler(benchmark::State& s) { LerRetorno(s, Arquivo240()); }

BENCHMARK(BM_Retorno_SoTitulos)->Arg(kTitulos)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Retorno400_Bytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Retorno400_Ler)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Retorno240_Bytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Retorno240_Ler)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Retorno400_100k)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_Retorno240_100k)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_Retorno240_BancoBrasil_100k)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
