// The order grid's refresh with 50, 500 and 5,000 open lines, beside the same
// query read into memory (same run): counters "ms", "piso_ms", "x_piso" and
// "ms_por_linha", whose growth between sizes shows anything worse than linear;
// and with 500, 5,000 and 20,000 lines all selected, beside the same refresh
// with none selected.
#include <benchmark/benchmark.h>

#include "kitchen/pedidos.h"
#include "kitchen/principal.h"
#include "kitchen/udm.h"

#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/testing/escala_bench.h>
#include <platform/ui/dbctrls.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace db = platform::db;

// Commits at once, so the rows are there for the connection the monitor opens later.
void Exec(db::Database& b, const std::string& sql) {
    db::Query q(b);
    q.SetSQL(sql);
    q.ExecSQL();
    b.DefaultTransaction().Commit();
}

// A kitchen of `linhas` open lines (five to an order) and the monitor's
// settings in `pasta`.
void Cozinha(::db::testing::TempDatabase& tdb, const platform::sys::TempFolder& pasta, int linhas) {
    auto& b = tdb.Db();
    ::db::RunDemoScripts(b, {"demo/0082_cozinha.sql"});
    Exec(b, "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, TEMPO_PREPARO) VALUES (901, 'X-BURGUER', '00:15:00')");
    Exec(b, "INSERT INTO PRODUTO_REST_IMP (COD_EMP, COD_PRO, COD_LOCAL) VALUES (1, 901, 1)");
    Exec(b, "INSERT INTO VENDEDOR (COD_VEND, NOME_VEND) VALUES (31, 'ANA')");
    Exec(b, "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DESCRICAO) VALUES (7, 1, '007')");
    {
        // Prepared once and run per row with new parameters. The block ends both queries before
        // the connection is closed below.
        db::Query conta(b), linha(b);
        conta.SetSQL("INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP) VALUES (:C, 7, 1)");
        // HORA_ENTREGUE is left out so that the lines count as open, and IMPRESSO is 'S' so that
        // none of them waits for a ticket while the refresh is timed.
        linha.SetSQL("INSERT INTO COZINHA (COD_EMP, CODIGO, ORDEM, COD_PRO, COD_VEND, QUANT, CANCELADO, OBSERVACAO, "
                     "PEDIDO_NUMERO, PEDIDO_DATA_HORA, PEDIDO_FECHADO, PEDIDO_MESA, COZINHA, COPA, HORA_PEDIDO, IMPRESSO) "
                     "VALUES (1, :C, :O, 901, 31, 2, 0, 'SEM CEBOLA', :C, CURRENT_TIMESTAMP, 1, '007', 'S', 'S', "
                     "CURRENT_TIME, 'S')");
        for (int i = 0; i < linhas; ++i) {
            const int codigo = 1000 + i / 5;
            if (i % 5 == 0) {
                conta.ParamByName("C").SetAsInteger(codigo);
                conta.ExecSQL();
            }
            linha.ParamByName("C").SetAsInteger(codigo);
            linha.ParamByName("O").SetAsInteger(i % 5 + 1);
            linha.ExecSQL();
        }
        b.DefaultTransaction().Commit();
    }
    // The monitor reaches this database by the path in its settings, over a connection of its own,
    // so this one is closed first.
    b.Close();
    {
        platform::sys::TIniFile ini(pasta.File("ConfigCopa_Cozinha.ini"));
        ini.WriteString("DADOS", "BASEDADOS", tdb.Path());
        ini.WriteString("DADOS", "SERVIDOR", "");
        ini.WriteInteger("CONFIG", "LOCAL_IMPRESSAO", 1);
        ini.WriteString("CONFIG", "IMPRIMIR", "N");
    }
}

// The monitor open over such a kitchen.
struct Monitor {
    explicit Monitor(int linhas) {
        Cozinha(tdb, pasta, linhas);
        // The module reads the settings file, so Cozinha has to write it before this.
        modulo = std::make_unique<kitchen::Tdm>(pasta.Path());
        modulo->DataModuleCreate();
    }
    platform::sys::TempFolder pasta{"cozinha-bench"};
    ::db::testing::TempDatabase tdb;
    // Declared last and so destroyed first, while the database and the folder it uses still exist.
    std::unique_ptr<kitchen::Tdm> modulo;
};

