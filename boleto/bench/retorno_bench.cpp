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

// Where a bank's CNAB 400 return puts what this file writes, as its manual
// publishes it (the bank suite's rows): the header's company block (27-46),
// the detail's record type, the nosso número's columns, the credit date's,
// the document number's, the width of its dates and the columns of the due
// date, the value and the paid amount; and the payee fields its codes read.
struct Banco400 {
    const char* rotulo;
    TOrviTipoCobranca tipo;
    const char* empresa = "00000000000000004567";
    char registro = '1';
    long nosso = 71, larguraNosso = 11, credito = 296;
    long marcaCredito = 0;  // a column that must hold a non-zero number for the credit date to count
    long documento = 117, larguraDocumento = 10;
    const char* banco = "";  // the number the header names, when not the kind's
    const char* convenio = "1234567";
    const char* modalidade = "";
    const char* operacao = "";
    long ocorrencia = 109;
};

std::string Retorno400DoBanco(const Banco400& k, int titulos, const std::string& numero) {
    std::string out;
    out.reserve(static_cast<std::size_t>(titulos + 2) * 402);
    std::string h(400, ' ');
    Put(h, 1, "02RETORNO01COBRANCA");
    Put(h, 27, k.empresa);
    Put(h, 47, "PADARIA ESTRELA LTDA");
    Put(h, 77, *k.banco ? std::string(k.banco) : numero);
    Put(h, 95, "181226");
    Put(h, 150, "1234567");
    Put(h, 395, "000001");
    out += h + "\r\n";
    for (int i = 0; i < titulos; ++i) {
        std::string d(400, ' ');
        Put(d, 1, std::string(1, k.registro) + "02" + "11222333000181");
        Put(d, static_cast<std::size_t>(k.nosso), Num(i + 1, static_cast<std::size_t>(k.larguraNosso)));
        Put(d, 107, "09");
        Put(d, 109, "06161226");
        if (k.ocorrencia != 109) Put(d, static_cast<std::size_t>(k.ocorrencia), "06");
        Put(d, static_cast<std::size_t>(k.documento), Num(i + 1, static_cast<std::size_t>(k.larguraDocumento)));
        Put(d, 147, "150127");
        Put(d, 153, Num(15000 + i % 1000, 13));
        Put(d, static_cast<std::size_t>(k.credito), "171226");
        if (k.marcaCredito) Put(d, static_cast<std::size_t>(k.marcaCredito), "000001");
        Put(d, 254, Num(15000 + i % 1000, 13));
        Put(d, 319, "0000000000");  // no reasons
        Put(d, 395, Num(i + 2, 6));
        out += d + "\r\n";
    }
    std::string t(400, ' ');
    Put(t, 1, "9");
    Put(t, 395, Num(titulos + 2, 6));
    return out + t + "\r\n";
}

// The generic readers' file: the common columns under a bank number no layout has.
std::string Retorno400(int titulos = kTitulos) { return Retorno400DoBanco(Banco400{"Teste", cobNenhum}, titulos, "999"); }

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
        Put(t, 1, banco + "00013" + Num((2 * i + 1) % 100000, 5) + "T 06");
        Put(t, 39, "009");
        Put(t, 46, Num(i + 1, 10));
        Put(t, 58, "1" + Num(i, 15));
        Put(t, 74, "20122026" + Num(15000 + i, 15));
        Put(t, 106, "SEU" + Num(i, 22));
        Put(t, 199, Num(250, 15));
        out += t + "\r\n";
        std::string u(240, ' ');
        Put(u, 1, banco + "00013" + Num((2 * i + 2) % 100000, 5) + "U 06");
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

void Beneficiario400(TOrviBoleto& b, const Banco400& k) {
    b.Banco().SetTipoCobranca(k.tipo);
    TOrviCedente& c = b.Cedente();
    boleto_bench::Beneficiario(c);
    c.Convenio = k.convenio;
    c.Modalidade = k.modalidade;
    c.Operacao = k.operacao;
}

