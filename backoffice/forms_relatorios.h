#pragma once
// What the menu registrations share for report forms: the report context of
// the signed-in company, and one line to register a report form that takes
// the database, that context and the company.
#include "backoffice/base/contexto_forms.h"
#include "backoffice/menu_registry.h"

#include <backoffice/reports/relatorio.h>

namespace backoffice {

// The company name of the status bar and the context's transaction, at the opening.
inline reports::ContextoRelatorio Relatorio(const ContextoForms& cx) {
    return {cx.Transacao(), cx.RazaoEmp(), cx.CodUsu()};
}

template <class F>
void RegistraRelatorio(const ContextoForms& cx, const char* classe) {
    RegistraForm(classe, [cx] { return new F(nullptr, cx.Db(), Relatorio(cx), cx.CodEmp()); });
}

}  // namespace backoffice
