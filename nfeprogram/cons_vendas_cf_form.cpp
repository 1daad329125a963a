#include "nfeprogram/cons_vendas_cf_form.h"

#include <common/em_construcao.h>

namespace nfeprogram {

bool ImportaVendasCF(TDM&, TFrmNotaFiscal&) {
    common::TFrmEmConstrucao f(nullptr, "TFrmConsVendasCF", "Consulta de Vendas");
    f.ShowModal();
    return false;
}

}  // namespace nfeprogram
