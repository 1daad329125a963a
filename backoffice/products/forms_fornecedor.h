#pragma once
// The supplier register (common's, with the back office's company-data
// lookup) and the supplier lookup.
#include "backoffice/products/formularios.h"

#include <common/cadastro_fornecedor.h>

namespace backoffice::products {

class TFrmCadFor : public common::fornecedores::TFrmCadFor {
public:
    TFrmCadFor(ui::Component* owner, platform::db::Database& db);
};

// The supplier lookup, shared with the NF-e program.
using common::consultas::TFrmConsFor;

// The menu's lookups that create their register: supplier Tag 5.
void RegistraReceptoresFornecedor(common::Banco banco);

}  // namespace backoffice::products
