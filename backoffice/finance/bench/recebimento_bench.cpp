// The receipt screen's search for a customer with 5,000 open instalments on
// the embedded engine: the select, the copy into the screen's list and the
// interest of every row, then the totals (target under 100 ms).
#include <backoffice/finance/receber.h>

#include <algorithm>

#include <common/register_forms.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>

#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

namespace {

namespace f = backoffice::finance;
namespace pdb = platform::db;

void BuscaDe5000Parcelas(benchmark::State& state) {
    db::testing::TempDatabase tdb;
    {
        pdb::Transaction tr(tdb.Db());
        pdb::TransactionScope scope(tr);
        pdb::Query q(tdb.Db(), tr);
        for (const char* sql :
             {"INSERT INTO CLIENTE (COD_CLI, NOME_CLI, LIMITE_CLI) VALUES (1, 'CLIENTE DE MUITAS PARCELAS', 100000)",
              "INSERT INTO CLASSIFICACAO_CONTAS_RECEBER (CODIGO, DESCRICAO) VALUES (2, 'VENDAS A PRAZO')",
              "INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (2, 'OUTRO CLIENTE')",
              "UPDATE PARAMETROS SET JUROS_ATRASO = 2.5, DIAS_CARENCIA = 5"}) {
            q.SetSQL(sql);
            q.ExecSQL();
        }
        // Half late, half to fall due, and as many rows of another customer.
        q.SetSQL("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
                 "COD_COB, PARCELA_CTR, DEVOLUCAO_CTR, CODIGO_CLASSIFICACAO) VALUES (:COD, 1, 1, :EMISSAO, :CLI, :VENC, "
                 ":VALOR, 1, :PARCELA, 0, 2)");
        const double hoje = platform::sys::Date();
        for (int i = 0; i < 10000; ++i) {
            q.ParamByName("COD").SetAsInteger(i + 1);
            q.ParamByName("EMISSAO").SetAsDate(hoje - 400);
            q.ParamByName("CLI").SetAsInteger(1 + i % 2);
            q.ParamByName("VENC").SetAsDate(hoje - 125 + i / 40);
            q.ParamByName("VALOR").SetAsInteger(100 + i % 7);
            q.ParamByName("PARCELA").SetAsInteger(1 + i % 12);
            q.ExecSQL();
        }
        scope.Commit();
    }
    // As the user tied to the company: a list without one reads the user's companies.
    f::Recebimento rec(tdb.Db(), 1, 1, 1);
    f::FiltroAReceber filtro;
    filtro.codCli = 1;
    filtro.dataJuros = platform::sys::Date();
    pdb::Transaction tr(tdb.Db());
    pdb::MemDataSet lista;
    std::size_t linhas = 0;
    double melhor = 1e9;
    for (auto _ : state) {
        melhor = std::min(melhor, pdb::testing::Ms([&] {
            const auto v = rec.BuscaAReceber(tr, lista, filtro);
            const auto t = f::SomaAReceber(v, platform::sys::Currency(100000), platform::sys::Date());
            benchmark::DoNotOptimize(t.liquido);
            linhas = v.size();
        }));
    }
    tr.Commit();
    state.counters["linhas"] = static_cast<double>(linhas);
    if (linhas != 5000)
        state.SkipWithError("not 5,000 rows");
    else
        pdb::testing::UnderMs(state, melhor, 100);
}
BENCHMARK(BuscaDe5000Parcelas)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

MV_BENCHMARK_MAIN()
