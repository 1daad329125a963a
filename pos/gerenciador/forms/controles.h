/*
 * Helpers that create the windows' labels, buttons, menu items and grids with name, caption and
 * action set in one call. The control helpers go through Novo and so through common::Cria, while
 * Item builds its menu entry directly. For a grid, Grade sets the columns first and Linhas then
 * sizes the rows for the data.
 */
#pragma once
// How the manager's windows build their controls.
#include <common/control_builder.h>

#include <platform/ui/grids.h>
#include <platform/ui/menus.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pos::gerenciador::controles {

template <class T>
T* Novo(platform::ui::Component* dono, platform::ui::Control* pai, const char* nome, int x, int y, int w, int h) {
    return common::Cria<T>(dono, pai, nome, x, y, w, h);
}

inline platform::ui::Label* Rotulo(platform::ui::Form* f, platform::ui::Control* pai, const char* nome,
                                   const char* caption, int x, int y, int w, int h) {
    auto* l = Novo<platform::ui::Label>(f, pai, nome, x, y, w, h);
    l->SetCaption(caption);
    return l;
}

inline platform::ui::Button* Botao(platform::ui::Form* f, platform::ui::Control* pai, const char* nome,
                                   const char* caption, int x, int y, int w, int h, std::function<void()> acao) {
    auto* b = Novo<platform::ui::Button>(f, pai, nome, x, y, w, h);
    b->SetCaption(caption);
    // An empty `acao` leaves OnClick unset, since calling an empty std::function throws. The
    // action is held by copy, so whatever it refers to must live as long as the button.
    if (acao) b->OnClick = [acao](platform::ui::Component&) { acao(); };
    return b;
}

inline platform::ui::MenuItem* Item(platform::ui::MenuItem& pai, const char* nome, const char* caption,
                                    std::function<void()> acao) {
    auto* m = new platform::ui::MenuItem(pai);
    m->SetName(nome);
    m->SetCaption(caption);
    if (acao) m->OnClick = [acao](platform::ui::Component&) { acao(); };
    return m;
}

// Titles and widths of a grid's columns.
inline void Grade(platform::ui::StringGrid* g, const std::vector<std::pair<const char*, int>>& colunas) {
    g->SetColCount(static_cast<int>(colunas.size()));
    // Row 0 holds the titles and row 1 is the first data row, empty for now.
    g->SetRowCount(2);
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        g->SetCells(static_cast<int>(i), 0, colunas[i].first);
        g->SetColWidths(static_cast<int>(i), colunas[i].second);
    }
}

// Room for `n` rows below the titles (one empty row when there are none).
inline void Linhas(platform::ui::StringGrid* g, std::size_t n) {
    // 3 records give 4 rows. With none, row 1 remains and is blanked so that old data does not
    // show; otherwise the caller fills the cells.
    g->SetRowCount(n < 1 ? 2 : static_cast<int>(n) + 1);
    if (n == 0)
        for (int c = 0; c < g->ColCount(); ++c) g->SetCells(c, 1, "");
}

inline void SoDigitos(platform::ui::Edit* e) { common::SoDigitos(*e); }

}  // namespace pos::gerenciador::controles
