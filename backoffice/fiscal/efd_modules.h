#pragma once
// The SPED data modules the start-up creates: TDMefd (EFD Contribuições)
// and TdmEFDFiscal (EFD ICMS/IPI). Empty until the fiscal-file forms fill them.
#include "backoffice/fiscal/efd_contrib.h"  // TDMefd

namespace backoffice::fiscal {

class TdmEFDFiscal {
public:
    TdmEFDFiscal() = default;
};

}  // namespace backoffice::fiscal
