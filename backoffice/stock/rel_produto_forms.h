#pragma once
// The product reports: the product list (R019), by ICMS group (R023), the price table
// (R020) and the changed products (R027).
#include "backoffice/stock/relatorios_base.h"

namespace backoffice::stock {

// Product list (R019).
class TFrmRelProd : public TFrmRelEstoqueBase {
public:
    TFrmRelProd(ui::Component* owner, ContextoRelEstoque ctx);
    ui::RadioGroup *RdgTipo, *RdgEstoque, *RdgOrdem;
    ui::GroupBox *GB, *GBGrupo, *gbTipo;
    common::TAlignedit *EdtCodIni, *EdtCodFin;
    common::TComboBox *Sec, *Grupo, *Subgrupo, *TipoProduto;
    void RdgTipoClick();
    void SecChange();
    void GrupoChange();
    void Executa(reports::SaidaRelatorio saida) override;
};

// Products by ICMS group (R023).
class TFrmRelProdGRP : public TFrmRelEstoqueBase {
public:
    TFrmRelProdGRP(ui::Component* owner, ContextoRelEstoque ctx);
    ui::RadioGroup *RdgOrdem, *RdgTipo;
    ui::CheckBox* CheckGrupos;
    common::ControlesCodigo Grupo;
    void Executa(reports::SaidaRelatorio saida) override;
};

// The price table (R020): one list, by manufacturer or by section.
class TFrmRelProduto : public TFrmRelEstoqueBase {
public:
    TFrmRelProduto(ui::Component* owner, ContextoRelEstoque ctx);
    common::TComboBox *ComboTipo, *ComboAtivo, *ComboPesados, *ComboMarcados, *ComboOrdem;
    ui::GroupBox* GB;
    common::ControlesCodigo Ini, Fin;
    ui::CheckBox* Check;
    void ComboTipoChange();
    void Executa(reports::SaidaRelatorio saida) override;
};

// Changed products (R027): date and time at both ends.
class TFrmRelProdutosAlterados : public TFrmRelEstoqueBase {
public:
    TFrmRelProdutosAlterados(ui::Component* owner, ContextoRelEstoque ctx);
    common::TMaskEdit *EdtDtIni, *EdtHoraIni, *EdtDtFin, *EdtHoraFin;
    ui::CheckBox* CheckSecao;
    void Executa(reports::SaidaRelatorio saida) override;
};

}  // namespace backoffice::stock
