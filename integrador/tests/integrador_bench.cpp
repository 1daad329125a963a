// The sale export of 1,000 sales of 5 items on the embedded engine, and one
// cycle over two databases with no exchange files. Targets: under 1 s and
// under 200 ms; counter "ms" is each one's fastest run.
// The product and customer imports at 1x, 10x and 100x, each beside its
// floor (the same rows inserted by statements prepared once, same run):
// "ms", "piso_ms", "x_piso" and "ms_por_linha", whose growth between sizes
// shows anything worse than linear, and the time against the smaller sizes'
// ("x_1x", "x_anterior").
#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include "integrador/exportacao.h"
#include "integrador/importacoes.h"
#include "integrador/integracao.h"
#include "integrador/produtos.h"

#include <platform/sys/testing/tamanhos.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/ini.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using namespace integrador;
namespace fs = std::filesystem;
namespace db = platform::db;
using Clock = std::chrono::steady_clock;

// Commits after each statement, which suits a few preparing statements. The bulk rows below go
// through prepared queries in a single transaction instead.
void Sql(db::Database& b, const std::string& sql) {
    if (!b.Connected()) b.Open();
    db::Query q(b, b.DefaultTransaction());
    q.SetSQL(sql);
    b.DefaultTransaction().EnsureActive();
    q.ExecSQL();
    b.DefaultTransaction().Commit();
}

