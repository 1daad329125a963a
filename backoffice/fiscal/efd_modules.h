#pragma once
// The SPED data modules the start-up creates: TDMefd (EFD Contribuições)
// and TdmEFDFiscal (EFD ICMS/IPI). Empty until the fiscal-file forms fill them.
namespace backoffice::fiscal {

class TDMefd {
public:
    TDMefd() = default;
};

class TdmEFDFiscal {
public:
    TdmEFDFiscal() = default;
};

}  // namespace backoffice::fiscal
