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
}  // namespace

void RegistraFormsFiscalRelatorios() {
    RegistraForm("TFrmRelNF", [] {
        auto* f = new fiscal::TFrmRelNF(nullptr, DM()->IBDatabase(), Contexto(), DM()->sessao.CodEmp);
        f->PastaExportacao = fiscal::PastaExportacaoNF();
        return f;
    });
    RegistraForm("TFrmRelPisCofins", [] {
        return new fiscal::TFrmRelPisCofins(nullptr, DM()->IBDatabase(), Contexto(), DM()->sessao.CodEmp);
    });
    RegistraForm("TFrmIsentasPisEntradas", [] {
        return new fiscal::TFrmIsentasPisEntradas(nullptr, DM()->IBDatabase(), Contexto(), DM()->sessao.CodEmp);
    });
    RegistraForm("TFrmApuracaoPisCofins", [] {
        return new fiscal::TFrmApuracaoPisCofins(nullptr, DM()->IBDatabase(), Contexto(), DM()->sessao.CodEmp);
    });
    RegistraForm("TFrmRelVendasGrupoICMS", [] {
        return new fiscal::TFrmRelVendasGrupoICMS(nullptr, DM()->IBDatabase(), Contexto(), DM()->sessao.CodEmp);
    });
    RegistraForm("TFrmRelBebidasFumo", [] {
        return new fiscal::TFrmRelBebidasFumo(nullptr, DM()->IBDatabase(), Contexto(), DM()->sessao.CodEmp);
    });
    RegistraForm("TFrmRelEntradaSaida", [] {
        return new fiscal::TFrmRelEntradaSaida(nullptr, DM()->IBDatabase(), Contexto(), DM()->sessao.CodEmp);
    });
}

}  // namespace backoffice
