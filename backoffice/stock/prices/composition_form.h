#pragma once
// "Produtos Composição": the components of the price list's current product.
#include "backoffice/stock/prices/composition.h"
#include "backoffice/stock/prices/price_forms.h"

#include <common/campo_codigo.h>

#include <memory>

namespace backoffice::stock::prices {

// F2 and F3 on the component code open the product lookup (Tag 27; it
// returns the chosen COD_PRO, 0 for none) and the product register. Those
// windows sit above this library and the program installs them here; until
// then the keys do nothing.
struct JanelasProdutoComposicao {
    std::function<int()> consulta;
    std::function<void()> cadastro;
};
void DefineJanelasProdutoComposicao(JanelasProdutoComposicao janelas);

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
    std::unique_ptr<common::CampoCodigo> campoPro_;
};

}  // namespace backoffice::stock::prices
