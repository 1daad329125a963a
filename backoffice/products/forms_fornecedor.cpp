/*
 * Builds the supplier register with the company-data lookup and opens it on the supplier chosen in
 * the lookup window.
 */
#include "backoffice/products/forms_fornecedor.h"

#include "backoffice/products/consulta_receita_form.h"

#include <common/porta_forms.h>
#include <platform/sys/format.h>

namespace backoffice::products {

TFrmCadFor::TFrmCadFor(ui::Component* owner, platform::db::Database& db)
    : common::fornecedores::TFrmCadFor(owner, db, ConsultaReceita) {}

void RegistraReceptoresFornecedor(common::Banco banco) {
    common::ReceptoresDe("FrmConsFor").Registrar(5, [banco](const common::Escolha& e) {
        int n = 0;
        // A code that is not a number ends here, before access is asked for.
        if (!platform::sys::TryStrToInt(e.codigo, n) || !common::EntraNoForm("C002")) return;
        auto* f = new TFrmCadFor(nullptr, banco());
        // The window has no owner, so closing it must free it.
        f->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
        if (!f->MostraCodigo(n)) delete f;  // a row gone meanwhile: no register left hidden
    });
}

}  // namespace backoffice::products
