// Where a shop waits at the register, each measured with its floor in the
// same run (the machine is shared: only the ratios mean anything):
//   Checkout: a 3-item cash sale from the checkout's OK to its authorised
//     NFC-e (tax-service simulator on loopback, forced writes on), against
//     writing and signing the same document in memory + one forced-write
//     commit + one loopback HTTPS exchange; and against the floor the
//     crash-safety rule allows: the signing + the same durable steps done bare
//     (the sent file's size under two names put in place beside a commit, the
//     exchange, the authorised file's size under two names, a commit). The
//     simulator's own checks of a request (schema, signature, rules) are the
//     peer's time: each floor is also given with the exchange replaced by the
//     sale's own signed request sent again to the same simulator on a kept
//     connection (answered as a duplicate after the same checks).
//   Itens: 200 items entered on the sale screen (no window, forced writes
//     on), against 200 durable 4 KiB writes (write + fsync), 200 forced-write
//     commits of one row and 200 commits of what an item must write, bare.
// The disk's latency moves with the machine's other work, so each also times
// its floor's parts inside its own loop, alternating with what it measures:
// the checkout a kept-connection exchange, the same to the simulator, a
// signing and a forced-write commit after each sale; the items 200 forced-write commits and 200 bare item
// commits after each 200.
// The ratios are printed after the benchmarks.
//   pos_venda_bench [--benchmark_filter=Checkout|Itens]
#include "pos/bench/estacao_demo.h"
#include "pos/checkout/demo_fechamento.h"
#include "pos/checkout/fechamento.h"
#include "pos/checkout/tests/nfce_simulador.h"
#include "pos/sale/demo_venda.h"
#include "pos/sale/vendas_caixa.h"

#include <db/testing/temp_database.h>
#include <fiscal/dfe/fusohorario.h>
#include <fiscal/dfe/testing/simuladorsefaz.h>
#include <fiscal/nfe/tests/schemafolder.h>
#include <platform/cert/tests/testpki.h>
#include <platform/db/counters.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/net/http.h>
#include <platform/net/tests/soap_test_server.h>
#include <platform/sys/paths.h>

#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using platform::sys::Currency;
using Relogio = std::chrono::steady_clock;

// Read-write commits made in this process (the database's forced writes wait at each).
long long& Commits() {
    static long long n = 0;
    return n;
}

// The database whose page writes each read-write commit is charged with (the checkout's), and
// the pages written from the last one to each of the last sale's commits.
platform::db::Database*& BancoObservado() {
    static platform::db::Database* b = nullptr;
    return b;
}
std::vector<std::int64_t>& PaginasPorCommit() {
    static std::vector<std::int64_t> v;
    return v;
}

// Mean seconds per iteration of each case, for the ratios.
std::map<std::string, double>& Medias() {
    static std::map<std::string, double> m;
    return m;
}

// The processor time of the calling thread (the simulator's threads not counted).
double CpuDoFio() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Times one iteration's measured part.
class Cronometro {
public:
    explicit Cronometro(const char* nome) : nome_(nome) {}
    ~Cronometro() {
        if (n_ > 0) Medias()[nome_] = total_ / n_;
    }
    template <class F>
    void Mede(benchmark::State& state, F&& f) {
        const auto t0 = Relogio::now();
        f();
        const double s = std::chrono::duration<double>(Relogio::now() - t0).count();
        state.SetIterationTime(s);
        total_ += s;
        ++n_;
    }

private:
    const char* nome_;
    double total_ = 0;
    int n_ = 0;
};

platform::net::HttpSettings ConfiancaDaPki() {
    platform::net::HttpSettings s;
    s.caFile = platform::cert::testing::TestPki::shared().caCert.string();
    return s;
}