// A station with two databases, each with its own exchange folder. The monitor path names a file
// that is not created here and the log is switched off, so neither adds its work to the times.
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
            // base and outra are members, so they are already built when the constructor's body
            // asks for their paths.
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
    // With the sales already in the database marked as sent and cancelled, only the 1,000 inserted
    // below are pending.
    Sql(b, "UPDATE VENDAS SET STATUS_EXPORTA = 1, EXPORTA_CANCELADA = 1");
    {
        // The lambda confines the query, so it is destroyed before the inserts begin.
        const int caixa = [&] {
            db::Query q(b, b.DefaultTransaction());
            b.DefaultTransaction().EnsureActive();
            q.SetSQL("SELECT FIRST 1 COD_CAI FROM CAIXA WHERE COD_EMP = 1");
            q.Open();
            return q.Fields(0).AsInteger();
        }();
        // One transaction for 7,000 inserts: 1,000 sales, 5,000 items and 1,000 payments. Nothing
        // stays unless t.Commit() is reached.
        db::TransactionScope t(b.DefaultTransaction());
        db::Query v(b, b.DefaultTransaction()), it(b, b.DefaultTransaction()), f(b, b.DefaultTransaction());
        v.SetSQL("INSERT INTO VENDAS (COD_VEN, DATA_VEN, COD_EMP, COD_CAI, COD_CLI, TOTAL_VEN, DATA_HORA_VEN, "
                 "CANCELADA_VEN, STATUS_EXPORTA, EXPORTA_CANCELADA) VALUES (:V, '2026-12-16', 1, :CX, 1, 50, "
                 "'2026-12-16 10:00:00', 0, 0, 0)");
        it.SetSQL("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO) "
                  "VALUES (:V, :O, 501, 1, 2, 5, 0)");
        f.SetSQL("INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (:V, 1, 50)");
        for (int i = 0; i < 1000; ++i) {
            // The codes run from 800000 to 800999. The UPDATE that resets the marks before each
            // run picks these sales by that lower bound, so the two numbers have to change
            // together.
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
    // The preparing connection is closed before the data module opens the same database.
    b.Close();
    TDM dm(ConfigIntegrador::Le(e.pasta));
    dm.PastaArquivos = dm.Configs()[0].PastaArquivos;
    dm.Conec.Settings().database = dm.Configs()[0].NomeBanco();
    dm.Conec.Open();
    double melhor = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        // A waiting VENDAS.TXT blocks the export, so without this removal every run after the
        // first would time a pass that does nothing.
        fs::remove(dm.Arquivo("VENDAS.TXT"));
        {
            db::Query q(dm.Conec, dm.IBTRPaf);
            db::TransactionScope t(dm.IBTRPaf);
            // The previous run marked the sales as exported. Setting them back to 0, committed
            // before the clock starts, gives each run the same 1,000 sales.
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
    platform::db::testing::UnderMs(state, melhor, 1000);
}
BENCHMARK(BM_Exporta1000Vendas)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CicloDuasBasesSemArquivos(benchmark::State& state) {
    Estacao e;
    // Both databases are left with no pending sales and closed, so the cycle measured is the one
    // that finds no work.
    for (auto* t : {&e.base, &e.outra}) {
        Sql(t->Db(), "UPDATE VENDAS SET STATUS_EXPORTA = 1, EXPORTA_CANCELADA = 1");
        t->Db().Close();
    }
    TDM dm(ConfigIntegrador::Le(e.pasta));
    double melhor = 1e9;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // The same module serves all ten runs. The whole cycle is timed, whatever it does to reach
        // both databases included.
        dm.Timer1Timer();
        melhor = std::min(melhor, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    platform::db::testing::UnderMs(state, melhor, 200);
}
BENCHMARK(BM_CicloDuasBasesSemArquivos)->Unit(benchmark::kMillisecond)->Iterations(10);

// One database, its exchange folder and the data module connected as a cycle leaves it.
struct Importacao {
    Importacao() {
        pasta = base.Folder() + "estacao/";
        fs::create_directories(pasta + "troca");
        platform::sys::TIniFile ini(pasta + kArquivoConfig);
        ini.WriteString("GERAL", "MONITOR", pasta + "naoexiste");
        ini.WriteString("GERAL", "GRAVALOG", "N");
        ini.WriteString("CONFIG1", "PASTA", pasta + "troca/");
        ini.WriteString("CONFIG1", "CAMINHO", base.Path());
        // The product lines below carry 18 in field 20. This group guarantees that the database
        // has one with that rate.
        Sql(base.Db(), "INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP) "
                       "VALUES (902, 'TRIBUTADO 18', 'I', 18, 'TRI')");
        base.Db().Close();
    }
    std::unique_ptr<TDM> Dm() {
        auto dm = std::make_unique<TDM>(ConfigIntegrador::Le(pasta));
        dm->PastaArquivos = dm->Configs()[0].PastaArquivos;
        // Company 1 is also the one that the floor statements write their stock and receivables
        // for.
        dm->EmpresaAtual = 1;
        dm->Conec.Settings().database = dm->Configs()[0].NomeBanco();
        dm->Conec.Open();
        return dm;
    }
    ::db::testing::TempDatabase base;
    std::string pasta;
};

double Ms(const std::function<void()>& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The floor: `sqls` prepared once, each run with the row's values, one commit.
double Piso(Importacao& im, int n, const std::vector<std::string>& sqls,
            const std::function<void(db::Query&, std::size_t, int)>& valores) {
    // Connecting happens outside the timed part, as it does for the imports. The station passed in
    // has to be one where these rows do not exist yet, or the keys would collide.
    auto dm = im.Dm();
    return Ms([&] {
        db::TransactionScope t(dm->IBTRPaf);
        // Declared after the transaction scope, so the queries are destroyed before it.
        std::vector<std::unique_ptr<db::Query>> qs;
        for (const std::string& s : sqls) {
            qs.push_back(std::make_unique<db::Query>(dm->Conec, dm->IBTRPaf));
            qs.back()->SetSQL(s);
        }
        for (int i = 0; i < n; ++i)
            for (std::size_t k = 0; k < qs.size(); ++k) {
                // The statement's index goes along because the statements do not share all their
                // parameters: the callback may set only those that statement k has.
                valores(*qs[k], k, i);
                qs[k]->ExecSQL();
            }
        // The commit is inside the timed part, since the import pays for its own as well.
        t.Commit();
    });
}

// Unlike the tests' function of the same name, this one publishes the counters. An import of 300
// ms beside a floor of 100 ms gives x_piso 3, and with 500 lines ms_por_linha is 0.6.
void Conta(benchmark::State& state, const char* serie, int n, double ms, double piso) {
    platform::sys::testing::Tamanhos(state, serie, ms);
    state.counters["piso_ms"] = piso;
    state.counters["x_piso"] = ms / piso;
    state.counters["ms_por_linha"] = ms / n;
}

// Builds a line from the few fields that matter, leaving the other positions empty. With {0: "I",
// 3: "X"} and 4 separators it gives "I|||X|" and the line end. A field numbered above the count of
// separators would be left out.
std::string Campos(const std::map<int, std::string>& campos, int separadores) {
    std::string l;
    for (int i = 0; i <= separadores; ++i) {
        if (i) l += "|";
        if (auto it = campos.find(i); it != campos.end()) l += it->second;
    }
    return l + "\r\n";
}

// PRODUTOS.TXT of new products, every tenth with a box bar code.
void BM_ImportaProdutos(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // A new station for each run, so that every product really is new and takes the insert
        // path.
        Importacao im;
        std::string texto;
        for (int i = 0; i < n; ++i) {
            std::map<int, std::string> c = {{0, "I"}, {3, "PRODUTO " + std::to_string(i)}, {4, "UN"}, {5, "9,90"},
                                            {10, "5"}, {12, std::to_string(100000 + i)}, {20, "18"}, {21, "0"},
                                            {22, "22021000"}};
            // Records 0, 10, 20 and so on get the three box fields, which makes 50 of them in a
            // file of 500. The bar code has 13 digits and does not fit in 32 bits, hence the LL.
            if (i % 10 == 0) {
                c[27] = std::to_string(7890000000000LL + i);
                c[28] = "6";
                c[32] = "50";
            }
            texto += Campos(c, 37);
        }
        std::ofstream(im.pasta + "troca/PRODUTOS.TXT", std::ios::binary) << texto;
        double ms = 0;
        {
            // The module is connected before the clock starts and destroyed at the end of the
            // block, so only the import itself is timed.
            auto dm = im.Dm();
            ms = Ms([&] { btnProdutosClick(*dm); });
        }
        // The import removes its file when it finishes. A file still there means that the time
        // covers an import cut short, which must not count as a result.
        if (fs::exists(im.pasta + "troca/PRODUTOS.TXT")) state.SkipWithError("the import did not finish");
        // The floor needs a database of its own, since the first one already holds products with
        // these same codes.
        Importacao outra;
        const double piso = Piso(
            outra, n,
            {"INSERT INTO PRODUTO (COD_PRO, COD_PRODUTO_ESTOQUE, REFERENCIA_PRO, NOME_PRO, DESC_CUPOM, "
             "CODIGO_BARRA_PRO, VALOR_PRO, COD_NCM, CODIGO_UNIDADE_ENTRADA, CODIGO_UNIDADE_SAIDA, CST_CF_EST, "
             "CST_CONT_EST, COD_LAB, COD_SEC, CODIGO_TIPO, CODIGO_SETOR_ESTOQUE, ATIVO_PRO) VALUES (:C, :C, :R, :N, :N, "
             ":R, 9.9, '22021000', 1, 1, '00', '00', 1, 1, 1, 1, 'S')",
             "INSERT INTO ESTOQUE (COD_EMP, COD_PRO, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, :C, 1, 5)"},
            [](db::Query& q, std::size_t k, int i) {
                // Both statements take C, while R and N exist only in the first, the one that
                // inserts the product. The code and name repeat those of line i in the file.
                q.ParamByName("C").SetAsInteger(100000 + i);
                if (k == 0) {
                    q.ParamByName("R").SetValue(std::to_string(100000 + i));
                    q.ParamByName("N").SetValue("PRODUTO " + std::to_string(i));
                }
            });
        Conta(state, "produtos", n, ms, piso);
    }
}
// Three sizes, each ten times the one before. A single iteration is enough work, as each run
// builds two stations and fills them.
BENCHMARK(BM_ImportaProdutos)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

// CLIENTES.TXT of new customers, every other one with a balance (its receivable).
void BM_ImportaClientes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Importacao im;
        std::string texto;
        for (int i = 0; i < n; ++i)
            texto += "I||" + std::to_string(200000 + i) + "||||CLIENTE " + std::to_string(i) +
                     "|Rua das Flores, 10|12345678901|MG123|Centro|30110012|Contagem|MG|(31)3333-4444||" +
                     (i % 2 ? "150,00" : "0") + "|10|500|1|30|\r\n";
        std::ofstream(im.pasta + "troca/CLIENTES.TXT", std::ios::binary) << texto;
        double ms = 0;
        {
            auto dm = im.Dm();
            ms = Ms([&] { btnClientesClick(*dm); });
        }
        if (fs::exists(im.pasta + "troca/CLIENTES.TXT")) state.SkipWithError("the import did not finish");
        Importacao outra;
        const double piso = Piso(
            outra, n,
            {"INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ENDRES_CLI, BAIRES_CLI, CIDRES_CLI, ESTRES_CLI, CEPRES_CLI, "
             "TELRES_CLI, CNPJ_CLI, DOC_CLI, LIMITE_CLI, CONTROLAR_LIMITE, BLOQUEADO_CLI, ATIVO_CLI, COD_CON, COD_CLA) "
             "VALUES (:C, 'F', :N, 'Rua das Flores, 10', 'Centro', 'Contagem', 'MG', '30110-012', '(31)33334444', "
             "'123.456.789-01', 'MG123', 500, 'S', 'N', 'S', 1, 1)",
             "INSERT INTO CONTAS_RECEBER (COD_CLI, COD_CTR, COD_EMP, SEQUENCIA_CTR, DATA_CTR, VENCTO_CTR, VALOR_CTR, "
             "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) SELECT :C, :C, 1, 1, CURRENT_DATE, CURRENT_DATE, 150, 1, 1, 1 "
             "FROM RDB$DATABASE WHERE MOD(:C, 2) = 1"},
            [](db::Query& q, std::size_t k, int i) {
                // The second statement also runs for every customer, but its MOD(:C, 2) = 1 lets
                // only odd codes insert: 200001 gets a receivable and 200002 none, the same
                // customers that have a balance in the file.
                q.ParamByName("C").SetAsInteger(200000 + i);
                if (k == 0) q.ParamByName("N").SetValue("CLIENTE " + std::to_string(i));
            });
        Conta(state, "clientes", n, ms, piso);
    }
}
BENCHMARK(BM_ImportaClientes)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

MV_BENCHMARK_MAIN()
