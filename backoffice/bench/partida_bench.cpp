// The back office's start-up to its sign-in window, against a bare Qt window
// opened by the same build, both offscreen and both from the exec of a new
// process (this program again) to its window on screen; the ratio is printed
// at the end. The station is the demo station, made once.
//   backoffice_partida_bench
#include "backoffice/dm.h"
#include "backoffice/startup.h"

#include <db/demo_station.h>
#include <platform/ui/testing/partida_bench.h>

#include <cstdio>
#include <exception>
#include <string>

namespace {

namespace partida = platform::ui::testing::partida;

bool PreparaEstacao(const std::string& home, const std::string& dados) {
    try {
        db::PrepareDemoStation(home, dados);
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo station: %s\n", e.what());
        return false;
    }
}

int PrimeiraConexao() {
    backoffice::TDM dm;
    const auto t0 = partida::Relogio::now();
    dm.LeConfiguracaoEConecta();
    const auto t = partida::Relogio::now() - t0;
    if (!dm.Conectado()) return 5;
    partida::JanelaNaTela(t);
}

}  // namespace

int main(int argc, char** argv) {
    return partida::Main(argc, argv,
                         {"retaguarda-partida", PreparaEstacao, "Mirvanel",
                          [](int n, char** args) { backoffice::RunMirvanel(n, args); }, PrimeiraConexao,
                          "back office start-up"});
}
