// The purchase forms in the menu's form registry: the entry and the entries
// report, with what they need of the program
// (company, company name of the status bar, forms opened by class).
#include "backoffice/dm.h"
#include "backoffice/menu_registry.h"

#include <backoffice/products/forms_fornecedor.h>
#include <backoffice/purchases/entrada_form.h>
#include <backoffice/purchases/rel_entradas.h>

namespace backoffice {

namespace {

void AbreModal(const std::string& classe, int tag) {
    AberturaForm a;
    a.classe = classe;
    a.modo = Modo::Modal;
    a.tag = tag;
    AbreForm(a);
}

}  // namespace

void RegistraFormsCompras() {
    namespace c = purchases;
    RegistraForm("TFrmEntradas", [] {
        c::ContextoEntrada ctx;
        ctx.codEmp = DM()->sessao.CodEmp;
        ctx.abreForm = AbreModal;
        ctx.mostraRegistro = [](int) { AbreModal("TFrmRegEntradas", 1); };
        return new c::TFrmEntradas(nullptr, DM()->IBDatabase(), ctx);
    });
    RegistraForm("TFrmRelEntradas", [] {
        return new c::TFrmRelEntradas(nullptr, DM()->IBDatabase(),
                                      {DM()->IBTransaction(), DM()->sessao.RazaoEmp}, DM()->sessao.CodEmp,
                                      [] { return new products::TFrmConsFor(nullptr, DM()->IBDatabase()); });
    });
}

}  // namespace backoffice
