#pragma once
// The sale screen's windows' small builders, shared by their family files.
#include "pos/forms/controles.h"
#include "pos/forms/menu_fiscal.h"
#include "pos/forms/modulos.h"
#include "pos/sale/venda.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <string>

namespace pos::venda_comum {

template <class T> T* Novo(ui::Component* dono, const char* nome, int x, int y, int w, int h) {
    return common::Cria<T>(dono, dynamic_cast<ui::Control*>(dono), nome, x, y, w, h);
}

inline ui::Label* Rotulo(ui::Component* dono, const char* nome, const std::string& texto, int x, int y, int w,
                         int h, int tamanho = 10, bool negrito = false) {
    return common::RotuloFixo(dono, nome, texto, x, y, w, h, tamanho, negrito);
}

inline std::string Dinheiro(Currency v) { return sys::FormatCurr(",0.00", v); }

inline void Mostra(const std::string& t) { common::MensagemDialogo(t, "MVPDV - Aviso", "INFO"); }

// Alt+M of the lookup windows: the fiscal menu, unless a document is open;
// the key is taken either way.
inline void MenuFiscalAltM(ui::Word& k, ui::ShiftState s) {
    if (k != 'M' || !s.Has(ui::ssAlt)) return;
    k = 0;
    if (Venda().NenhumDocumentoAberto()) MostraModal<TFrmMenuFiscal>();
}

}  // namespace pos::venda_comum
