#pragma once
// "Itens da Venda" (TFrmItensVenda): the items of one sale, read only,
// cancelled items in red. Every caller gives the sale itself (DefineVenda):
// its Tag names the caller (0 the sales consult, 1-4 the pages of the sales by
// register, 5 the coupon-sales consult) and reads nothing of it; no sale
// given, the list stays empty.
#include <common/interposer.h>

#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>

namespace common {

class TFrmItensVenda : public TForm {
public:
    TFrmItensVenda(platform::ui::Component* owner, platform::db::Database& db);
    ~TFrmItensVenda() override;

    void DefineVenda(int codVen) { codVen_ = codVen; }
    int Venda() const { return codVen_; }

    platform::ui::DBGrid* DBGrid1;
    platform::ui::StatusBar* StatusBar1;

    void FormShow();
    platform::db::Query& Itens() { return q_; }

private:
    int codVen_ = 0;
    platform::db::Transaction tr_;
    platform::db::Query q_;
    platform::ui::DataSource* ds_ = nullptr;
};

}  // namespace common
