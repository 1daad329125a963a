// A back-office sale of 200 items recorded and closed in 3 instalments on the
// embedded engine: the sale opened, each item written as the entry writes it
// (one commit each, its stock booked), then the closing's one transaction.
// With the database's forced writes (every commit flushes its pages: header,
// transactions, data, index) and, for comparison, with asynchronous writes;
// beside 200 bare commits of the engine on the same database, and 200 bare
// commits of the rows an item must write (its row and its stock row).
#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include "backoffice/sales/venda.h"
#include "backoffice/sales/venda_fechamento.h"

#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/counters.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace v = backoffice::sales;
using platform::sys::Currency;

void Sql(platform::db::Database& db, const char* sql) {
    platform::db::Query q(db);
    q.SetSQL(sql);
    q.ExecSQL();
    db.DefaultTransaction().Commit();
}

// 200 bare transactions: each inserts one row keyed by (:V, :O) -- :V a new
// code per round, `passo` from the last -- and runs the other statements.
class DuzentosCommits {
public:
    DuzentosCommits(platform::db::Database& db, const char* insercao, std::vector<const char*> outras, int passo)
        : t_(db), insercao_(db, t_), passo_(passo) {
        insercao_.SetSQL(insercao);
        for (const char* sql : outras) {
            outras_.push_back(std::make_unique<platform::db::Query>(db, t_));
            outras_.back()->SetSQL(sql);
        }
    }
    void operator()() {
        venda_ += passo_;
        for (int i = 1; i <= 200; ++i) {
            t_.StartTransaction();
            insercao_.ParamByName("V").SetAsInteger(venda_);
            insercao_.ParamByName("O").SetAsInteger(i);
            insercao_.ExecSQL();
            for (auto& q : outras_) q->ExecSQL();
            t_.Commit();
        }
    }

private:
    platform::db::Transaction t_;
    platform::db::Query insercao_;
    std::vector<std::unique_ptr<platform::db::Query>> outras_;
    int passo_, venda_ = 0;
};

// The engine's own floor for items durable when entered: one one-row insert
// each (every commit writes the header, transaction, data and index pages),
// on a table of the same key in the same database.
DuzentosCommits PisoDosCommits(platform::db::Database& db) {
    Sql(db, "CREATE TABLE PISO_ITENS (COD_VEN INTEGER NOT NULL, ORDEM INTEGER NOT NULL, VALOR NUMERIC(18,3), "
            "CONSTRAINT PK_PISO_ITENS PRIMARY KEY (COD_VEN, ORDEM))");
    return DuzentosCommits(db, "INSERT INTO PISO_ITENS (COD_VEN, ORDEM, VALOR) VALUES (:V, :O, 2)", {}, 1);
}

// The floor of what a counted item must write: the same rows by bare SQL,
// one commit per item -- its ITENS_VENDA row (data and key pages) and its
// product's ESTOQUE row (a new version: data page and the table's pointer
// page), beside the transaction's own pages; under the sales' own codes.
DuzentosCommits PisoDasLinhas(platform::db::Database& db) {
    return DuzentosCommits(db,
                           "INSERT INTO ITENS_VENDA (COD_VEN, COD_PRO, ORDEM, DESCONTO, COD_EMP, QUANT, VALOR, "
                           "VALOR_CUSTO, PRODUTO_PROMOCAO, CANCELADO, VENDA_CANCELADA, COD_VEND) VALUES (:V, 2704, :O, "
                           "0, 1, 1, 2, 0.9, 'N', 0, 0, 1)",
                           {"UPDATE ESTOQUE SET ESTOQUE = ESTOQUE - 1 WHERE COD_EMP = 1 AND COD_PRO = 2704 AND "
                            "CODIGO_LOCAL_ESTOQUE = 1"},
                           -1);
}

