#pragma once
// Small helpers forms build their controls with.
#include <platform/ui/component.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/form.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <string>
#include <utility>

namespace common {

// A page of `paginas` under its name and caption.
inline platform::ui::TabSheet* Pagina(platform::ui::PageControl& paginas, const std::string& nome,
                                      const std::string& texto) {
    auto* t = new platform::ui::TabSheet(paginas);
    t->SetName(nome);
    t->SetCaption(texto);
    return t;
}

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

// A control of `dono` on `pai` showing `texto` (a button, a check box, a group).
template <class T>
T* ComTexto(platform::ui::Component* dono, platform::ui::Control* pai, const std::string& nome,
            const std::string& texto, int x, int y, int w, int h = 22) {
    auto* c = Cria<T>(dono, pai, nome, x, y, w, h);
    c->SetCaption(texto);
    return c;
}

// A button of `dono` on `pai`; the windows differ only by its size.
inline platform::ui::Button* CriaBotao(platform::ui::Component* dono, platform::ui::Control* pai,
                                       const std::string& nome, const std::string& texto, int x, int y, int w,
                                       int h) {
    return ComTexto<platform::ui::Button>(dono, pai, nome, texto, x, y, w, h);
}

// The same, its click running `clique`.
inline platform::ui::Button* CriaBotao(platform::ui::Component* dono, platform::ui::Control* pai,
                                       const std::string& nome, const std::string& texto, int x, int y, int w,
                                       int h, std::function<void()> clique) {
    auto* b = CriaBotao(dono, pai, nome, texto, x, y, w, h);
    b->OnClick = [clique = std::move(clique)](platform::ui::Component&) { clique(); };
    return b;
}

// Where a caption over its input takes its width from.
inline constexpr int kRotuloDoTexto = 0;     // 7 px a byte of the text and 8 more
inline constexpr int kRotuloDaEntrada = -1;  // the input's own width

// An input with its caption above it, `dy` px below the caption's top.
template <class T>
T* ComRotulo(platform::ui::Component* dono, platform::ui::Control* pai, const std::string& nome,
             const std::string& rotulo, int x, int y, int w, int wRotulo = kRotuloDaEntrada, int dy = 16) {
    CriaRotulo(dono, pai, rotulo, x, y, wRotulo == kRotuloDaEntrada ? w : wRotulo);
    return Cria<T>(dono, pai, nome, x, y + dy, w);
}

// A caption of a fixed size in a font of `tamanho` points, on its owner.
inline platform::ui::Label* RotuloFixo(platform::ui::Component* dono, const std::string& nome,
                                       const std::string& texto, int x, int y, int w, int h, int tamanho = 10,
                                       bool negrito = false) {
    auto* l = Cria<platform::ui::Label>(dono, dynamic_cast<platform::ui::Control*>(dono), nome, x, y, w, h);
    l->SetAutoSize(false);
    l->SetCaption(texto);
    platform::ui::Font f;
    f.size = tamanho;
    f.bold = negrito;
    l->SetFont(f);
    return l;
}

// A window's name, caption and client size, centred on the screen, seeing
// the keys first.
inline void Janela(platform::ui::Form& f, const std::string& nome, const std::string& caption, int w, int h) {
    f.SetName(nome);
    f.SetCaption(caption);
    f.SetPosition(platform::ui::Position::ScreenCenter);
    f.SetKeyPreview(true);
    f.SetClientSize(w, h);
}

// The focus to `c` when it can take it.
inline void FocaSePode(platform::ui::Control* c) {
    if (c && c->CanFocus()) c->SetFocus();
}

// Esc closes the form and is eaten, unless `fica` holds it back. It takes
// the form's OnKeyDown.
inline void FechaComEsc(platform::ui::Form& f, std::function<bool()> fica = {}) {
    f.OnKeyDown = [&f, fica = std::move(fica)](platform::ui::Component&, platform::ui::Word& k,
                                                platform::ui::ShiftState) {
        if (k == platform::ui::VK_ESCAPE && (!fica || !fica())) {
            k = 0;
            f.Close();
        }
    };
}

// Enter moves to the next control and is eaten, except on `exceto` (a
// control that takes it). It takes the form's OnKeyPress.
inline void EnterComoTab(platform::ui::Form& f, platform::ui::Control* exceto = nullptr) {
    f.OnKeyPress = [&f, exceto](platform::ui::Component&, char32_t& k) {
        if (k == 13 && (!exceto || f.ActiveControl() != exceto)) {
            k = 0;
            f.SelectNext(f.ActiveControl());
        }
    };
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
    FechaComEsc(f);
    EnterComoTab(f);
}

}  // namespace common
