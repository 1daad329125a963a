#pragma once
// TPopup: the notice that slides up from the bottom-right corner when the
// company has overdue accounts; a click on its text opens the financial
// summary (when Financeiro), its close picture or 20 seconds close it.
#include <common/interposer.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <string>

namespace backoffice::admin {

class TPopup : public common::TForm {
public:
    explicit TPopup(platform::ui::Component* owner = nullptr);
    platform::ui::Label *Tit, *Men;
    platform::ui::SpeedButton* Image2;
    platform::ui::Timer* Timer1;

    std::string Titulo;
    std::string Mensagen;  // "\r" is a line break
    bool Financeiro = false;
    // Run by a click on the text of a financial notice, before the summary opens.
    std::function<void()> AoAbrirResumo;

    void FormShow();
    void MenClick();
};

}  // namespace backoffice::admin