void BM_AtualizaGrade(benchmark::State& state) {
    const int linhas = static_cast<int>(state.range(0));
    Monitor m(linhas);
    auto& dm = *m.modulo;
    kitchen::TfrmPrincipal janela(nullptr, dm);
    // Iterations(1) below makes this body run once; the repetitions are the ones asked of
    // MelhorDe.
    for (auto _ : state) {
        const double ms = platform::ui::testing::MelhorDe(5, [&] { janela.AtualizaMantendoSelecao(); });
        // Guards the figure: a grid that came up empty or short would look fast.
        if (janela.dbgrdPedidos->RowCount() != linhas) state.SkipWithError("the grid does not show every line");
        // The floor runs the grid's own SQL with the same parameters and copies each field into a
        // memory dataset. What the refresh costs above it is the work of the grid and its form.
        // The inner m hides the Monitor of the same name.
        const double piso = platform::ui::testing::MelhorDe(5, [&] {
            db::Transaction tr(dm.Conec);
            db::TransactionScope s(tr);
            db::Query q(dm.Conec, tr);
            q.SetSQL(kitchen::SqlPedidosCozinha());
            q.ParamByName("COD_EMP").SetAsInteger(dm.iEmp);
            q.ParamByName("COD_LOCAL").SetAsInteger(dm.iLocalImpressao);
            q.Open();
            db::MemDataSet m;
            for (std::size_t i = 0; i < q.FieldCount(); ++i) m.AddFieldDef(q.Fields(i).FieldName(), q.Fields(i).DataType(), 0);
            m.CreateDataSet();
            for (; !q.Eof(); q.Next()) {
                m.Append();
                for (std::size_t i = 0; i < q.FieldCount(); ++i) m.Fields(i).SetValue(q.Fields(i).GetValue());
                m.Post();
            }
            s.Commit();
        });
        platform::ui::testing::ContaEscala(state, __func__, ms, piso, linhas);
    }
}
BENCHMARK(BM_AtualizaGrade)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The refresh with every line selected (the selection kept through it)
// beside the refresh with none selected, same grid and run: "ms", "piso_ms",
// "x_piso" (target 2) and the growth between sizes. Up to 5,000 lines also
// the selection put back one row at a time ("linha_a_linha_ms").
void BM_AtualizaGradeSelecionada(benchmark::State& state) {
    const int linhas = static_cast<int>(state.range(0));
    Monitor m(linhas);
    kitchen::TfrmPrincipal janela(nullptr, *m.modulo);
    // One refresh before timing, so that neither side of the comparison pays for the first load.
    janela.AtualizaMantendoSelecao();
    auto& grade = *janela.dbgrdPedidos;
    // Row indexes 0 to linhas - 1, the whole grid for SelectRows.
    std::vector<int> todas(static_cast<std::size_t>(linhas));
    for (int i = 0; i < linhas; ++i) todas[static_cast<std::size_t>(i)] = i;
    // Fewer repetitions for the largest size: 20,000 lines get 3, while 500 and 5,000 get 5.
    const int vezes = linhas > 5000 ? 3 : 5;
    for (auto _ : state) {
        const double piso = platform::ui::testing::MelhorDe(vezes, [&] {
            // Cleared inside the timed function, so every repetition refreshes a grid with nothing
            // selected.
            grade.ClearSelection();
            janela.AtualizaMantendoSelecao();
        });
        grade.ClearSelection();
        // Selected once, outside the timing. Each refresh has to keep the selection itself, or the
        // next repetition would measure the unselected case; the count checked below catches that.
        grade.SelectRows(todas);
        const double ms = platform::ui::testing::MelhorDe(vezes, [&] { janela.AtualizaMantendoSelecao(); });
        if (grade.SelectedCount() != linhas) state.SkipWithError("the refresh lost the selection");
        if (linhas <= 5000) {
            grade.ClearSelection();
            // A single repetition, because ToggleRow flips the row: a second pass would take the
            // selection off again. The count was checked above, so clearing the selection here
            // does no harm.
            state.counters["linha_a_linha_ms"] = platform::ui::testing::MelhorDe(1, [&] {
                for (int i = 0; i < linhas; ++i) grade.ToggleRow(i);
            });
        }
        platform::ui::testing::ContaEscala(state, __func__, ms, piso, linhas);
        platform::db::testing::Ratio(state, "x_piso", ms / piso, 2);
    }
}
BENCHMARK(BM_AtualizaGradeSelecionada)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return platform::ui::testing::MainEscala(argc, argv); }
