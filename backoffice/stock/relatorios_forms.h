#pragma once
// The selection forms of the stock, product and sales reports, one header
// per family over relatorios_base.h.
#include "backoffice/stock/rel_estoque_forms.h"
#include "backoffice/stock/rel_movimento_forms.h"
#include "backoffice/stock/rel_produto_forms.h"
