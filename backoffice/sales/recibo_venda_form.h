#pragma once
// The prints of a back-office sale: the order from the sale entry
// ("Pedido", Report/Pedido.fr3), and from the closing the 55-column receipt
// (after the recording), the 80-column one ("Imprimir Matricial"), the A4 one
// ("Imprimir Laser", Report/vendaA4.fr3) and the instalment booklet
// ("Imprimir Carnê"). Each asks "C" of the sale entry's right and shows its
// own failures.
#include "backoffice/sales/ui.h"

#include <common/matriz.h>

#include <platform/ui/component.h>

namespace backoffice::sales {

class TFrmVenda;
class TFrmFechaVenda;

// Where a non-fiscal receipt goes: dovuzazodav.ini [ConfiguracaoLocal]
// NAO_FISCAL_TELA "S" the preview (its "&Imprimir" to the printer), anything
// else straight to `CaminhoImpressora`; `continuo` leaves out the form feed.
void SaidaReciboVenda(ui::Component* owner, const char* titulo, const common::TMatriz& pagina, bool continuo);

void ImprimePedido(TFrmVenda& venda);
void ImprimeRecibo55(TFrmFechaVenda& fechamento);
void ImprimeRecibo80(TFrmFechaVenda& fechamento);
void ImprimeReciboA4(TFrmFechaVenda& fechamento);
void ImprimeCarne(TFrmFechaVenda& fechamento);

}  // namespace backoffice::sales
