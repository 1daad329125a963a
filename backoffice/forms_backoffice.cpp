#include "backoffice/company_form.h"
#include "backoffice/dm.h"
#include "backoffice/menu_registry.h"

namespace backoffice {

void RegistraFormsBackoffice() {
    RegistraForm("TFrmSelEmp", [] { return new TFrmSelEmp(nullptr, *DM()); });
}

}  // namespace backoffice
