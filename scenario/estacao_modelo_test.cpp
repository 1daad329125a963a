// A flow's station copied from the run's (estacao_modelo.sh): every setting
// names the flow's own folders, none the run's, and the programs reach its
// database through its own server.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace scenario {
namespace {

namespace fs = std::filesystem;

TEST(EstacaoModelo, CopiaNomeSoAsSuasPastas) {
    const Paths paths = Paths::FromEnvironment();
    const char* modelo = std::getenv("MV_SCENARIO_MODELO");
    if (paths.build.empty() || !modelo || !fs::exists(std::string(modelo) + "/feita"))
        GTEST_SKIP() << "no station made for the run (MV_SCENARIO_MODELO, scenario_estacao_modelo): run through CTest";
    Paths p = paths;
    p.output += "EstacaoModelo/";
    fs::create_directories(p.output);
    Station st(p, true);
    ASSERT_NE(ReadFile(st.Log()).find("the run's station copied"), std::string::npos) << ReadFile(st.Log());
    const std::string deles = std::string(modelo) + "/";
    int comPastas = 0;
    for (const auto& e : fs::recursive_directory_iterator(st.Home())) {
        if (!e.is_regular_file() || e.file_size() > (1 << 20)) continue;
        const std::string texto = ReadFile(e.path().string());
        EXPECT_EQ(texto.find(deles), std::string::npos) << e.path() << " names the run's station";
        if (texto.find(st.Home()) != std::string::npos || texto.find(st.Data()) != std::string::npos) ++comPastas;
    }
    // dovuzazodav.ini, PafEcf.ini and confintegrador.ini name the station's folders.
    EXPECT_GE(comPastas, 3);
    EXPECT_EQ(LeIniDaEstacao(st, "PafEcf.ini", "ConfiguracaoLocal", "PastaArqVendas"), st.Home() + "Vendas/");
    const Rows r = Sql(st, "SELECT MON$DATABASE_NAME FROM MON$DATABASE");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(fs::weakly_canonical(r[0][0]), fs::weakly_canonical(st.Data() + "dados/MVDEMO.FDB"));
}

}  // namespace
}  // namespace scenario
