#pragma once
// The control helpers the product forms build with (from common/).
#include <common/control_builder.h>

namespace backoffice::products {

using common::Cria;
using common::SoDigitos;

// A button of `dono` on `pai` with its caption.
inline platform::ui::Button* CriaBotao(platform::ui::Component* dono, platform::ui::Control* pai, const char* nome,
                                       const char* texto, int x, int y, int w, int h) {
    auto* b = Cria<platform::ui::Button>(dono, pai, nome, x, y, w, h);
    b->SetCaption(texto);
    return b;
}

}  // namespace backoffice::products
