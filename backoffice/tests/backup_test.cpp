// The database backup over the server's backup service on a demo database:
// the files it writes and the ones it packs and removes (a foreign file
// stays), the list by day with the 10-day box, the restore asked twice and
// giving back the rows of the backup, the refusals, and the progress lines.
#include "form_station.h"

#include <backoffice/contexto_programa.h>
#include <backoffice/admin/arquivo_zip.h>
#include <backoffice/admin/backup_form.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using backoffice::testing::EntradasZip;
using backoffice::admin::TfrmMMA_Backup;

std::vector<std::string> Nomes(const std::string& pasta) {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(pasta)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}


std::string Carimbo(double dias, const char* hora) {
    return platform::sys::FormatDateTime("ddmmyyyy", platform::sys::Date() - dias) + "_" + hora;
}

class Backup : public backoffice::testing::FormStation {
protected:
    void SetUp() override {
        FormStation::SetUp();
        pasta_ = data_.Path() + "backups/";
        fs::create_directories(pasta_);
        platform::sys::TIniFile(home_.Path() + "dovuzazodav.ini").WriteString("ConfiguracaoBackup", "LOCAL_BACKUP", pasta_);
    }
    void TearDown() override {
        if (form_ && form_->Showing()) form_->Close();
        FormStation::TearDown();
    }
    TfrmMMA_Backup& Abre(int tag = 0) {
        form_ = new TfrmMMA_Backup(nullptr, backoffice::ContextoDoPrograma());
        form_->SetTag(tag);
        form_->Show();
        return *form_;
    }
    std::vector<std::string> Historico() const {
        std::vector<std::string> v;
        for (int i = 0; i < form_->MStatus->Lines().Count(); ++i) v.push_back(form_->MStatus->Lines()[i]);
        return v;
    }
    static void Zip(const std::string& caminho) {
        // A real archive of one small entry, made by the archive code itself.
        std::ofstream(caminho + ".txt") << "x";
        backoffice::admin::ArquivoZip z(caminho);
        z.Adiciona(caminho + ".txt", "x.txt");
        z.Fecha();
        fs::remove(caminho + ".txt");
    }
    std::vector<std::string> Arvore() const {
        std::vector<std::string> v;
        for (const auto& n : form_->Nos()) v.push_back(n.texto);
        return v;
    }

    std::string pasta_;
    TfrmMMA_Backup* form_ = nullptr;
};

TEST_F(Backup, WritesTheServiceBackupPacksOnlyItsOwnFilesAndKeepsAForeignOne) {
    std::ofstream(pasta_ + "notas.txt") << "do usuário";
    Zip(pasta_ + "BKPBANCO_01012026_1000.zip");
    Zip(pasta_ + "BackupBXSystem_01012026_1000.dts");
    auto& f = Abre();
    EXPECT_EQ(f.Caption(), "Backups");
    EXPECT_EQ(f.Local->Text(), pasta_);
    EXPECT_FALSE(f.CheckXML->Enabled());
    f.sSpeedButton1Click();
    SavePng(f, Png("backoffice_backup.png"));
    const auto h = Historico();
    for (const char* l : {"--> INICIO DO BACKUP", "--> BACKUP BASE DE DADOS", "Tabelas...", "Geradores...", "--> BASE OK",
                          "--> Compactando...", "--> Deletando arquivos", "--> Arquivos Deletados",
                          "--> FIM DO BACKUP DA BASE DE DADOS"})
        EXPECT_EQ(std::count(h.begin(), h.end(), l), 1) << l;
    // The steps in their order: the old files go before the database file is packed.
    std::vector<std::string> passos;
    for (const auto& l : h)
        if (l.rfind("--> ", 0) == 0 && l.rfind("--> Compactado para ", 0) != 0) passos.push_back(l);
    EXPECT_EQ(passos, (std::vector<std::string>{"--> INICIO DO BACKUP", "--> BACKUP BASE DE DADOS", "--> BASE OK",
                                               "--> Compactando...", "--> Deletando arquivos", "--> Arquivos Deletados",
                                               "--> Compactando arquivo do banco", "--> FIM DO BACKUP DA BASE DE DADOS"}));
    EXPECT_FALSE(f.sSpeedButton1->Enabled());
    EXPECT_TRUE(dm_->IBDatabase().Connected());

    const std::regex dts(R"(BackupBXSystem_\d{8}_\d{4}\.dts)"), banco(R"(BKPBANCO_\d{8}_\d{4}\.zip)");
    std::string novoDts, novoBanco;
    for (const auto& n : Nomes(pasta_)) {
        if (std::regex_match(n, dts) && n != "BackupBXSystem_01012026_1000.dts") novoDts = n;
        if (std::regex_match(n, banco)) novoBanco = n;
    }
    ASSERT_FALSE(novoDts.empty());
    ASSERT_FALSE(novoBanco.empty());
    EXPECT_EQ(Nomes(pasta_), (std::vector<std::string>{"BKPBANCO_" + novoBanco.substr(9), "BackupBXSystem_01012026_1000.dts",
                                                      novoDts, "notas.txt"}));
    // The database's backup is named when it is made, the pack later: a minute
    // may turn between them.
    const std::vector<std::string> doBanco = EntradasZip(pasta_ + novoBanco);
    ASSERT_EQ(doBanco.size(), 1u);
    const std::string& bck = doBanco[0];
    EXPECT_TRUE(std::regex_match(bck, std::regex(R"(BXSystem_\d{8}_\d{4}\.bck)"))) << bck;
    EXPECT_EQ(EntradasZip(pasta_ + novoDts), (std::vector<std::string>{"BKPBANCO_01012026_1000.zip", bck}));
}

