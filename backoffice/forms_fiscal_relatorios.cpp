// The tax reports in the menu's form registry: invoices and their text
// export, PIS/COFINS, ICMS groups, beverages and tobacco, and the entries
// and exits register, each on the data module's transaction and company.
#include "backoffice/forms_relatorios.h"

#include <backoffice/fiscal/entrada_saida_form.h>
#include <backoffice/fiscal/export_nf.h>
#include <backoffice/fiscal/rel_nf_form.h>
#include <backoffice/fiscal/rel_pis_cofins_form.h>

namespace backoffice {

void RegistraFormsFiscalRelatorios(const ContextoForms& cx) {
    RegistraForm("TFrmRelNF", [cx] {
        auto* f = new fiscal::TFrmRelNF(nullptr, cx.Db(), Relatorio(cx), cx.CodEmp());
        f->PastaExportacao = fiscal::PastaExportacaoNF();
        return f;
    });
    RegistraRelatorio<fiscal::TFrmRelPisCofins>(cx, "TFrmRelPisCofins");
    RegistraRelatorio<fiscal::TFrmIsentasPisEntradas>(cx, "TFrmIsentasPisEntradas");
    RegistraRelatorio<fiscal::TFrmApuracaoPisCofins>(cx, "TFrmApuracaoPisCofins");
    RegistraRelatorio<fiscal::TFrmRelVendasGrupoICMS>(cx, "TFrmRelVendasGrupoICMS");
    RegistraRelatorio<fiscal::TFrmRelBebidasFumo>(cx, "TFrmRelBebidasFumo");
    RegistraRelatorio<fiscal::TFrmRelEntradaSaida>(cx, "TFrmRelEntradaSaida");
}

}  // namespace backoffice
