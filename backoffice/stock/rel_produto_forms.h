#pragma once
// The product reports: the product list (R019), by ICMS group (R023), the price table
// (R020) and the changed products (R027).
#include "backoffice/stock/relatorios_base.h"

namespace backoffice::stock {

// Product list (R019).
class TFrmRelProd : public TFrmRelEstoqueBase {
public:
    TFrmRelProd(ui::Component* owner, ContextoRelEstoque ctx);
    ui::RadioGroup *RdgTipo = NaPagina<ui::RadioGroup>("RdgTipo"), *RdgEstoque = NaPagina<ui::RadioGroup>("RdgEstoque"),
                   *RdgOrdem = NaPagina<ui::RadioGroup>("RdgOrdem");
    ui::GroupBox *GB = NaPagina<ui::GroupBox>("GB"), *GBGrupo = NaPagina<ui::GroupBox>("GBGrupo"),
                 *gbTipo = NaPagina<ui::GroupBox>("gbTipo");
    common::TAlignedit *EdtCodIni = NaPagina<common::TAlignedit>("EdtCodIni"),
                       *EdtCodFin = NaPagina<common::TAlignedit>("EdtCodFin");
    common::TComboBox *Sec = NaPagina<common::TComboBox>("Sec"), *Grupo = NaPagina<common::TComboBox>("Grupo"),
                      *Subgrupo = NaPagina<common::TComboBox>("Subgrupo"),
                      *TipoProduto = NaPagina<common::TComboBox>("TipoProduto");
    // The product lookup F2 opens in the range (Tags 20 and 21): the
    // program's, which this module does not see.
    void DefineConsultaProduto(std::function<ui::Form*()> cria);
    void RdgTipoClick();
    void SecChange();
    void GrupoChange();
    void Executa(reports::SaidaRelatorio saida) override;
};

// Products by ICMS group (R023).
class TFrmRelProdGRP : public TFrmRelEstoqueBase {
public:
    TFrmRelProdGRP(ui::Component* owner, ContextoRelEstoque ctx);
    ui::RadioGroup *RdgOrdem = NaPagina<ui::RadioGroup>("RdgOrdem"), *RdgTipo = NaPagina<ui::RadioGroup>("RdgTipo");
    ui::CheckBox* CheckGrupos = NaPagina<ui::CheckBox>("CheckGrupos");
    common::ControlesCodigo& Grupo = CodigoNaPagina("EdtCod");
    void Executa(reports::SaidaRelatorio saida) override;
};

// The price table (R020): one list, by manufacturer or by section.
class TFrmRelProduto : public TFrmRelEstoqueBase {
public:
    TFrmRelProduto(ui::Component* owner, ContextoRelEstoque ctx);
    common::TComboBox *ComboTipo = NaPagina<common::TComboBox>("ComboTipo"),
                      *ComboAtivo = NaPagina<common::TComboBox>("ComboAtivo"),
                      *ComboPesados = NaPagina<common::TComboBox>("ComboPesados"),
                      *ComboMarcados = NaPagina<common::TComboBox>("ComboMarcados"),
                      *ComboOrdem = NaPagina<common::TComboBox>("ComboOrdem");
    ui::GroupBox* GB = NaPagina<ui::GroupBox>("GB");
    common::ControlesCodigo &Ini = CodigoNaPagina("EdtCodIni"), &Fin = CodigoNaPagina("EdtCodFin");
    ui::CheckBox* Check = NaPagina<ui::CheckBox>("Check");
    void ComboTipoChange();
    void Executa(reports::SaidaRelatorio saida) override;
};

// Changed products (R027): date and time at both ends.
class TFrmRelProdutosAlterados : public TFrmRelEstoqueBase {
public:
    TFrmRelProdutosAlterados(ui::Component* owner, ContextoRelEstoque ctx);
    common::TMaskEdit *EdtDtIni = NaPagina<common::TMaskEdit>("EdtDataIni"),
                      *EdtHoraIni = NaPagina<common::TMaskEdit>("EdtHoraIni"),
                      *EdtDtFin = NaPagina<common::TMaskEdit>("EdtDataFin"),
                      *EdtHoraFin = NaPagina<common::TMaskEdit>("EdtHoraFin");
    ui::CheckBox* CheckSecao = NaPagina<ui::CheckBox>("CheckSecao");
    void Executa(reports::SaidaRelatorio saida) override;
};

}  // namespace backoffice::stock
