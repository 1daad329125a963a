#include "nfeprogram/livro_entradas.h"

namespace nfeprogram {

namespace ui = platform::ui;

backoffice::purchases::TFrmRegEntradas* AbreRegEntradas(platform::db::Database& db, int codEmp) {
    auto* f = new backoffice::purchases::TFrmRegEntradas(nullptr, db, codEmp, false);
    f->SetTag(0);
    // The form's own close step (its transaction) runs first.
    f->OnClose = [proprio = f->OnClose](ui::Component& c, ui::CloseAction& a) {
        if (proprio) proprio(c, a);
        a = ui::CloseAction::Free;
    };
    f->Show();
    return f;
}

}  // namespace nfeprogram
