#pragma once
// "Itens da Venda" (TFrmItensVenda) lives below the programs: the NF-e
// program's sales import shows it too.
#include "backoffice/sales/ui.h"

#include <common/itens_venda_form.h>

namespace backoffice::sales {

using common::TFrmItensVenda;

}  // namespace backoffice::sales
