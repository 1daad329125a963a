/*
 * Lets the user make a backup on one tab and restore one from a list on the other, leaving the
 * work on the database to service_. Showing the form loads the folder and the check boxes from the
 * ini file; closing it stores the check boxes. The list is rebuilt through Atualiza, which has the
 * service scan the folder into TEMP_BACKUPS and then fills nos_ from that table. nos_ and the list
 * box hold the same rows in the same order, and a double click depends on that to find its
 * archive. Backup and restore run inside the event handlers, so their callbacks pump messages to
 * keep the window painted.
 */
#include "backoffice/admin/backup_form.h"

#include "backoffice/admin/controles.h"
#include "backoffice/base/ini.h"
#include "backoffice/base/leituras.h"

#include <platform/sys/error.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::admin {

namespace ui = platform::ui;

namespace {
constexpr const char* kIni = "dovuzazodav.ini";
constexpr const char* kSecao = "ConfiguracaoBackup";

ui::CheckBox* Caixa(ui::Form* f, ui::Control* pai, const char* nome, const char* texto, int x, int y, int w = 260) {
    return Legendado<ui::CheckBox>(f, pai, nome, texto, x, y, w, 22);
}

ui::Label* Rotulo(ui::Form* f, ui::Control* pai, const char* texto, int x, int y, int w = 300) {
    return common::CriaRotulo(f, pai, texto, x, y, w);
}
}  // namespace

