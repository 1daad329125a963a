#pragma once
// The opening lines of a fixed-size window centred on the screen.
#include <platform/ui/form.h>

namespace common {

// Name, title, border, centred position and client size, in that order.
inline void JanelaFixa(platform::ui::Form& f, const char* nome, const char* titulo, int largura, int altura,
                       platform::ui::BorderStyle borda = platform::ui::BorderStyle::Single) {
    f.SetName(nome);
    f.SetCaption(titulo);
    f.SetBorderStyle(borda);
    f.SetPosition(platform::ui::Position::ScreenCenter);
    f.SetClientSize(largura, altura);
}

}  // namespace common
