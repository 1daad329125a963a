// The fiscal-book forms in the menu's form registry: the invoice
// cancellation, the exits-book generators and the map and book reports,
// with what they need of the program (company, company name of the status
// bar, the data module's default transaction).
#include "backoffice/dm.h"
#include "backoffice/menu_registry.h"

#include <backoffice/fiscal/cancela_nf_form.h>

namespace backoffice {

void RegistraFormsFiscalLivros() {
    RegistraForm("TFrmCancNotaFiscal", [] {
        return new fiscal::TFrmCancNotaFiscal(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp,
                                              fiscal::ArquivoLogCancelamento());
    });
}

}  // namespace backoffice