// service_ keeps a reference to the database taken from cx, so that database must outlive the
// form. Nothing is read from the ini file or the folder here; that waits for FormShow.
TfrmMMA_Backup::TfrmMMA_Backup(ui::Component* owner, const ContextoForms& cx) : TForm(owner), cx_(cx), service_(cx.Db(), cx.CodEmp()) {
    SetName("frmMMA_Backup");
    SetCaption("Backups");
    SetClientSize(560, 470);
    Rotulo(this, this, "Pasta de backup :", 10, 10);
    Local = common::Cria<common::TEdit>(this, this, "Local", 10, 28, 500, 24);
    Local->SetMaxLength(255);
    btnLocal = Legendado<ui::Button>(this, this, "", "...", 514, 27, 36, 26);
    Paginas = common::Cria<ui::PageControl>(this, this, "Paginas", 6, 60, 548, 404);
    auto* fazer = new ui::TabSheet(*Paginas);
    fazer->SetCaption("  Fazer Backup  ");
    auto* restaurar = new ui::TabSheet(*Paginas);
    restaurar->SetCaption("  Restaurar Backup  ");

    sSpeedButton1 = Legendado<ui::Button>(this, fazer, "sSpeedButton1", "Fazer Backup", 10, 10, 140, 60);
    sSpeedButton1->SetHint("Fazer Backup");
    auto* opcoes = Legendado<ui::GroupBox>(this, fazer, "", "  Opções  de backup ", 160, 6, 370, 70);
    CheckFTP = Caixa(this, opcoes, "CheckFTP", "Enviar backup para FTP", 10, 20);
    CheckXML = Caixa(this, opcoes, "CheckXML", "Incluir XMLs das NF-e", 10, 42);
    CheckXML->SetEnabled(false);  // set only by the configuration
    p_copia = common::Cria<ui::ProgressBar>(this, fazer, "p_copia", 10, 84, 520, 18);
    Rotulo(this, fazer, "Histórico de backup :", 10, 108);
    MStatus = common::Cria<common::TMemo>(this, fazer, "MStatus", 10, 126, 520, 240);
    MStatus->SetReadOnly(true);

    Rotulo(this, restaurar, "Clique duas vezes para restauração", 10, 8);
    Backups = common::Cria<ui::ListBox>(this, restaurar, "Backups", 10, 28, 520, 250);
    Backups->SetHint("Clique duas vezes para Restaurar");
    CheckDias = Caixa(this, restaurar, "CheckDias", "Mostrar somente ultimos 10 dias", 10, 284);
    RecuperaXML = Caixa(this, restaurar, "RecuperaXML", "Recuperar XMLs", 280, 284, 200);
    // Lies on the same rectangle as Backups: while visible it covers the list and shows the
    // restore log in its place.
    RStatus = common::Cria<ui::Panel>(this, restaurar, "RStatus", 10, 28, 520, 250);
    RStatus->SetVisible(false);
    Memo1 = common::Cria<common::TMemo>(this, RStatus, "Memo1", 4, 4, 512, 242);
    Memo1->SetReadOnly(true);

    // Starts disabled; FormShow turns it on for Tag 1 alone, so a form shown with another Tag does
    // not back up by itself.
    Ini = new ui::Timer(this);
    Ini->SetEnabled(false);
    Ini->SetInterval(1000);
    Pasta = new ui::FolderDialog(this);

    btnLocal->OnClick = [this](ui::Component&) {
        Pasta->SetTitle("Pasta de backup");
        Pasta->SetInitialDir(Local->Text());
        if (!Pasta->Execute()) return;
        Local->SetText(Pasta->FileName());
        LocalAfterDialog();
    };
    Paginas->OnChange = [this](ui::Component&) { PaginasChange(); };
    // Atualiza scans the folder again, so a click here also picks up archives added or removed
    // since. CheckDias decides which rows Lista returns; RecuperaXML is read when a restore
    // starts.
    for (auto* c : {static_cast<ui::Control*>(CheckDias), static_cast<ui::Control*>(RecuperaXML)})
        c->OnClick = [this](ui::Component&) { Atualiza(); };
    sSpeedButton1->OnClick = [this](ui::Component&) { sSpeedButton1Click(); };
    Ini->OnTimer = [this](ui::Component&) { IniTimer(); };
    Backups->OnDblClick = [this](ui::Component&) { BackupsDblClick(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction& a) {
        // CheckXML is stored too, though the user cannot change it: the value loaded in FormShow
        // goes back normalised, anything other than "S" becoming "N".
        for (auto [chave, caixa] : {std::pair{"XML", CheckXML}, std::pair{"FTP", CheckFTP}, std::pair{"DIAS", CheckDias},
                                    std::pair{"RECUPERA_XML", RecuperaXML}})
            GravaIni(kIni, kSecao, chave, caixa->Checked() ? "S" : "N");
        a = ui::CloseAction::Free;
    };
    MStatus->Clear();
    Criado();
}

std::string TfrmMMA_Backup::Ler(const char* chave) const {
    return platform::util::Trim(LeIni(kIni, kSecao, chave));
}

void TfrmMMA_Backup::FormShow() {
    Local->SetText(Ler("LOCAL_BACKUP"));
    Paginas->SetActivePageIndex(0);
    CheckXML->SetChecked(Ler("XML") == "S");
    CheckFTP->SetChecked(Ler("FTP") == "S");
    CheckDias->SetChecked(Ler("DIAS") == "S");
    RecuperaXML->SetChecked(Ler("RECUPERA_XML") == "S");
    if (Tag() == 1) Ini->SetEnabled(true);
}

void TfrmMMA_Backup::LocalAfterDialog() {
    // The form stores the folder only here, after a choice in the dialog; the close handler leaves
    // LOCAL_BACKUP alone. A list already on screen belongs to the old folder, hence the rebuild.
    GravaIni(kIni, kSecao, "LOCAL_BACKUP", Local->Text());
    if (Paginas->ActivePageIndex() == 1) Atualiza();
}

void TfrmMMA_Backup::PaginasChange() {
    if (Paginas->ActivePageIndex() == 1) Atualiza();
}

// The order matters: BuscaBackups empties and refills TEMP_BACKUPS, and ListaTree reads what it
// left there.
void TfrmMMA_Backup::Atualiza() { ListaTree(BuscaBackups(Local->Text())); }

bool TfrmMMA_Backup::BuscaBackups(const std::string& pasta) { return service_.BuscaBackups(pasta); }

// Despite its name, erro is the result of BuscaBackups: true means the folder was read and its
// rows can be listed, false gives the single error row.
void TfrmMMA_Backup::ListaTree(bool erro) {
    nos_.clear();
    if (!erro) {
        nos_.push_back({"ERRO - Estrutura de disco inválida ou inacessível", 0});
    } else {
        try {
            std::string dia;
            for (const auto& l : service_.Lista(CheckDias->Checked())) {
                // Lista returns the rows sorted by date, so equal dates lie together and comparing
                // with the last day is enough to start a group. For 05/03/2024 the cuts at 0, 3
                // and 6 give "Dia 05 de 03 de 2024". A text too short for them makes substr throw,
                // which ends in the catch below.
                if (l.data != dia) {
                    dia = l.data;  // dd/mm/yyyy
                    nos_.push_back({"Dia " + dia.substr(0, 2) + " de " + dia.substr(3, 2) + " de " + dia.substr(6, 4), 0});
                }
                nos_.push_back({std::to_string(l.cod) + " - " + l.data + " Hora " + l.hora, l.cod});
            }
        } catch (const std::exception&) {
            // assign drops the rows gathered so far, so a failure halfway shows the error alone
            // and not a partial list.
            nos_.assign(1, {"ERRO - Estrutura de disco inválida ou inacessível", 0});
        }
    }
    Backups->Items().Clear();
    // Only the displayed text is indented; nos_ keeps the plain one. Rows with cod 0, the day and
    // error rows, stay at the margin.
    for (const auto& n : nos_) Backups->Items().Add(n.cod ? "      " + n.texto : n.texto);
}

bool TfrmMMA_Backup::VerificarSubTexto(common::TMemo& texto, const std::string& valorProcurar) {
    for (int i = 0; i < texto.Lines().Count(); ++i)
        if (texto.Lines()[i] == valorProcurar) return true;
    return false;
}

void TfrmMMA_Backup::BackupTextNotify(common::TMemo& mmBackup, const std::string& text, ui::ProgressBar& pbBackup) {
    if (const PassoServico* p = PassoDaLinha(text)) {
        // A step marked uma is written once: if its last progress line is already in the memo,
        // neither text nor bar moves. Steps without the mark are written at every match. The bar
        // moves one position per step, even when the step writes two lines, as "Collations..." and
        // "Registros..." do.
        if (!p->uma || !VerificarSubTexto(mmBackup, p->progresso.back())) {
            for (const auto& l : p->progresso) mmBackup.Lines().Add(l);
            pbBackup.SetPosition(pbBackup.Position() + 1);
        }
    }
    ui::Application::ProcessMessages();
}

bool TfrmMMA_Backup::sSpeedButton1Click() {
    // Needed for a second try after a failure: VerificarSubTexto would find the old lines and hold
    // back both text and bar.
    MStatus->Clear();
    const std::string pasta = Local->Text();
    if (pasta.empty() || !platform::sys::DirectoryExists(pasta)) {
        if (ui::MessageBox("Pasta selecionada inexistente!\rCriar a pasta?", "Backups", ui::MB_YESNO | ui::MB_ICONQUESTION) !=
            ui::IDYES) {
            ui::ShowMessage("Backup não executado!");
            return false;
        }
        // An empty folder gets the question above as well, but answering yes cannot help it: there
        // is no name to create, so it ends in the error box.
        if (pasta.empty() || !platform::sys::ForceDirectories(pasta)) {
            ui::MessageBox("Não foi possível criar a pasta " + pasta, "Backups", ui::MB_OK | ui::MB_ICONERROR);
            return false;
        }
    }
    p_copia->SetMin(0);
    p_copia->SetMax(17);
    p_copia->SetPosition(1);
    auto historico = [this](const std::string& l) {
        MStatus->Lines().Add(l);
        ui::Application::ProcessMessages();
    };
    auto servico = [this](const std::string& l) { BackupTextNotify(*MStatus, l, *p_copia); };
    try {
        // The last callback moves the bar for each file the service tries to delete, on top of the
        // steps counted in BackupTextNotify.
        service_.Backup(pasta, CheckXML->Checked(), historico, servico, [this] { p_copia->SetPosition(p_copia->Position() + 1); });
    } catch (const std::exception& e) {
        historico(std::string("--> ERRO: ") + e.what());
        ui::MessageBox(std::string("Erro no backup: ") + e.what(), "BXSytem - ERRO", ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    // Reached only after success; a failed backup leaves the button enabled for another try.
    sSpeedButton1->SetEnabled(false);  // one backup per opening
    return true;
}

void TfrmMMA_Backup::IniTimer() {
    // Turned off before anything else: the backup pumps messages and can outlast the one-second
    // interval, so a live timer would start a second backup inside the first.
    Ini->SetEnabled(false);
    // A backup refused or failed has already said so; it is never reported as finished.
    if (sSpeedButton1Click()) ui::ShowMessage("Backup Finalizado!");
    // Closes after a refusal or a failure as well. OnClose answers Free, so the form must not be
    // used after this.
    Close();
}

void TfrmMMA_Backup::BackupsDblClick() {
    const int i = Backups->ItemIndex();
    if (i < 0 || i >= static_cast<int>(nos_.size())) return;
    const No& no = nos_[static_cast<std::size_t>(i)];
    // Day rows are told by their text, so "Dia" must not appear in the other rows. The error row
    // passes this test and is stopped by its cod of 0 just below, ending in the general message.
    if (no.texto.find("Dia") != std::string::npos) return;
    try {
        if (no.cod <= 0) throw platform::sys::Exception("nenhum backup neste item");
        // The row holds only the number, so the path is looked up in TEMP_BACKUPS. That works
        // while the table is still the one the list was built from, since a refill restarts the
        // numbering.
        const std::string arq = ValorDaTabela(cx_.Db(), "ARQ", "TEMP_BACKUPS", "COD", no.cod).AsString();
        if (ui::MessageBox("Esta prestes a restaurar os dados deste arquivo! Continuar?", "Atenção",
                           ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
            return;
        // The current data is replaced: asked once more, No preselected.
        if (ui::MessageBox("Todos os dados atuais serão substituídos pelos do backup. Confirma a restauração?", "Atenção",
                           ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2) != ui::IDYES)
            return;
        // Counted after both questions, so a program that connected while they stood open is still
        // noticed.
        if (service_.OutrasConexoes() > 0) {
            ui::MessageBox("Há outros programas usando o banco de dados. Feche-os antes de restaurar.", "Atenção",
                           ui::MB_OK | ui::MB_ICONWARNING);
            return;
        }
        Restaurar(arq);
    } catch (const std::exception&) {
        // Restaurar reports the errors of the restore itself; this message covers the lookup, the
        // connection count and a row without a backup.
        ui::MessageBox("Erro na restauração", "BXSytem - ERRO", ui::MB_OK | ui::MB_ICONERROR);
    }
}

void TfrmMMA_Backup::Restaurar(const std::string& arquivo) {
    RStatus->SetVisible(true);
    Memo1->Clear();
    Memo1->Lines().Add("### RESTAURANDO ###");
    Memo1->Lines().Add("");
    auto historico = [this](const std::string& l) {
        Memo1->Lines().Add(l);
        ui::Application::ProcessMessages();
    };
    try {
        // The restore shows the server's own output, line by line as it comes.
        service_.Restaura(arquivo, RecuperaXML->Checked(), historico, historico);
    } catch (const std::exception& e) {
        // Every failed step is told; the connection is open again.
        historico(std::string("-> ERRO: ") + e.what());
        ui::MessageBox(std::string("Erro na restauração: ") + e.what(), "BXSytem - ERRO", ui::MB_OK | ui::MB_ICONERROR);
        // Returns with RStatus still visible, which leaves the log on screen over the list.
        return;
    }
    Memo1->Lines().Add("");
    Memo1->Lines().Add("### FIM DO RESTAURAR ###");
    ui::MessageBox("Fim da restauração!", "Informação", ui::MB_OK | ui::MB_ICONINFORMATION);
    RStatus->SetVisible(false);
}

}  // namespace backoffice::admin
