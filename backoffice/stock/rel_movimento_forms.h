#pragma once
// The reports of what moved: products sold (R114), turnover (R140), the purchase and
// sale balance (R116), the accumulated cost of sales (R1025) and the ABC curve (R115).
#include "backoffice/stock/relatorios_base.h"

namespace backoffice::stock {

// Products sold (R114).
class TFrmRelProdutosVendidos : public TFrmRelEstoqueBase {
public:
    TFrmRelProdutosVendidos(ui::Component* owner, ContextoRelEstoque ctx);
    ui::RadioGroup* RdgTipo = NaPagina<ui::RadioGroup>("RdgTipo");
    ui::CheckBox *CheckTipo = NaPagina<ui::CheckBox>("CheckTipo"), *todosop = NaPagina<ui::CheckBox>("todosop");
    common::ControlesCodigo& GB = CodigoNaPagina("EdtCod");
    ui::GroupBox* GrpOperador = NaPagina<ui::GroupBox>("GrpOperador");
    common::TComboBox* Operador = NaPagina<common::TComboBox>("Operador");
    void RdgTipoClick();
    void Executa(reports::SaidaRelatorio saida) override;
};

// Turnover (R140).
class TFrmRelGiro : public TFrmRelEstoqueBase {
public:
    TFrmRelGiro(ui::Component* owner, ContextoRelEstoque ctx);
    ui::CheckBox* CheckSecao = NaPagina<ui::CheckBox>("CheckSecao");
    ui::GroupBox* GrpSecao = NaPagina<ui::GroupBox>("GrpSecao");
    common::ControlesCodigo &Ini = CodigoNaPagina("EdtCodIni"), &Fin = CodigoNaPagina("EdtCodFin");
    ui::RadioGroup* Rdg = NaPagina<ui::RadioGroup>("Rdg");
    void Executa(reports::SaidaRelatorio saida) override;
};

// Purchase and sale balance per product (R116).
class TFrmRelBal : public TFrmRelEstoqueBase {
public:
    TFrmRelBal(ui::Component* owner, ContextoRelEstoque ctx);
    ui::RadioGroup *RDG = NaPagina<ui::RadioGroup>("RDG"), *RdgOrdem = NaPagina<ui::RadioGroup>("RdgOrdem");
    ui::CheckBox* Check = NaPagina<ui::CheckBox>("Check");
    common::ControlesCodigo& GB = CodigoNaPagina("EdtCod");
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
    common::ControlesCodigo &Cliente = CodigoNaPagina("EdtCodCli"), &Produto = CodigoNaPagina("EdtCodProd"),
                            &SecaoAbc = CodigoNaPagina("edtCodSecao");
    common::TAlignedit *edtCodGrupo = NaPagina<common::TAlignedit>("edtCodGrupo"),
                       *edtCodSubGrupo = NaPagina<common::TAlignedit>("edtCodSubGrupo");
    common::TEdit *edtGrupo = NaPagina<common::TEdit>("edtGrupo"), *edtSubGrupo = NaPagina<common::TEdit>("edtSubGrupo");
    ui::RadioGroup *rdgOrdem = NaPagina<ui::RadioGroup>("rdgOrdem"), *rgLucro = NaPagina<ui::RadioGroup>("rgLucro"),
                   *rgCusto = NaPagina<ui::RadioGroup>("rgCusto");
    bool edtCodGrupoExit();
    bool edtCodSubGrupoExit();
    void Executa(reports::SaidaRelatorio saida) override;
    // The product lookup (Tag 104) the program provides; none until then.
    void DefineConsultaProduto(std::function<ui::Form*()> cria);

private:
    // An empty or "0" code left means none: code and name cleared (`tambem` too), nothing looked up.
    void ZeroEhNenhum(common::ControlesCodigo& c, std::function<void()> tambem = {});
    std::unique_ptr<common::CampoCodigo> campoGrupo_, campoSub_;
};

}  // namespace backoffice::stock
