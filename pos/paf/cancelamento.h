#pragma once
// The sale of a coupon the printer has just cancelled (the last coupon's
// cancellation of the readings menu).
#include "pos/core/dm.h"

namespace pos::paf {

// Today's sale of this company and register with coupon `coo`, not yet
// cancelled, marked cancelled with its items in one unit of work, its stock
// given back first. The sale's code, 0 when there is none. Errors raise.
int CancelaVendaDoCupom(ContextoJanelas& dm, int coo);

}  // namespace pos::paf
