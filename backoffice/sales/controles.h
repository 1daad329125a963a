#pragma once
// How the sales forms lay out their controls: a control with its caption,
// and a grid's columns given as one list.
#include <common/control_builder.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>

#include <initializer_list>
#include <string>

namespace backoffice::sales {

namespace ui = platform::ui;
using common::Cria;
using common::CriaRotulo;

// A control of `dono` on `pai` with its caption (a button, a check box, a group).
template <class T>
T* ComTexto(ui::Component* dono, ui::Control* pai, const std::string& nome, const std::string& texto, int x, int y,
            int w, int h = 22) {
    auto* c = common::Cria<T>(dono, pai, nome, x, y, w, h);
    c->SetCaption(texto);
    return c;
}

// A page of `paginas` under its name and caption.
inline ui::TabSheet* Pagina(ui::PageControl& paginas, const std::string& nome, const std::string& texto) {
    auto* t = new ui::TabSheet(paginas);
    t->SetName(nome);
    t->SetCaption(texto);
    return t;
}

struct Coluna {
    std::string campo, titulo;
    int largura = 64;
    std::string formato = {};  // display format, "" for the field's own
};

// The columns in order, as AddColumn would add them one by one.
inline void PoeColunas(ui::DBGrid& g, std::initializer_list<Coluna> colunas) {
    for (const Coluna& c : colunas) g.AddColumn(c.campo, c.titulo, c.largura).displayFormat = c.formato;
}

}  // namespace backoffice::sales
