// Program start-up to the sign-in window, against a bare Qt window opened by
// the same build, both offscreen and both from the exec of a new process (this
// program again) to its window on screen; the ratio is printed at the end.
// The station is the demo station (MvDemoStation + MvDemoPdv), made once.
//   pos_partida_bench
#include "pos/startup.h"

#include <platform/db/database.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/partida_bench.h>

#include <cstdlib>
#include <string>

namespace {

namespace partida = platform::ui::testing::partida;

bool PreparaEstacao(const std::string& home, const std::string& dados) {
    for (const std::string& cmd :
         {std::string("'") + MV_DEMO_STATION_EXE + "' --home '" + home + "' --data '" + dados + "'",
          std::string("'") + MV_DEMO_PDV_EXE + "' --home '" + home + "'"})
        if (std::system((cmd + " > /dev/null 2>&1").c_str()) != 0) return false;
    return true;
}

int PrimeiraConexao() {
    platform::db::Database db(pos::Conexao(platform::sys::ProgramFolder()));
    const auto t0 = partida::Relogio::now();
    db.Open();
    partida::JanelaNaTela(partida::Relogio::now() - t0);
}

}  // namespace

int main(int argc, char** argv) {
    return partida::Main(argc, argv,
                         {"pos-partida", PreparaEstacao, "MVNFCe",
                          [](int n, char** args) { pos::RunMVNFCe(n, args, {}); }, PrimeiraConexao, "start-up"});
}
