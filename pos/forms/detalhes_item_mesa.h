#pragma once
// TfrmDetalhesItemMesa ("Detalhes do Item"): the item of the table screen's
// list, read only, with who posted and who cancelled it. Esc or "Fechar"
// closes.
#include "pos/mesas/mesas.h"

#include <common/interposer.h>
#include <platform/ui/stdctrls.h>

namespace pos {

class TfrmDetalhesItemMesa : public common::TForm {
public:
    TfrmDetalhesItemMesa(platform::ui::Component* owner, const mesas::ItemConta& item);
    // Creates the window, shows it modally and frees it.
    static void ShowForm(platform::ui::Component* owner, const mesas::ItemConta& item);

    common::TEdit *edtOrdem, *edtCodigoBarras, *edtVendedor, *edtDescricao, *edtValor, *edtQuantidade, *edtTotal;
    common::TEdit *edtInsertDh, *edtInsertPc, *edtInsertUser, *edtCancelDh, *edtCancelPc, *edtCancelUser;
    platform::ui::Button* btnFechar;
};

}  // namespace pos
