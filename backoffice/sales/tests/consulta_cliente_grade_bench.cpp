// The customer lookup shown in its grid over 200, 2,000 and 20,000 customers
// (two instalments each, one open), beside the same search into a dataset no
// grid shows (same run): counters "ms", "piso_ms", "x_piso", "ms_por_linha".
#include <benchmark/benchmark.h>

#include "backoffice/sales/clientes.h"

#include <db/testing/temp_database.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>
#include <platform/ui/application.h>
#include <platform/ui/testing/escala_bench.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/form.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

namespace v = backoffice::sales;
namespace ui = platform::ui;

void Preenche(platform::db::Database& db, int total) {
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
             "CURRENT_DATE, 10, 1, :S, 1, :P)");
    for (int i = 1; i <= total; ++i) {
        c.ParamByName("C").SetAsInteger(i);
        c.ParamByName("N").SetAsString("CLIENTE " + std::to_string(i * 7919 % total));
        c.ExecSQL();
        for (int s = 1; s <= 2; ++s) {
            r.ParamByName("K").SetAsInteger(i);
            r.ParamByName("S").SetAsInteger(s);
            r.ParamByName("C").SetAsInteger(i);
            if (s == 1) r.ParamByName("P").SetValue(platform::db::Value::Date(platform::sys::Date()));
            else r.ParamByName("P").SetValue(platform::db::Value::Null());
            r.ExecSQL();
        }
    }
    db.DefaultTransaction().Commit();
}

void BM_ConsultaClientesNaGrade(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    db::testing::TempDatabase tdb;
    Preenche(tdb.Db(), total);
    const v::FiltroConsCli filtro{v::TipoConsCli::Nome, "", 2, 2};
    ui::Form janela(nullptr);
    auto* fonte = new ui::DataSource(&janela);
    auto* grade = new ui::DBGrid(&janela);
    grade->SetParent(&janela);
    grade->SetDataSource(fonte);
    platform::db::MemDataSet mostrada, solta;
    fonte->SetDataSet(&mostrada);
    for (auto _ : state) {
        const int vezes = total > 5000 ? 2 : 5;
        const double ms = platform::ui::testing::MelhorDe(vezes, [&] { v::PesquisaClientes(tdb.Db(), filtro, 30, platform::sys::Date(), mostrada); });
        if (grade->RowCount() != total) state.SkipWithError("the grid does not show every customer");
        const double piso = platform::ui::testing::MelhorDe(vezes, [&] { v::PesquisaClientes(tdb.Db(), filtro, 30, platform::sys::Date(), solta); });
        platform::ui::testing::ContaEscala(state, ms, piso, total);
    }
}
BENCHMARK(BM_ConsultaClientesNaGrade)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return platform::ui::testing::MainEscala(argc, argv); }
