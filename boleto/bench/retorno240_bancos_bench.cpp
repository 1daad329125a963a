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

std::string Retorno240(int titulos, const std::string& banco) {
    std::string out;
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
    Put(l, 18, "2" + Num(11222333000181, 15));
    out += l + "\r\n";
    for (int i = 0; i < titulos; ++i) {
        std::string t(240, ' ');
        Put(t, 1, banco + "00013" + Num((2 * i + 1) % 100000, 5) + "T 06");
        Put(t, 18, "012345");
        Put(t, 24, "0000000123456");
        Put(t, 38, Num(i + 1, 20));
        Put(t, 58, "1" + Num(i, 15));
        Put(t, 74, "20122026" + Num(15000 + i, 15));
        Put(t, 106, "SEU" + Num(i, 22));
        Put(t, 199, Num(250, 15));
        out += t + "\r\n";
        std::string u(240, ' ');
        Put(u, 1, banco + "00013" + Num((2 * i + 2) % 100000, 5) + "U 06");
        Put(u, 18, Num(12, 15 * 4) + Num(15000 + i, 15) + Num(14750 + i, 15) + Num(0, 15 * 3));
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

void Retorno240Banco(benchmark::State& state, TOrviTipoCobranca tipo) {
    const int titulos = static_cast<int>(state.range(0));
    platform::sys::TempFolder pasta("boleto_bench");
    const std::string path = pasta.File("retorno.ret");
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(tipo);
    std::size_t tamanho = 0;
    {
        // Banco do Brasil through Sicoob: files under the correspondent, 756.
        const int banco = tipo == cobBancoDoBrasilSICOOB ? b.Banco().NumeroCorrespondente() : b.Banco().Numero();
        const std::string bytes = Retorno240(titulos, Num(banco, 3));
        tamanho = bytes.size();
        std::ofstream(path, std::ios::binary) << bytes;
    }
    b.LeCedenteRetorno = true;
    b.NomeArqRetorno = path;
    double leitura = 1e9, dd = 1e9;
    std::size_t pico = 0;
    for (auto _ : state) {
        const boleto_bench::Leitura l = boleto_bench::LeRetornoMedido(b);
        if (!l.erro.empty()) {
            state.SkipWithError(l.erro.c_str());
            return;
        }
        const double tempo = l.segundos;
        pico = std::max(pico, l.pico);
        if (b.ListadeBoletos().Count() != titulos || !b.LinhasNaoLidas().empty()) {
            state.SkipWithError("wrong title count");
            return;
        }
        const double piso = boleto_bench::TempoDoComando({"dd", "if=" + path, "of=/dev/null", "bs=1M", "status=none"});
        if (piso < 0) {
            state.SkipWithError("dd did not run");
            return;
        }
        leitura = std::min(leitura, tempo);
        dd = std::min(dd, piso);
        state.SetIterationTime(tempo);
    }
    state.counters["leitura_ms"] = leitura * 1000;
    state.counters["dd_ms"] = dd * 1000;
    state.counters["razao_dd"] = leitura / dd;
    state.counters["pico_mib"] = static_cast<double>(pico) / (1024.0 * 1024.0);
    state.counters["pico_arquivo"] = static_cast<double>(pico) / static_cast<double>(tamanho);
}

#define MV_RETORNO240(Nome, tipo)                                                             \
    void BM_Retorno240Banco_##Nome(benchmark::State& s) { Retorno240Banco(s, tipo); }         \
    BENCHMARK(BM_Retorno240Banco_##Nome)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(5) \
        ->Unit(benchmark::kMillisecond)->UseManualTime();

MV_RETORNO240(Bradesco, cobBradesco)
MV_RETORNO240(BancoDoBrasil, cobBancoDoBrasil)
MV_RETORNO240(Caixa, cobCaixaEconomica)
MV_RETORNO240(CaixaSicob, cobCaixaSicob)
MV_RETORNO240(Santander, cobSantander)
MV_RETORNO240(Sicredi, cobSicred)
MV_RETORNO240(Sicoob, cobBancoSicoob)
MV_RETORNO240(BrasilSicoob, cobBancoDoBrasilSICOOB)
MV_RETORNO240(Banese, cobBanese)
MV_RETORNO240(Banestes, cobBanestes)
MV_RETORNO240(Banrisul, cobBanrisul)
MV_RETORNO240(Amazonia, cobBancoDaAmazonia)
MV_RETORNO240(Ailos, cobBancoAilos)
MV_RETORNO240(CrediSIS, cobCrediSIS)
MV_RETORNO240(UnicredES, cobUnicredES)
MV_RETORNO240(Cresol, cobBancoCresol)
MV_RETORNO240(Uniprime, cobUniprime)
MV_RETORNO240(Sulcredi, cobBancoSulcredi)
MV_RETORNO240(Safra, cobBancoSafra)
MV_RETORNO240(HSBC, cobHSBC)
MV_RETORNO240(ABCBrasil, cobBancoABCBrasil)

}  // namespace
