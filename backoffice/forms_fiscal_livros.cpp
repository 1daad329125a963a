// The fiscal-book forms in the menu's form registry: the invoice
// cancellation, the exits-book generators and the map and book reports,
// with what they need of the program (company, company name of the status
// bar, the data module's default transaction).
#include "backoffice/dm.h"
#include "backoffice/menu_registry.h"

#include <backoffice/fiscal/cancela_nf_form.h>
#include <backoffice/fiscal/reg_saidas_form.h>

namespace backoffice {

void RegistraFormsFiscalLivros() {
    RegistraForm("TFrmCancNotaFiscal", [] {
        return new fiscal::TFrmCancNotaFiscal(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp,
                                              fiscal::ArquivoLogCancelamento());
    });
    RegistraForm("TFrmGerarRegSaidas",
                 [] { return new fiscal::TFrmGerarRegSaidas(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp); });
    RegistraForm("TFrmGerarRegSaidasMapaResumo", [] {
        return new fiscal::TFrmGerarRegSaidasMapaResumo(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp);
    });
}

}  // namespace backoffice
