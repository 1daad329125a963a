// Block C of the EFD ICMS/IPI file (its builder comes with the documents).
#include "backoffice/fiscal/efd_fiscal_run.h"

namespace backoffice::fiscal {

void TdmEFDFiscal::Bloco_C() {
    writer_.Bloco_C().RegistroC001New().IND_MOV = efd::TOrviIndMov::imSemDados;
    writer_.WriteBloco_C(true);
}

}  // namespace backoffice::fiscal
