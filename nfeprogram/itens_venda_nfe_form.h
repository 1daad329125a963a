#pragma once
// The NCM correction of an invoice's products (TfrmItensVendaNfe), shown
// modally by the NF-e manager for the note `codNf` once the manager's own
// checks passed.
#include "nfeprogram/dm.h"

namespace nfeprogram {

void MostraItensVendaNfe(TDM& dm, int codNf);

}  // namespace nfeprogram
