#pragma once
// The admin windows' shared layout pieces: a page control filling its panel,
// and the lists over memory tables (the table's fields and its grid's columns
// from one list, a row appended from its values by field name), so the lists
// fill from their services through one loop.
#include "backoffice/admin/consulta_lista.h"

#include <common/control_builder.h>

#include <platform/db/dataset.h>
#include <platform/db/memdataset.h>
#include <platform/db/value.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>

#include <initializer_list>
#include <utility>

namespace backoffice::admin {

// A page control filling `pai`, with its titled pages in order.
inline platform::ui::PageControl* PaginasNoPainel(
    platform::ui::Component* dono, platform::ui::Control* pai,
    std::initializer_list<std::pair<platform::ui::TabSheet**, const char*>> paginas) {
    auto* pc = new platform::ui::PageControl(dono);
    pc->SetParent(pai);
    pc->SetAlign(platform::ui::Align::Client);
    for (auto [pagina, titulo] : paginas) {
        *pagina = new platform::ui::TabSheet(*pc);
        (*pagina)->SetCaption(titulo);
    }
    return pc;
}

inline void AcrescentaLinha(platform::db::DataSet& ds,
                            std::initializer_list<std::pair<const char*, platform::db::Value>> campos) {
    ds.Append();
    for (const auto& [nome, valor] : campos) ds.FieldByName(nome).SetValue(valor);
    ds.Post();
}

// The fields of `dados`, a source over it and a grid of its columns on `pai`.
inline platform::ui::DBGrid* GradeMemoria(platform::ui::Component* dono, platform::ui::Control* pai, const char* nome,
                                          int x, int y, int w, int h, platform::db::MemDataSet& dados,
                                          platform::ui::DataSource*& ds, std::initializer_list<ColunaLista> colunas) {
    for (const auto& c : colunas) dados.AddFieldDef(c.campo, c.tipo, c.tamanho);
    ds = new platform::ui::DataSource(dono);
    ds->SetDataSet(&dados);
    auto* g = common::Cria<platform::ui::DBGrid>(dono, pai, nome, x, y, w, h);
    for (const auto& c : colunas) g->AddColumn(c.campo, c.titulo, c.largura);
    g->SetDataSource(ds);
    return g;
}

}  // namespace backoffice::admin