// A local SOAP server over TLS and a client with the test company's
// certificate whose connection is open (one exchange made).
struct ConexaoMantida {
    platform::net::testing::SoapTestServer servidor;
    platform::net::HttpClient http{ConfiancaDaPki()};
    platform::net::SoapRequest pedido;
    ConexaoMantida() {
        const auto& pki = platform::cert::testing::TestPki::shared();
        platform::net::testing::SoapRule regra;
        regra.responseBody = std::string(1500, 'x');
        servidor.addRule(regra);
        http.setCertificate(platform::cert::Certificate::fromPkcs12File(pki.company.p12.string(), pki.password));
        pedido.url = servidor.url("/ws");
        pedido.body = std::string(6000, 'y');
        pedido.soapAction = "acao";
        http.send(pedido);
    }
};

// A demo station without a fiscal printer, its sale screen and checkout, the
// NFC-e pointed at the simulator.
struct Estacao {
    db::testing::TempDatabase tdb;
    platform::sys::TempFolder pasta{"pos-bench"};
    pos::TDM dm;
    devices::ecf::TOrviECF componente;
    pos::TFiscalECF ecf{dm, componente};
    fiscal::nfe::TOrviNFe nfce;
    std::unique_ptr<pos::TProcedimentosFiscais> fiscal;
    std::unique_ptr<pos::TVendasCaixa> tela;
    std::unique_ptr<fiscal::dfe::testing::SimuladorSefaz> sim;
    std::string schemas;

