// The customer lookup over 5,000 customers with two instalments each (one
// open): every customer by code, and a name prefix, with the situation per row.
#include <benchmark/benchmark.h>

#include "backoffice/sales/clientes.h"

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>

#include <string>

namespace {

namespace v = backoffice::sales;

void Preenche(platform::db::Database& db) {
    platform::db::Query q(db);
    q.SetSQL("INSERT INTO CLASSIF_CLIENTE (COD_CLA, NOME_CLA) VALUES (1, 'VAREJO')");
    q.ExecSQL();
    q.SetSQL("INSERT INTO CONVENIO (COD_CON, NOME_CON) VALUES (1, 'PARTICULAR')");
    q.ExecSQL();
    platform::db::Query c(db), r(db);
    c.SetSQL("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, COD_CLA, COD_CON, ATIVO_CLI, BLOQUEADO_CLI, TIPO_CREDITO_CLI) "
             "VALUES (:C, :N, 1, 1, 'S', 'N', 'PR')");
    r.SetSQL("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
             "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, DTPAGTO_CTR) VALUES (:K, :S, 1, CURRENT_DATE - 60, :C, "
             ":V, 10, 1, :S, 1, :P)");
    static const char* nomes[] = {"ANA", "BRUNO", "CARLA", "DANIEL", "ELISA", "FABIO", "GISELE", "HUGO"};
    for (int i = 1; i <= 5000; ++i) {
        c.ParamByName("C").SetAsInteger(i);
        c.ParamByName("N").SetAsString(std::string(nomes[i % 8]) + " CLIENTE " + std::to_string(i * 7919 % 5000));
        c.ExecSQL();
        for (int s = 1; s <= 2; ++s) {
            r.ParamByName("K").SetAsInteger(i);
            r.ParamByName("S").SetAsInteger(s);
            r.ParamByName("C").SetAsInteger(i);
            r.ParamByName("V").SetValue(platform::db::Value::Date(platform::sys::Date() - (i % 60 - 10)));
            if (s == 1) r.ParamByName("P").SetValue(platform::db::Value::Date(platform::sys::Date()));
            else r.ParamByName("P").SetValue(platform::db::Value::Null());
            r.ExecSQL();
        }
    }
    db.DefaultTransaction().Commit();
}

void Busca(benchmark::State& state, v::TipoConsCli tipo, const char* texto) {
    db::testing::TempDatabase tdb;
    Preenche(tdb.Db());
    platform::db::MemDataSet ds;
    for (auto _ : state) {
        v::PesquisaClientes(tdb.Db(), {tipo, texto, 2, 2}, 30, platform::sys::Date(), ds);
        if (ds.RecordCount() == 0) state.SkipWithError("nothing found");
    }
}
BENCHMARK_CAPTURE(Busca, todos_por_codigo, v::TipoConsCli::Codigo, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Busca, nome_CAR, v::TipoConsCli::Nome, "CAR")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
