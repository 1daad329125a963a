/*
 * Connects the customer windows to the rest of the back office: what the register's buttons open,
 * and what happens to a row chosen in a lookup. Receivers registered by form name and number
 * create a window, which frees itself on closing.
 */
#include "backoffice/sales/clientes_form.h"

#include "backoffice/sales/campos_cadastro.h"
#include "backoffice/sales/nomes.h"

#include "backoffice/products/consulta_receita_form.h"
#include "backoffice/sales/precos_cliente_form.h"
#include "backoffice/sales/registros_form.h"
#include "backoffice/sales/vendedores_form.h"

#include <common/porta_forms.h>

#include <platform/sys/format.h>

namespace backoffice::sales {

JanelasCadCli JanelasRetaguarda(platform::db::Database& db) {
    JanelasCadCli j;
    // AbreCadastro only builds the action; the trailing () runs it at once.
    j.cadastroClasse = [&db](ui::Component* dono) { AbreCadastro<TFrmCadClassifCliente>("C008", dono, db)(); };
    j.cadastroConvenio = [&db](ui::Component* dono) { AbreCadastro<TFrmCadConvenio>("C003", dono, db)(); };
    j.vendedor = [&db](common::DefinicaoCampoCodigo& c, ui::Form* dono, int tag) {
        AbreVendedores(c, dono, db, tag, nullptr);
    };
    j.consultaDocumento = products::ConsultaReceita;
    return j;
}

namespace {
// A window shown without blocking frees itself when closed.
void LiberaAoFechar(ui::Form& f) {
    // The handler already there is kept and runs first; Free is set after it and so overrides the
    // action it chose. Use this only on windows made with new.
    f.OnClose = [prev = f.OnClose](ui::Component& c, ui::CloseAction& a) {
        if (prev) prev(c, a);
        a = ui::CloseAction::Free;
    };
}
}  // namespace

void RegistraReceptoresClientes(common::Banco banco, std::function<ContextoCliente()> ctx) {
    // Main menu "Cadastro > Cliente": the chosen customer in a new register.
    common::ReceptoresDe("FrmConsCli").Registrar(9, [banco, ctx](const common::Escolha& e) {
        int n = 0;
        // Text that is no integer ends here before the access code is asked, as || stops at the
        // first true test.
        if (!platform::sys::TryStrToInt(e.codigo, n) || !common::EntraNoForm("C009")) return;
        auto* f = new TFrmCadCli(nullptr, banco(), ctx());
        LiberaAoFechar(*f);
        f->SetTag(1);
        f->MudaCadastro(n);
        f->Show();
    });
    // "Tabela de Preços": the chosen customer's price table in a new window.
    common::ReceptoresDe("FrmConsCli").Registrar(46, [banco](const common::Escolha& e) {
        int n = 0;
        if (!platform::sys::TryStrToInt(e.codigo, n) || !common::EntraNoForm("C1024")) return;
        auto* f = new TFrmCadTabPreco(nullptr, banco());
        f->COD_CLIENTE = n;
        f->Cliente = e.nome;
        LiberaAoFechar(*f);
        f->Show();
    });
    TFrmCadTabPreco::TrocaCliente() = [banco, ctx] {
        // Opened under 46, the number the price table's receiver is registered with, so the
        // customer chosen here comes back to that receiver.
        auto* c = CriaTFrmConsCli(nullptr, banco(), 46, ctx().codEmp);
        LiberaAoFechar(*c);
        c->Show();
    };
    common::ReceptoresDe("FrmConsClassifCliente").Registrar(3, [banco](const common::Escolha& e) {
        int n = 0;
        if (!platform::sys::TryStrToInt(e.codigo, n) || !common::EntraNoForm("C008")) return;
        // Without an owner and not yet shown, this window has nobody to free it, hence the
        // explicit delete when the row is not found.
        auto* f = new TFrmCadClassifCliente(nullptr, banco());
        LiberaAoFechar(*f);
        // The register with the chosen row, on the screen (a row gone meanwhile: none).
        if (f->MostraCodigo(n)) f->Show();
        else delete f;
    });
}

}  // namespace backoffice::sales
