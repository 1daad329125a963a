#pragma once
// The invoice report "Relatório das Notas Fiscais": the period's invoices
// not cancelled at SEFAZ, with their carrier, optionally grouped by carrier.
// The form is TFrmRelNF (rel_nf_form.h).
#include <backoffice/reports/relatorio.h>
#include <platform/sys/datetime.h>

#include <string>

namespace backoffice::fiscal {

struct OpcoesRelNF {
    platform::sys::TDateTime inicio = 0, fim = 0;
    int codEmp = 0;
    bool porTransportadora = false;
    // The NF-e program's older report: the invoices cancelled at SEFAZ
    // listed too, the freight payer under "Frete" in place of the value,
    // no total line.
    bool programaNFe = false;
};

// The query (invoices with a known carrier, STATUS_CANCELADO null;
// CALC_NOME the customer's name, else the supplier's), title and template.
struct RelNF {
    reports::ConsultaRelatorio consulta{""};
    std::string titulo, modelo;
};
RelNF MontaRelNF(const OpcoesRelNF& o);

}  // namespace backoffice::fiscal
