#pragma once
// The NF-e program's entries book: the back office's register and consult
// without the base register form's colour reset and required-field step.
#include <backoffice/purchases/livro_form.h>

namespace nfeprogram {

// The register shown (not modal) with Tag 0; it frees itself when closed.
backoffice::purchases::TFrmRegEntradas* AbreRegEntradas(platform::db::Database& db, int codEmp);

}  // namespace nfeprogram
