#pragma once
// What the finance windows' headers and layouts share that the builders do
// not hold: the short name of the window toolkit, and a run of like controls
// made from a table.
#include <initializer_list>

namespace platform::ui {}

namespace backoffice::finance {

namespace ui = platform::ui;

// One control of a run: the member it goes into and the two texts its maker takes.
template <class C>
struct Serie {
    C** membro;
    const char* primeiro;
    const char* segundo;
};

// Each member made by `cria(primeiro, segundo)`, in the table's order (the tab order).
template <class C, class F>
void EmSerie(F&& cria, std::initializer_list<Serie<C>> controles) {
    for (const auto& c : controles) *c.membro = cria(c.primeiro, c.segundo);
}

}  // namespace backoffice::finance
