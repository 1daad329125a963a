// The fiscal-file forms in the menu's form registry.
#include "backoffice/base/contexto_forms.h"
#include "backoffice/base/ini.h"
#include "backoffice/menu_registry.h"

#include <backoffice/fiscal/sintegra.h>
#include <backoffice/fiscal/sintegra_form.h>

namespace backoffice {

void RegistraFormsFiscal(const ContextoForms& cx) {
    // --- Sintegra: the file goes by default to [SINTEGRA] PASTA, under the data folder.
    RegistraForm("TFrmSintegra", [cx] {
        return new fiscal::TFrmSintegra(nullptr, cx.Db(), cx.CodEmp(),
                                        fiscal::PastaSintegra(LeIni("dovuzazodav.ini", "SINTEGRA", "PASTA")));
    });
    // --- end Sintegra
}

}  // namespace backoffice
