// The product lookup's name search over 50,000 products: the first 100 rows.
#include <benchmark/benchmark.h>

#include "backoffice/products/consulta_produto.h"

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <string>

namespace {

namespace p = backoffice::products;

void Executa(platform::db::Database& db, const std::string& sql) {
    platform::db::Query q(db);
    q.SetSQL(sql);
    q.ExecSQL();
}

void Preenche(platform::db::Database& db) {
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
    for (int i = 1; i <= 50000; ++i) {
        q.ParamByName("C").SetAsInteger(i);
        q.ParamByName("N").SetAsString(std::string(nomes[(i * 7) % 8]) + " TIPO " + std::to_string(i * 7919 % 50000));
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

void PrimeirasCem(benchmark::State& state, const char* texto) {
    db::testing::TempDatabase tdb;
    Preenche(tdb.Db());
    const auto c = p::MontaConsProd({p::Nome, texto, "", 0, p::Ativos}, 1);
    for (auto _ : state) {
        platform::db::Transaction tr(tdb.Db());
        platform::db::Query q(tdb.Db(), tr);
        tr.StartTransaction();
        p::AbreConsProd(q, c);
        int n = 0;
        for (; !q.Eof() && n < 100; q.Next()) ++n;
        if (n != 100) state.SkipWithError("fewer than 100 rows");
        q.Close();
        tr.Commit();
    }
}
BENCHMARK_CAPTURE(PrimeirasCem, todos, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PrimeirasCem, prefixo_CAF, "CAF")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