TEST_F(Backup, TheListGroupsByDayNewestFirstAndTheTenDayBoxLeavesOutExactlyTenDaysAgo) {
    for (const auto& [dias, hora] : {std::pair{0.0, "0930"}, std::pair{0.0, "1745"}, std::pair{9.0, "0800"},
                                     std::pair{10.0, "2300"}})
        Zip(pasta_ + "BackupBXSystem_" + Carimbo(dias, hora) + ".dts");
    std::ofstream(pasta_ + "outro.zip") << "x";
    auto& f = Abre();
    f.Paginas->SetActivePageIndex(1);
    f.PaginasChange();
    const auto dia = [](double d) {
        const std::string s = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date() - d);
        return std::pair{"Dia " + s.substr(0, 2) + " de " + s.substr(3, 2) + " de " + s.substr(6), s};
    };
    const auto [hoje, hojeTexto] = dia(0);
    const auto [nove, noveTexto] = dia(9);
    const auto [dez, dezTexto] = dia(10);
    const auto arvore = Arvore();
    ASSERT_EQ(arvore.size(), 7u);
    EXPECT_EQ(arvore[0], hoje);
    EXPECT_EQ(arvore[1].substr(arvore[1].find(" - ")), " - " + hojeTexto + " Hora 17:45:00");
    EXPECT_EQ(arvore[2].substr(arvore[2].find(" - ")), " - " + hojeTexto + " Hora 09:30:00");
    EXPECT_EQ(arvore[3], nove);
    EXPECT_EQ(arvore[5], dez);
    EXPECT_EQ(Um("SELECT MIN(COD) FROM TEMP_BACKUPS"), "1") << "codes start again at 1";

    f.CheckDias->SetChecked(true);
    const auto recentes = Arvore();
    EXPECT_EQ(recentes.size(), 5u);
    EXPECT_EQ(std::count(recentes.begin(), recentes.end(), dez), 0);

    // A day row does nothing on a double click.
    f.Backups->SetItemIndex(0);
    Messages().Clear();
    f.BackupsDblClick();
    EXPECT_TRUE(Messages().Shown().empty());

    // An archive name without its date, or a missing folder: the error row,
    // and a double click on it tells the restore failed.
    Zip(pasta_ + "BackupBXSystem_semdata.dts");
    f.Atualiza();
    EXPECT_EQ(Arvore(), std::vector<std::string>{"ERRO - Estrutura de disco inválida ou inacessível"});
    f.Backups->SetItemIndex(0);
    f.BackupsDblClick();
    EXPECT_EQ(Messages().Last().text, "Erro na restauração");
    EXPECT_EQ(Messages().Last().title, "BXSytem - ERRO");
    f.Local->SetText(pasta_ + "nao-existe");
    f.Atualiza();
    EXPECT_EQ(Arvore().size(), 1u);
    fs::create_directories(pasta_ + "vazia");
    f.Local->SetText(pasta_ + "vazia");
    f.Atualiza();
    EXPECT_TRUE(Arvore().empty());
}

