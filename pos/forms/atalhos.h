#pragma once
// A window's keys as a table: the first entry of the pressed key whose
// condition holds runs and takes the key; other keys go on as they came.
#include <platform/ui/form.h>

#include <functional>
#include <utility>
#include <vector>

namespace pos {

struct Atalho {
    platform::ui::Word tecla;
    std::function<void()> faz;
    std::function<bool()> quando = {};  // none: always
};

inline void Atalhos(platform::ui::Form& f, std::vector<Atalho> lista) {
    f.OnKeyDown = [lista = std::move(lista)](platform::ui::Component&, platform::ui::Word& k, platform::ui::ShiftState) {
        for (const Atalho& a : lista) {
            if (a.tecla != k || (a.quando && !a.quando())) continue;
            k = 0;
            a.faz();
            return;
        }
    };
}

}  // namespace pos
