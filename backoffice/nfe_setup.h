#pragma once
// Kept for the includes of earlier callers; the header lives in base/.
#include "backoffice/base/nfe_setup.h"
