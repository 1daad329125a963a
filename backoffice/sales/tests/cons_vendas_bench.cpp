// The back office's sales consult in its window (offscreen) over a period
// holding 2,000, 20,000 and 200,000 sales, beside the same query read to its
// end with no grid (same run): counters "ms", "piso_ms", "x_piso", "ms_por_linha";
// "indice_ms" / "x_indice": the bare indexed query of the sales alone; the
// first page shown (the period's last sales) beside the bare indexed query of
// that page alone (FIRST n, latest first): "primeira_ms", "piso_primeira_ms",
// "x_piso_primeira", "linhas_primeira"; the search up to its rows in the grid,
// before the paint: "primeira_dados_ms", "x_piso_primeira_dados".
#include <benchmark/benchmark.h>

#include "backoffice/sales/cons_vendas.h"
#include "backoffice/sales/cons_vendas_form.h"

#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/testing/escala_bench.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

namespace v = backoffice::sales;
namespace pdb = platform::db;
namespace ui = platform::ui;

// `total` sales of company 1 over 300 days, of the demo's customer, type, user and seller.
void Preenche(pdb::Database& db, int total) {
    db::RunDemoScripts(db, {"demo/0014_venda.sql", "demo/0020_produtos.sql", "demo/0021_estoque_precos.sql",
                            "demo/0052_clientes_vendedores.sql"});
    pdb::Transaction tr(db);
    pdb::TransactionScope sc(tr);
    pdb::Query q(db, tr);
    q.SetSQL("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CLI, COD_TPV, COD_USU, COD_VEND, COD_CAI, DATA_VEN, "
             "DATA_HORA_VEN, TOTAL_VEN, DESCONTO_VEN, CUPOM_FISCAL_VEN, R04_CCF, NUMERO_NOTA_FISCAL, COD_NF, "
             "CANCELADA_VEN, CONSIGNADA, OBS) VALUES (:C, 1, 1, 1, 1, 1, 1, :D, :H, 8, 0, 0, 0, 0, 0, 0, 'N', 'OBS')");
    const double hoje = platform::sys::Date();
    for (int i = 0; i < total; ++i) {
        const double dia = hoje - 300 + i % 300;
        q.ParamByName("C").SetAsInteger(1000 + i);
        q.ParamByName("D").SetAsDate(dia);
        q.ParamByName("H").SetAsDateTime(dia + 0.4);
        q.ExecSQL();
    }
    sc.Commit();
}

void BM_ConsultaVendas(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    db::testing::TempDatabase tdb;
    Preenche(tdb.Db(), total);
    const double hoje = platform::sys::Date();
    v::TFrmConsVendas tela(nullptr, tdb.Db(), {});
    tela.Show();
    ui::Application::ProcessMessages();
    tela.ComboCons->SetItemIndex(static_cast<int>(v::ModoConsVendas::Data));
    tela.ComboConsChange();
    tela.EdtDataIni->SetDate(hoje - 300);
    tela.EdtDataFin->SetDate(hoje);
    v::FiltroConsVendas filtro;
    filtro.modo = v::ModoConsVendas::Data;
    filtro.inicio = hoje - 300;
    filtro.fim = hoje;
    pdb::Transaction tr(tdb.Db());
    pdb::Query solta(tdb.Db(), tr);
    for (auto _ : state) {
        const int vezes = total > 50000 ? 2 : 5;
        const double primeira = ui::testing::MelhorDe(vezes, [&] { tela.BtnOKClick(); ui::Application::ProcessMessages(); });
        const int pagina = tela.DBGrid1->RowsRead();
        if (pagina >= total) state.SkipWithError("the first page read the whole period");
        // The page floor: the period's last page alone, by the bare query on the index.
        const double pisoPrimeira = ui::testing::MelhorDe(vezes, [&] {
            ui::testing::PrimeirasDaConsulta(
                tdb.Db(),
                "SELECT FIRST " + std::to_string(pagina) +
                    " V.* FROM VENDAS V WHERE V.DATA_VEN BETWEEN :INI AND :FIM AND V.COD_EMP + 0 = :EMP "
                    "ORDER BY V.DATA_VEN DESC, V.COD_EMP DESC, V.COD_VEN DESC",
                {{"INI", pdb::Value::Date(filtro.inicio)}, {"FIM", pdb::Value::Date(filtro.fim)}, {"EMP", 1}},
                static_cast<std::size_t>(pagina));
        });
        ui::testing::ContaPrimeira(state, primeira, pisoPrimeira, pagina);
        ui::testing::ContaPisoDaPagina(state, tdb.Db(), "VENDAS", "COD_VEN", primeira, pagina);
        // The same search up to its rows in the grid, before the window paints them.
        const double dados = ui::testing::MelhorDe(vezes, [&] { tela.BtnOKClick(); });
        ui::Application::ProcessMessages();
        state.counters["primeira_dados_ms"] = dados;
        // The target: the search up to its first page within 2x of that page read bare.
        pdb::testing::Ratio(state, "x_piso_primeira_dados", dados / pisoPrimeira, 2);
        const double ms = ui::testing::MelhorDe(vezes, [&] { tela.BtnOKClick(); tela.DBGrid1->RowCount(); });
        if (tela.DBGrid1->RowCount() != total) state.SkipWithError("the grid does not show every sale");
        const double piso = ui::testing::MelhorDe(vezes, [&] {
            solta.Close();
            if (tr.InTransaction()) tr.Commit();
            tr.StartTransaction();
            v::AbreConsVendas(solta, filtro);
            ui::testing::LeAteOFim(solta);
        });
        // The bare indexed query: the sales of the period alone, no joins.
        const double indice = ui::testing::MelhorDe(vezes, [&] {
            solta.Close();
            if (tr.InTransaction()) tr.Commit();
            tr.StartTransaction();
            solta.SetSQL("SELECT V.* FROM VENDAS V WHERE V.DATA_VEN BETWEEN :INI AND :FIM AND V.COD_EMP = :EMP "
                         "ORDER BY V.DATA_VEN, V.COD_VEN");
            solta.ParamByName("INI").SetAsDate(filtro.inicio);
            solta.ParamByName("FIM").SetAsDate(filtro.fim);
            solta.ParamByName("EMP").SetAsInteger(1);
            solta.Open();
            ui::testing::LeAteOFim(solta);
        });
        state.counters["indice_ms"] = indice;
        state.counters["x_indice"] = ms / indice;
        ui::testing::ContaEscala(state, __func__, ms, piso, total);
    }
    solta.Close();
    if (tr.InTransaction()) tr.Commit();
    tela.Close();
}
BENCHMARK(BM_ConsultaVendas)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // Static: removed at exit, after the engine ended.
    static platform::sys::TempFolder home{"mvconsvendas"};
    ::setenv("MV_HOME", home.Path().c_str(), 1);
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
    return platform::ui::testing::MainEscala(argc, argv);
}
