// The product lookup's name search: the first 100 rows of the grid's list
// over 500, 5,000 and 50,000 products (all, and the prefixes "CAF" and "TRI",
// early and late in the alphabet), beside the bare indexed query over PRODUTO
// alone (the name index's range) and the whole-row text the hand-over reads
// (taken in turns, same run): counters "ms", "piso_ms", "x_piso",
// "linha_inteira_ms" and "x_piso_linha_inteira", and the growth between sizes
// ("x_1x", "x_anterior"). The supplier lookup's first page likewise.
// The price maintenance list (every active product, read whole) at the same
// three sizes.
#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include "backoffice/products/consulta_produto.h"
#include "backoffice/products/registros.h"
#include "backoffice/stock/prices/price_list.h"

#include <platform/sys/testing/tamanhos.h>

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

namespace {

namespace p = backoffice::products;

void Executa(platform::db::Database& db, const std::string& sql) {
    platform::db::Query q(db);
    q.SetSQL(sql);
    q.ExecSQL();
}

void Preenche(platform::db::Database& db, int total) {
    Executa(db, "INSERT INTO LABORATORIO (COD_LAB, NOME_LAB) VALUES (1, 'GERAL')");
    Executa(db, "INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (1, 'MERCEARIA')");
    Executa(db, "INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (1, 'T18', 'N', 18)");
    Executa(db, "INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (1, 'UN')");
    Executa(db, "INSERT INTO SETORES_ESTOQUE (CODIGO, DESCRICAO, COD_USU) VALUES (1, 'LOJA', 1)");
    platform::db::Query q(db);
    q.SetSQL("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, ATIVO_PRO, COD_LAB, COD_SEC, ICMS_CF_EST, "
             "CODIGO_UNIDADE_ENTRADA, CODIGO_UNIDADE_SAIDA, CODIGO_SETOR_ESTOQUE, VALOR_PRO) "
             "VALUES (:C, :N, 'S', 1, 1, 1, 1, 1, 1, 9.9)");
    static const char* nomes[] = {"ARROZ", "CAFE", "FEIJAO", "LEITE", "MACARRAO", "OLEO", "SABAO", "TRIGO"};
    for (int i = 1; i <= total; ++i) {
        q.ParamByName("C").SetAsInteger(i);
        q.ParamByName("N").SetAsString(std::string(nomes[(i * 7) % 8]) + " TIPO " + std::to_string(i * 7919 % total));
        q.ExecSQL();
        if (i % 7 == 0) {
            platform::db::Query e(db);
            e.SetSQL("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (:C, 1, 1, 3)");
            e.ParamByName("C").SetAsInteger(i);
            e.ExecSQL();
        }
    }
    db.DefaultTransaction().Commit();
}

// The time of the first 100 rows of an open query.
template <class Abre>
double Tempo(platform::db::Database& db, Abre abre) {
    platform::db::Transaction tr(db);
    platform::db::Query q(db, tr);
    tr.StartTransaction();
    const auto t0 = std::chrono::steady_clock::now();
    abre(q);
    int n = 0;
    for (; !q.Eof() && n < 100; q.Next()) ++n;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    q.Close();
    tr.Commit();
    return ms;
}

// Best of `vezes` of each, taken in turns (a shared machine's load reaches all alike).
template <class... Abre>
std::array<double, sizeof...(Abre)> Melhores(platform::db::Database& db, int vezes, Abre... abre) {
    std::array<double, sizeof...(Abre)> m;
    m.fill(1e9);
    for (int v = 0; v < vezes; ++v) {
        std::size_t i = 0;
        ((m[i] = std::min(m[i], Tempo(db, abre)), ++i), ...);
    }
    return m;
}

void PrimeirasCem(benchmark::State& state, const char* texto) {
    db::testing::TempDatabase tdb;
    Preenche(tdb.Db(), static_cast<int>(state.range(0)));
    const p::FiltroConsProd f{p::Nome, texto, "", 0, p::Ativos};
    const auto lista = p::MontaListaConsProd(f, 1);
    const auto inteira = p::MontaConsProd(f, 1);
    for (auto _ : state) {
        const auto [ms, piso, linhaInteira] = Melhores(
            tdb.Db(), 100, [&](platform::db::Query& q) { p::AbreConsProd(q, lista); },
            [&](platform::db::Query& q) {
                // The name index's range for the prefix: its same rows, wherever it falls in the alphabet.
                q.SetSQL("SELECT P.* FROM PRODUTO P WHERE P.ATIVO_PRO = 'S' AND P.NOME_PRO STARTING WITH :TEXTO "
                         "ORDER BY P.NOME_PRO");
                q.ParamByName("TEXTO").SetAsString(texto);
                q.Open();
            },
            [&](platform::db::Query& q) { p::AbreConsProd(q, inteira); });
        platform::sys::testing::Tamanhos(state, texto, ms);
        state.counters["piso_ms"] = piso;
        state.counters["x_piso"] = ms / piso;
        state.counters["linha_inteira_ms"] = linhaInteira;
        state.counters["x_piso_linha_inteira"] = linhaInteira / piso;
    }
}
BENCHMARK_CAPTURE(PrimeirasCem, todos, "")->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(PrimeirasCem, prefixo_CAF, "CAF")->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(PrimeirasCem, prefixo_TRI, "TRI")->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The supplier lookup's first 100 rows over 200, 2,000 and 20,000 suppliers
// (by the start of the name, and by a word in it with nothing typed: every
// supplier by name), beside the bare query of as many rows by the key's index.
void FornecedoresPrimeirasCem(benchmark::State& state, int modo, const char* texto) {
    db::testing::TempDatabase tdb;
    {
        static const char* nomes[] = {"ATACADO", "COMERCIAL", "DISTRIBUIDORA", "INDUSTRIA", "MERCANTIL", "TRIGAL"};
        const int total = static_cast<int>(state.range(0));
        platform::db::Query q(tdb.Db());
        q.SetSQL("INSERT INTO FORNECEDOR (COD_FOR, FJ_FOR, RAZAO_FOR, CID_FOR, EST_FOR) VALUES (:C, 'J', :N, 'CAMPINAS', 'SP')");
        for (int i = 1; i <= total; ++i) {
            q.ParamByName("C").SetAsInteger(i);
            q.ParamByName("N").SetAsString(std::string(nomes[(i * 7) % 6]) + " " + std::to_string(i * 7919 % total));
            q.ExecSQL();
        }
        tdb.Db().DefaultTransaction().Commit();
    }
    for (auto _ : state) {
        const auto [ms, piso] = Melhores(
            tdb.Db(), 50, [&](platform::db::Query& q) { p::PesquisaFornecedor(q, modo, texto); },
            [&](platform::db::Query& q) {
                q.SetSQL("SELECT * FROM FORNECEDOR ORDER BY COD_FOR");
                q.Open();
            });
        platform::sys::testing::Tamanhos(state, std::string("fornecedor") + texto + std::to_string(modo), ms);
        state.counters["piso_ms"] = piso;
        state.counters["x_piso"] = ms / piso;
    }
}
BENCHMARK_CAPTURE(FornecedoresPrimeirasCem, prefixo_TRI, 1, "TRI")->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(FornecedoresPrimeirasCem, palavra_vazia, 3, "")->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Best of three whole lists: the screen reads every row before it shows any.
void ListaDePrecos(benchmark::State& state) {
    db::testing::TempDatabase tdb;
    Preenche(tdb.Db(), static_cast<int>(state.range(0)));
    namespace pr = backoffice::stock::prices;
    const pr::SelecaoLista sel{pr::crNome, "", "", "", pr::faAtivos};
    for (auto _ : state) {
        double melhor = 1e9;
        std::size_t linhas = 0;
        for (int v = 0; v < 3; ++v) {
            const auto t0 = std::chrono::steady_clock::now();
            linhas = pr::ListaPrecos(tdb.Db(), sel, 1, platform::sys::Date()).Linhas.size();
            melhor = std::min(melhor, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        if (linhas < static_cast<std::size_t>(state.range(0))) state.SkipWithError("products missing from the list");
        platform::sys::testing::Tamanhos(state, "lista_precos", melhor);
    }
}
BENCHMARK(ListaDePrecos)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

MV_BENCHMARK_MAIN()
