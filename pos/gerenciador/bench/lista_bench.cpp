// The NFC-e manager's list in its window (offscreen) over a period holding
// 2,000, 20,000 and 200,000 NFC-e, beside the manager's own search with no
// window (same run): counters "ms", "piso_ms", "x_piso", "ms_por_linha"; the
// first page shown beside the bare indexed query's same rows: "primeira_ms",
// "piso_primeira_ms", "x_piso_primeira", "linhas_primeira"; the list of the
// last day alone (as the window opens on a day's documents) in that history:
// "dia_ms", "piso_dia_ms", "x_piso_dia".
#include <benchmark/benchmark.h>

#include "pos/gerenciador/forms/gerenciador_forms.h"
#include "pos/sale/demo_venda.h"

#include <db/testing/temp_database.h>
#include <devices/ecf/component/ecf.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/testing/escala_bench.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

namespace pos::gerenciador {
namespace {

namespace sys = platform::sys;
namespace pdb = platform::db;
namespace ui = platform::ui;

// `total` NFC-e of company 1, register 1 over 300 days; one in ten offline, one in fifty cancelled.
void Preenche(pdb::Database& db, int total) {
    pdb::Transaction tr(db);
    pdb::TransactionScope sc(tr);
    pdb::Query q(db, tr);
    q.SetSQL("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, COD_CLI, COD_TPV, DATA_VEN, DATA_HORA_VEN, TOTAL_VEN, "
             "NFCE_NUM, NFCE_SERIE, CHAVE_NFCE, NFCE_PROTOCOLO, NFCE_CANCELADA, OFFLINE, INUTILIZADA, CANCELADA_VEN) "
             "VALUES (:C, 1, 1, 1, 1, :D, :H, 12.5, :N, 1, :K, '135260000000001', :X, :O, 0, 0)");
    const double hoje = sys::Date();
    for (int i = 0; i < total; ++i) {
        const double dia = hoje - 300 + i * 300.0 / total;
        std::string chave = "3526121122233300018165001" + std::to_string(100000000 + i) + "1000000011";
        q.ParamByName("C").SetAsInteger(10000 + i);
        q.ParamByName("D").SetAsDate(static_cast<int>(dia));
        q.ParamByName("H").SetAsDateTime(dia);
        q.ParamByName("N").SetAsInteger(i + 1);
        q.ParamByName("K").SetAsString(chave.substr(0, 44));
        q.ParamByName("X").SetAsString(i % 50 == 0 ? "S" : "N");
        q.ParamByName("O").SetAsInteger(i % 10 == 0 ? 1 : 0);
        q.ExecSQL();
    }
    sc.Commit();
}

void BM_GerenciadorNFCe(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    db::testing::TempDatabase tdb;
    sys::TempFolder pasta{"pos-gerenciador-bench"};
    std::ofstream(pasta.File("PafEcf.ini")) << "[ConfiguracaoLocal]\nEmpresa=1\nCaixa=1\n";
    TDM dm;
    devices::ecf::TOrviECF componente;
    TFiscalECF ecf{dm, componente};
    fiscal::nfe::TOrviNFe nfce;
    TProcedimentosFiscais fiscal{dm, ecf, nfce};
    dm.Pasta = pasta.Path();
    dm.config = CarregaConfiguracao(pasta.Path());
    dm.Conecta(tdb.Settings());
    dm.sessao.CodEmp = dm.sessao.CodCaixa = dm.sessao.CodUsu = 1;
    dm.sessao.NomeUsu = "ADM";
    dm.sessao.CnpjEmpNum = "11222333000181";
    dm.Aviso = [](const std::string&, const std::string&, const std::string&) {};
    GravaDadosDemoVenda(tdb.Db());
    Preenche(tdb.Db(), total);
    SetDM(&dm);
    Ambiente() = {&dm, &nfce, &fiscal, &ecf, {}, {}, {}};
    {
        TfrmGerenciador tela;
        tela.Logica().Configura = [] {};
        tela.Show();
        ui::Application::ProcessMessages();
        tela.dtInicial->SetDate(sys::Date() - 300);
        tela.dtFinal->SetDate(sys::Date());
        for (auto _ : state) {
            const int vezes = total > 50000 ? 2 : 5;
            const double primeira = ui::testing::MelhorDe(vezes, [&] { tela.BtnOk->Click(); ui::Application::ProcessMessages(); });
            // The rows the grid read for its first page.
            const int pagina = tela.DBGrid1->RowsRead();
            // The list's table, filter and order with no joins.
            const double pisoPrimeira = ui::testing::MelhorDe(vezes, [&] {
                ui::testing::PrimeirasDaConsulta(
                    tdb.Db(),
                    "SELECT V.* FROM VENDAS V WHERE V.CHAVE_NFCE IS NOT NULL AND V.DATA_VEN BETWEEN :INI AND :FIM "
                    "AND V.COD_EMP = 1 AND V.COD_CAI = 1 ORDER BY V.NFCE_SERIE, V.NFCE_NUM",
                    {{"INI", pdb::Value::Date(sys::Date() - 300)}, {"FIM", pdb::Value::Date(sys::Date())}}, pagina);
            });
            ui::testing::ContaPrimeira(state, primeira, pisoPrimeira, pagina);
            // One day of the whole history: the last one holding NFC-e.
            const double ontem = sys::Date() - 1;
            tela.dtInicial->SetDate(ontem);
            tela.dtFinal->SetDate(ontem);
            const double dia = ui::testing::MelhorDe(5, [&] { tela.BtnOk->Click(); ui::Application::ProcessMessages(); });
            const double pisoDia = ui::testing::MelhorDe(5, [&] {
                ui::testing::PrimeirasDaConsulta(
                    tdb.Db(),
                    "SELECT V.* FROM VENDAS V WHERE V.CHAVE_NFCE IS NOT NULL AND V.DATA_VEN BETWEEN :INI AND :FIM "
                    "AND V.COD_EMP = 1 AND V.COD_CAI = 1 ORDER BY V.NFCE_SERIE, V.NFCE_NUM",
                    {{"INI", pdb::Value::Date(ontem)}, {"FIM", pdb::Value::Date(ontem)}}, pagina);
            });
            if (tela.Logica().Lista.empty()) state.SkipWithError("the last day lists no NFC-e");
            state.counters["dia_ms"] = dia;
            state.counters["piso_dia_ms"] = pisoDia;
            state.counters["x_piso_dia"] = dia / pisoDia;
            tela.dtInicial->SetDate(sys::Date() - 300);
            tela.dtFinal->SetDate(sys::Date());
            const double ms = ui::testing::MelhorDe(vezes, [&] { tela.BtnOk->Click(); tela.DBGrid1->RowCount(); });
            if (tela.DBGrid1->RowCount() != total + 1) state.SkipWithError("the grid does not show every NFC-e");
            // The manager's search read to its end, with no window.
            const double piso = ui::testing::MelhorDe(vezes, [&] {
                tela.Logica().Filtrar();
                benchmark::DoNotOptimize(tela.Logica().Lista.size());
            });
            state.counters["ms"] = ms;
            state.counters["piso_ms"] = piso;
            state.counters["x_piso"] = ms / piso;
            state.counters["ms_por_linha"] = ms / total;
        }
        tela.Close();
        ui::Application::ProcessMessages();
    }
    Ambiente() = {};
    SetDM(nullptr);
}
BENCHMARK(BM_GerenciadorNFCe)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace pos::gerenciador

int main(int argc, char** argv) {
    return platform::ui::testing::MainEscala(argc, argv);
}
