// The tax reports in the menu's form registry: invoices and their text
// export, PIS/COFINS, ICMS groups, beverages and tobacco, and the entries
// and exits register, each on the data module's transaction and company.
#include "backoffice/dm.h"
#include "backoffice/menu_registry.h"

#include <backoffice/fiscal/entrada_saida_form.h>
#include <backoffice/fiscal/export_nf.h>
#include <backoffice/fiscal/rel_nf_form.h>
#include <backoffice/fiscal/rel_pis_cofins_form.h>

namespace backoffice {

namespace {
reports::ContextoRelatorio Contexto() { return {DM()->IBTransaction(), DM()->sessao.RazaoEmp}; }
// A report form of the signed-in company on the data module's transaction.
template <class F>
void Registra(const char* classe) {
    RegistraForm(classe, [] { return new F(nullptr, DM()->IBDatabase(), Contexto(), DM()->sessao.CodEmp); });
}
}  // namespace

void RegistraFormsFiscalRelatorios() {
    RegistraForm("TFrmRelNF", [] {
        auto* f = new fiscal::TFrmRelNF(nullptr, DM()->IBDatabase(), Contexto(), DM()->sessao.CodEmp);
        f->PastaExportacao = fiscal::PastaExportacaoNF();
        return f;
    });
    Registra<fiscal::TFrmRelPisCofins>("TFrmRelPisCofins");
    Registra<fiscal::TFrmIsentasPisEntradas>("TFrmIsentasPisEntradas");
    Registra<fiscal::TFrmApuracaoPisCofins>("TFrmApuracaoPisCofins");
    Registra<fiscal::TFrmRelVendasGrupoICMS>("TFrmRelVendasGrupoICMS");
    Registra<fiscal::TFrmRelBebidasFumo>("TFrmRelBebidasFumo");
    Registra<fiscal::TFrmRelEntradaSaida>("TFrmRelEntradaSaida");
}

}  // namespace backoffice