TEST_F(Backup, ARestoreAskedTwiceGivesBackTheRowsOfTheBackup) {
    Sql("INSERT INTO MENSAGENS (COD_EMP, MENSAGEN) VALUES (1, 'antes do backup')");
    auto& f = Abre();
    f.sSpeedButton1Click();
    Sql("INSERT INTO MENSAGENS (COD_EMP, MENSAGEN) VALUES (1, 'depois do backup')");
    Sql("DELETE FROM MENSAGENS WHERE MENSAGEN = 'antes do backup'");
    f.Paginas->SetActivePageIndex(1);
    f.PaginasChange();
    ASSERT_EQ(f.Nos().size(), 2u);
    f.Backups->SetItemIndex(1);

    // No at the second question: nothing restored.
    Messages().Answer(ui::IDYES);
    Messages().Answer(ui::IDNO);
    f.BackupsDblClick();
    EXPECT_EQ(Messages().Shown().size(), 2u);
    EXPECT_EQ(Messages().Shown()[0].text, "Esta prestes a restaurar os dados deste arquivo! Continuar?");
    EXPECT_EQ(Messages().Shown()[0].title, "Atenção");
    EXPECT_EQ(Messages().Shown()[1].DefaultButton(), ui::IDNO);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MENSAGENS WHERE MENSAGEN = 'depois do backup'"), "1");

    // Another program on the database: refused.
    {
        platform::db::Database outro(dm_->IBDatabase().Settings());
        outro.Open();
        Messages().Clear();
        Messages().Answer(ui::IDYES);
        Messages().Answer(ui::IDYES);
        f.BackupsDblClick();
        EXPECT_EQ(Messages().Last().text, "Há outros programas usando o banco de dados. Feche-os antes de restaurar.");
    }
    // The engine lets a closed attachment go on its own time: wait until it has.
    const std::string outras =
        "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0";
    for (int i = 0; i < 50 && Um(outras) != "0"; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(Um(outras), "0");

    Messages().Clear();
    Messages().Answer(ui::IDYES);
    Messages().Answer(ui::IDYES);
    f.BackupsDblClick();
    EXPECT_EQ(Messages().Last().text, "Fim da restauração!");
    EXPECT_TRUE(dm_->IBDatabase().Connected());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MENSAGENS WHERE MENSAGEN = 'antes do backup'"), "1");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MENSAGENS WHERE MENSAGEN = 'depois do backup'"), "0");
    std::vector<std::string> memo;
    for (int i = 0; i < f.Memo1->Lines().Count(); ++i) memo.push_back(f.Memo1->Lines()[i]);
    EXPECT_EQ(memo.front(), "### RESTAURANDO ###");
    EXPECT_EQ(memo.back(), "### FIM DO RESTAURAR ###");
    // The server's own restore lines, as they came, not the backup's progress lines.
    EXPECT_NE(std::find_if(memo.begin(), memo.end(),
                           [](const std::string& l) { return l.find("restoring data for table") != std::string::npos; }),
              memo.end());
    EXPECT_EQ(std::find(memo.begin(), memo.end(), "Registros..."), memo.end());
}

TEST_F(Backup, FromTheShutDownQuestionItBacksUpAfterASecondAndCloses) {
    platform::sys::TIniFile(home_.Path() + "dovuzazodav.ini").WriteString("ConfiguracaoBackup", "DIAS", " S ");
    auto& f = Abre(1);
    EXPECT_TRUE(f.CheckDias->Checked());
    EXPECT_TRUE(f.Ini->Enabled());
    EXPECT_EQ(f.Ini->Interval(), 1000);
    Fire(*f.Ini);
    EXPECT_EQ(Messages().Last().text, "Backup Finalizado!");
    form_ = nullptr;  // closed and freed
    ProcessEvents();
    EXPECT_EQ(std::count_if(fs::directory_iterator(pasta_), fs::directory_iterator(),
                            [](const auto& e) { return e.path().extension() == ".dts"; }),
              1);
    EXPECT_EQ(platform::sys::TIniFile(home_.Path() + "dovuzazodav.ini").ReadString("ConfiguracaoBackup", "DIAS", ""), "S");
    EXPECT_EQ(platform::sys::TIniFile(home_.Path() + "dovuzazodav.ini").ReadString("ConfiguracaoBackup", "FTP", ""), "N");
}

// From the shut-down question with the backup folder gone and its creation
// refused: one truthful message, never "Backup Finalizado!", and the form closes.
TEST_F(Backup, FromTheShutDownQuestionARefusedBackupIsNotReportedFinished) {
    fs::remove_all(pasta_);
    auto& f = Abre(1);
    Messages().Clear();
    Messages().Answer(ui::IDNO);
    Fire(*f.Ini);
    std::vector<std::string> textos;
    for (const auto& m : Messages().Shown()) textos.push_back(m.text);
    EXPECT_EQ(textos, (std::vector<std::string>{"Pasta selecionada inexistente!\rCriar a pasta?", "Backup não executado!"}));
    form_ = nullptr;  // closed and freed
    ProcessEvents();
    EXPECT_FALSE(fs::exists(pasta_));
}

TEST_F(Backup, ServiceLinesBecomeProgressLinesOnceOrEveryTime) {
    auto& f = Abre();
    auto& memo = *f.MStatus;
    memo.Clear();
    f.p_copia->SetMax(17);
    f.p_copia->SetPosition(0);
    for (const char* l : {"gbak:writing domains", "gbak:writing domains", "gbak:writing tables", "gbak:writing tables",
                          "gbak:restoring data for table PRODUTO", "gbak:restoring data for table VENDAS",
                          "gbak:restoring trigger message x", "gbak:    creating indexes", "gbak:nada que conte"})
        TfrmMMA_Backup::BackupTextNotify(memo, l, *f.p_copia);
    std::vector<std::string> v;
    for (int i = 0; i < memo.Lines().Count(); ++i) v.push_back(memo.Lines()[i]);
    EXPECT_EQ(v, (std::vector<std::string>{"Domínios...", "Domínios...", "Tabelas...", "Collations...", "Registros...",
                                           "Mensagens...", "Índices..."}));
    EXPECT_EQ(f.p_copia->Position(), 6);
}

}  // namespace
