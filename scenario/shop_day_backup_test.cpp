// The day's database backup from the back office: "Backup/Restaurar" on the
// ribbon, a folder that does not exist yet typed in and created when asked,
// "Fazer Backup" run through the server's backup service, its history in its
// order, and the archives left in the folder.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace scenario {
namespace {

const std::map<std::string, std::string> kAindaNaoBackup = {};

TEST_F(ShopDay, BackupDoDiaPelaRetaguarda) {
    Station& st = *station_;
    Steps steps(kAindaNaoBackup, {&ret});
    const std::string pasta = st.Data() + "BackupDoDia";

    steps.Run("backup do dia: entrar", [&] { EntraNaRetaguarda(st, ret); });
    steps.Run("backup do dia: Backup/Restaurar", [&] {
        ret->Click("Utilitários");
        ret->Click("AdvGlowButton9");
        Espera(*ret, R"(\| TfrmMMA_Backup[^\n]*\[active\])", "the backup form");
        Digita(*ret, "Local", pasta);
    });
    steps.Run("backup do dia: Fazer Backup numa pasta nova", [&] {
        ret->Click("sSpeedButton1");
        const std::string m = Junta(MensagensCom(*ret, "Criar a pasta?"));
        Expect(m.find("Pasta selecionada inexistente!") != std::string::npos, "the folder offered:\n" + m);
        Espera(*ret, Re("--> FIM DO BACKUP DA BASE DE DADOS"), "the backup's end", 3 * kJanela);
        ret->Shot("backup-do-dia-01");
        const std::string tela = ret->Text();
        std::size_t antes = 0;
        for (const char* passo : {"--> INICIO DO BACKUP", "--> BASE OK", "--> Compactando...", "--> Deletando arquivos",
                                  "--> Arquivos Deletados", "--> Compactando arquivo do banco",
                                  "--> FIM DO BACKUP DA BASE DE DADOS"}) {
            const std::size_t p = tela.find(passo, antes);
            Expect(p != std::string::npos, std::string("the history line \"") + passo + "\" in its order:\n" + tela);
            antes = p;
        }
        Expect(FindFiles(pasta, R"(BackupBXSystem_\d{8}_\d{4}\.dts$)").size() == 1, "one .dts archive in " + pasta);
        Expect(FindFiles(pasta, R"(BKPBANCO_\d{8}_\d{4}\.zip$)").size() == 1, "the database's zip in " + pasta);
        Expect(FindFiles(pasta, R"(\.bck$)").empty(), "no .bck left in " + pasta);
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
