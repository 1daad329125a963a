// The stock adjustment lookup in its window (offscreen) over a period holding
// 500, 5,000 and 50,000 adjustments, beside the same query read to its end
// with no grid (same run): counters "ms", "piso_ms", "x_piso", "ms_por_linha";
// the first page shown beside the same query's first rows: "primeira_ms",
// "piso_primeira_ms", "x_piso_primeira", "linhas_primeira"; and beside its page
// floor, the period's first page read bare down its index ("x_piso_pagina").
#include <benchmark/benchmark.h>

#include "backoffice/stock/movimentos.h"
#include "backoffice/stock/movimentos_forms.h"

#include <common/register_forms.h>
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

namespace s = backoffice::stock;
namespace pdb = platform::db;
namespace ui = platform::ui;

// Fills the temporary database in one transaction: two locations, two reasons, then `total`
// adjustments for company 1. The insert is set once and run again with new parameters for each
// row. Other transactions read these rows, so the commit has to come before the window searches.
void Preenche(pdb::Database& db, int total) {
    pdb::Transaction tr(db);
    pdb::TransactionScope sc(tr);
    pdb::Query q(db, tr);
    for (const char* sql : {"INSERT INTO LOCAIS_ESTOQUE (CODIGO, DESCRICAO) VALUES (1, 'LOJA')",
                            "INSERT INTO LOCAIS_ESTOQUE (CODIGO, DESCRICAO) VALUES (2, 'DEPOSITO')",
                            "INSERT INTO MOTIVO_ACERTO (COD_MOT, NOME_MOT, ENTSAI_MOT) VALUES (1, 'CONTAGEM', 'E')",
                            "INSERT INTO MOTIVO_ACERTO (COD_MOT, NOME_MOT, ENTSAI_MOT) VALUES (2, 'QUEBRA', 'S')"}) {
        q.SetSQL(sql);
        q.ExecSQL();
    }
    q.SetSQL("INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, DATA_ACE, COD_EMP, CODIGO_LOCAL_ESTOQUE, OBSERVACAO) "
             "VALUES (:C, :M, :D, 1, :L, 'CONTAGEM DO MES')");
    const double hoje = platform::sys::Date();
    for (int i = 0; i < total; ++i) {
        q.ParamByName("C").SetAsInteger(i + 1);
        q.ParamByName("M").SetAsInteger(1 + i % 2);
        // Dates cycle over 300 days, from hoje - 300 (i = 0) to hoje - 1 (i = 299), and i = 300
        // starts over. Each row thus falls inside the period searched below; 500 rows put two on
        // each of the first 200 days and one on each of the other 100.
        q.ParamByName("D").SetAsDate(hoje - 300 + i % 300);
        q.ParamByName("L").SetAsInteger(1 + i % 2);
        q.ExecSQL();
    }
    sc.Commit();
}

void BM_ConsultaAcertos(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    db::testing::TempDatabase tdb;
    Preenche(tdb.Db(), total);
    const double hoje = platform::sys::Date();
    s::TFrmConsAcertoEstoque tela(nullptr, tdb.Db(), s::ContextoMovimento{1, 1});
    tela.Show();
    ui::Application::ProcessMessages();
    tela.ComboCons->SetItemIndex(1);
    tela.ComboConsChange();
    tela.DtIni->SetDate(hoje - 300);
    tela.DtFin->SetDate(hoje);
    // Must describe the same company and period as the window's fields above, or the two timings
    // would compare different queries.
    s::FiltroAcertos filtro;
    filtro.codEmp = 1;
    filtro.porData = true;
    filtro.inicio = hoje - 300;
    filtro.fim = hoje;
    pdb::Transaction tr(tdb.Db());
    pdb::Query solta(tdb.Db(), tr);
    for (auto _ : state) {
        // The body repeats the work itself: 50,000 rows are timed 2 times, 500 and 5,000 rows 5
        // times.
        const int vezes = total > 20000 ? 2 : 5;
        const double primeira = ui::testing::MelhorDe(vezes, [&] { tela.BtnOKClick(); ui::Application::ProcessMessages(); });
        // The bare query below reads exactly this many rows, so both first-page timings cover the
        // same amount of data.
        const int pagina = tela.DBGrid1->RowsRead();
        const double pisoPrimeira = ui::testing::MelhorDe(vezes, [&] {
            solta.Close();
            // No transaction is open on the first pass, but later ones find the previous pass's
            // still active, and it has to end before StartTransaction.
            if (tr.InTransaction()) tr.Commit();
            tr.StartTransaction();
            s::ConsultaAcertos(solta, filtro);
            ui::testing::LePrimeiras(solta, pagina);
        });
        ui::testing::ContaPrimeira(state, primeira, pisoPrimeira, pagina);
        // If the first page held the whole period, the first-page figures would really measure a
        // full read, so the run is reported as an error.
        if (pagina >= total) state.SkipWithError("the first page read the whole period");
        // The page floor: the period's first page by the bare query on the index.
        ui::testing::ContaPisoDaPaginaDe(
            state, tdb.Db(), "ACERTO_ESTOQUE A WHERE A.COD_EMP = :EMP AND A.DATA_ACE BETWEEN :INI AND :FIN ORDER BY A.DATA_ACE, A.COD_ACE",
            {{"EMP", 1}, {"INI", pdb::Value::Date(filtro.inicio)}, {"FIN", pdb::Value::Date(filtro.fim)}}, primeira, pagina);
        // RowCount stays inside the timed call, since this figure is for the whole list and not
        // for the first page; the next line checks it against total.
        const double ms = ui::testing::MelhorDe(vezes, [&] { tela.BtnOKClick(); tela.DBGrid1->RowCount(); });
        if (tela.DBGrid1->RowCount() != total) state.SkipWithError("the grid does not show every adjustment");
        const double piso = ui::testing::MelhorDe(vezes, [&] {
            solta.Close();
            if (tr.InTransaction()) tr.Commit();
            tr.StartTransaction();
            s::ConsultaAcertos(solta, filtro);
            ui::testing::LeAteOFim(solta);
        });
        ui::testing::ContaEscala(state, __func__, ms, piso, total);
    }
    solta.Close();
    if (tr.InTransaction()) tr.Commit();
    tela.Close();
}
// One iteration per size is enough because MelhorDe already repeats each measurement inside the
// body.
BENCHMARK(BM_ConsultaAcertos)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// MV_HOME is set before any benchmark runs, and the last argument of setenv replaces a value
// already in the environment, so the run works in the temporary folder.
int main(int argc, char** argv) {
    // Static: removed at exit, after the engine ended.
    static platform::sys::TempFolder home{"mvestoque"};
    ::setenv("MV_HOME", home.Path().c_str(), 1);
    // Answers true to every access question, so the bench needs no user with rights.
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
    return platform::ui::testing::MainEscala(argc, argv);
}
