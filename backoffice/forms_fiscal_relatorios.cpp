// The tax reports in the menu's form registry: invoices and their text
// export, PIS/COFINS, ICMS groups, beverages and tobacco, and the entries
// and exits register, each on the data module's transaction and company.
#include "backoffice/dm.h"
#include "backoffice/menu_registry.h"

#include <backoffice/fiscal/export_nf.h>
#include <backoffice/fiscal/rel_nf.h>

namespace backoffice {

namespace {
reports::ContextoRelatorio Contexto() { return {DM()->IBTransaction(), DM()->sessao.RazaoEmp}; }
}  // namespace

void RegistraFormsFiscalRelatorios() {
    RegistraForm("TFrmRelNF", [] {
        auto* f = new fiscal::TFrmRelNF(nullptr, DM()->IBDatabase(), Contexto(), DM()->sessao.CodEmp);
        f->PastaExportacao = fiscal::PastaExportacaoNF();
        return f;
    });
}

}  // namespace backoffice
