/*
 * Lays out a small notice in code and gives it two ways to close, the button and Esc, both ending
 * in Close.
 */
#include "common/em_construcao.h"

#include <platform/ui/stdctrls.h>

namespace common {

namespace ui = platform::ui;

TFrmEmConstrucao::TFrmEmConstrucao(ui::Component* owner, const std::string& classe, const std::string& titulo)
    : TForm(owner), classe_(classe) {
    SetName("FrmEmConstrucao");
    SetCaption(titulo);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 120);
    LMensagem = new ui::Label(this);
    LMensagem->SetParent(this);
    LMensagem->SetWordWrap(true);
    // 388 is the client width of 420 less 16 on each side; the button below ends at the same 404.
    LMensagem->SetBounds(16, 16, 388, 48);
    LMensagem->SetCaption(titulo + ": esta função ainda não está disponível nesta versão (" + classe + ").");
    BtnFechar = new ui::Button(this);
    BtnFechar->SetParent(this);
    BtnFechar->SetCaption("&Fechar");
    BtnFechar->SetBounds(322, 80, 82, 28);
    BtnFechar->SetCancel(true);
    BtnFechar->OnClick = [this](ui::Component&) { Close(); };
    // Esc closes it wherever the focus is.
    SetKeyPreview(true);
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            // Zeroed before closing, so that the keystroke counts as used up.
            key = 0;
            Close();
        }
    };
    Criado();
}

}  // namespace common
