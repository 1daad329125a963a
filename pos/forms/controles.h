#pragma once
// The small builders the point of sale's windows lay their controls out with.
#include <common/control_builder.h>

#include <platform/ui/component.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/form.h>
#include <platform/ui/stdctrls.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <functional>
#include <string>
#include <utility>

namespace pos {

// The names the windows' files use, for all of the point of sale's windows.
namespace ui = platform::ui;
namespace sys = platform::sys;
namespace util = platform::util;

}  // namespace pos

namespace pos::controles {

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
    return common::CriaBotao(f, f, nome, caption, x, y, w, 30);
}

// A button on `parent`: its caption, place and click.
inline platform::ui::Button* BotaoEm(platform::ui::Component* owner, platform::ui::Control* parent, const char* nome,
                                     const char* caption, int x, int y, int w, int h, std::function<void()> clique) {
    return common::CriaBotao(owner, parent, nome, caption, x, y, w, h, std::move(clique));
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

using common::Janela;

// ESC closes the form.
inline void EscFecha(platform::ui::Form& f) {
    f.SetKeyPreview(true);
    common::FechaComEsc(f);
}

}  // namespace pos::controles
