#pragma once
// "Consulta de Vendas" (TFrmConsVendas, menu C203): the sales by code,
// period, customer, COO, CCF or invoice number; the chosen sale handed to the
// caller its Tag names (0 the sale entry that opened it, 1 a new sale entry,
// 3-5 the finance forms, 6 the sales report's selection), its items
// (TFrmItensVenda) and the coupon's second copy. The SQL is cons_vendas.h's.
#include "backoffice/sales/cons_vendas.h"
#include "backoffice/sales/lista_propria.h"
#include "backoffice/sales/ui.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/lookup_form.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>

namespace backoffice::sales {

class TFrmVenda;

struct ContextoConsVendas {
    int codEmp = 1;
    int codUsu = 0;  // the signed-in user: a search by code or of all companies reads their companies
    // Tag 1: a new sale entry shown with what `carrega` puts in it (set by the program).
    std::function<void(const std::function<void(TFrmVenda&)>& carrega)> abreVenda;
    // Tags 3-6: the chosen sale's code and COO to the caller.
    std::function<void(int codVen, int coo)> aoEscolher;
    bool excluirVendas = false;  // the station's EXCLUIRVENDAS: a sale with a coupon may be reopened
};

class TFrmConsVendas : public common::TFrmConsNovo, private ListaPropria {
public:
    // `destino`: the sale entry of Tag 0.
    TFrmConsVendas(ui::Component* owner, platform::db::Database& db, ContextoConsVendas ctx,
                   TFrmVenda* destino = nullptr);
    ~TFrmConsVendas() override;

    ui::GroupBox *GrpBusca, *GrpPeriodo;
    common::TEdit *EdtCodigo, *EdtCodCli, *EdtNomeCli;
    ui::Button* BtnConsCli;
    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    ui::CheckBox* CheckEmp;
    ui::Button *BtnItens, *BtnSegundaVia;
    ui::DBGrid* DBGrid1;

    void FormShow() override;
    void ComboConsChange();
    void BtnOKClick();
    void BtnLocalizarClick();
    void BtnItensClick();
    void BtnSegundaViaClick();
    platform::db::Query& Vendas() { return q_; }

private:
    bool Pode();
    void CarregaNaVenda(TFrmVenda& v);

    ContextoConsVendas ctx_;
    TFrmVenda* destino_;
    std::unique_ptr<common::CampoCodigo> cliente_;
};

}  // namespace backoffice::sales
