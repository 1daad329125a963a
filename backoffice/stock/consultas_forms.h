#pragma once
// Windows that only read: the stock consult (C210) and the consigned-stock
// summary (R999).
#include <common/interposer.h>
#include <common/lookup_form.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

namespace backoffice::stock {

namespace ui = platform::ui;

class TFrmConsEstoque : public common::TFrmConsNovo {
public:
    // `codUsu`: whose companies "Todas as Empresas" lists.
    TFrmConsEstoque(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu = 0);
    ~TFrmConsEstoque() override;
    ui::GroupBox *GrpConsultar, *GB3;
    common::TEdit* EdtCod;
    ui::CheckBox* CheckEmp;
    ui::Button*& BtnOk = BtnOK;
    ui::DBGrid*& DBGrid1 = DBGrid;
    void FormShow() override;
    void ComboConsChange();
    void BtnOkClick();
    platform::db::Query& Resultado() { return q_; }

private:
    platform::db::Database& db_;
    int codEmp_, codUsu_;
    platform::db::Transaction IBTREstoque;
    platform::db::Query q_;
    ui::DataSource* ds_;
};

class TfrmResumoConsignado : public common::TForm {
public:
    TfrmResumoConsignado(ui::Component* owner, platform::db::Database& db);
    ~TfrmResumoConsignado() override;
    int COD_EMP = 0;  // the company the opener hands over before showing
    ui::DBGrid* DBGrid1;
    ui::Panel* PnlLegenda;
    ui::Label* LblLegenda;
    platform::db::Query& EstoqueConsignado() { return q_; }

private:
    platform::db::Transaction TRCon;
    platform::db::Query q_;
    ui::DataSource* ds_;
};

}  // namespace backoffice::stock
