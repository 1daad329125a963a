#pragma once
// "Produtos Composição": the components of the price list's current product.
#include "backoffice/stock/prices/composition.h"
#include "backoffice/stock/prices/price_forms.h"

#include <common/master_detail_form.h>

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

// The product is the header (given by the price list), its components the
// lines, read from the service as a list (TFrmSoLinhas).
class TFrmProdutosComposicao : public common::TFrmSoLinhas {
public:
    TFrmProdutosComposicao(ui::Component* owner, TFrmAlteraPreco& lista);

    common::TEdit *EdtCodPro, *EdtNomePro;
    ui::Label* LabelUnd;
    common::TCurrencyEdit* EdtQuant;
    ui::Button* Button1;

    bool SaiCodigo();
    void BtnGravaClick() override;
    void Button1Click();  // "&Imprimir": the preview of the components

private:
    int Codigo() const override { return codPro_; }
    void LimpaItens() override;
    void TeclaDaJanela(ui::Word& key, ui::ShiftState shift) override;
    static common::DefinicaoItens Componentes(TFrmProdutosComposicao& f);
    TFrmAlteraPreco& lista_;
    int codPro_ = 0;
    common::CampoCodigo* campoPro_ = nullptr;
};

}  // namespace backoffice::stock::prices
