#pragma once
// "Produtos Composição": the components of the price list's current product.
#include "backoffice/stock/prices/composition.h"
#include "backoffice/stock/prices/price_forms.h"

namespace backoffice::stock::prices {

class TFrmProdutosComposicao : public common::TForm {
public:
    TFrmProdutosComposicao(ui::Component* owner, TFrmAlteraPreco& lista);
    ~TFrmProdutosComposicao() override;

    common::TEdit *EdtCodPro, *EdtNomePro;
    ui::Label* LabelUnd;
    common::TCurrencyEdit* EdtQuant;
    ui::Button *BtnGrava, *BtnExclui, *Button1;
    ui::DBGrid* DBGrid1;

    void Carrega();  // the list, the cursor on the last row
    bool SaiCodigo();
    void BtnGravaClick();
    void BtnExcluiClick();
    void Button1Click();  // "&Imprimir": the preview of the components

private:
    void Limpa();
    TFrmAlteraPreco& lista_;
    int codPro_ = 0;
    std::vector<Componente> itens_;
    platform::db::MemDataSet dados_;
    ui::DataSource* ds_;
};

}  // namespace backoffice::stock::prices
