#pragma once
// TfrmResumo, the financial summary the overdue notice opens: the four
// lists of resumo_service.h with their totals and subtotals, and from a
// receivable row the customer register or the receivables receipt.
#include "backoffice/admin/resumo_service.h"

#include <common/interposer.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/menus.h>
#include <platform/ui/stdctrls.h>

namespace backoffice::admin {

namespace ui = platform::ui;

class TfrmResumo : public common::TForm {
public:
    TfrmResumo(ui::Component* owner, platform::db::Database& db, int codEmp);
    ~TfrmResumo() override;

    ui::DBGrid *GridCTRVenc, *GridCTR, *GridCTPVenc, *GridCTP;
    ui::Label *TCTRVenc, *TCTR, *TCTPVenc, *TCTP, *Sub1, *Sub2;
    ui::PopupMenu* MenuReceber;
    ui::MenuItem *AbrirCadastro, *AbrirContas;

    void FormShow();
    // The context menu of a receivable grid.
    void AbrirCadastroCliente(ui::DBGrid& grid);
    void AbrirContasReceber(ui::DBGrid& grid);
    platform::db::Query& CTRVenc() { return ctrVenc_; }
    platform::db::Query& CTR() { return ctr_; }

private:
    ui::DBGrid* Grade(const char* nome, const char* titulo, platform::db::Query& q, bool receber, int y);
    int ClienteDaLinha(ui::DBGrid& grid);
    platform::db::Database& db_;
    int codEmp_;
    ResumoFinanceiro service_;
    platform::db::Query ctrVenc_, ctr_, ctpVenc_, ctp_, cli_;
    ui::DBGrid* gradeDoMenu_ = nullptr;
};

}  // namespace backoffice::admin
