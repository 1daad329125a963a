#include "backoffice/main_form.h"

#include <platform/sys/datetime.h>

namespace backoffice {

namespace ui = platform::ui;

namespace {
TFrmMenu* gMenu = nullptr;
}

TFrmMenu* FrmMenu() { return gMenu; }
void SetFrmMenu(TFrmMenu* f) { gMenu = f; }

TFrmMenu::TFrmMenu(ui::Component* owner) : TForm(owner) {
    SetName("FrmMenu");
    SetCaption("Mirvanel - Sistemas de Automação Comercial Inteligente");
    SetClientSize(1000, 600);
    LTitulo = new ui::Label(this);
    LTitulo->SetName("LTitulo");
    LTitulo->SetParent(this);
    ui::Font f;
    f.size = 20;
    f.bold = true;
    f.color = ui::RGB(40, 70, 120);
    LTitulo->SetFont(f);
    LTitulo->SetCaption("Mirvanel");
    LTitulo->SetBounds(24, 24, 400, 40);
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->SetName("StatusBar1");
    StatusBar1->SetParent(this);
    StatusBar1->SetAlign(ui::Align::Bottom);
    // The eight panels of the full main form; the updater panel (7) is drawn
    // with its icon when the menu comes. Date and time are a little wider
    // than on Windows so that this platform's font fits.
    for (auto [w, t] : {std::pair{60, "Usuário"}, std::pair{150, ""}, std::pair{60, "Empresa"}, std::pair{410, ""},
                        std::pair{80, ""}, std::pair{60, ""}, std::pair{100, "Release"}, std::pair{30, ""}})
        StatusBar1->AddPanel(w, t);
    TimerRelogio = new ui::Timer(this);
    TimerRelogio->SetInterval(1000);
    TimerRelogio->OnTimer = [this](ui::Component&) { AtualizaRelogio(); };
    OnShow = [this](ui::Component&) { AtualizaRelogio(); };
    Criado();
}

void TFrmMenu::AtualizaRelogio() {
    const auto agora = platform::sys::Now();
    StatusBar1->SetPanelText(4, platform::sys::FormatDateTime("dd/mm/yyyy", agora));
    StatusBar1->SetPanelText(5, platform::sys::FormatDateTime("hh:nn:ss", agora));
}

}  // namespace backoffice
