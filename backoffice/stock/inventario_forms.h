#pragma once
// The inventory generation and the inventory list with its book.
#include "backoffice/stock/inventario.h"
#include "backoffice/stock/movimentos_forms.h"

#include <common/interposer.h>

#include <platform/db/query.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

namespace backoffice::stock {

// The access codes the two forms ask "I" under before generating, deleting or printing.
inline constexpr const char* kFuncaoGeraInventario = "P009";
inline constexpr const char* kFuncaoRelInventario = "R111";

class TFrmGeraInventario : public common::TForm {
public:
    TFrmGeraInventario(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx);
    ui::DateTimePicker* EdtData;
    ui::CheckBox* Check;
    ui::Button *Button1, *Button2;
    ui::StatusBar* SB;
    void Button1Click();

private:
    platform::db::Database& db_;
    ContextoMovimento ctx_;
};

class TFrmRelInventario : public common::TForm {
public:
    // The company name is the one the main window shows; CNPJ and state
    // registration are read at each print.
    TFrmRelInventario(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx, std::string nomeEmpresa);
    ~TFrmRelInventario() override;
    common::TComboBox* ComboCons;
    ui::Label* LTipo;
    common::TMaskEdit* EdtCons;
    ui::Button *BtnOK, *BtnImp, *BtnExcluir, *BtnSair;
    ui::DBGrid* DBGrid1;
    ui::CheckBox *CheckPrecoVenda, *CheckImpSubTotal, *CheckResumoPisCofins;
    common::TEdit* EdtPagInicial;

    void FormShow();
    void ComboConsChange();
    void BtnOKClick();
    void BtnExcluirClick();
    void BtnImpClick();
    platform::db::Query& Lista() { return q_; }

private:
    platform::db::Database& db_;
    ContextoMovimento ctx_;
    std::string nomeEmpresa_;
    platform::db::Transaction tr_;
    platform::db::Query q_;
    ui::DataSource* ds_;
};

}  // namespace backoffice::stock
