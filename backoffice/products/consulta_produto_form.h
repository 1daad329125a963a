#pragma once
// The product lookup "Consulta de Produto" with the back office's windows: the
// register of a product chosen from the menu, the promotion of the marked
// products and the consigned-stock view.
#include <common/consulta_produto_form.h>

namespace backoffice::products {

namespace ui = platform::ui;

class TFrmConsProd : public common::consultas::TFrmConsProd {
public:
    TFrmConsProd(ui::Component* owner, platform::db::Database& db, int codEmp);
};

}  // namespace backoffice::products
