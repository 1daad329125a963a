#pragma once
// The notice that slides up from the bottom-right corner of the screen
// (TPopup) and the slide itself (TAvisoDeslizante: one notice at a time,
// 4 pixels every 20 ms until it stands above the task bar). Its close
// picture or 20 seconds close it; a click on its text runs MenClick, which
// a program's own notice gives a meaning.
#include "common/interposer.h"

#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <string>

namespace common {

class TPopup : public TForm {
public:
    explicit TPopup(platform::ui::Component* owner = nullptr);
    platform::ui::Label *Tit, *Men;
    platform::ui::SpeedButton* Image2;
    platform::ui::Timer* Timer1;

    std::string Titulo;
    std::string Mensagen;  // "\r" is a line break
    bool Financeiro = false;

    void FormShow();
    virtual void MenClick() {}
};

class TAvisoDeslizante {
public:
    TAvisoDeslizante() = default;
    TAvisoDeslizante(const TAvisoDeslizante&) = delete;
    TAvisoDeslizante& operator=(const TAvisoDeslizante&) = delete;
    // A notice still on screen is let go and closed: its timer and its end
    // never reach a slider that is gone (the main form closing under it).
    ~TAvisoDeslizante();
    // Shows `aviso` (new, freed when it closes) with the texts, placed just
    // below the screen's bottom-right corner above the task bar, and starts
    // the slide; an earlier notice is closed first.
    void MostraPopUp(TPopup* aviso, const std::string& titulo, const std::string& mensagem, bool financeiro);
    // The slide timer's tick.
    void onTempo();
    // The notice on screen (nullptr when none) and its slide timer.
    TPopup* Aviso() const { return aviso_; }
    platform::ui::Timer* Tempo() const { return tempo_; }
    int tmAltura = 0;  // the task bar's height: none on this platform

private:
    TPopup* aviso_ = nullptr;
    platform::ui::Timer* tempo_ = nullptr;
};

}  // namespace common
