#pragma once
// The sales consults without windows: the items of one sale for the items
// view (TFrmItensVenda).
#include <platform/db/query.h>

namespace backoffice::sales {

// The items of the sale by ORDEM with NOME_PRO, CODIGO_BARRA_PRO and TOTAL
// (QUANT × VALOR − DESCONTO), open in the query's transaction.
void AbreItensDaVenda(platform::db::Query& q, int codVen);

}  // namespace backoffice::sales
