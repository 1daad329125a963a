// The kitchen monitor on a fresh demo station, started as scripts/demo
// starts it.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoCozinha = {};

// ---- Kitchen monitor (MVVuzuDedovuv): the order grid of the demo's
// kitchen, its settings written on the first start, and its end on SIGTERM.
TEST_F(ShopDay, Cozinha) {
    Station& st = *station_;
    std::unique_ptr<Program> coz;
    Steps steps(kAindaNaoCozinha, {&coz});
    steps.Run("cozinha: a grade do local COZINHA", [&] {
        coz = std::make_unique<Program>(st, "MVVuzuDedovuv");
        Espera(*coz, "COZINHA", "the print location's name as the title");
        Espera(*coz, "Descrição Produto", "the order grid");
        coz->Shot("cozinha-01");
    });
    steps.Run("cozinha: configuração gravada na primeira partida", [&] {
        const std::string ini = ReadFile(st.Home() + "ConfigCopa_Cozinha.ini");
        Expect(ini.find("LOCAL_IMPRESSAO=1") != std::string::npos && ini.find("LAYOUT=Padrao") != std::string::npos,
               "the 15 keys written:\n" + ini);
    });
    steps.Run("cozinha: SIGTERM fecha como a própria saída", [&] {
        Expect(coz->Stop(), "it ended on SIGTERM");
        const std::string como = coz->Ending();
        Expect(como.find("exited with status 0") != std::string::npos, "the monitor's end:\n" + como);
    });
}

}  // namespace
}  // namespace scenario
