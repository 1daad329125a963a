#pragma once
// The reports of what moved: products sold (R114), turnover (R140), the purchase and
// sale balance (R116), the accumulated cost of sales (R1025) and the ABC curve (R115).
#include "backoffice/stock/relatorios_base.h"

namespace backoffice::stock {

// Products sold (R114).
class TFrmRelProdutosVendidos : public TFrmRelEstoqueBase {
public:
    TFrmRelProdutosVendidos(ui::Component* owner, ContextoRelEstoque ctx);
    ui::RadioGroup* RdgTipo;
    ui::CheckBox *CheckTipo, *todosop;
    common::ControlesCodigo GB;
    ui::GroupBox* GrpOperador;
    common::TComboBox* Operador;
    void RdgTipoClick();
    void Executa(reports::SaidaRelatorio saida) override;
};

// Turnover (R140).
class TFrmRelGiro : public TFrmRelEstoqueBase {
public:
    TFrmRelGiro(ui::Component* owner, ContextoRelEstoque ctx);
    ui::CheckBox* CheckSecao;
    ui::GroupBox* GrpSecao;
    common::ControlesCodigo Ini, Fin;
    ui::RadioGroup* Rdg;
    void Executa(reports::SaidaRelatorio saida) override;
};

// Purchase and sale balance per product (R116).
class TFrmRelBal : public TFrmRelEstoqueBase {
public:
    TFrmRelBal(ui::Component* owner, ContextoRelEstoque ctx);
    ui::RadioGroup *RDG, *RdgOrdem;
    ui::CheckBox* Check;
    common::ControlesCodigo GB;
    void RDGClick();
    void Executa(reports::SaidaRelatorio saida) override;
};

// Accumulated cost of sales (R1025).
class TFrmRelVendasCustoAcumulado : public TFrmRelEstoqueBase {
public:
    TFrmRelVendasCustoAcumulado(ui::Component* owner, ContextoRelEstoque ctx);
    void Executa(reports::SaidaRelatorio saida) override;
};

// The ABC curve (R115), through Report/EstoqueCurvaABC.rpt.
class TFrmRelCurvaABC : public TFrmRelEstoqueBase {
public:
    TFrmRelCurvaABC(ui::Component* owner, ContextoRelEstoque ctx);
    common::ControlesCodigo Cliente, Produto, SecaoAbc;
    common::TAlignedit *edtCodGrupo, *edtCodSubGrupo;
    common::TEdit *edtGrupo, *edtSubGrupo;
    ui::RadioGroup *rdgOrdem, *rgLucro, *rgCusto;
    bool edtCodGrupoExit();
    bool edtCodSubGrupoExit();
    void Executa(reports::SaidaRelatorio saida) override;
    // The product lookup (Tag 104) the program provides; none until then.
    void DefineConsultaProduto(std::function<ui::Form*()> cria);

private:
    std::unique_ptr<common::CampoCodigo> campoGrupo_, campoSub_;
};

}  // namespace backoffice::stock