template <class F>
double Ms(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The sale beside its two floors, taken in turns on the same database (the
// best of each): counters "ms", "piso_ms", "x_piso" against the bare
// commits, "piso_linhas_ms", "x_piso_linhas" against the same rows written
// bare (target 1.3), the statements prepared per item after the first sale,
// "preparos_por_item", and the pages written per item and per commit of
// each floor.
void VendaDe200Itens(benchmark::State& state) {
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
    db::testing::TempDatabase tdb;
    // Argument 1: the database's writes asynchronous (no flush at each commit).
    if (state.range(0) == 1 &&
        std::system(("gfix -write async '" + tdb.Settings().database + "' 2>/dev/null").c_str()) != 0) {
        platform::db::testing::Skip(state, "gfix not available");
        return;
    }
    db::RunDemoScripts(tdb.Db(), {"demo/0014_venda.sql", "demo/0020_produtos.sql", "demo/0021_estoque_precos.sql",
                                  "demo/0068_venda_retaguarda.sql"});
    Sql(tdb.Db(), "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (2, 'PROMISSORIA', 'PR')");
    Sql(tdb.Db(), "INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, "
                  "DIASENTREPARC_TPV, CODIGO_CLASSIFICACAO) VALUES (3, 'TRES VEZES', 'P', 3, 30, 30, 1)");
    Sql(tdb.Db(), "UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'S' WHERE COD_PRO = 2704");
    auto piso = PisoDosCommits(tdb.Db());
    auto pisoLinhas = PisoDasLinhas(tdb.Db());
    v::VendaService venda(tdb.Db(), 1, 1, 1);
    v::FechamentoService fecha(tdb.Db(), 1, 1);
    const v::ItemVenda item{2704, Currency::FromString("1"), Currency::FromString("2"), {}, Currency::FromString("0,9"),
                            false, 1};
    std::uint64_t preparos = 0, itens = 0;
    std::int64_t paginasItens = 0, paginasPiso = 0;
    const auto vende = [&] {
        v::CabecalhoVenda c;
        c.data = platform::sys::Date();
        c.codCli = c.codTpv = c.codVend = 1;
        c.codTpv = 3;
        const int cod = venda.AbreVenda(c, platform::sys::Now());
        venda.InsereItem(cod, item);
        const auto antes = platform::db::StatementsPrepared();
        const auto paginas = tdb.Db().PageWrites();
        for (int i = 1; i < 200; ++i) venda.InsereItem(cod, item);
        preparos += platform::db::StatementsPrepared() - antes;
        paginasItens += tdb.Db().PageWrites() - paginas;
        itens += 199;
        v::DadosFechamento d;
        d.codVen = cod;
        d.codCli = 1;
        d.codTpv = 3;
        d.data = c.data;
        d.liquido = d.subtotal = venda.Totais(cod).liquido;
        d.formas = {{2, "PROMISSORIA", d.liquido, "PR", "N"}};
        fecha.Grava(d);
    };
    double ms = 1e9, pisoMs = 1e9, pisoLinhasMs = 1e9;
    std::int64_t paginasPisoLinhas = 0;
    const auto mede = [&](auto& f, double& melhor, std::int64_t& paginas) {
        const auto antes = tdb.Db().PageWrites();
        melhor = std::min(melhor, Ms([&] { f(); }));
        paginas += tdb.Db().PageWrites() - antes;
    };
    for (auto _ : state) {
        ms = std::min(ms, Ms(vende));
        mede(piso, pisoMs, paginasPiso);
        mede(pisoLinhas, pisoLinhasMs, paginasPisoLinhas);
    }
    state.counters["ms"] = ms;
    state.counters["piso_ms"] = pisoMs;
    state.counters["x_piso"] = ms / pisoMs;
    state.counters["piso_linhas_ms"] = pisoLinhasMs;
    // The pages each commit writes (with forced writes, each one waited for).
    state.counters["paginas_por_item"] = static_cast<double>(paginasItens) / static_cast<double>(std::max<std::uint64_t>(1, itens));
    const double commits = 200.0 * static_cast<double>(state.iterations());
    state.counters["paginas_por_commit_piso"] = static_cast<double>(paginasPiso) / commits;
    state.counters["paginas_por_commit_piso_linhas"] = static_cast<double>(paginasPisoLinhas) / commits;
    state.counters["preparos_por_item"] = static_cast<double>(preparos) / static_cast<double>(std::max<std::uint64_t>(1, itens));
    common::DefineVerificaAcesso({});
    // The guard: with forced writes the sale stays within 1.3x of its rows' own floor.
    if (state.range(0) == 0)
        platform::db::testing::Ratio(state, "x_piso_linhas", ms / pisoLinhasMs, 1.3);
    else
        state.counters["x_piso_linhas"] = ms / pisoLinhasMs;
}
BENCHMARK(VendaDe200Itens)->Arg(0)->Arg(1)->ArgName("escrita_assincrona")->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor of a sale whose every item is durable when entered: 200 durable
// 4 KiB writes (write + fsync) on the same disk, in the same run.
void DuzentasEscritasDuraveis(benchmark::State& state) {
    platform::sys::TempFolder pasta{"backoffice-bench-fsync"};
    const std::string arquivo = pasta.File("piso.bin");
    const int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT, 0600);
    const std::string bloco(4096, 'z');
    for (auto _ : state)
        for (int i = 0; i < 200; ++i)
            if (::pwrite(fd, bloco.data(), bloco.size(), static_cast<off_t>(i) * 4096) < 0 || ::fsync(fd) != 0)
                state.SkipWithError("write failed");
    ::close(fd);
}
BENCHMARK(DuzentasEscritasDuraveis)->Unit(benchmark::kMillisecond);

}  // namespace
