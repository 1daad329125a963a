#pragma once
// The cash-register windows of the day, one header per family: withdrawals and
// supplies (TFrmEntradaValores, Tag 0 / 1), the value-entry dialog
// (TfrmEntradaValoresDiversos), the closing (TFrmFechamento), the coin
// conference (TfrmConfereCaixa), the per-user report (TfrmRelUsuario) and
// the sales summary (TFrmConsVendasCaixa).
// Their work is in pos/cash; the windows ask, show and print.
#include "pos/forms/caixa_fechamento_forms.h"
#include "pos/forms/caixa_relatorios_forms.h"
#include "pos/forms/caixa_valores_forms.h"

#include <string>
#include <vector>

namespace pos {

// Prints lines on the 40-column receipt printer.
void ImprimeLinhas(TDMRelatorios& rel, const std::vector<std::string>& linhas);

}  // namespace pos
