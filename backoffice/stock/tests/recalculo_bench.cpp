// The stock recalculation of a sector of 2,000 products over 100,000
// movement rows (sales, adjustments, production and transfers).
#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include "backoffice/stock/recalculo.h"

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <string>

namespace {

// Runs one statement through a query of its own and commits nothing; Preenche commits once, after
// the last row.
void Executa(platform::db::Database& db, const std::string& sql) {
    platform::db::Query q(db);
    q.SetSQL(sql);
    q.ExecSQL();
}

// A loop in the engine fills the rows quickly.
void Preenche(platform::db::Database& db) {
    Executa(db, "INSERT INTO LOCAIS_ESTOQUE (CODIGO, DESCRICAO) VALUES (1, 'LOJA')");
    Executa(db, "INSERT INTO LOCAIS_ESTOQUE (CODIGO, DESCRICAO) VALUES (2, 'DEPOSITO')");
    // No movement below is dated before this start date, so none of the 100,000 rows is left out
    // by age.
    Executa(db, "INSERT INTO SETORES_ESTOQUE (CODIGO, DESCRICAO, COD_USU, DATA_INICIO_ESTOQUE) VALUES (1, 'G', 1, '2026-01-01')");
    Executa(db, "INSERT INTO MOTIVO_ACERTO (COD_MOT, NOME_MOT, ENTSAI_MOT) VALUES (1, 'E', 'E')");
    Executa(db, "INSERT INTO MOTIVO_ACERTO (COD_MOT, NOME_MOT, ENTSAI_MOT) VALUES (2, 'S', 'S')");
    // Of every ten K, six become sales, two adjustments, one a production and one a transfer. As 7
    // and 2000 share no factor, each product gets 50 rows, and as 10 divides 2000, those are of
    // one kind: product 1, from K = 0, 2000, 4000 and on, has only sales.
    Executa(db, R"(EXECUTE BLOCK AS
DECLARE K INTEGER = 1;
BEGIN
  WHILE (K <= 2000) DO BEGIN
    INSERT INTO PRODUTO (COD_PRO, NOME_PRO, CODIGO_SETOR_ESTOQUE, CONTROLA_ESTOQUE_PRO) VALUES (::K, 'P' || ::K, 1, 'S');
    K = K + 1;
  END
  K = 1;
  WHILE (K <= 1000) DO BEGIN
    INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN) VALUES (::K, 1, DATEADD(MOD(::K, 300) DAY TO DATE '2026-01-01'));
    INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, DATA_ACE, COD_EMP, CODIGO_LOCAL_ESTOQUE)
      VALUES (::K, 1 + MOD(::K, 2), DATE '2026-02-01', 1, 1);
    INSERT INTO REGISTRO_PRODUCAO (CODIGO, DATA, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (::K, DATE '2026-02-01', 1, 1);
    INSERT INTO TRANSFERENCIA_LOCAL_ESTOQUE (CODIGO, DATA, CODIGO_LOCAL_ORIGEM, CODIGO_LOCAL_DESTINO, COD_EMP)
      VALUES (::K, DATE '2026-02-01', 2, 1, 1);
    K = K + 1;
  END
  K = 0;
  WHILE (K < 100000) DO BEGIN
    IF (MOD(K, 10) < 6) THEN
      INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, CANCELADO, VENDA_CANCELADA)
      VALUES (1 + MOD(::K, 1000), ::K, 1 + MOD(::K * 7, 2000), 1, 1.5, 0, 0);
    ELSE IF (MOD(K, 10) < 8) THEN
      INSERT INTO ITENS_ACERTO_ESTOQUE (COD_ACE, ORDEM, COD_PRO, COD_MOT, QUANT, COD_EMP, CODIGO_LOCAL_ESTOQUE)
      VALUES (1 + MOD(::K, 1000), ::K, 1 + MOD(::K * 7, 2000), 1, 2, 1, 1);
    ELSE IF (MOD(K, 10) < 9) THEN
      INSERT INTO ITENS_REGISTRO_PRODUCAO (CODIGO, ORDEM, COD_PRO, QUANT, COD_EMP, CODIGO_LOCAL_ESTOQUE)
      VALUES (1 + MOD(::K, 1000), ::K, 1 + MOD(::K * 7, 2000), 3, 1, 1);
    ELSE
      INSERT INTO ITENS_TRANSF_LOCAIS_ESTOQUE (CODIGO, ORDEM, COD_PRO, QUANT, COD_EMP, CODIGO_LOCAL_ORIGEM, CODIGO_LOCAL_DESTINO)
      VALUES (1 + MOD(::K, 1000), ::K, 1 + MOD(::K * 7, 2000), 1, 1, 2, 1);
    K = K + 1;
  END
END)");
    // Other transactions can see the rows only from here on.
    db.DefaultTransaction().Commit();
}

// Seeding stays outside the timed loop. The iterations share one database, so a later one starts
// from the stock the one before it left.
void Recalculo(benchmark::State& state) {
    db::testing::TempDatabase tdb;
    Preenche(tdb.Db());
    for (auto _ : state) {
        int n = backoffice::stock::RecalculaEstoque(tdb.Db(), {1, 1, 1});
        // A run that replayed fewer products would look fast, so it is reported as an error and
        // not as a time.
        if (n != 2000) state.SkipWithError("not every product was replayed");
    }
}
// The count is fixed, so the library does not pick one by repeating the run.
BENCHMARK(Recalculo)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

MV_BENCHMARK_MAIN()