// Every kind with a CNAB 400 reader of its own, and one of each family that shares one.
const Banco400 kBancos400[] = {
    {.rotulo = "BancoDoBrasil", .tipo = cobBancoDoBrasil, .empresa = "12345000123456000000", .registro = '7', .nosso = 64,
     .larguraNosso = 17, .credito = 176, .modalidade = "019"},
    {.rotulo = "PenseBank", .tipo = cobPenseBankAPI, .empresa = "12345000123456000000", .registro = '7', .nosso = 64,
     .larguraNosso = 17, .credito = 176, .modalidade = "019"},
    {.rotulo = "Santander", .tipo = cobSantander, .nosso = 63, .larguraNosso = 7},
    {.rotulo = "Caixa", .tipo = cobCaixaEconomica, .empresa = "1234004567          ", .nosso = 59, .larguraNosso = 15,
     .credito = 294},
    {.rotulo = "CaixaSicob", .tipo = cobCaixaSicob, .empresa = "12345001234566      ", .nosso = 63, .larguraNosso = 10,
     .credito = 294, .marcaCredito = 176},
    {.rotulo = "Bradesco", .tipo = cobBradesco},
    {.rotulo = "MoneyPlus", .tipo = cobMoneyPlus},
    {.rotulo = "SafraBradesco", .tipo = cobSafraBradesco, .empresa = "12340001234506      ", .nosso = 63,
     .larguraNosso = 9, .banco = "422"},
    {.rotulo = "Itau", .tipo = cobItau, .empresa = "123400123456        ", .nosso = 86, .larguraNosso = 8},
    {.rotulo = "Safra", .tipo = cobBancoSafra, .nosso = 63, .larguraNosso = 9},
    {.rotulo = "Sicoob", .tipo = cobBancoSicoob, .nosso = 67, .larguraNosso = 7, .credito = 176},
    {.rotulo = "Ailos", .tipo = cobBancoAilos, .empresa = "12345000123456000000", .registro = '7', .nosso = 64,
     .larguraNosso = 17, .credito = 176, .convenio = "101002"},
    {.rotulo = "CrediSIS", .tipo = cobCrediSIS, .empresa = "12345000123456123456", .nosso = 63, .larguraNosso = 11,
     .credito = 176, .convenio = "123456"},
    {.rotulo = "UnicredRS", .tipo = cobUnicredRS, .larguraNosso = 10},
    {.rotulo = "UnicredES", .tipo = cobUnicredES, .nosso = 46, .larguraNosso = 16, .credito = 176},
    {.rotulo = "UnicredSC", .tipo = cobUnicredSC},
    {.rotulo = "Cresol", .tipo = cobBancoCresol},
    {.rotulo = "CresolSCRS", .tipo = cobBancoCresolSCRS},
    {.rotulo = "Pine", .tipo = cobBancoPine, .empresa = "4567", .nosso = 63, .larguraNosso = 10, .credito = 386,
     .documento = 38, .larguraDocumento = 25},
    {.rotulo = "Alfa", .tipo = cobBancoAlfa},
    {.rotulo = "Rendimento", .tipo = cobBancoRendimento, .empresa = "00000000004567", .nosso = 63, .larguraNosso = 9,
     .larguraDocumento = 4},
    {.rotulo = "ABCBrasil", .tipo = cobBancoABCBrasil, .nosso = 63, .larguraNosso = 10, .credito = 386},
    {.rotulo = "Nordeste", .tipo = cobBancoDoNordeste, .empresa = "12340000123456      ", .nosso = 63, .larguraNosso = 7},
    {.rotulo = "Mercantil", .tipo = cobBancoMercantil, .larguraNosso = 6},
    {.rotulo = "Sisprime", .tipo = cobBancoSisprime},
    {.rotulo = "UniprimeNortePR", .tipo = cobUniprimeNortePR},
    {.rotulo = "Banrisul", .tipo = cobBanrisul},
    {.rotulo = "Banestes", .tipo = cobBanestes, .nosso = 63, .larguraNosso = 8},
    {.rotulo = "Bic", .tipo = cobBicBanco, .modalidade = "001"},
    {.rotulo = "Banese", .tipo = cobBanese, .nosso = 63, .larguraNosso = 8},
    {.rotulo = "Uniprime", .tipo = cobUniprime},
    {.rotulo = "Daycoval", .tipo = cobDaycoval, .operacao = "1234567"},
    {.rotulo = "SofisaSantander", .tipo = cobBancoSofisaSantander, .banco = "637"},
    {.rotulo = "Votorantim", .tipo = cobBancoVotorantim},
    {.rotulo = "Pefisa", .tipo = cobBancoPefisa},
    {.rotulo = "Fibra", .tipo = cobBancoFibra, .ocorrencia = 90},
    {.rotulo = "Credisan", .tipo = cobBancoCredisan, .modalidade = "3"},
    {.rotulo = "Sofisa", .tipo = cobBancoSofisa, .operacao = "1234567"},
    {.rotulo = "Vortx", .tipo = cobBancoVortx},
};

