// The fiscal-memory readings from the fiscal menu by keys, before anyone
// signs in: each window opens on the first date, the counters' mode takes
// the focus to the first counter, a reversed range is told and the focus
// goes back to it; the MFD file opens on the dates again. Then the cashier
// signs in.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoLeiturasMf = {};

TEST_F(ShopDay, LeiturasDaMemoriaFiscalPeloTeclado) {
    Station& st = *station_;
    Steps steps(kAindaNaoLeiturasMf, {&pdv});

    steps.Run("leituras: Alt+M na entrada abre o menu fiscal", [&] {
        pdv = std::make_unique<Program>(st, "MVNFCe");
        Espera(*pdv, R"(\| TFrmSenha [^\n]*\[active\])", "the sign-in window");
        pdv->Keys("{Alt+M}");
        Espera(*pdv, R"(\| TFrmMenuFiscal[^\n]*\[active\])", "the fiscal menu");
    });
    steps.Run("leituras: LMFC começa na primeira data", [&] {
        pdv->Click("BtnLMFC");
        Espera(*pdv, R"(\| TFrmLMF [^\n]*\[active\][^|]*EdtDataIni[^\n]*\[focus\])", "the LMFC window on its first date");
    });
    steps.Run("leituras: Alt+Z leva ao primeiro CRZ; um intervalo invertido é recusado e volta a ele", [&] {
        pdv->Keys("{Alt+Z}");
        Espera(*pdv, R"(\| TFrmLMF [^\n]*\[active\][^|]*EdtCRZInicial[^\n]*\[focus\])", "the first counter focused");
        pdv->Keys("5{Tab}3");
        pdv->Click("BtnGravarEspelho");
        const std::vector<std::string> m = Mensagens(*pdv, R"(\| TFrmLMF [^\n]*\[active\])", "the LMFC window again");
        EXPECT_NE(Junta(m).find("A Redução Final esta menor que Redução Inicial"), std::string::npos) << Junta(m);
        // The next key replaces the first counter: it has the focus again, its text selected.
        pdv->Keys("7");
        Espera(*pdv, R"(EdtCRZInicial: 7 \[focus\]\n)", "the key typed in the first counter");
        pdv->Shot("pdv-lmfc-crz");
    });
    steps.Run("leituras: Alt+P volta às datas, Esc fecha", [&] {
        pdv->Keys("{Alt+P}");
        Espera(*pdv, R"(\| TFrmLMF [^\n]*\[active\][^|]*EdtDataIni[^\n]*\[focus\])", "the first date again");
        pdv->Keys("{Esc}");
        Espera(*pdv, R"(\| TFrmMenuFiscal[^\n]*\[active\])", "the fiscal menu again");
    });
    steps.Run("leituras: o arquivo MFD começa na primeira data", [&] {
        pdv->Click("BtnArquivoMFD");
        Espera(*pdv, R"(\| TFrmEspelhoMFD[^\n]*\[active\][^|]*EdtDataIni[^\n]*\[focus\])", "the MFD window on its first date");
        pdv->Keys("{Esc}");
        Espera(*pdv, R"(\| TFrmMenuFiscal[^\n]*\[active\])", "the fiscal menu again");
        pdv->Keys("{Esc}");
        Espera(*pdv, R"(\| TFrmSenha [^\n]*\[active\])", "the sign-in window again");
    });
    steps.Run("leituras: o caixa entra", [&] {
        pdv->Keys("{Home}{Shift+End}ADM{Tab}1234{Enter}");
        EsperaSumir(*pdv, R"(\| TFrmSenha )", "the sign-in window");
    });
}

}  // namespace
}  // namespace scenario
