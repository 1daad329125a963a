/*
 * Shows fiscal progress in a small topmost window and keeps one other form disabled while the text
 * is up. LigaJanelasFiscais gives the fiscal module three callbacks. Its status callback creates
 * the window at the first non-empty text and passes each later text to Mostra, where an empty one
 * ends the cycle.
 */
#include "backoffice/status_nfe_form.h"

#include "backoffice/nfe_setup.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <platform/ui/application.h>

namespace backoffice {

namespace ui = platform::ui;

TFrmStatusNfe::TFrmStatusNfe(ui::Component* owner) : TForm(owner) {
    SetName("FrmStatusNfe");
    SetBorderStyle(ui::BorderStyle::None);
    SetPosition(ui::Position::DesktopCenter);
    SetStayOnTop(true);
    SetClientSize(360, 80);
    LblStatus = common::Cria<ui::Label>(this, this, "LblStatus", 10, 30, 340, 20);
    LblStatus->SetAlignment(ui::Alignment::Center);
    Criado();
}

void TFrmStatusNfe::Mostra(const std::string& texto) {
    if (texto.empty()) {
        SetVisible(false);
        if (bloqueada_) bloqueada_->SetEnabled(true);
        bloqueada_ = nullptr;
        return;
    }
    // Once a form is held, later texts keep it, so the empty text re-enables the very form that
    // was disabled, whichever one is active by then.
    if (!bloqueada_) {
        ui::Form* ativa = ui::Screen::ActiveForm();
        if (ativa && ativa != this) {
            bloqueada_ = ativa;
            bloqueada_->SetEnabled(false);
        }
    }
    LblStatus->SetCaption(texto);
    Show();
    BringToFront();
}

void LigaJanelasFiscais(TDMFiscal& f) {
    f.Mensagem = [](const std::string& texto, const std::string& titulo, const std::string& icone) {
        common::MensagemDialogo(texto, titulo, icone);
    };
    f.JanelaStatus = [janela = static_cast<TFrmStatusNfe*>(nullptr)](const std::string& texto) mutable {
        if (!janela) {
            // An empty text before the first real one has no window to hide, so none is created.
            if (texto.empty()) return;
            janela = new TFrmStatusNfe(nullptr);
        }
        janela->Mostra(texto);
    };
    f.Repinta = [] { ui::Application::ProcessMessages(); };
}

}  // namespace backoffice
