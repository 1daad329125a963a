// The station's small programs on a fresh demo station, started as
// scripts/demo starts them.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoProgramas = {};

// The updater under "AUTO": the backup, the comparison with the reference
// shipped beside it (the same structure), the version row, and its own end.
TEST_F(ShopDay, Atualizador) {
    Station& st = *station_;
    std::unique_ptr<Program> atu;
    Steps steps(kAindaNaoProgramas, {&atu});
    int versoes = 0;
    steps.Run("atualizador: versões antes", [&] { versoes = std::stoi(Sql(st, "SELECT COUNT(*) FROM VERSAO")[0][0]); });
    steps.Run("atualizador: em AUTO termina sozinho", [&] {
        atu = std::make_unique<Program>(st, "DravelinAtualiza", std::vector<std::string>{"AUTO"});
        std::string visto;
        if (atu->Running() && atu->Wait("Finalizado com Sucesso", 60000, &visto)) atu->Shot("atualizador-01");
        const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (atu->Running() && std::chrono::steady_clock::now() < fim)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::string como = atu->Ending();
        Expect(como.find("exited with status 0") != std::string::npos, "the updater's end:\n" + como + "\n" + visto);
    });
    steps.Run("atualizador: backup e versão gravados", [&] {
        bool backup = false;
        for (const auto& e : std::filesystem::directory_iterator(st.Home() + "BackupsAtualizacoes"))
            backup = backup || (e.path().extension() == ".bck" && std::filesystem::file_size(e.path()) > 0);
        Expect(backup, "a backup under BackupsAtualizacoes");
        const int agora = std::stoi(Sql(st, "SELECT COUNT(*) FROM VERSAO")[0][0]);
        Expect(agora == versoes + 1, "one VERSAO row from versao.txt: " + std::to_string(versoes) + " -> " +
                                         std::to_string(agora));
    });
}

}  // namespace
}  // namespace scenario
