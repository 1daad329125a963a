#pragma once
// TFrmSelEmp: the company choice among the companies of the signed-in user
// (common::CompaniesOfUser). It closes only after OK or Sair; Sair ends the
// program.
#include "pos/core/dm.h"

#include <common/interposer.h>

#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

namespace pos {

class TFrmSelEmp : public common::TForm {
public:
    TFrmSelEmp(platform::ui::Component* owner, TDM& dm);
    ~TFrmSelEmp() override;

    platform::ui::DBGrid* DBGrid1;
    platform::ui::Button *BtnOk, *BtnSair;
    platform::ui::StatusBar* StatusBar1;
    bool PodeFechar = false;

    void FormShow();
    void BtnOkClick();
    void BtnSairClick();

private:
    TDM& dm_;
    platform::db::MemDataSet QEmp;
    platform::ui::DataSource* ds_;
};

}  // namespace pos
