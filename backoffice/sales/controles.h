#pragma once
// How the sales forms lay out their controls: a control with its caption,
// and a grid's columns given as one list.
#include <common/control_builder.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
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

// A data source of `dono` over `dados`.
inline ui::DataSource* FonteDe(ui::Component* dono, platform::db::DataSet& dados) {
    auto* f = new ui::DataSource(dono);
    f->SetDataSet(&dados);
    return f;
}

// A grid of `dono` on `pai` showing `fonte`.
inline ui::DBGrid* GradeDe(ui::Component* dono, ui::Control* pai, const std::string& nome, int x, int y, int w, int h,
                           ui::DataSource* fonte) {
    auto* g = common::Cria<ui::DBGrid>(dono, pai, nome, x, y, w, h);
    g->SetDataSource(fonte);
    return g;
}

// A data control and its source let go of their data set, which as a member
// of the form goes before the form's controls do.
template <class C>
void Solta(C* controle, ui::DataSource* fonte) {
    controle->SetDataSource(nullptr);
    fonte->SetDataSet(nullptr);
}

// The focus to `c` when it can take it.
inline void Foca(ui::Control* c) {
    if (c->CanFocus()) c->SetFocus();
}

// Where the consults keep their search kind: dovuzazodav.ini [PosicaoCombobox].
inline platform::sys::TIniFile IniPosicao() {
    return platform::sys::TIniFile(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "dovuzazodav.ini"));
}

// A consult's search kind kept as it closes: [PosicaoCombobox] <form>.ComboCons.
inline void GravaTipoDaConsulta(const std::string& form, int indice) {
    IniPosicao().WriteString("PosicaoCombobox", form + ".ComboCons", platform::sys::IntToStr(indice));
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
