#pragma once
// "Itens da Venda" (TFrmItensVenda) lives below the programs: the NF-e
// program's sales import shows it too.
#include <common/itens_venda_form.h>

namespace backoffice::sales {

namespace ui = platform::ui;

using common::TFrmItensVenda;

}  // namespace backoffice::sales
