// The month's Sintegra holding its notes, through the real back office on a
// fresh demo station driven by its automation agent: "Gerar Sintegra" ticked
// in the settings (the demo leaves it off), a purchase finished in the
// purchase entry (its entries-book record), an invoice finished (its
// exits-book record), then "Gera Sintegra" writes the month's file with
// records 50 and 54, checked by the published-layout checker when present.

#include "scenario/notas_retaguarda.h"
#include "scenario/passos_retaguarda.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoSintegra = {};

TEST_F(ShopDay, RetaguardaSintegraDoMes) {
    Station& st = *station_;
    Steps steps(kAindaNaoSintegra, {&ret});
    const std::string arquivo = st.Data() + "Sintegra/sintegra.txt";

    steps.Run("sintegra do mês: entrar", [&] {
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("sintegra do mês: gerar sintegra ligado nas configurações", [&] { LigaGerarSintegra(*ret); });
    steps.Run("sintegra do mês: compra finalizada", [&] { LancaCompra(*ret, "4522"); });
    steps.Run("sintegra do mês: nota finalizada", [&] {
        DigitaNota(*ret, "2", "1", "2702", true, false);
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmNotaFiscal)", "the invoice");
    });
    steps.Run("sintegra do mês: arquivo com os registros 50 e 54", [&] {
        AbreSintegraComOsRegistros(*ret);
        ret->Shot("sintegra-mes-01");
        ret->Click("BtnOK2");
        // The save dialog proposes the file in the Sintegra folder: Enter takes it.
        Espera(*ret, R"(\[active\] \[modal\])", "the save dialog");
        ret->Keys("{Enter}");
        const std::string m = Junta(MensagensCom(*ret, "Arquivo Criado com Êxito"));
        Expect(m.find("Arquivo Criado com Êxito") != std::string::npos, "the file written:\n" + m);
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmSintegra)", "the Sintegra form");
        std::string texto = ReadFile(arquivo);
        Expect(texto.find("\n50") != std::string::npos && texto.find("\n54") != std::string::npos,
               "records 50 and 54 in " + arquivo + ":\n" + texto.substr(0, 2000));
        const char* dados = std::getenv("MV_SHARED_DATA");
        const std::string checker = dados ? std::string(dados) + "/../tools/check_sintegra.py" : std::string();
        if (!checker.empty() && std::filesystem::exists(checker))
            Expect(std::system(("python3 '" + checker + "' '" + arquivo + "' >/dev/null 2>&1").c_str()) == 0,
                   "check_sintegra.py took " + arquivo);
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
