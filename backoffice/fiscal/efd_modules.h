#pragma once
// The SPED data modules the start-up creates: TDMefd (EFD Contribuições)
// and TdmEFDFiscal (EFD ICMS/IPI).
#include "backoffice/fiscal/efd_contrib.h"  // TDMefd
#include "backoffice/fiscal/efd_fiscal.h"   // TdmEFDFiscal
