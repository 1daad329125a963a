#pragma once
// Small helpers forms build their controls with.
#include <platform/ui/component.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/form.h>
#include <platform/ui/stdctrls.h>

#include <string>

namespace common {

// A control of `dono` placed on `pai`.
template <class T>
T* Cria(platform::ui::Component* dono, platform::ui::Control* pai, const std::string& nome, int x, int y, int w,
        int h = 22) {
    auto* c = new T(dono);
    c->SetName(nome);
    c->SetParent(pai);
    c->SetBounds(x, y, w, h);
    return c;
}

// A caption of `dono` on `pai`; `w` 0 gives 7 px a byte of the text and 8 more.
inline platform::ui::Label* CriaRotulo(platform::ui::Component* dono, platform::ui::Control* pai,
                                       const std::string& texto, int x, int y, int w = 0, int h = 16) {
    auto* l = new platform::ui::Label(dono);
    l->SetParent(pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w ? w : static_cast<int>(texto.size()) * 7 + 8, h);
    return l;
}

// A period group (250 x 50): the first date, "A" and the last date.
inline platform::ui::GroupBox* CriaPeriodo(platform::ui::Component* dono, platform::ui::Control* pai,
                                           const std::string& nome, const std::string& titulo, int x, int y,
                                           platform::ui::DateTimePicker*& ini, platform::ui::DateTimePicker*& fim) {
    auto* g = Cria<platform::ui::GroupBox>(dono, pai, nome, x, y, 250, 50);
    g->SetCaption(titulo);
    ini = Cria<platform::ui::DateTimePicker>(dono, g, "EdtDataIni", 8, 20, 105);
    CriaRotulo(dono, g, "A", 118, 23, 12);
    fim = Cria<platform::ui::DateTimePicker>(dono, g, "EdtDataFin", 134, 20, 105);
    return g;
}

// Code fields take only the digits, Backspace and Enter.
inline void SoDigitos(platform::ui::Control& c) {
    c.OnKeyPress = [](platform::ui::Component&, char32_t& k) {
        if (!(k >= '0' && k <= '9') && k != 8 && k != 13) k = 0;
    };
}

// The keys of a plain dialog: Esc closes the form and Enter moves to the
// next control, both eaten (the form previewing its keys). It takes the
// form's OnKeyDown and OnKeyPress.
inline void EscFechaEnterProximo(platform::ui::Form& f) {
    f.OnKeyDown = [&f](platform::ui::Component&, platform::ui::Word& k, platform::ui::ShiftState) {
        if (k == platform::ui::VK_ESCAPE) {
            k = 0;
            f.Close();
        }
    };
    f.OnKeyPress = [&f](platform::ui::Component&, char32_t& k) {
        if (k == 13) {
            k = 0;
            f.SelectNext(f.ActiveControl());
        }
    };
}

}  // namespace common
