#pragma once
// The admin windows' control builders: a caption over its input, and the
// controls that show a caption of their own (buttons, check boxes, option
// groups), each placed on its parent with its name.
#include <common/control_builder.h>

#include <platform/ui/component.h>

namespace backoffice::admin {

// A caption (16 high) with its input 18 px below (22 high), both `w` wide.
template <class T>
T* Campo(platform::ui::Component* f, platform::ui::Control* pai, const char* nome, const char* rotulo, int x, int y,
         int w) {
    common::CriaRotulo(f, pai, rotulo, x, y, w);
    return common::Cria<T>(f, pai, nome, x, y + 18, w);
}

template <class T>
T* Legendado(platform::ui::Component* f, platform::ui::Control* pai, const char* nome, const char* texto, int x, int y,
             int w, int h) {
    auto* c = new T(f);
    c->SetName(nome);
    c->SetParent(pai);
    c->SetCaption(texto);
    c->SetBounds(x, y, w, h);
    return c;
}

}  // namespace backoffice::admin
