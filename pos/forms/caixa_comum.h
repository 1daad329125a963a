#pragma once
// The cash-register windows' small builders, shared by their family files.
#include "pos/core/dm.h"
#include "pos/core/texto.h"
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

namespace pos {

namespace ui = platform::ui;
namespace sys = platform::sys;
namespace util = platform::util;

namespace caixa_comum {

inline ui::Button* Botao(ui::Form* f, const char* nome, const char* caption, int x, int y) {
    auto* b = new ui::Button(f);
    b->SetName(nome);
    b->SetParent(f);
    b->SetCaption(caption);
    b->SetBounds(x, y, 120, 30);
    return b;
}

template <class T> T* Campo(ui::Form* f, const char* nome, int x, int y, int w) {
    return common::Cria<T>(f, f, nome, x, y, w, 24);
}

inline void TeclasPadrao(common::TForm* f) {
    f->SetKeyPreview(true);
    f->OnKeyDown = [f](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            f->Close();
        }
    };
}

inline std::string Reais(Currency v) { return sys::FormatCurr("R$ 0.00", v); }

}  // namespace caixa_comum

}  // namespace pos
