#pragma once
// The small builders the point of sale's windows lay their controls out with.
#include <platform/ui/component.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/form.h>
#include <platform/ui/stdctrls.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <functional>
#include <string>

namespace pos::controles {

// The names the windows' files use (their `using namespace controles` brings them in).
namespace ui = platform::ui;
namespace sys = platform::sys;
namespace util = platform::util;

// A control of `owner` on `parent`, placed by the caller.
template <class T> T* Novo(platform::ui::Component* owner, platform::ui::Control* parent, const std::string& nome) {
    auto* c = new T(owner);
    c->SetParent(parent);
    c->SetName(nome);
    return c;
}

// A button of the form, 30 high.
inline platform::ui::Button* Botao(platform::ui::Form* f, const char* nome, const char* caption, int x, int y,
                                   int w = 110) {
    auto* b = Novo<platform::ui::Button>(f, f, nome);
    b->SetCaption(caption);
    b->SetBounds(x, y, w, 30);
    return b;
}

// A button on `parent`: its caption, place and click.
inline platform::ui::Button* BotaoEm(platform::ui::Component* owner, platform::ui::Control* parent, const char* nome,
                                     const char* caption, int x, int y, int w, int h, std::function<void()> clique) {
    auto* b = Novo<platform::ui::Button>(owner, parent, nome);
    b->SetCaption(caption);
    b->SetBounds(x, y, w, h);
    b->OnClick = [clique](platform::ui::Component&) { clique(); };
    return b;
}

// The "Período" group: the first date, "A" (Label1) and the last date, both today.
inline platform::ui::GroupBox* Periodo(platform::ui::Component* owner, platform::ui::Control* parent, int w, int xIni,
                                       int xA, platform::ui::DateTimePicker*& ini, platform::ui::DateTimePicker*& fin,
                                       platform::ui::Label*& a) {
    auto* g = Novo<platform::ui::GroupBox>(owner, parent, "GroupBox1");
    g->SetCaption("Período");
    g->SetBounds(8, 8, w, 60);
    ini = Novo<platform::ui::DateTimePicker>(owner, g, "EdtDataIni");
    ini->SetBounds(xIni, 24, 130, 24);
    a = Novo<platform::ui::Label>(owner, g, "Label1");
    a->SetCaption("A");
    a->SetBounds(xA, 28, 16, 20);
    fin = Novo<platform::ui::DateTimePicker>(owner, g, "EdtDataFin");
    fin->SetBounds(180, 24, 130, 24);
    ini->SetDate(platform::sys::Date());
    fin->SetDate(platform::sys::Date());
    return g;
}

// A window of its own name and caption, centred on the screen, seeing the
// keys first.
inline void Janela(platform::ui::Form& f, const char* nome, const std::string& caption, int w, int h) {
    f.SetName(nome);
    f.SetCaption(caption);
    f.SetPosition(platform::ui::Position::ScreenCenter);
    f.SetKeyPreview(true);
    f.SetClientSize(w, h);
}

// ESC closes the form.
inline void EscFecha(platform::ui::Form& f) {
    f.SetKeyPreview(true);
    f.OnKeyDown = [&f](platform::ui::Component&, platform::ui::Word& key, platform::ui::ShiftState) {
        if (key == platform::ui::VK_ESCAPE) {
            key = 0;
            f.Close();
        }
    };
}

}  // namespace pos::controles