    explicit Estacao(bool comNFCe) {
        pos::bench::PreparaEstacaoDemo(dm, pasta, tdb);
        Sql(comNFCe ? "UPDATE CAIXA SET TP_EMISSAO = 1" : "UPDATE CAIXA SET TP_EMISSAO = 2");
        pos::Venda() = pos::EstadoVenda{};
        fiscal = std::make_unique<pos::TProcedimentosFiscais>(dm, ecf, nfce);
        if (comNFCe) {
            schemas = fiscal::nfe::testing::NewestSchemaFolder();
            if (schemas.empty()) return;
            dm.config.VendaEspelho = false;
            sim = std::make_unique<fiscal::dfe::testing::SimuladorSefaz>(schemas + "/");
            pos::checkout::testing::ConfiguraSimulador(nfce, pasta.Path(), schemas, *sim);
            dm.config.ResponsavelTecnico = {true, "11222333000181", "SUPORTE", "suporte@example.com.br",
                                            "1133334444"};
            fiscal->PastaEnvioRetorno = pasta.Path() + "EnvioRetorno/";
        }
        tela = std::make_unique<pos::TVendasCaixa>(dm, ecf, *fiscal);
        tela->Mensagem = [](const std::string& m) { std::fprintf(stderr, "tela: %s\n", m.c_str()); };
        tela->Inicia();
    }
    // A row of its own for the floor's commit: no back version of it is left for the case's
    // reads to clean up (which would charge the case with the floor's page writes).
    std::unique_ptr<platform::db::Query> Piso() {
        Sql("CREATE TABLE PISO_BENCH (N INTEGER)");
        Sql("INSERT INTO PISO_BENCH VALUES (0)");
        auto q = std::make_unique<platform::db::Query>(dm.IBDatabaseServer(), dm.IBTransaction());
        q->SetSQL("UPDATE PISO_BENCH SET N = N + 1");
        return q;
    }
    // What one item must write, bare: its row (with its key's index) and the stock row its
    // rule books (the products' rows in the sales location, alternating as the items do),
    // each a prepared statement, one forced-write commit. Its item rows are under a sale
    // code of their own, which no case reads.
    struct PisoItem {
        std::unique_ptr<platform::db::Query> item, estoque;
        int ordem = 0;
    };
    PisoItem PisoDoItem() {
        PisoItem p;
        p.item = std::make_unique<platform::db::Query>(dm.IBDatabaseServer(), dm.IBTransaction());
        p.item->SetSQL("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, COD_VEND, QUANT, VALOR, DESCONTO, "
                       "VALOR_CUSTO, PRODUTO_PROMOCAO, CANCELADO, VENDA_CANCELADA) VALUES (-1, :ORDEM, 2701, 1, 1, 1, "
                       "27.9, 0, 19.5, 'N', 0, 0)");
        p.estoque = std::make_unique<platform::db::Query>(dm.IBDatabaseServer(), dm.IBTransaction());
        p.estoque->SetSQL("UPDATE ESTOQUE SET ESTOQUE = COALESCE(ESTOQUE, 0) - 1 WHERE COD_PRO = :PRO AND COD_EMP = 1 "
                          "AND CODIGO_LOCAL_ESTOQUE = 1");
        return p;
    }
    void Sql(const std::string& sql) {
        platform::db::TransactionScope scope(tdb.Db().DefaultTransaction());
        platform::db::Query q(tdb.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        scope.Commit();
    }
};

constexpr const char* kCodigos[] = {"7896006711117", "7896065880014", "7896006711117"};

void Checkout(benchmark::State& state) {
    const auto fuso = fiscal::dfe::FusoHorarioConfigurado();
    Estacao e(true);
    if (e.schemas.empty()) {
        platform::db::testing::Skip(state, "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe");
        return;
    }
    Cronometro c("Checkout");
    // The floor's parts alongside: a kept-connection exchange, a signing, a forced-write commit.
    const auto& pki = platform::cert::testing::TestPki::shared();
    ConexaoMantida mantida;
    auto& http = mantida.http;
    auto& pedido = mantida.pedido;
    const auto piso = e.Piso();
    double pisos[4] = {0, 0, 0, 0};
    int vendas = 0;
    platform::sys::TempFolder pastaPiso{"pos-bench-piso"};
    platform::sys::ForceDirectories(pastaPiso.File("envio"));
    platform::sys::ForceDirectories(pastaPiso.File("nfce"));
    std::string enviado, autorizadoTexto;
    // The first sale's signed request, sent again to the simulator on a connection of its own, kept.
    platform::net::HttpClient httpSim(ConfiancaDaPki());
    httpSim.setCertificate(platform::cert::Certificate::fromPkcs12File(pki.company.p12.string(), pki.password));
    platform::net::SoapRequest pedidoSim;
    double pisoSim = 0, cpuCheckout = 0;
    for (auto _ : state) {
        for (const char* codigo : kCodigos) e.tela->EntraCodigo(codigo);
        const int venda = pos::Venda().CodVenda;
        pos::checkout::TFechaVenda f(e.dm, e.ecf, *e.fiscal);
        f.LimpaNovaVenda = [&](const std::string& nro) { e.tela->LimpaNovaVenda(nro); };
        f.Cria();
        f.Mostra();
        pos::checkout::TFimConfirmacao fim{};
        const long long antes = Commits();
        // The engine's own counts: transactions started and pages written (forced writes).
        platform::db::Database& banco = e.dm.IBDatabaseServer();
        const std::int64_t transacoes = banco.NextTransaction(), escritas = banco.PageWrites();
        BancoObservado() = &banco;
        PaginasPorCommit() = {escritas};
        const std::uint64_t preparados = platform::db::StatementsPrepared();
        const double cpu0 = CpuDoFio();
        c.Mede(state, [&] { fim = f.BtnOkClick(); });
        cpuCheckout += CpuDoFio() - cpu0;
        Medias()["Checkout.preparados"] = static_cast<double>(platform::db::StatementsPrepared() - preparados);
        BancoObservado() = nullptr;
        Medias()["Checkout.commits"] = static_cast<double>(Commits() - antes);
        Medias()["Checkout.transacoes"] = static_cast<double>(banco.NextTransaction() - transacoes);
        Medias()["Checkout.escritas"] = static_cast<double>(banco.PageWrites() - escritas);
        if (fim != pos::checkout::TFimConfirmacao::Fechada || !e.sim->Autorizada(
                                                                  e.nfce.NotasFiscais.Count() > 0
                                                                      ? e.nfce.NotasFiscais[0].NFe.procNFe.chNFe
                                                                      : std::string())) {
            state.SkipWithError(("sale " + std::to_string(venda) + " not authorised").c_str());
            break;
        }
        auto mede = [](auto&& f) {
            const auto t0 = Relogio::now();
            f();
            return std::chrono::duration<double>(Relogio::now() - t0).count();
        };
        fiscal::nfe::NotaFiscal& nota = e.nfce.NotasFiscais[0];
        // The sizes of the sale's sent and authorised files.
        if (enviado.empty()) {
            autorizadoTexto = nota.XMLOriginal();
            enviado = nota.XMLAssinado();
        }
        pisos[0] += mede([&] {
            nota.NFe.signature.Clear();
            nota.SetXMLOriginal("");
            benchmark::DoNotOptimize(e.nfce.SSL().Assinar(nota.GerarXML(), "NFe", "infNFe"));
        });
        pisos[1] += mede([&] {
            platform::db::TransactionScope scope(e.dm.IBTransaction());
            piso->ExecSQL();
            scope.Commit();
        });
        pisos[2] += mede([&] { benchmark::DoNotOptimize(http.send(pedido)); });
        if (pedidoSim.body.empty()) {
            for (const auto& r : e.sim->Requisicoes())
                if (r.body.find("<enviNFe") != std::string::npos) {
                    pedidoSim.url = e.sim->URL() + r.path;
                    pedidoSim.body = r.body;
                    pedidoSim.soapAction = r.soapAction;
                }
            httpSim.send(pedidoSim);
        }
        std::string respostaSim;
        pisoSim += mede([&] { respostaSim = httpSim.send(pedidoSim); });
        if (respostaSim.find("<cStat>204</cStat>") == std::string::npos) {
            state.SkipWithError("the simulator did not answer the request sent again as a duplicate");
            break;
        }
        // The durable steps the crash-safety rule asks, done bare: the sent file (its size, two
        // names) put in place beside the commit before sending, the exchange, the authorised
        // file (its size, a name beside the sent one and one in the documents' folder), then
        // the answer's commit.
        pisos[3] += mede([&] {
            platform::sys::DurableFile envio;
            if (!envio.Write(pastaPiso.File("envio/1.xml"), enviado)) state.SkipWithError("write failed");
            platform::db::Transaction& t = e.dm.IBTransaction();
            t.StartTransaction();
            piso->ExecSQL();
            t.Commit([&] { envio.Place({pastaPiso.File("envio/chave-nfe.xml")}); });
            benchmark::DoNotOptimize(http.send(pedido));
            platform::sys::DurableFile autorizado;
            if (!autorizado.Write(pastaPiso.File("envio/chave-nfe.xml"), autorizadoTexto) ||
                !autorizado.Place({pastaPiso.File("nfce/chave-nfe.xml")}))
                state.SkipWithError("write failed");
            platform::db::TransactionScope scope(t);
            piso->ExecSQL();
            scope.Commit();
        });
        ++vendas;
        Medias()["Checkout.pisoAssinatura"] = pisos[0] / vendas;
        Medias()["Checkout.pisoCommit"] = pisos[1] / vendas;
        Medias()["Checkout.pisoHTTPS"] = pisos[2] / vendas;
        Medias()["Checkout.pisoDuravel"] = pisos[3] / vendas;
        Medias()["Checkout.pisoSimulador"] = pisoSim / vendas;
        Medias()["Checkout.cpu"] = cpuCheckout / vendas;
    }
    fiscal::dfe::ConfigurarFusoHorario(fuso);
}
BENCHMARK(Checkout)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The floor's parts, each on its own.
void PisoAssinatura(benchmark::State& state) {
    const auto fuso = fiscal::dfe::FusoHorarioConfigurado();
    Estacao e(true);
    if (e.schemas.empty()) {
        platform::db::testing::Skip(state, "NF-e schema package not found");
        return;
    }
    for (const char* codigo : kCodigos) e.tela->EntraCodigo(codigo);
    {
        pos::checkout::TFechaVenda f(e.dm, e.ecf, *e.fiscal);
        f.LimpaNovaVenda = [&](const std::string& nro) { e.tela->LimpaNovaVenda(nro); };
        f.Cria();
        f.Mostra();
        if (f.BtnOkClick() != pos::checkout::TFimConfirmacao::Fechada) {
            state.SkipWithError("sale not closed");
            return;
        }
    }
    // The same document, written and signed again in memory.
    fiscal::nfe::NotaFiscal& nota = e.nfce.NotasFiscais[0];
    Cronometro c("PisoAssinatura");
    for (auto _ : state)
        c.Mede(state, [&] {
            nota.NFe.signature.Clear();
            nota.SetXMLOriginal("");
            benchmark::DoNotOptimize(e.nfce.SSL().Assinar(nota.GerarXML(), "NFe", "infNFe"));
        });
    fiscal::dfe::ConfigurarFusoHorario(fuso);
}
BENCHMARK(PisoAssinatura)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void PisoCommit(benchmark::State& state) {
    db::testing::TempDatabase tdb;
    platform::db::Database& db = tdb.Db();
    platform::db::Query q(db);
    q.SetSQL("UPDATE CAIXA SET NFCE_NUMERO = COALESCE(NFCE_NUMERO, 0) + 1 WHERE COD_CAI = 1 AND COD_EMP = 1");
    Cronometro c("PisoCommit");
    const std::int64_t escritas = db.PageWrites();
    for (auto _ : state)
        c.Mede(state, [&] {
            platform::db::TransactionScope scope(db.DefaultTransaction());
            q.ExecSQL();
            scope.Commit();
        });
    if (state.iterations() > 0)
        Medias()["PisoCommit.escritas"] =
            static_cast<double>(db.PageWrites() - escritas) / static_cast<double>(state.iterations());
}
BENCHMARK(PisoCommit)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A unit of work that only reads, for comparison.
void CommitDeLeitura(benchmark::State& state) {
    db::testing::TempDatabase tdb;
    platform::db::Database& db = tdb.Db();
    platform::db::Query q(db);
    q.SetSQL("SELECT NFCE_NUMERO FROM CAIXA WHERE COD_CAI = 1 AND COD_EMP = 1");
    for (auto _ : state) {
        platform::db::TransactionScope scope(db.DefaultTransaction());
        q.Open();
        benchmark::DoNotOptimize(q.Fields(0).AsString());
        q.Close();
        scope.Commit();
    }
}
BENCHMARK(CommitDeLeitura)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void CommitSoLeitura(benchmark::State& state) {
    db::testing::TempDatabase tdb;
    platform::db::Database& db = tdb.Db();
    platform::db::Transaction t(db, platform::db::Isolation::ReadOnlyCommitted);
    platform::db::Query q(db, t);
    q.SetSQL("SELECT NFCE_NUMERO FROM CAIXA WHERE COD_CAI = 1 AND COD_EMP = 1");
    for (auto _ : state) {
        platform::db::TransactionScope scope(t);
        q.Open();
        benchmark::DoNotOptimize(q.Fields(0).AsString());
        q.Close();
        scope.Commit();
    }
}
BENCHMARK(CommitSoLeitura)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// One exchange as a client that sends once: its own connection and handshake.
void PisoHTTPS(benchmark::State& state) {
    const auto& pki = platform::cert::testing::TestPki::shared();
    platform::net::testing::SoapTestServer servidor;
    platform::net::testing::SoapRule regra;
    regra.responseBody = std::string(1500, 'x');
    servidor.addRule(regra);
    const platform::cert::Certificate certificado =
        platform::cert::Certificate::fromPkcs12File(pki.company.p12.string(), pki.password);
    const std::string corpo(6000, 'y');
    Cronometro c("PisoHTTPS");
    for (auto _ : state) {
        platform::net::HttpSettings s;
        s.caFile = pki.caCert.string();
        platform::net::HttpClient http(s);
        http.setCertificate(certificado);
        platform::net::SoapRequest pedido;
        pedido.url = servidor.url("/ws");
        pedido.body = corpo;
        pedido.soapAction = "acao";
        c.Mede(state, [&] { benchmark::DoNotOptimize(http.send(pedido)); });
    }
}
BENCHMARK(PisoHTTPS)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same exchange on a connection kept from the one before.
void PisoHTTPSMantida(benchmark::State& state) {
    ConexaoMantida piso;
    auto& http = piso.http;
    auto& pedido = piso.pedido;
    Cronometro c("PisoHTTPSMantida");
    for (auto _ : state) c.Mede(state, [&] { benchmark::DoNotOptimize(http.send(pedido)); });
}
BENCHMARK(PisoHTTPSMantida)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// 200 items on the sale screen; the sale is cancelled between iterations. After them,
// untimed for the case, 200 forced-write commits of the floor on the same database, and
// 200 of the item's own writes done bare.
void Itens(benchmark::State& state) {
    Estacao e(false);
    platform::db::Database& banco = e.dm.IBDatabaseServer();
    const auto piso = e.Piso();
    Estacao::PisoItem pisoItem = e.PisoDoItem();
    double itens = 0, pisos = 0, pisosItem = 0, cpu = 0, cpuPisoItem = 0;
    std::int64_t escritasItens = 0, escritasPisoItem = 0, transacoesItens = 0;
    long long commitsItens = 0, n = 0;
    for (auto _ : state) {
        double tempo = 0;
        for (int i = 0; i < 200; ++i) {
            const long long antes = Commits();
            const std::int64_t escritas = banco.PageWrites(), transacoes = banco.NextTransaction();
            const double c0 = CpuDoFio();
            const auto t0 = Relogio::now();
            e.tela->EntraCodigo(kCodigos[i % 2]);
            transacoesItens += banco.NextTransaction() - transacoes;
            const auto t1 = Relogio::now();
            cpu += CpuDoFio() - c0;
            tempo += std::chrono::duration<double>(t1 - t0).count();
            commitsItens += Commits() - antes;
            escritasItens += banco.PageWrites() - escritas;
        }
        // As many floor commits right after (one after each item would charge the items with
        // page writes of the floor's: their count per item rises from 5 to 8).
        for (int i = 0; i < 200; ++i) {
            const auto p0 = Relogio::now();
            platform::db::TransactionScope scope(e.dm.IBTransaction());
            piso->ExecSQL();
            scope.Commit();
            pisos += std::chrono::duration<double>(Relogio::now() - p0).count();
        }
        // The item's own writes, bare, as many times.
        for (int i = 0; i < 200; ++i) {
            const std::int64_t escritas = banco.PageWrites();
            const double c0 = CpuDoFio();
            const auto p0 = Relogio::now();
            platform::db::TransactionScope scope(e.dm.IBTransaction());
            pisoItem.item->ParamByName("ORDEM").SetAsInteger(++pisoItem.ordem);
            pisoItem.item->ExecSQL();
            pisoItem.estoque->ParamByName("PRO").SetAsInteger(i % 2 ? 2704 : 2701);
            pisoItem.estoque->ExecSQL();
            scope.Commit();
            pisosItem += std::chrono::duration<double>(Relogio::now() - p0).count();
            cpuPisoItem += CpuDoFio() - c0;
            escritasPisoItem += banco.PageWrites() - escritas;
        }
        state.SetIterationTime(tempo);
        itens += tempo;
        n += 200;
        Medias()["Itens"] = itens / (n / 200);
        Medias()["Itens.piso"] = pisos / static_cast<double>(n);
        Medias()["Itens.pisoItem"] = pisosItem / static_cast<double>(n);
        Medias()["Itens.pisoItem.cpu"] = cpuPisoItem / static_cast<double>(n);
        Medias()["Itens.pisoItem.escritas"] = static_cast<double>(escritasPisoItem) / static_cast<double>(n);
        Medias()["Itens.cpu"] = cpu / static_cast<double>(n);
        Medias()["Itens.commits"] = static_cast<double>(commitsItens) / static_cast<double>(n);
        Medias()["Itens.escritas"] = static_cast<double>(escritasItens) / static_cast<double>(n);
        Medias()["Itens.transacoes"] = static_cast<double>(transacoesItens) / static_cast<double>(n);
        if (e.tela->iOrdemItens != 200) {
            state.SkipWithError("items not recorded");
            break;
        }
        state.PauseTiming();
        e.tela->LimpaNovaVenda("");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(Itens)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void PisoFsync(benchmark::State& state) {
    platform::sys::TempFolder pasta{"pos-bench-fsync"};
    const std::string arquivo = pasta.File("piso.bin");
    const int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT, 0600);
    const std::string bloco(4096, 'z');
    Cronometro c("PisoFsync");
    for (auto _ : state)
        c.Mede(state, [&] {
            for (int i = 0; i < 200; ++i)
                if (::pwrite(fd, bloco.data(), bloco.size(), static_cast<off_t>(i) * 4096) < 0 || ::fsync(fd) != 0)
                    state.SkipWithError("write failed");
        });
    ::close(fd);
}
BENCHMARK(PisoFsync)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The ratios, once every run is done; the checkout's guard: within 3x of the
// floor timed beside it with the simulator's exchange (signing, a forced-write
// commit, the sale's request sent again on a kept connection). Returns `rc`,
// or 1 when it tripped.
int Razoes(int rc) {
    const auto& m = Medias();
    auto tem = [&](const char* k) { return m.count(k) > 0; };
    if (tem("Checkout") && tem("PisoAssinatura") && tem("PisoCommit")) {
        for (const char* https : {"PisoHTTPS", "PisoHTTPSMantida"}) {
            if (!tem(https)) continue;
            const double piso = m.at("PisoAssinatura") + m.at("PisoCommit") + m.at(https);
            std::printf("checkout %.2f ms / floor %.2f ms (sign %.2f + commit %.2f + https %s %.2f) = %.2fx\n",
                        m.at("Checkout") * 1e3, piso * 1e3, m.at("PisoAssinatura") * 1e3, m.at("PisoCommit") * 1e3,
                        std::string(https) == "PisoHTTPS" ? "new connection" : "kept connection", m.at(https) * 1e3,
                        m.at("Checkout") / piso);
        }
        if (tem("Checkout.pisoCommit")) {
            const double piso = m.at("Checkout.pisoAssinatura") + m.at("Checkout.pisoCommit") + m.at("Checkout.pisoHTTPS");
            std::printf("checkout %.2f ms / floor alongside %.2f ms (sign %.2f + commit %.2f + https kept connection "
                        "%.2f) = %.2fx\n",
                        m.at("Checkout") * 1e3, piso * 1e3, m.at("Checkout.pisoAssinatura") * 1e3,
                        m.at("Checkout.pisoCommit") * 1e3, m.at("Checkout.pisoHTTPS") * 1e3, m.at("Checkout") / piso);
            const double seguro = m.at("Checkout.pisoAssinatura") + m.at("Checkout.pisoDuravel");
            std::printf("checkout %.2f ms / crash-safety floor alongside %.2f ms (sign %.2f + the durable steps bare "
                        "with the exchange %.2f: sent file with its second name beside a commit, https kept "
                        "connection, authorised file under two names, a commit) = %.2fx\n",
                        m.at("Checkout") * 1e3, seguro * 1e3, m.at("Checkout.pisoAssinatura") * 1e3,
                        m.at("Checkout.pisoDuravel") * 1e3, m.at("Checkout") / seguro);
            // The same floors with the exchange the simulator's, its own checks included.
            const double sim = m.at("Checkout.pisoSimulador");
            const double pisoSim = piso - m.at("Checkout.pisoHTTPS") + sim;
            std::printf("checkout %.2f ms / floor alongside with the simulator's exchange %.2f ms (sign %.2f + commit "
                        "%.2f + the sale's request sent again to the simulator, kept connection %.2f) = %.2fx\n",
                        m.at("Checkout") * 1e3, pisoSim * 1e3, m.at("Checkout.pisoAssinatura") * 1e3,
                        m.at("Checkout.pisoCommit") * 1e3, sim * 1e3, m.at("Checkout") / pisoSim);
            rc = platform::db::testing::RatioAfterRuns("x_checkout_piso_simulador", m.at("Checkout") / pisoSim, 3, rc);
            const double seguroSim = seguro - m.at("Checkout.pisoHTTPS") + sim;
            std::printf("checkout %.2f ms / crash-safety floor alongside with the simulator's exchange %.2f ms = "
                        "%.2fx\n",
                        m.at("Checkout") * 1e3, seguroSim * 1e3, m.at("Checkout") / seguroSim);
        }
        std::printf("from the checkout's OK to the authorised NFC-e: %.0f read-write commits, %.0f transactions "
                    "started, %.0f database pages written\n",
                    m.at("Checkout.commits"), m.at("Checkout.transacoes"), m.at("Checkout.escritas"));
        if (tem("Checkout.preparados"))
            std::printf("statements prepared by the last sale's checkout: %.0f\n", m.at("Checkout.preparados"));
        if (tem("Checkout.cpu"))
            std::printf("the checkout's own processor time (its thread, not the simulator's): %.2f ms\n",
                        m.at("Checkout.cpu") * 1e3);
        const auto& p = PaginasPorCommit();
        std::string cada;
        for (std::size_t i = 1; i < p.size(); ++i) cada += (i > 1 ? " + " : "") + std::to_string(p[i] - p[i - 1]);
        if (!cada.empty()) std::printf("pages written up to each read-write commit of the last sale: %s\n", cada.c_str());
        if (tem("PisoCommit.escritas"))
            std::printf("the floor's commit: %.1f database pages written\n", m.at("PisoCommit.escritas"));
    }
    if (tem("Itens") && tem("PisoFsync"))
        std::printf("200 items %.1f ms / 200 x (4 KiB write + fsync) %.1f ms = %.2fx\n", m.at("Itens") * 1e3,
                    m.at("PisoFsync") * 1e3, m.at("Itens") / m.at("PisoFsync"));
    if (tem("Itens.commits"))
        std::printf("read-write commits per item: %.2f, transactions started per item: %.2f, database pages written "
                    "per item: %.2f (each a forced write, the floor one)\n",
                    m.at("Itens.commits"), m.at("Itens.transacoes"), m.at("Itens.escritas"));
    if (tem("Itens") && tem("PisoCommit"))
        std::printf("one item %.3f ms / one forced-write commit %.3f ms = %.2fx\n", m.at("Itens") * 1e3 / 200,
                    m.at("PisoCommit") * 1e3, m.at("Itens") / 200 / m.at("PisoCommit"));
    if (tem("Itens") && tem("Itens.piso"))
        std::printf("one item %.3f ms (%.3f ms of it on its thread's processor) / one forced-write commit beside it %.3f ms = "
                    "%.2fx\n",
                    m.at("Itens") * 1e3 / 200, m.at("Itens.cpu") * 1e3, m.at("Itens.piso") * 1e3,
                    m.at("Itens") / 200 / m.at("Itens.piso"));
    if (tem("Itens") && tem("Itens.pisoItem"))
        std::printf("one item %.3f ms (%.2f pages) / the item's own writes bare beside it (its row, the stock row; "
                    "prepared statements, one forced-write commit) %.3f ms (%.3f ms on its thread's processor, %.2f pages) = "
                    "%.2fx\n",
                    m.at("Itens") * 1e3 / 200, m.at("Itens.escritas"), m.at("Itens.pisoItem") * 1e3,
                    m.at("Itens.pisoItem.cpu") * 1e3, m.at("Itens.pisoItem.escritas"),
                    m.at("Itens") / 200 / m.at("Itens.pisoItem"));
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    platform::db::SetCommitObserver([](const platform::db::Transaction& t) {
        if (t.ReadOnly()) return;
        ++Commits();
        if (BancoObservado()) PaginasPorCommit().push_back(BancoObservado()->PageWrites());
    });
    const int rc = Razoes(platform::db::testing::RunBenchmarks(argc, argv));
    platform::db::ExitAfterEngine(rc);
}
