#pragma once
// The SPED data modules the start-up creates: TDMefd (EFD Contribuições,
// empty until its form fills it) and TdmEFDFiscal (EFD ICMS/IPI).
#include "backoffice/fiscal/efd_fiscal.h"  // TdmEFDFiscal

namespace backoffice::fiscal {

class TDMefd {
public:
    TDMefd() = default;
};

}  // namespace backoffice::fiscal
