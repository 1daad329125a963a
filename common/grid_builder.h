#pragma once
// Grids over a data set, built beside the other control builders.
#include <common/control_builder.h>

#include <platform/db/dataset.h>
#include <platform/ui/dbctrls.h>

#include <string>

namespace common {

// A data source of `dono` over `dados`.
inline platform::ui::DataSource* FonteDe(platform::ui::Component* dono, platform::db::DataSet& dados) {
    auto* f = new platform::ui::DataSource(dono);
    f->SetDataSet(&dados);
    return f;
}

// A grid of `dono` on `pai` showing `fonte`.
inline platform::ui::DBGrid* GradeDe(platform::ui::Component* dono, platform::ui::Control* pai,
                                     const std::string& nome, int x, int y, int w, int h,
                                     platform::ui::DataSource* fonte) {
    auto* g = Cria<platform::ui::DBGrid>(dono, pai, nome, x, y, w, h);
    g->SetDataSource(fonte);
    return g;
}

// A grid over `dados` through a data source of the form's own, kept in `ds`.
inline platform::ui::DBGrid* GradeSobre(platform::ui::Component* dono, platform::ui::Control* pai,
                                        const std::string& nome, platform::db::DataSet& dados,
                                        platform::ui::DataSource*& ds, int x, int y, int w, int h) {
    ds = FonteDe(dono, dados);
    return GradeDe(dono, pai, nome, x, y, w, h, ds);
}

// A data control and its source let go of their data set, which as a member
// of the form goes before the form's controls do.
template <class C>
void SoltaDados(C* controle, platform::ui::DataSource* fonte) {
    controle->SetDataSource(nullptr);
    fonte->SetDataSet(nullptr);
}

}  // namespace common
