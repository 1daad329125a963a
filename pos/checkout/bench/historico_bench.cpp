// The closing of a 3-item cash sale (the checkout's OK, mirror sale, forced
// writes on) on a station holding 1 000, 100 000 and 1 000 000 past sales,
// each with its two payment rows and, one sale in ten, an instalment and a
// cheque. What a closing costs must not grow with the history: the ratio of
// the closing at 1M to the closing at 1k is printed after the benchmarks
// (target: at most 1.2). Each size is built once (a fixed count of closings),
// as building a million sales again per estimate would dwarf the run. The
// machine is shared: only the ratio means anything.
//   pos_historico_bench [--benchmark_filter=Fechamento/1000000]
#include "pos/bench/estacao_demo.h"
#include "pos/checkout/fechamento.h"
#include "pos/sale/vendas_caixa.h"

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/testing/bench_main.h>
#include <platform/db/transaction.h>
#include <platform/sys/paths.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

std::map<long, double>& Medias() {
    static std::map<long, double> m;
    return m;
}

// Past sales of earlier days at the station's register (company 1, register 1), written in
// bulk by the engine itself: the sale rows, their payment rows, and one in ten with an
// instalment and a cheque (the closing deletes those of its own sale by its code). The block's
// variables are written '::' (a literal ':') so that only N is a parameter of the statement.
void GravaHistorico(platform::db::Database& db, long vendas) {
    platform::db::TransactionScope scope(db.DefaultTransaction());
    platform::db::Query q(db);
    q.SetSQL("EXECUTE BLOCK (N INTEGER = :N) AS DECLARE I INTEGER = 0; DECLARE V INTEGER; BEGIN "
             "WHILE (I < N) DO BEGIN "
             "  V = GEN_ID(GNT_COD_VENDA, 1); "
             "  INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, DATA_HORA_VEN, COD_USU, COD_CLI, TOTAL_VEN, "
             "    DESCONTO_VEN, ACRESCIMO_VEN, TAXA_ENTREGA, CANCELADA_VEN, CUPOM_FISCAL_VEN, OFFLINE) "
             "  VALUES (::V, 1, 1, CURRENT_DATE - 1 - MOD(::I, 700), CURRENT_TIMESTAMP - 1, 1, 1, 57.8, 0, 0, 0, 0, ::V, 0); "
             "  INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (::V, 1, 57.8); "
             "  INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (::V, 20, 0); "
             "  IF (MOD(::I, 10) = 0) THEN BEGIN "
             "    INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_VENDA, COD_CLI, VALOR_CTR, "
             "      VENCTO_CTR, PARCELA_CTR, COD_COB, CODIGO_CLASSIFICACAO) VALUES (GEN_ID(GNT_COD_CONTAS_RECEBER, 1), 1, "
             "      1, CURRENT_DATE - 1, ::V, 1, 57.8, CURRENT_DATE + 30, 1, 1, 1); "
             "    INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, COD_EMP, COD_VENDA, NUMERO_CHE, "
             "      VALOR_CHE, EMISSAO_CHE, VENCTO_CHE) VALUES (GEN_ID(GNT_COD_CHEQUE, 1), 1, 1, 1, 1, ::V, ::V, 57.8, "
             "      CURRENT_DATE - 1, CURRENT_DATE + 30); "
             "  END "
             "  I = I + 1; "
             "END END");
    q.ParamByName("N").SetAsInteger(static_cast<int>(vendas));
    q.ExecSQL();
    scope.Commit();
}

constexpr const char* kCodigos[] = {"7896006711117", "7896065880014", "7896006711117"};

void Fechamento(benchmark::State& state) {
    db::testing::TempDatabase tdb;
    platform::sys::TempFolder pasta{"pos-historico-bench"};
    pos::TDM dm;
    pos::bench::PreparaEstacaoDemo(dm, pasta, tdb);
    {
        platform::db::TransactionScope scope(tdb.Db().DefaultTransaction());
        platform::db::Query q(tdb.Db());
        q.SetSQL("UPDATE CAIXA SET TP_EMISSAO = 2");
        q.ExecSQL();
        scope.Commit();
    }
    const auto t0 = std::chrono::steady_clock::now();
    GravaHistorico(tdb.Db(), state.range(0));
    std::fprintf(stderr, "%ld past sales written in %.1f s\n", static_cast<long>(state.range(0)),
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    devices::ecf::TOrviECF componente;
    pos::TFiscalECF ecf{dm, componente};
    fiscal::nfe::TOrviNFe nfce;
    pos::TProcedimentosFiscais fiscal(dm, ecf, nfce);
    pos::Venda() = pos::EstadoVenda{};
    pos::TVendasCaixa tela(dm, ecf, fiscal);
    tela.Mensagem = [](const std::string& m) { std::fprintf(stderr, "tela: %s\n", m.c_str()); };
    tela.Inicia();
    double total = 0;
    long n = 0;
    for (auto _ : state) {
        for (const char* codigo : kCodigos) tela.EntraCodigo(codigo);
        pos::checkout::TFechaVenda f(dm, ecf, fiscal);
        f.LimpaNovaVenda = [&](const std::string& nro) { tela.LimpaNovaVenda(nro); };
        f.Cria();
        f.Mostra();
        const auto inicio = std::chrono::steady_clock::now();
        const auto fim = f.BtnOkClick();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        state.SetIterationTime(s);
        if (fim != pos::checkout::TFimConfirmacao::Fechada) {
            state.SkipWithError("sale not closed");
            break;
        }
        total += s;
        ++n;
    }
    if (n > 0) Medias()[static_cast<long>(state.range(0))] = total / static_cast<double>(n);
    pos::Venda() = pos::EstadoVenda{};
}
BENCHMARK(Fechamento)->Arg(1000)->Arg(100000)->Arg(1000000)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    int rc = platform::db::testing::RunBenchmarks(argc, argv);
    auto& m = Medias();
    if (m.count(1000) && m.count(1000000)) {
        const double razao = m[1000000] / m[1000];
        std::printf("closing at 1M past sales / at 1k: %.3f (target <= 1.2)\n", razao);
        // Across two sizes, so checked here rather than in a run.
        rc = platform::db::testing::RatioAfterRuns("x_fechamento_1m_sobre_1k", razao, 1.2, rc);
    }
    if (m.count(1000) && m.count(100000))
        std::printf("closing at 100k past sales / at 1k: %.3f\n", m[100000] / m[1000]);
    platform::db::ExitAfterEngine(rc);
}
