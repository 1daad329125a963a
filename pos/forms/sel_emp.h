#pragma once
// TFrmSelEmp: the company choice among the companies of the signed-in user
// (common::CompaniesOfUser). It closes only after OK or Sair; Sair ends the
// program.
#include "pos/core/contexto_janelas.h"

#include <common/sel_emp_form.h>

namespace pos {

class TFrmSelEmp : public common::TFrmSelEmpBase {
public:
    TFrmSelEmp(platform::ui::Component* owner, ContextoJanelas& dm);

    bool PodeFechar = false;

    void FormShow();
    void BtnOkClick();
    void BtnSairClick();

private:
    ContextoJanelas& dm_;
};

}  // namespace pos
