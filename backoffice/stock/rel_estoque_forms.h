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
    ui::RadioGroup *RDGSecaoSetorFab, *Rdg, *Rdg1;
    ui::Panel *PanelSecao, *PanelSetor;
    ui::CheckBox *CheckSecao, *Check, *CheckPrecoVenda, *CheckCustoVenda, *CheckValidade, *CheckLocal;
    common::TAlignedit *EdtCodSec, *EdtCodGrupo, *EdtCodSub;
    common::TEdit *EdtNomeSec, *EdtNomeGrupo, *EdtNomeSub;
    common::ControlesCodigo Setor, Local;
    void LimpaGBSecao();
    void DesabilitaSecao(bool habilita);
    void RDGSecaoSetorFabClick();
    bool EdtCodGrupoExit();
    bool EdtCodSubExit();
    void Executa(reports::SaidaRelatorio saida) override;

private:
    std::unique_ptr<common::CampoCodigo> campoSecao_, campoGrupo_, campoSub_;
};

// Profit margin (R022); the query stays open until the form closes.
class TFrmRelMargemLucro : public TFrmRelEstoqueBase {
public:
    TFrmRelMargemLucro(ui::Component* owner, ContextoRelEstoque ctx);
    ui::RadioGroup* RdgOrdem;
    ui::CheckBox *Check, *CheckAgrupar;
    ui::GroupBox* GrpSecao;
    common::ControlesCodigo Ini, Fin;
    void CheckClick();
    void Executa(reports::SaidaRelatorio saida) override;
};

// Products below their minimum stock (R113).
class TFrmRelAbaixoMinimo : public TFrmRelEstoqueBase {
public:
    TFrmRelAbaixoMinimo(ui::Component* owner, ContextoRelEstoque ctx);
    ui::RadioGroup* RDG;
    ui::CheckBox* CheckSecao;
    common::ControlesCodigo Secao;
    ui::GroupBox* GrpClassif;
    common::TComboBox* ComboClassif;
    void Executa(reports::SaidaRelatorio saida) override;

private:
    std::vector<int> tipos_;  // the type code of each classification entry
};

// Cost and average cost (R130).
class TFrmRelCusto : public TFrmRelEstoqueBase {
public:
    TFrmRelCusto(ui::Component* owner, ContextoRelEstoque ctx);
    common::TComboBox* ComboTipo;
    ui::GroupBox* GB;
    common::ControlesCodigo Ini, Fin;
    ui::RadioGroup* rdg;
    void ComboTipoChange();
    void Executa(reports::SaidaRelatorio saida) override;
};

}  // namespace backoffice::stock
