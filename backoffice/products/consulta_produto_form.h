#pragma once
// The product lookup "Consulta de Produto" (TFrmConsProd) over the searches
// of consulta_produto.h: seven modes, the classification and active filters,
// the grid, the hand-over by Tag (the whole row as one record), the
// promotion of the marked products and the consigned-stock view.
#include <common/table_register_forms.h>

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/lookup_form.h>
#include <platform/db/query.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>

#include <memory>
#include <set>
#include <string>

namespace backoffice::products {

namespace ui = platform::ui;

// Its own layout over the lookup base: the base's ComboCons, EdtCons,
// GroupBox1, DBGrid, BtnLocalizar, BtnSair and StatusBar1, and the kinds
// remembered under the form's name.
class TFrmConsProd : public common::TFrmConsNovo {
public:
    TFrmConsProd(ui::Component* owner, platform::db::Database& db, int codEmp);
    ~TFrmConsProd() override;

    common::TComboBox* ComboClassif;
    common::TEdit *EdtCod, *EdtNome;
    ui::RadioGroup* RdgAtivo;
    ui::Button *BtnOk, *BtnCons, *BtnPromocao, *Button1;
    ui::Label* Men;

    void FormShow() override;
    void ComboConsChange();
    void BtnOkClick();
    void BtnLocalizarClick();
    void BtnPromocaoClick();
    void Button1Click();
    void FormClose();
    bool EdtCodExit();
    // Marks or unmarks the current row (Space in the grid).
    void MarcaAtual();
    const std::set<int>& Marcados() const { return marcados_; }

    platform::db::Query& Dados() { return q_; }

private:
    platform::db::Database& db_;
    int codEmp_;
    platform::db::Query q_;
    ui::DataSource* ds_;
    std::set<int> marcados_;
    std::unique_ptr<common::ReceptorTemporario> cadastro_;
    std::unique_ptr<common::CampoCodigo> campoCod_;
};

}  // namespace backoffice::products
