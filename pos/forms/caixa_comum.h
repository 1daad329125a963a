/*
 * Places buttons and fields of standard size on a window, wires the shared keys and formats money.
 * Every button is 120 by 30 and every field 24 high, so callers give only what varies.
 */
#pragma once
// The cash-register windows' small builders, shared by their family files.
#include "pos/core/dm.h"
#include "pos/core/texto.h"
#include "pos/forms/controles.h"
#include "pos/forms/escala.h"

#include <common/control_builder.h>
#include <common/dialog.h>

#include <platform/db/query.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <common/interposer.h>
#include <platform/ui/form.h>
#include <platform/ui/stdctrls.h>

#include <optional>
#include <string>

namespace pos::caixa_comum {

inline ui::Button* Botao(ui::Form* f, const char* nome, const char* caption, int x, int y) {
    return common::CriaBotao(f, f, nome, caption, x, y, 120, 30);
}

// T cannot be deduced from the arguments, so each call names the control, as in
// Campo<ui::MaskEdit>(...).
template <class T> T* Campo(ui::Form* f, const char* nome, int x, int y, int w) {
    return common::Cria<T>(f, f, nome, x, y, w, 24);
}

inline void TeclasPadrao(common::TForm* f) {
    f->SetKeyPreview(true);
    common::FechaComEsc(*f);
}

inline std::string Reais(Currency v) { return sys::FormatCurr("R$ 0.00", v); }

}  // namespace pos::caixa_comum