// A bank's CNAB 400 reader at 1,000, 10,000 and 100,000 titles: each file is
// first read whole, untimed: a file refused, a title short or a line named
// trips the guard naming the bank, so no refusal is ever timed.
void Retorno400Escala(benchmark::State& state, const Banco400& k) {
    constexpr int kTamanhos[] = {1000, 10000, 100000};
    TOrviBoleto b;
    Beneficiario400(b, k);
    b.LeCedenteRetorno = true;
    const std::string nome = std::string(k.rotulo) + " (" + b.Banco().Nome() + ")";
    std::vector<std::unique_ptr<Arquivo>> arquivos;
    for (const int n : kTamanhos)
        arquivos.push_back(std::make_unique<Arquivo>(Retorno400DoBanco(k, n, Num(b.Banco().Numero(), 3))));
    for (std::size_t i = 0; i < 3; ++i) {
        b.NomeArqRetorno = arquivos[i]->path();
        try {
            b.LerRetorno();
        } catch (const std::exception& e) {
            state.SkipWithError((nome + ": " + e.what()).c_str());
            return;
        }
        if (b.ListadeBoletos().Count() != kTamanhos[i] || !b.LinhasNaoLidas().empty()) {
            const std::string motivo = b.LinhasNaoLidas().empty() ? std::string("wrong title count")
                                                                   : b.LinhasNaoLidas()[0].motivo;
            state.SkipWithError((nome + ": " + std::to_string(b.ListadeBoletos().Count()) + " titles; " + motivo).c_str());
            return;
        }
    }
    double tempo[3] = {1e9, 1e9, 1e9}, dd = 1e9, wc = 1e9;
    std::size_t pico[3] = {0, 0, 0};
    for (auto _ : state) {
        for (std::size_t i = 0; i < 3; ++i) {
            b.NomeArqRetorno = arquivos[i]->path();
            const boleto_bench::Leitura l = boleto_bench::LeRetornoMedido(b);
            if (!l.erro.empty()) {
                state.SkipWithError((nome + ": " + l.erro).c_str());
                return;
            }
            tempo[i] = std::min(tempo[i], l.segundos);
            pico[i] = std::max(pico[i], l.pico);
        }
        const double pisoDd =
            boleto_bench::TempoDoComando({"dd", "if=" + arquivos[2]->path(), "of=/dev/null", "bs=1M", "status=none"});
        const double pisoWc = boleto_bench::TempoDoComando({"wc", "-l", arquivos[2]->path()});
        if (pisoDd < 0 || pisoWc < 0) {
            platform::db::testing::Skip(state, "dd or wc did not run");
            return;
        }
        dd = std::min(dd, pisoDd);
        wc = std::min(wc, pisoWc);
        state.SetIterationTime(tempo[0] + tempo[1] + tempo[2]);
    }
    state.counters["ms_1k"] = tempo[0] * 1000;
    state.counters["ms_10k"] = tempo[1] * 1000;
    state.counters["ms_100k"] = tempo[2] * 1000;
    state.counters["razao_10x"] = tempo[1] / tempo[0];
    state.counters["razao_100x"] = tempo[2] / tempo[1];
    state.counters["razao_dd"] = tempo[2] / dd;
    state.counters["razao_wc"] = tempo[2] / wc;
    // The resident set's growth over the file's size at each size.
    const char* rotulos[] = {"pico_arquivo_1k", "pico_arquivo_10k", "pico_arquivo"};
    for (std::size_t i = 0; i < 3; ++i) {
        std::ifstream f(arquivos[i]->path(), std::ios::binary | std::ios::ate);
        state.counters[rotulos[i]] = static_cast<double>(pico[i]) / static_cast<double>(f.tellg());
    }
}

const int kRegistrados400 = [] {
    for (const Banco400& k : kBancos400)
        benchmark::RegisterBenchmark(("BM_Retorno400Escala_" + std::string(k.rotulo)).c_str(),
                                     [&k](benchmark::State& s) { Retorno400Escala(s, k); })
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    return 0;
}();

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
