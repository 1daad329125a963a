#pragma once
// The product lookup "Consulta de Produto" (TFrmConsProd) over the searches
// of consulta_produto.h: seven modes, the classification and active filters,
// the grid, the hand-over by Tag (the whole row as one record), and the
// windows of the program that shows it: the register of a product chosen from
// the menu (Tag 1), the promotion of the marked products and the
// consigned-stock view (their buttons only where the program has them).
#include "common/campo_codigo.h"
#include "common/consulta_produto.h"
#include "common/interposer.h"
#include "common/lookup_form.h"
#include "common/table_register_forms.h"

#include <platform/db/query.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace common::consultas {

TFrmConsTabela* CriaTFrmConsLab(platform::ui::Component* owner, platform::db::Database& db);
TFrmConsTabela* CriaTFrmConsSecao(platform::ui::Component* owner, platform::db::Database& db);

// The program's windows the lookup opens; an empty one is not offered.
struct JanelasConsProd {
    std::function<void(const Escolha&)> cadastro;  // Tag 1, the menu's: the chosen product's register
    std::function<void(platform::ui::Component* dono, const std::vector<int>& codigos)> promocao;
    std::function<void(platform::ui::Component* dono, int codPro, int codEmp)> consignado;
};

// Its own layout over the lookup base: the base's ComboCons, EdtCons,
// GroupBox1, DBGrid, BtnLocalizar, BtnSair and StatusBar1, and the kinds
// remembered under the form's name.
class TFrmConsProd : public TFrmConsNovo {
public:
    TFrmConsProd(platform::ui::Component* owner, platform::db::Database& db, int codEmp, JanelasConsProd janelas = {});
    ~TFrmConsProd() override;

    TComboBox* ComboClassif;
    TEdit *EdtCod, *EdtNome;
    platform::ui::RadioGroup* RdgAtivo;
    platform::ui::Button *BtnOk, *BtnCons, *BtnPromocao, *Button1;
    platform::ui::Label* Men;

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
    // The products of the rows marked in the grid (its chosen rows).
    std::set<int> Marcados() const;

    platform::db::Query& Dados() { return q_; }

private:
    platform::db::Database& db_;
    int codEmp_;
    platform::db::Query q_;
    void MostraMarcados();  // the count of the marks in the status bar
    platform::ui::DataSource* ds_;
    JanelasConsProd janelas_;
    std::unique_ptr<ReceptorTemporario> cadastro_;
    std::unique_ptr<CampoCodigo> campoCod_;
};

}  // namespace common::consultas
