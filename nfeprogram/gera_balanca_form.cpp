/*
 * Builds the scale-file dialog in code and hands its two choices, maker and folder, to
 * GeraArquivosBalancaNFe. The constructor creates the controls and ties their events to the
 * methods; showing the form loads the saved folder, and closing it by any route stores the folder
 * again. The combo's index is the only record of the maker, and both the pictures and the
 * generation read it.
 */
#include "nfeprogram/gera_balanca_form.h"

#include "nfeprogram/gera_balanca.h"

#include <common/control_builder.h>
#include <common/dialog.h>

#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/dialogs.h>
#include <platform/util/text.h>

namespace nfeprogram {

namespace ui = platform::ui;

// The database is kept by reference and must outlive the form.
TFrmGeraBalanca::TFrmGeraBalanca(ui::Component* owner, platform::db::Database& db, int codEmp, std::string ini)
    : TForm(owner), db_(db), codEmp_(codEmp), ini_(std::move(ini)) {
    SetName("FrmGeraBalanca");
    SetCaption("Gera Arquivos Balança");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetKeyPreview(true);
    SetClientSize(420, 250);
    common::CriaRotulo(this, this, "Modelo Balança", 8, 8, 0);
    ComboBalanca = common::Cria<common::TComboBox>(this, this, "ComboBalanca", 8, 26, 180, 21);
    // The order of the two items carries meaning: index 1 is tested as Toledo elsewhere in this
    // form, so a new maker belongs at the end.
    ComboBalanca->SetStyle(ui::ComboStyle::DropDownList);
    ComboBalanca->Items().Add("FILIZOLA");
    ComboBalanca->Items().Add("TOLEDO");
    ComboBalanca->OnChange = [this](ui::Component&) { ComboBalancaChange(); };
    // The makers' pictures share one place; the chosen one is shown.
    ImageFilizola = common::Cria<ui::Image>(this, this, "ImageFilizola", 220, 8, 190, 120);
    ImageToledo = common::Cria<ui::Image>(this, this, "ImageToledo", 220, 8, 190, 120);
    common::CriaRotulo(this, this, "Diretório da Balança", 8, 140, 0);
    // Kept as typed, not upper-cased: folder names are case-sensitive here.
    DirBalanca = common::Cria<common::TEdit>(this, this, "DirBalanca", 8, 158, 362, 21);
    BtnDir = common::Cria<ui::Button>(this, this, "BtnDir", 374, 158, 36, 21);
    BtnDir->SetCaption("...");
    BtnDir->OnClick = [this](ui::Component&) { BtnDirClick(); };
    BtnOK = common::Cria<ui::Button>(this, this, "BtnOK", 226, 210, 90, 28);
    BtnOK->SetCaption("&OK");
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnSair = common::Cria<ui::Button>(this, this, "BtnSair", 320, 210, 90, 28);
    BtnSair->SetCaption("&Sair");
    BtnSair->OnClick = [this](ui::Component&) { BtnSairClick(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    // Free destroys the form once it is closed, so its pointer must not be used afterwards. The
    // folder is saved before that.
    OnClose = [this](ui::Component&, ui::CloseAction& a) {
        FormClose();
        a = ui::CloseAction::Free;
    };
    // With the key preview on, the form sees Escape before the focused control; zeroing the key
    // keeps it from being handled twice.
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key != ui::VK_ESCAPE) return;
        key = 0;
        Close();
    };
    Criado();
}

// The change handler is called outright, so the pictures match the index whether or not setting it
// in code raises the event.
void TFrmGeraBalanca::FormShow() {
    ComboBalanca->SetItemIndex(0);
    ComboBalancaChange();
    DirBalanca->SetText(platform::sys::TIniFile(ini_).ReadString("configuracaolocal", "caminhobalanca"));
}

// Saves the text as it stands, neither trimmed nor mapped, so the next show brings back what the
// user typed.
void TFrmGeraBalanca::FormClose() {
    platform::sys::TIniFile(ini_).WriteString("configuracaolocal", "caminhobalanca", DirBalanca->Text());
}

// Any index other than 1, even "none selected", counts as Filizola, the same choice BtnOKClick
// makes.
void TFrmGeraBalanca::ComboBalancaChange() {
    const bool toledo = ComboBalanca->ItemIndex() == 1;
    ImageToledo->SetVisible(toledo);
    ImageFilizola->SetVisible(!toledo);
}

// Cancelling the folder dialog leaves the text alone.
void TFrmGeraBalanca::BtnDirClick() {
    ui::FolderDialog d(this);
    d.SetTitle("Selecione o diretório");
    d.SetInitialDir(DirBalanca->Text());
    if (d.Execute()) DirBalanca->SetText(d.FileName());
}

void TFrmGeraBalanca::BtnOKClick() {
    const auto marca = ComboBalanca->ItemIndex() == 1 ? MarcaBalancaNFe::Toledo : MarcaBalancaNFe::Filizola;
    // A drive path of the station is mapped below the data root.
    const std::string dir = platform::util::Trim(DirBalanca->Text());
    // An error is shown and the form stays open, so the user can correct the folder and try again.
    // An empty folder is passed unmapped to reach the generator's own check.
    try {
        GeraArquivosBalancaNFe(db_, codEmp_, marca, dir.empty() ? dir : platform::sys::MapWindowsPath(dir),
                               [](const std::string& m) { common::MensagemDialogo(m); });
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what());
        return;
    }
    // Also shown when there was no product to write, since the generator then returns normally
    // with an empty list.
    common::MensagemDialogo("processo concluido");
}

void TFrmGeraBalanca::BtnSairClick() { Close(); }

}  // namespace nfeprogram
