// The sale screen's own cost per item: 200 items entered through the window
// (offscreen, shown, its events run after each item as between two scans)
// against the same 200 items through the screen's work alone (no window),
// both on a demo station with forced writes on, in the same run. The ratio
// is printed at the end.
//   pos_tela_venda_bench
#include "pos/bench/estacao_demo.h"
#include "pos/checkout/demo_fechamento.h"
#include "pos/forms/vendas_caixa.h"
#include "pos/sale/demo_venda.h"
#include "pos/sale/vendas_caixa.h"

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>

#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

namespace ui = platform::ui;
using Relogio = std::chrono::steady_clock;

// Average seconds per round, by benchmark name, kept in a function static so main can read them
// after the runs. The library may call a benchmark several times while it settles the number of
// rounds; the last average stored wins.
std::map<std::string, double>& Medias() {
    static std::map<std::string, double> m;
    return m;
}

// A demo station without a fiscal printer, the NFC-e off (the items only).
struct Estacao {
    // Member order matters: ecf takes references to dm and componente, so both come first.
    // Destruction runs backwards, so the data module goes before the database it is connected to.
    db::testing::TempDatabase tdb;
    platform::sys::TempFolder pasta{"pos-tela-bench"};
    pos::TDM dm;
    devices::ecf::TOrviECF componente;
    pos::TFiscalECF ecf{dm, componente};
    fiscal::nfe::TOrviNFe nfce;
    std::unique_ptr<pos::TProcedimentosFiscais> fiscal;

    Estacao() {
        pos::bench::PreparaEstacaoDemo(dm, pasta, tdb);
        platform::db::TransactionScope scope(tdb.Db().DefaultTransaction());
        platform::db::Query q(tdb.Db());
        q.SetSQL("UPDATE CAIXA SET TP_EMISSAO = 2");
        q.ExecSQL();
        scope.Commit();
        // The sale state is shared and outlives a station, so it is reset here to keep one
        // benchmark's sale out of the next.
        pos::Venda() = pos::EstadoVenda{};
        fiscal = std::make_unique<pos::TProcedimentosFiscais>(dm, ecf, nfce);
    }
};

constexpr const char* kCodigos[] = {"7896006711117", "7896065880014"};
constexpr int kItens = 200;

// Times rounds of kItens entries made through entra, then empties the sale with limpa outside the
// measured time. The parameter itens is a reference to the screen's own counter, so it must stay a
// reference for the check after the loop to see the live count.
template <class Entra, class Limpa>
void Mede(benchmark::State& state, const char* nome, Entra&& entra, Limpa&& limpa, const int& itens) {
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        const auto t0 = Relogio::now();
        for (int i = 0; i < kItens; ++i) entra(kCodigos[i % 2]);
        const double s = std::chrono::duration<double>(Relogio::now() - t0).count();
        state.SetIterationTime(s);
        total += s;
        ++n;
        // A refused code would make the round look fast, so a wrong count ends the run with an
        // error before its average is stored.
        if (itens != kItens) {
            state.SkipWithError("items not recorded");
            return;
        }
        limpa();
    }
    if (n > 0) Medias()[nome] = total / n;
    state.SetItemsProcessed(state.iterations() * kItens);
}

void Servico(benchmark::State& state) {
    // Building the station happens before the measured loop, so its cost is not in the result.
    Estacao e;
    pos::TVendasCaixa tela(e.dm, e.ecf, *e.fiscal);
    tela.Mensagem = [](const std::string& m) { std::fprintf(stderr, "tela: %s\n", m.c_str()); };
    tela.Inicia();
    Mede(
        state, "Servico", [&](const char* codigo) { tela.EntraCodigo(codigo); },
        [&] { tela.LimpaNovaVenda(""); }, tela.iOrdemItens);
}
BENCHMARK(Servico)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void Tela(benchmark::State& state) {
    Estacao e;
    pos::TFrmVendasCaixa f(nullptr, e.dm, e.ecf, *e.fiscal);
    f.Aviso = [](const std::string& m) { std::fprintf(stderr, "tela: %s\n", m.c_str()); };
    f.Venda_.AbrirCaixaSeFechado = [] { return true; };  // as the work alone: the day is not the point here
    f.Show();
    ui::Application::ProcessMessages();
    Mede(
        state, "Tela",
        [&](const char* codigo) {
            // Imitates a scanner, which types the code and sends Enter. The events are processed
            // inside the measured time, so repainting counts towards the item.
            f.EdtCodBarra->SetText(codigo);
            ui::Word k = ui::VK_RETURN;
            f.EdtCodBarraKeyDown(k, {});
            ui::Application::ProcessMessages();
        },
        [&] {
            f.Venda_.LimpaNovaVenda("");
            f.Atualiza();
            ui::Application::ProcessMessages();
        },
        f.Venda_.iOrdemItens);
}
BENCHMARK(Tela)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    ui::Application::Initialize(argc, argv);
    const int rc = platform::db::testing::RunBenchmarks(argc, argv);
    const auto& m = Medias();
    // Both averages are needed, and a filter or a failed run can leave one out. For example 400 ms
    // against 300 ms prints 1.33x and 0.5 ms per item.
    if (m.count("Tela") && m.count("Servico"))
        std::printf("200 items through the window %.1f ms / through the screen's work alone %.1f ms = %.2fx "
                    "(the window's own %.3f ms per item)\n",
                    m.at("Tela") * 1e3, m.at("Servico") * 1e3, m.at("Tela") / m.at("Servico"),
                    (m.at("Tela") - m.at("Servico")) * 1e3 / kItens);
    platform::db::ExitAfterEngine(rc);
}
