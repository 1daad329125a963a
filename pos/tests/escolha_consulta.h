#pragma once
// What the point of sale's window tests do in a small lookup.
#include <common/table_register_forms.h>

#include <string>

namespace pos::testing {

// Searches a lookup by code (empty: every row) and chooses its first row.
inline void EscolhePorCodigo(common::TFrmConsTabela& c, const std::string& codigo) {
    c.ComboCons->SetItemIndex(2);
    c.ComboConsChange();
    c.EdtCons->SetText(codigo);
    c.BtnOKClick();
    c.BtnLocalizarClick();
}

}  // namespace pos::testing
