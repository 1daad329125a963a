#pragma once
// A text input of the price windows: read-only ones are passed over by Tab.
#include <common/interposer.h>

namespace backoffice::stock::prices {

inline common::TEdit* Edit(platform::ui::Component* dono, platform::ui::Control* pai, int x, int y, int w,
                           bool leitura = false) {
    auto* e = new common::TEdit(dono);
    e->SetParent(pai);
    e->SetBounds(x, y, w, 21);
    e->SetReadOnly(leitura);
    e->SetTabStop(!leitura);
    return e;
}

}  // namespace backoffice::stock::prices
