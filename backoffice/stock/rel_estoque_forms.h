/*
 * Declares the four forms as classes over a common base that receives the control layout. The
 * members are pointers and references to controls already on the page, looked up by name while the
 * object is built, so the base constructor must have created them first and the names must match
 * the layout. Constructors then wire the events, and a run enters through the overridden Executa
 * with the chosen output.
 */
#pragma once
// The stock reports: the stock (R118), profit margin (R022), below the minimum (R113)
// and cost (R130).
#include "backoffice/stock/relatorios_base.h"

namespace backoffice::stock {

// The stock report (R118) in its three layouts; a run asks "I" under R118.
inline constexpr const char* kFuncaoRelEstoque = "R118";
class TFrmRelEstoque : public TFrmRelEstoqueBase {
public:
    TFrmRelEstoque(ui::Component* owner, ContextoRelEstoque ctx);
    ui::RadioGroup *RDGSecaoSetorFab = NaPagina<ui::RadioGroup>("RDGSecaoSetorFab"), *Rdg = NaPagina<ui::RadioGroup>("Rdg"),
                   *Rdg1 = NaPagina<ui::RadioGroup>("Rdg1");
    ui::Panel *PanelSecao = NaPagina<ui::Panel>("PanelSecao"), *PanelSetor = NaPagina<ui::Panel>("PanelSetor");
    ui::CheckBox *CheckSecao = NaPagina<ui::CheckBox>("CheckSecao"), *Check = NaPagina<ui::CheckBox>("Check"),
                 *CheckPrecoVenda = NaPagina<ui::CheckBox>("CheckPrecoVenda"),
                 *CheckCustoVenda = NaPagina<ui::CheckBox>("CheckCustoVenda"),
                 *CheckValidade = NaPagina<ui::CheckBox>("CheckValidade"), *CheckLocal = NaPagina<ui::CheckBox>("CheckLocal");
    common::TAlignedit *EdtCodSec = NaPagina<common::TAlignedit>("EdtCodSec"),
                       *EdtCodGrupo = NaPagina<common::TAlignedit>("EdtCodGrupo"),
                       *EdtCodSub = NaPagina<common::TAlignedit>("EdtCodSub");
    common::TEdit *EdtNomeSec = NaPagina<common::TEdit>("EdtNomeSec"), *EdtNomeGrupo = NaPagina<common::TEdit>("EdtNomeGrupo"),
                  *EdtNomeSub = NaPagina<common::TEdit>("EdtNomeSub");
    // Setor holds a stock sector or a manufacturer, depending on RDGSecaoSetorFab; its code has no
    // meaning without that choice.
    common::ControlesCodigo &Setor = CodigoNaPagina("EdtCod"), &Local = CodigoNaPagina("EdtCodLocal");
    void LimpaGBSecao();
    // True enables the section, group and subgroup fields, false disables them.
    void DesabilitaSecao(bool habilita);
    void RDGSecaoSetorFabClick();
    // Returns true for an empty code or one that passes its lookup, false when the section is
    // missing or the lookup refuses the code.
    bool EdtCodGrupoExit();
    bool EdtCodSubExit();
    void Executa(reports::SaidaRelatorio saida) override;

private:
    // These bind the plain code and name fields of PanelSecao to their lookups. The form owns
    // them, and the exit handlers of group and subgroup use them, so they must live as long as the
    // form.
    std::unique_ptr<common::CampoCodigo> campoSecao_, campoGrupo_, campoSub_;
};

// Profit margin (R022); the query stays open until the form closes.
class TFrmRelMargemLucro : public TFrmRelEstoqueBase {
public:
    TFrmRelMargemLucro(ui::Component* owner, ContextoRelEstoque ctx);
    ui::RadioGroup* RdgOrdem = NaPagina<ui::RadioGroup>("RdgOrdem");
    ui::CheckBox *Check = NaPagina<ui::CheckBox>("Check"), *CheckAgrupar = NaPagina<ui::CheckBox>("CheckAgrupar");
    ui::GroupBox* GrpSecao = NaPagina<ui::GroupBox>("GrpSecao");
    common::ControlesCodigo &Ini = CodigoNaPagina("EdtCodIni"), &Fin = CodigoNaPagina("EdtCodFin");
    // Brings range and grouping in line with Check; needed after any change of that box made in
    // code.
    void CheckClick();
    void Executa(reports::SaidaRelatorio saida) override;
};

// Products below their minimum stock (R113).
class TFrmRelAbaixoMinimo : public TFrmRelEstoqueBase {
public:
    TFrmRelAbaixoMinimo(ui::Component* owner, ContextoRelEstoque ctx);
    ui::RadioGroup* RDG = NaPagina<ui::RadioGroup>("RDG");
    ui::CheckBox* CheckSecao = NaPagina<ui::CheckBox>("CheckSecao");
    common::ControlesCodigo& Secao = CodigoNaPagina("EdtCodSec");
    ui::GroupBox* GrpClassif = NaPagina<ui::GroupBox>("GrpClassif");
    common::TComboBox* ComboClassif = NaPagina<common::TComboBox>("ComboClassif");
    void Executa(reports::SaidaRelatorio saida) override;

private:
    // Runs parallel to the items of ComboClassif, position 0 being the "all" entry with code 0;
    // adding to one without the other would shift the filter.
    std::vector<int> tipos_;  // the type code of each classification entry
};

// Cost and average cost (R130).
class TFrmRelCusto : public TFrmRelEstoqueBase {
public:
    TFrmRelCusto(ui::Component* owner, ContextoRelEstoque ctx);
    common::TComboBox* ComboTipo = NaPagina<common::TComboBox>("ComboTipo");
    ui::GroupBox* GB = NaPagina<ui::GroupBox>("GB");
    // Both ends hold manufacturer or section codes according to ComboTipo, and ComboTipoChange
    // clears them when that changes.
    common::ControlesCodigo &Ini = CodigoNaPagina("EdtCodIni"), &Fin = CodigoNaPagina("EdtCodFin");
    ui::RadioGroup* rdg = NaPagina<ui::RadioGroup>("rdg");
    void ComboTipoChange();
    void Executa(reports::SaidaRelatorio saida) override;
};

}  // namespace backoffice::stock
