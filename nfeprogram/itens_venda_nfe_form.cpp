#include "nfeprogram/itens_venda_nfe_form.h"

#include <common/em_construcao.h>

namespace nfeprogram {

void MostraItensVendaNfe(TDM&, int) {
    common::TFrmEmConstrucao f(nullptr, "TfrmItensVendaNfe", "Itens da Venda/NF-e");
    f.ShowModal();
}

}  // namespace nfeprogram
