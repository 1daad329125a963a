// Reading a CNAB 240 return of 100,000 titles (segments T and U at the
// FEBRABAN columns) through each bank's own CNAB 240 reader, beside `dd`
// reading the same file in the same run ("razao_dd"), with the memory the read
// takes at its peak (the resident set's growth, "pico_mib") and its ratio to the file's
// size ("pico_arquivo"); also at 1,000 and 10,000 titles. The ratio is of the
// fastest read to the fastest dd of the run: the machine may be shared.
//   boleto_bench --benchmark_filter=Retorno240Banco
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>


#include <platform/sys/paths.h>

#include <platform/db/testing/bench_main.h>

#include "boleto/bench/piso.h"
#include "boleto/bancos.h"
#include "boleto/boleto.h"

namespace {

using namespace boleto;


std::string Num(long v, std::size_t n) {
    std::string s = std::to_string(v);
    return std::string(n > s.size() ? n - s.size() : 0, '0') + s;
}
void Put(std::string& line, std::size_t pos, const std::string& value) { line.replace(pos - 1, value.size(), value); }

// Where a bank's CNAB 240 return departs from FEBRABAN's columns (the bank
// suite's rows): the lot header's inscription, segment T shifted from the
// carteira on, or (Santander) its own T.
struct Banco240 {
    const char* rotulo;
    TOrviTipoCobranca tipo;
    long desvioT = 0;
    long inscricao = 18;
    const char* tipoInscricao = "2";
    bool santander = false;
};

std::string Retorno240(int titulos, const std::string& banco, const Banco240& k) {
    std::string out;
    out.reserve(static_cast<std::size_t>(2 * titulos + 4) * 242);
    std::string h(240, ' ');
    Put(h, 1, banco + "00000");
    Put(h, 18, "2" + Num(11222333000181, 14));
    Put(h, 33, "001234567");
    Put(h, 53, "012345");
    Put(h, 59, "0000000123456");
    Put(h, 73, "PADARIA ESTRELA LTDA");
    Put(h, 143, "2151220261200000000042");
    out += h + "\r\n";
    std::string l(240, ' ');
    Put(l, 1, banco + "00011T01");
    // FEBRABAN's lot header holds the inscription in 15 digits (19-33).
    Put(l, static_cast<std::size_t>(k.inscricao), std::string(k.tipoInscricao) + Num(11222333000181, k.inscricao == 18 ? 15 : 14));
    out += l + "\r\n";
    const std::size_t d = static_cast<std::size_t>(k.desvioT);
    for (int i = 0; i < titulos; ++i) {
        std::string t(240, ' ');
        Put(t, 1, banco + "00013" + Num((2 * i + 1) % 100000, 5) + "T 06");
        if (k.santander) {
            Put(t, 18, "1234500001234567");
            Put(t, 41, Num(i + 1, 13));
            Put(t, 54, "5");
            Put(t, 55, "SEU" + Num(i, 12));
            Put(t, 70, "20122026" + Num(15000 + i % 1000, 15));
            Put(t, 101, "SEU" + Num(i, 22));
            Put(t, 194, Num(250, 15));
        } else {
            Put(t, 18, "012345");
            Put(t, 24, "0000000123456");
            Put(t, 38, Num(i + 1, 20));
            Put(t, 58 + d, "1" + Num(i, 15));
            Put(t, 74 + d, "20122026" + Num(15000 + i % 1000, 15));
            Put(t, 106, "SEU" + Num(i, 22));
            Put(t, 199 + d, Num(250, 15));
        }
        out += t + "\r\n";
        std::string u(240, ' ');
        Put(u, 1, banco + "00013" + Num((2 * i + 2) % 100000, 5) + "U 06");
        Put(u, 18, Num(12, 15 * 4) + Num(15000 + i % 1000, 15) + Num(14750 + i % 1000, 15) + Num(0, 15 * 3));
        Put(u, 138, "1512202616122026");
        out += u + "\r\n";
    }
    std::string tl(240, ' ');
    Put(tl, 1, banco + "00015");
    Put(tl, 18, Num(2 * titulos + 2, 6));
    std::string ta(240, ' ');
    Put(ta, 1, banco + "99999");
    Put(ta, 18, "000001" + Num(2 * titulos + 4, 6));
    return out + tl + "\r\n" + ta + "\r\n";
}

void Retorno240Banco(benchmark::State& state, const Banco240& k) {
    const int titulos = static_cast<int>(state.range(0));
    platform::sys::TempFolder pasta("boleto_bench");
    const std::string path = pasta.File("retorno.ret");
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(k.tipo);
    const std::string nome = std::string(k.rotulo) + " (" + b.Banco().Nome() + ")";
    std::size_t tamanho = 0;
    {
        // Banco do Brasil through Sicoob: files under the correspondent, 756.
        const int banco = k.tipo == cobBancoDoBrasilSICOOB ? b.Banco().NumeroCorrespondente() : b.Banco().Numero();
        const std::string bytes = Retorno240(titulos, Num(banco, 3), k);
        tamanho = bytes.size();
        std::ofstream(path, std::ios::binary) << bytes;
    }
    b.LeCedenteRetorno = true;
    b.NomeArqRetorno = path;
    // Read whole before timing: a refusal, a title short or a line named trips the guard naming the bank.
    try {
        b.LerRetorno();
    } catch (const std::exception& e) {
        state.SkipWithError((nome + ": " + e.what()).c_str());
        return;
    }
    if (b.ListadeBoletos().Count() != titulos || !b.LinhasNaoLidas().empty()) {
        const std::string motivo = b.LinhasNaoLidas().empty() ? std::string("wrong title count") : b.LinhasNaoLidas()[0].motivo;
        state.SkipWithError((nome + ": " + std::to_string(b.ListadeBoletos().Count()) + " titles; " + motivo).c_str());
        return;
    }
    double leitura = 1e9, dd = 1e9, wc = 1e9;
    std::size_t pico = 0;
    for (auto _ : state) {
        const boleto_bench::Leitura l = boleto_bench::LeRetornoMedido(b);
        if (!l.erro.empty()) {
            state.SkipWithError((nome + ": " + l.erro).c_str());
            return;
        }
        const double tempo = l.segundos;
        pico = std::max(pico, l.pico);
        if (b.ListadeBoletos().Count() != titulos || !b.LinhasNaoLidas().empty()) {
            state.SkipWithError((nome + ": wrong title count").c_str());
            return;
        }
        const double piso = boleto_bench::TempoDoComando({"dd", "if=" + path, "of=/dev/null", "bs=1M", "status=none"});
        const double pisoWc = boleto_bench::TempoDoComando({"wc", "-l", path});
        if (piso < 0 || pisoWc < 0) {
            platform::db::testing::Skip(state, "dd or wc did not run");
            return;
        }
        leitura = std::min(leitura, tempo);
        dd = std::min(dd, piso);
        wc = std::min(wc, pisoWc);
        state.SetIterationTime(tempo);
    }
    state.counters["leitura_ms"] = leitura * 1000;
    state.counters["dd_ms"] = dd * 1000;
    state.counters["razao_dd"] = leitura / dd;
    state.counters["razao_wc"] = leitura / wc;
    state.counters["pico_mib"] = static_cast<double>(pico) / (1024.0 * 1024.0);
    state.counters["pico_arquivo"] = static_cast<double>(pico) / static_cast<double>(tamanho);
}

const Banco240 kBancos240[] = {
    {"Bradesco", cobBradesco},
    {"BancoDoBrasil", cobBancoDoBrasil},
    {"Caixa", cobCaixaEconomica},
    {"CaixaSicob", cobCaixaSicob},
    {.rotulo = "Santander", .tipo = cobSantander, .santander = true},
    {"Sicredi", cobSicred},
    {"Sicoob", cobBancoSicoob},
    {.rotulo = "BrasilSicoob", .tipo = cobBancoDoBrasilSICOOB, .desvioT = 1, .inscricao = 134, .tipoInscricao = "02"},
    {"Banese", cobBanese},
    {"Banestes", cobBanestes},
    {"Banrisul", cobBanrisul},
    {"Amazonia", cobBancoDaAmazonia},
    {"Ailos", cobBancoAilos},
    {"CrediSIS", cobCrediSIS},
    {"UnicredES", cobUnicredES},
    {"Cresol", cobBancoCresol},
    {"Uniprime", cobUniprime},
    {"Sulcredi", cobBancoSulcredi},
    {"Safra", cobBancoSafra},
    {"HSBC", cobHSBC},
    {"ABCBrasil", cobBancoABCBrasil},
    {"Itau", cobItau},
    {"BTGPactual", cobBTGPactual},
};

const int kRegistrados240 = [] {
    for (const Banco240& k : kBancos240)
        benchmark::RegisterBenchmark(("BM_Retorno240Banco_" + std::string(k.rotulo)).c_str(),
                                     [&k](benchmark::State& s) { Retorno240Banco(s, k); })
            ->Arg(1000)
            ->Arg(10000)
            ->Arg(100000)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    return 0;
}();

}  // namespace
