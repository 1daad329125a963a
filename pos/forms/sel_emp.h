#pragma once
// TFrmSelEmp: the company choice among the companies of the signed-in user.
// It closes only after OK or Sair; Sair ends the program.
#include "pos/core/dm.h"

#include <common/interposer.h>

#include <platform/db/query.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

namespace pos {

class TFrmSelEmp : public common::TForm {
public:
    TFrmSelEmp(platform::ui::Component* owner, TDM& dm);

    platform::ui::DBGrid* DBGrid1;
    platform::ui::Button *BtnOk, *BtnSair;
    platform::ui::StatusBar* StatusBar1;
    bool PodeFechar = false;

    void FormShow();
    void BtnOkClick();
    void BtnSairClick();

private:
    TDM& dm_;
    platform::db::Query QEmp;
    platform::ui::DataSource* ds_;
};

}  // namespace pos
