#pragma once
// TFrmMenu until the menu and ribbon come: the program's main window with
// the status bar (panel 1 user, 3 company, 4 date, 5 clock, 6 release,
// 7 the updater).
#include <common/interposer.h>

#include <platform/ui/extctrls.h>

namespace backoffice {

class TFrmMenu : public common::TForm {
public:
    explicit TFrmMenu(platform::ui::Component* owner = nullptr);
    platform::ui::StatusBar* StatusBar1;
    platform::ui::Label* LTitulo;
    platform::ui::Timer* TimerRelogio;

    void AtualizaRelogio();
};

// The main form, set by the start-up (the login and company choice write its status bar).
TFrmMenu* FrmMenu();
void SetFrmMenu(TFrmMenu* f);

}  // namespace backoffice
