#pragma once
// "Produto [Especificações]" (TFrmDefProduto), opened by the product register
// after every save: the restaurant print places of the signed-in company and
// the composition of the product the register shows. (The supplier,
// nutrition and per-state pages are hidden in the back office.)
#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>

#include <memory>
#include <vector>

namespace backoffice::products {

namespace ui = platform::ui;
class TFrmCadProduto;

class TFrmDefProduto : public common::TForm {
public:
    TFrmDefProduto(ui::Component* owner, platform::db::Database& db, int codEmp, TFrmCadProduto& cadastro);
    ~TFrmDefProduto() override;

    ui::PageControl* PC;
    ui::TabSheet *tsRestaurante, *TabSheet3;
    std::vector<ui::CheckBox*> cLocaisImp;  // one per print place
    std::vector<int> codLocais;             // the place code of each box
    ui::Button *BitBtn1, *BitBtn2, *BtnConcluir;
    common::TEdit *EdtCodPro, *EdtNomePro;
    common::TCurrencyEdit* EdtQuant;
    ui::Button *BtnConsProd, *BtnGrava, *BtnExclui;
    ui::DBGrid* DBGridComp;

    void FormShow();
    // A box ticked or unticked: the ticked places become the product's rows.
    void LocaisChange();
    void BitBtn1Click();  // "Limpar seleção"
    void BitBtn2Click();  // "Selecionar todos"
    void BtnGravaClick();
    void BtnExcluiClick();
    void CarregaComposicao();
    platform::db::Query& Composicao() { return comp_; }

private:
    int CodPro() const;
    void MarcaLocais();
    platform::db::Database& db_;
    int codEmp_;
    TFrmCadProduto& cadastro_;
    platform::db::Transaction tr_;
    platform::db::Query comp_;
    ui::DataSource* ds_;
    ui::Panel* painelLocais_;
    bool marcando_ = false;
    std::unique_ptr<common::CampoCodigo> campoPro_;
};

}  // namespace backoffice::products
