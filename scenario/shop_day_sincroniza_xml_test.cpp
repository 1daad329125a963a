// A station that never answered the XML synchronisation question: the tables
// screen asks it once at its start while the authorised folder is empty, opens
// the synchronisation on "Sim", and the question is not asked again.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace scenario {
namespace {

const std::map<std::string, std::string> kAindaNaoSincronizaXml = {};

const char* kMesas = R"(\| TFrmMesas[^\n]*\[active\])";
const char* kPergunta = "Não foi encontrado nenhum XML na pasta do sistema deseja Sincronizar os XMLs?";

TEST_F(ShopDay, SincronizacaoDeXMLsNaPrimeiraAberturaDasMesas) {
    Station& st = *station_;
    Steps steps(kAindaNaoSincronizaXml, {&pdv});
    const std::string dovu = st.Home() + "dovuzazodav.ini";
    const auto chave = [&] {
        std::smatch m;
        const std::string texto = ReadFile(dovu);
        return std::regex_search(texto, m, std::regex(R"((?:^|\n)SINCRONIZA_XML=([^\r\n]*))")) ? m[1].str()
                                                                                               : std::string();
    };
    // As on a station set up before the question existed: the key's line taken out.
    Excecao("estacao-sem-sincronizacao", [&] {
        const std::string texto = std::regex_replace(ReadFile(dovu), std::regex(R"(SINCRONIZA_XML=[^\r\n]*\r?\n?)"), "");
        std::ofstream arquivo(dovu, std::ios::trunc);
        arquivo << texto;
    });
    Expect(chave().empty(), "the station without the answer");

    steps.Run("sincronização: a pergunta ao abrir as mesas", [&] {
        EntraNoPdv(st, pdv);
        RespondeAberturaDoCaixa(*pdv, "Nao", 15000);
        Espera(*pdv, R"(^window [^\n]*\| TFrmPadraoPafECf[^\n]*\[active\])", "the main window");
        pdv->Click("Movimentos");
        pdv->Click("Atendimento Mesas");
        const std::string m = Junta(MensagensCom(*pdv, kPergunta));
        Expect(m.find(kPergunta) != std::string::npos, "the question at the tables' start:\n" + m);
        Espera(*pdv, R"(\| TfCopiaXML[^\n]*\[active\])", "the synchronisation opened by Sim");
        pdv->Shot("sincroniza-01-copia-xml");
        pdv->Click("Button1");
        Espera(*pdv, kMesas, "the table screen after the synchronisation");
        Expect(chave() == "S", "the question answered for good");
    });
    steps.Run("sincronização: não se pergunta outra vez", [&] {
        pdv->Keys("{Esc}");
        Mensagens(*pdv, R"(^window [^\n]*\| TFrmPadraoPafECf[^\n]*\[active\])", "the main window again");
        PeloMenuMovimentos(*pdv, "Atendimento Mesas", kMesas, "the table screen again");
        std::string t;
        Expect(!pdv->Wait(kPergunta, 3000, &t), "no second question:\n" + t);
        Expect(pdv->Stop(), "the point of sale ends on SIGTERM");
    });
    if (pdv) pdv->Stop();
}

}  // namespace
}  // namespace scenario
