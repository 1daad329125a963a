#pragma once
// How the sales forms lay out their controls: a control with its caption,
// and a grid's columns given as one list.
#include <common/control_builder.h>
#include <common/grid_builder.h>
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

using common::ComTexto;

using common::Pagina;

using common::FonteDe;
using common::GradeDe;

// A data control and its source let go of their data set.
template <class C>
void Solta(C* controle, ui::DataSource* fonte) { common::SoltaDados(controle, fonte); }

inline void Foca(ui::Control* c) { common::FocaSePode(c); }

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
