// The fiscal-file forms in the menu's form registry.
#include "backoffice/dm.h"
#include "backoffice/menu_registry.h"

#include <backoffice/fiscal/sintegra.h>
#include <backoffice/fiscal/sintegra_form.h>

namespace backoffice {

void RegistraFormsFiscal() {
    // --- Sintegra: the file goes by default to [SINTEGRA] PASTA, under the data folder.
    RegistraForm("TFrmSintegra", [] {
        return new fiscal::TFrmSintegra(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp,
                                        fiscal::PastaSintegra(TDM::LeIni("dovuzazodav.ini", "SINTEGRA", "PASTA")));
    });
    // --- end Sintegra
}

}  // namespace backoffice
