#pragma once
// TfrmMMA_Backup ("Backups"): the database backup into a chosen folder, the
// list of the backups found there by day, and the restore of one (asked
// twice, refused while other programs use the database). Tag 1 (from the
// shut-down question) backs up one second after showing and closes. The
// work is BackupService's; the list is shown as day rows with their backups
// indented under them.
#include "backoffice/base/contexto_forms.h"
#include "backoffice/admin/backup_service.h"

#include <common/interposer.h>

#include <platform/ui/dialogs.h>
#include <platform/ui/extctrls.h>

#include <string>
#include <vector>

namespace backoffice::admin {

class TfrmMMA_Backup : public common::TForm {
    ContextoForms cx_;  // the database and session it works on

public:
    TfrmMMA_Backup(platform::ui::Component* owner, const ContextoForms& cx);

    common::TEdit* Local;
    platform::ui::Button* btnLocal;
    platform::ui::PageControl* Paginas;
    platform::ui::Button* sSpeedButton1;
    platform::ui::CheckBox *CheckFTP, *CheckXML, *CheckDias, *RecuperaXML;
    platform::ui::ProgressBar* p_copia;
    common::TMemo *MStatus, *Memo1;
    platform::ui::ListBox* Backups;
    platform::ui::Panel* RStatus;
    platform::ui::Timer* Ini;
    platform::ui::FolderDialog* Pasta;

    void FormShow();
    void LocalAfterDialog();
    void PaginasChange();
    bool sSpeedButton1Click();  // true when the backup was made
    void IniTimer();
    void BackupsDblClick();
    // The list rebuilt from the folder of Local.
    void Atualiza();
    bool BuscaBackups(const std::string& pasta);
    void ListaTree(bool erro);
    // One line of the server's output as a progress line and a bar step.
    static void BackupTextNotify(common::TMemo& mmBackup, const std::string& text, platform::ui::ProgressBar& pbBackup);
    static bool VerificarSubTexto(common::TMemo& texto, const std::string& valorProcurar);
    void Restaurar(const std::string& arquivo);

    // The rows of the list: a day row has cod 0.
    struct No {
        std::string texto;
        int cod = 0;
    };
    const std::vector<No>& Nos() const { return nos_; }

private:
    std::string Ler(const char* chave) const;
    BackupService service_;
    std::vector<No> nos_;
};

}  // namespace backoffice::admin
