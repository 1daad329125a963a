// The sale export of 1,000 sales of 5 items on the embedded engine, and one
// cycle over two databases with no exchange files. Targets: under 1 s and
// under 200 ms; counter "ms" is each one's fastest run.
#include <benchmark/benchmark.h>

#include "integrador/exportacao.h"
#include "integrador/integracao.h"

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/ini.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {

using namespace integrador;
namespace fs = std::filesystem;
namespace db = platform::db;
using Clock = std::chrono::steady_clock;

void Sql(db::Database& b, const std::string& sql) {
    if (!b.Connected()) b.Open();
    db::Query q(b, b.DefaultTransaction());
    q.SetSQL(sql);
    b.DefaultTransaction().EnsureActive();
    q.ExecSQL();
    b.DefaultTransaction().Commit();
}

struct Estacao {
    Estacao() {
        pasta = base.Folder() + "estacao/";
        fs::create_directories(pasta + "troca");
        platform::sys::TIniFile ini(pasta + kArquivoConfig);
        ini.WriteString("GERAL", "MONITOR", pasta + "naoexiste");
        ini.WriteString("GERAL", "GRAVALOG", "N");
        for (int n : {1, 2}) {
            const std::string s = "CONFIG" + std::to_string(n);
            ini.WriteString(s, "PASTA", pasta + "troca" + std::to_string(n) + "/");
            ini.WriteString(s, "CAMINHO", n == 1 ? base.Path() : outra.Path());
        }
        fs::create_directories(pasta + "troca1");
        fs::create_directories(pasta + "troca2");
    }
    ::db::testing::TempDatabase base, outra;
    std::string pasta;
};

void BM_Exporta1000Vendas(benchmark::State& state) {
    Estacao e;
    auto& b = e.base.Db();
    Sql(b, "UPDATE VENDAS SET STATUS_EXPORTA = 1, EXPORTA_CANCELADA = 1");
    {
        const int caixa = [&] {
            db::Query q(b, b.DefaultTransaction());
            b.DefaultTransaction().EnsureActive();
            q.SetSQL("SELECT FIRST 1 COD_CAI FROM CAIXA WHERE COD_EMP = 1");
            q.Open();
            return q.Fields(0).AsInteger();
        }();
        db::TransactionScope t(b.DefaultTransaction());
        db::Query v(b, b.DefaultTransaction()), it(b, b.DefaultTransaction()), f(b, b.DefaultTransaction());
        v.SetSQL("INSERT INTO VENDAS (COD_VEN, DATA_VEN, COD_EMP, COD_CAI, COD_CLI, TOTAL_VEN, DATA_HORA_VEN, "
                 "CANCELADA_VEN, STATUS_EXPORTA, EXPORTA_CANCELADA) VALUES (:V, '2026-12-16', 1, :CX, 1, 50, "
                 "'2026-12-16 10:00:00', 0, 0, 0)");
        it.SetSQL("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO) "
                  "VALUES (:V, :O, 501, 1, 2, 5, 0)");
        f.SetSQL("INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (:V, 1, 50)");
        for (int i = 0; i < 1000; ++i) {
            v.ParamByName("V").SetAsInteger(800000 + i);
            v.ParamByName("CX").SetAsInteger(caixa);
            v.ExecSQL();
            for (int o = 1; o <= 5; ++o) {
                it.ParamByName("V").SetAsInteger(800000 + i);
                it.ParamByName("O").SetAsInteger(o);
                it.ExecSQL();
            }
            f.ParamByName("V").SetAsInteger(800000 + i);
            f.ExecSQL();
        }
        t.Commit();
    }
    b.Close();
    TDM dm(ConfigIntegrador::Le(e.pasta));
    dm.PastaArquivos = dm.Configs()[0].PastaArquivos;
    dm.Conec.Settings().database = dm.Configs()[0].NomeBanco();
    dm.Conec.Open();
    double melhor = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(dm.Arquivo("VENDAS.TXT"));
        {
            db::Query q(dm.Conec, dm.IBTRPaf);
            db::TransactionScope t(dm.IBTRPaf);
            q.SetSQL("UPDATE VENDAS SET STATUS_EXPORTA = 0 WHERE COD_VEN >= 800000");
            q.ExecSQL();
            t.Commit();
        }
        state.ResumeTiming();
        const auto t0 = Clock::now();
        ExportaVendas(dm);
        melhor = std::min(melhor, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    if (fs::file_size(dm.Arquivo("VENDAS.TXT")) < 1000 * 6 * 20) state.SkipWithError("VENDAS.TXT too small");
    state.counters["ms"] = melhor;
}
BENCHMARK(BM_Exporta1000Vendas)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CicloDuasBasesSemArquivos(benchmark::State& state) {
    Estacao e;
    for (auto* t : {&e.base, &e.outra}) {
        Sql(t->Db(), "UPDATE VENDAS SET STATUS_EXPORTA = 1, EXPORTA_CANCELADA = 1");
        t->Db().Close();
    }
    TDM dm(ConfigIntegrador::Le(e.pasta));
    double melhor = 1e9;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        dm.Timer1Timer();
        melhor = std::min(melhor, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    state.counters["ms"] = melhor;
}
BENCHMARK(BM_CicloDuasBasesSemArquivos)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
