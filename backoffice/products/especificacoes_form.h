#pragma once
// "Produto [Especificações]" (TFrmDefProduto), opened by the product register
// after every save: the restaurant print places of the signed-in company and
// the composition of the product the register shows. (The supplier,
// nutrition and per-state pages are hidden in the back office.) The product
// shown is the header (given), its components the lines (TFrmSoLinhas).
#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/master_detail_form.h>
#include <platform/db/query.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>

#include <vector>

namespace backoffice::products {

namespace ui = platform::ui;
class TFrmCadProduto;

class TFrmDefProduto : public common::TFrmSoLinhas {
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
    ui::Button* BtnConsProd;  // BtnGrava and BtnExclui: the line's, the base's
    ui::DBGrid* DBGridComp;

    void FormShow();
    // A box ticked or unticked: the ticked places become the product's rows.
    void LocaisChange();
    void BitBtn1Click();  // "Limpar seleção"
    void BitBtn2Click();  // "Selecionar todos"
    void BtnGravaClick() override;
    void BtnExcluiClick() override;
    void CarregaComposicao();
    platform::db::Query& Composicao() { return Itens(); }

private:
    int CodPro() const;
    int Codigo() const override { return CodPro(); }
    void MarcaLocais();
    int codEmp_;
    TFrmCadProduto& cadastro_;
    ui::Panel* painelLocais_;
    bool marcando_ = false;
};

}  // namespace backoffice::products
