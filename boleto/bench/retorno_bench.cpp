// Reading a 10,000-title CNAB 400 and CNAB 240 return file through the
// component, beside the time to read the same file's bytes; and a
// 100,000-title one beside `dd` and `wc -l` reading the same file, in the same
// run ("razao_dd", "razao_wc": the reading's time over each tool's).
// Every bank's own CNAB 400 reader at 1,000, 10,000 and 100,000 titles in one
// run (BM_Retorno400Escala_*): the fastest read of each size, the ratio of
// each size to the one ten times smaller ("razao_10x", "razao_100x"; 10 when
// the time grows as the file does), the largest over dd and its memory peak
// over the file's size (the CNAB 240 readers: retorno240_bancos_bench.cpp).
//   boleto_bench --benchmark_filter=Retorno
#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>


#include <platform/sys/paths.h>

#include "boleto/bench/piso.h"

#include "boleto/bancos.h"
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

// `ocorrencia`: a column of a layout that reads the occurrence elsewhere too (Fibra's 90).
std::string Retorno400(int titulos = kTitulos, const std::string& banco = "999", long ocorrencia = 109) {
    std::string out;
    std::string h(400, ' ');
    Put(h, 1, "02RETORNO01COBRANCA");
    Put(h, 27, Num(4567, 20));
    Put(h, 47, "PADARIA ESTRELA LTDA");
    Put(h, 77, banco + "BANCO TESTE");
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
        if (ocorrencia != 109) Put(d, ocorrencia, "06");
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

// A bank's CNAB 400 reader over the common return columns at three sizes.
void Retorno400Escala(benchmark::State& state, TOrviTipoCobranca tipo) {
    constexpr int kTamanhos[] = {1000, 10000, 100000};
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(tipo);
    b.LeCedenteRetorno = true;
    std::vector<std::unique_ptr<Arquivo>> arquivos;
    const long ocorrencia = tipo == cobBancoFibra ? 90 : 109;
    for (const int n : kTamanhos)
        arquivos.push_back(std::make_unique<Arquivo>(Retorno400(n, Num(b.Banco().Numero(), 3), ocorrencia)));
    double tempo[3] = {1e9, 1e9, 1e9}, dd = 1e9;
    std::size_t pico[3] = {0, 0, 0};
    for (auto _ : state) {
        for (std::size_t k = 0; k < 3; ++k) {
            b.NomeArqRetorno = arquivos[k]->path();
            const boleto_bench::Leitura l = boleto_bench::LeRetornoMedido(b);
            if (!l.erro.empty()) {
                state.SkipWithError(l.erro.c_str());
                return;
            }
            tempo[k] = std::min(tempo[k], l.segundos);
            if (b.ListadeBoletos().Count() != kTamanhos[k]) {
                state.SkipWithError("wrong title count");
                return;
            }
            pico[k] = std::max(pico[k], l.pico);
        }
        const double piso =
            boleto_bench::TempoDoComando({"dd", "if=" + arquivos[2]->path(), "of=/dev/null", "bs=1M", "status=none"});
        if (piso < 0) {
            state.SkipWithError("dd did not run");
            return;
        }
        dd = std::min(dd, piso);
        state.SetIterationTime(tempo[0] + tempo[1] + tempo[2]);
    }
    state.counters["ms_1k"] = tempo[0] * 1000;
    state.counters["ms_10k"] = tempo[1] * 1000;
    state.counters["ms_100k"] = tempo[2] * 1000;
    state.counters["razao_10x"] = tempo[1] / tempo[0];
    state.counters["razao_100x"] = tempo[2] / tempo[1];
    state.counters["razao_dd"] = tempo[2] / dd;
    // The resident set's growth over the file's size at each size.
    const char* rotulos[] = {"pico_arquivo_1k", "pico_arquivo_10k", "pico_arquivo"};
    for (std::size_t k = 0; k < 3; ++k) {
        std::ifstream f(arquivos[k]->path(), std::ios::binary | std::ios::ate);
        state.counters[rotulos[k]] = static_cast<double>(pico[k]) / static_cast<double>(f.tellg());
    }
}

#define MV_RETORNO400_ESCALA(Nome, tipo)                                                       \
    void BM_Retorno400Escala_##Nome(benchmark::State& s) { Retorno400Escala(s, tipo); }       \
    BENCHMARK(BM_Retorno400Escala_##Nome)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

// One kind per reader that takes the common columns (kinds that share a reader
// are left out; Caixa's reader wants its own modality columns, and Sicredi's,
// BRB's, Inter's and BS2's read dates and amounts in columns of their own,
// which this file fills otherwise: they refuse its lines).
MV_RETORNO400_ESCALA(BancoDoBrasil, cobBancoDoBrasil)
MV_RETORNO400_ESCALA(Santander, cobSantander)
MV_RETORNO400_ESCALA(CaixaSicob, cobCaixaSicob)
MV_RETORNO400_ESCALA(Bradesco, cobBradesco)
MV_RETORNO400_ESCALA(Itau, cobItau)
MV_RETORNO400_ESCALA(Mercantil, cobBancoMercantil)
MV_RETORNO400_ESCALA(Sicoob, cobBancoSicoob)
MV_RETORNO400_ESCALA(Banrisul, cobBanrisul)
MV_RETORNO400_ESCALA(Banestes, cobBanestes)
MV_RETORNO400_ESCALA(Nordeste, cobBancoDoNordeste)
MV_RETORNO400_ESCALA(Bic, cobBicBanco)
MV_RETORNO400_ESCALA(Safra, cobBancoSafra)
MV_RETORNO400_ESCALA(Uniprime, cobUniprime)
MV_RETORNO400_ESCALA(UnicredRS, cobUnicredRS)
MV_RETORNO400_ESCALA(Banese, cobBanese)
MV_RETORNO400_ESCALA(CrediSIS, cobCrediSIS)
MV_RETORNO400_ESCALA(UnicredES, cobUnicredES)
MV_RETORNO400_ESCALA(CresolSCRS, cobBancoCresolSCRS)
MV_RETORNO400_ESCALA(Daycoval, cobDaycoval)
MV_RETORNO400_ESCALA(Sisprime, cobBancoSisprime)
MV_RETORNO400_ESCALA(Pine, cobBancoPine)
MV_RETORNO400_ESCALA(UnicredSC, cobUnicredSC)
MV_RETORNO400_ESCALA(Alfa, cobBancoAlfa)
MV_RETORNO400_ESCALA(Cresol, cobBancoCresol)
MV_RETORNO400_ESCALA(MoneyPlus, cobMoneyPlus)
MV_RETORNO400_ESCALA(Rendimento, cobBancoRendimento)
MV_RETORNO400_ESCALA(SofisaSantander, cobBancoSofisaSantander)
MV_RETORNO400_ESCALA(PenseBank, cobPenseBankAPI)
MV_RETORNO400_ESCALA(Votorantim, cobBancoVotorantim)
MV_RETORNO400_ESCALA(Pefisa, cobBancoPefisa)
MV_RETORNO400_ESCALA(Fibra, cobBancoFibra)
MV_RETORNO400_ESCALA(Credisan, cobBancoCredisan)
MV_RETORNO400_ESCALA(Sofisa, cobBancoSofisa)
MV_RETORNO400_ESCALA(Vortx, cobBancoVortx)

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

MV_BENCHMARK_MAIN()
