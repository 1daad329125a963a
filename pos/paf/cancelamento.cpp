/*
 * Cancels a coupon's sale through dm, handing it a callback that returns the stock.
 */
#include "pos/paf/cancelamento.h"

#include "pos/sale/estoque_venda.h"

namespace pos::paf {

int CancelaVendaDoCupom(ContextoJanelas& dm, int coo) {
    return dm.CancelaVenda(coo, [&dm](int cod) { TEstoqueVenda(dm.IBDatabaseServer(), dm.IBTransaction()).EstornaItens(cod); });
}

}  // namespace pos::paf
