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
    return common::ComRotulo<T>(f, pai, nome, rotulo, x, y, w, common::kRotuloDaEntrada, 18);
}

template <class T>
T* Legendado(platform::ui::Component* f, platform::ui::Control* pai, const char* nome, const char* texto, int x, int y,
             int w, int h) {
    return common::ComTexto<T>(f, pai, nome, texto, x, y, w, h);
}

}  // namespace backoffice::admin
