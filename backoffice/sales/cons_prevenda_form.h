#pragma once
// "Consulta de Pré-Venda" (TFrmConsPreVenda, menu PreVendasEmitidas1) and
// "Consulta de Orçamento" (TFrmConsOrcamento, menu OrcamentosEmitidos1): the
// twin read-only consults of the point of sale's pre-sales and budgets, with
// the totals by status and the printed listing. The SQL is cons_prevenda.h's.
#include "backoffice/sales/cons_prevenda.h"
#include "backoffice/sales/lista_propria.h"
#include "backoffice/sales/ui.h"

#include <common/interposer.h>
#include <common/lookup_form.h>

#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <string>
#include <vector>

namespace backoffice::sales {

class TFrmConsDav : public common::TFrmConsNovo, private ListaPropria {
public:
    // `empresa`: the company name of the main window's status bar, for the listing.
    TFrmConsDav(ui::Component* owner, platform::db::Database& db, DocumentoDav d, int codEmp, std::string empresa);
    ~TFrmConsDav() override;

    ui::GroupBox* GrpChave;
    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    ui::Label* LblA;
    ui::Button* BtnImprimir;
    ui::DBGrid*& DBGrid1 = DBGrid;
    // The totals: open, closed, cancelled (pre-sales only) and general.
    std::vector<ui::Label*> Totais;

    void FormShow() override;
    void ComboConsChange();
    void BtnOKClick();
    void BtnImprimirClick();
    platform::db::Query& Consulta() { return q_; }

private:
    DocumentoDav doc_;
    int codEmp_;
    std::string empresa_;
};

class TFrmConsPreVenda : public TFrmConsDav {
public:
    TFrmConsPreVenda(ui::Component* owner, platform::db::Database& db, int codEmp, std::string empresa)
        : TFrmConsDav(owner, db, DocumentoDav::PreVenda, codEmp, std::move(empresa)) {}
};

class TFrmConsOrcamento : public TFrmConsDav {
public:
    TFrmConsOrcamento(ui::Component* owner, platform::db::Database& db, int codEmp, std::string empresa)
        : TFrmConsDav(owner, db, DocumentoDav::Orcamento, codEmp, std::move(empresa)) {}
};

}  // namespace backoffice::sales
