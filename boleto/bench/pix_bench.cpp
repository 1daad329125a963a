// Making 100,000 static PIX BR Codes (key, amount, additional info, TxId),
// and the same payloads made by the npm package pix-utils in one Node run
// started by the benchmark. Counter "ratio" is ours / pix-utils, each at
// its fastest round (below 1: ahead of it); "same" counts the codes both
// made byte for byte. A few differ by their CRC alone: where a value holds
// "6304" pix-utils checks a different text; ours is the CRC of the whole
// text before the CRC.
//
// The package is looked for in $MV_PIX_UTILS (a folder with
// node_modules/pix-utils), else in boleto/tests/node of the source tree
// (scripts/setup installs it there); node is taken from $MV_NODE or PATH.
// Without them the peer is skipped with a message and only our time shows.
//   boleto_pix_bench
#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "boleto/pix/brcode.h"

namespace {

namespace fs = std::filesystem;
using namespace boleto;
using Clock = std::chrono::steady_clock;

constexpr int kCodigos = 100000;

struct Pedido {
    std::string nome, cidade, chave, info, txid;
    long long centavos;
};

std::vector<Pedido> Pedidos() {
    static const char* const kCidades[] = {"NATAL", "SAO PAULO", "CURITIBA", "PORTO ALEGRE", "RECIFE"};
    std::vector<Pedido> v;
    v.reserve(kCodigos);
    for (int i = 0; i < kCodigos; ++i) {
        char chave[40];
        std::snprintf(chave, sizeof chave, "123e4567-e12b-12d1-a456-%012d", i);
        v.push_back({"PADARIA ESTRELA " + std::to_string(i % 1000), kCidades[i % 5], chave,
                     "PEDIDO " + std::to_string(i), "TX" + std::to_string(100000 + i), 100 + (i * 37) % 99900});
    }
    return v;
}

std::string Template26(const Pedido& p) {
    TOrviEMVList t;
    t.SetValueID(0, "br.gov.bcb.pix");
    t.SetValueID(1, p.chave);
    t.SetValueID(2, p.info);
    return t.AsString();
}

std::string Codigo(const Pedido& p) {
    TOrviBRCode code;
    code.SetMerchantName(p.nome);
    code.SetMerchantCity(p.cidade);
    code.SetTransactionAmount(platform::sys::Currency::FromRaw(p.centavos * 100));
    code.SetValueID(26, Template26(p));
    code.SetTxId(p.txid);
    return code.AsString();
}

// The Node side: makes the codes of the payload file a few rounds (the
// first warms the JIT up), prints the nanoseconds of its fastest round, how
// many codes equal ours and the first that does not.
constexpr const char* kScript = R"(
'use strict';
const fs = require('fs');
const { createStaticPix, hasError } = require(require.resolve('pix-utils', { paths: [process.argv[2]] }));
const linhas = fs.readFileSync(process.argv[3], 'utf8').split('\n').filter((l) => l.length > 0);
const pedidos = linhas.map((l) => { const c = l.split('\t');
  return { merchantName: c[0], merchantCity: c[1], pixKey: c[2], infoAdicional: c[3], txid: c[4],
           transactionAmount: Number(c[5]) / 100 }; });
const nossos = fs.readFileSync(process.argv[4], 'utf8').split('\n');
let codigos = [];
const rodada = () => { const out = new Array(pedidos.length);
  for (let i = 0; i < pedidos.length; ++i) { const p = createStaticPix(pedidos[i]);
    out[i] = hasError(p) ? '' : p.toBRCode(); }
  return out; };
rodada();
let ns = Infinity;
for (let r = 0; r < 5; ++r) {
  const t0 = process.hrtime.bigint();
  codigos = rodada();
  ns = Math.min(ns, Number(process.hrtime.bigint() - t0));
}
let iguais = 0, difere = -1;
for (let i = 0; i < codigos.length; ++i)
  if (codigos[i] === nossos[i]) ++iguais; else if (difere < 0) difere = i;
console.log(ns + ' ' + iguais + ' ' + difere + ' ' + (difere < 0 ? '' : codigos[difere]));
)";

std::string PastaPixUtils() {
    if (const char* p = std::getenv("MV_PIX_UTILS")) return p;
    const char* src = std::getenv("MV_SOURCE_DIR");
    return std::string(src ? src : MV_BENCH_SOURCE_DIR) + "/boleto/tests/node";
}

std::string Node() {
    if (const char* p = std::getenv("MV_NODE")) return p;
    return "node";
}

std::string Aspas(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

struct Par {
    double ns = 0;
    long iguais = 0;
    long difere = -1;      // the first code made otherwise, -1 when none
    std::string dele;      // and how pix-utils made it
    std::string falta;  // why the peer did not run
};

Par RodaPixUtils(const std::vector<Pedido>& pedidos, const std::vector<std::string>& nossos) {
    Par r;
    const std::string pasta = PastaPixUtils();
    if (!fs::exists(fs::path(pasta) / "node_modules" / "pix-utils")) {
        r.falta = "pix-utils not found in " + pasta + " (set MV_PIX_UTILS)";
        return r;
    }
    if (std::system((Aspas(Node()) + " --version >/dev/null 2>&1").c_str()) != 0) {
        r.falta = "node not found (set MV_NODE)";
        return r;
    }
    std::string tmpl = (fs::temp_directory_path() / "mvpix-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        r.falta = "no temporary folder";
        return r;
    }
    const fs::path dir = tmpl;
    std::ofstream(dir / "pix.js") << kScript;
    {
        std::ofstream f(dir / "pedidos.tsv");
        for (const Pedido& p : pedidos)
            f << p.nome << '\t' << p.cidade << '\t' << p.chave << '\t' << p.info << '\t' << p.txid << '\t'
              << p.centavos << '\n';
        std::ofstream g(dir / "nossos.txt");
        for (const std::string& c : nossos) g << c << '\n';
    }
    const std::string cmd = Aspas(Node()) + " " + Aspas((dir / "pix.js").string()) + " " + Aspas(pasta) + " " +
                            Aspas((dir / "pedidos.tsv").string()) + " " + Aspas((dir / "nossos.txt").string()) +
                            " 2>&1";
    std::string out;
    if (FILE* pipe = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        std::size_t n = 0;
        while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
        pclose(pipe);
    }
    fs::remove_all(dir);
    std::istringstream in(out);
    if (!(in >> r.ns >> r.iguais >> r.difere)) r.falta = "pix-utils run failed: " + out;
    else if (r.difere >= 0) std::getline(in >> std::ws, r.dele);
    return r;
}

void BM_Pix100k(benchmark::State& state) {
    const std::vector<Pedido> pedidos = Pedidos();
    std::vector<std::string> nossos(pedidos.size());
    double melhor = 1e9;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (std::size_t i = 0; i < pedidos.size(); ++i) nossos[i] = Codigo(pedidos[i]);
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        melhor = std::min(melhor, s);
    }
    const Par par = RodaPixUtils(pedidos, nossos);
    if (!par.falta.empty()) {
        std::fprintf(stderr, "peer skipped: %s\n", par.falta.c_str());
        return;
    }
    state.counters["peer_ms"] = par.ns / 1e6;
    state.counters["ratio"] = melhor / (par.ns / 1e9);
    state.counters["same"] = static_cast<double>(par.iguais);
    if (par.difere >= 0)
        std::fprintf(stderr, "code %ld differs: ours %s, pix-utils %s\n", par.difere, nossos[par.difere].c_str(),
                     par.dele.c_str());
}
BENCHMARK(BM_Pix100k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

MV_BENCHMARK_MAIN()
