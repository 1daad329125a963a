// The fiscal menu before anyone signs in: Alt+M on the point of sale's
// sign-in window opens it, and its "Movimento por ECF" writes the station
// register's signed movement file of the day; then the cashier signs in.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoMovimentoEcf = {};

TEST_F(ShopDay, MovimentoPorECFDoMenuFiscalNaEntrada) {
    Station& st = *station_;
    Steps steps(kAindaNaoMovimentoEcf, {&pdv});

    steps.Run("movimento por ECF: Alt+M na entrada abre o menu fiscal", [&] {
        pdv = std::make_unique<Program>(st, "MVNFCe");
        Espera(*pdv, R"(\| TFrmSenha [^\n]*\[active\])", "the sign-in window");
        pdv->Keys("{Alt+M}");
        Espera(*pdv, R"(\| TFrmMenuFiscal[^\n]*\[active\])", "the fiscal menu");
    });
    steps.Run("movimento por ECF: o arquivo do caixa, assinado", [&] {
        pdv->Click("btnMovimentoPorECF");
        Espera(*pdv, R"(\| TFrmMovimentoPorECF[^\n]*\[active\])", "the movement-by-register form");
        pdv->Shot("pdv-movimento-por-ecf");
        pdv->Click("BtnGerar");
        RegistrosPafDoDiaAssinados(st, *pdv, "TFrmMovimentoPorECF", "the movement-by-register form");
    });
    steps.Run("movimento por ECF: de volta à entrada, o caixa entra", [&] {
        Espera(*pdv, R"(\| TFrmSenha [^\n]*\[active\])", "the sign-in window again");
        pdv->Keys("{Home}{Shift+End}ADM{Tab}1234{Enter}");
        EsperaSumir(*pdv, R"(\| TFrmSenha )", "the sign-in window");
    });
}

}  // namespace
}  // namespace scenario
