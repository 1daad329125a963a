#pragma once
// The selection forms of the stock, product and sales reports, each filling
// one query and handing it to its template (Report/) on the conventions of
// backoffice/reports.
#include <backoffice/reports/selecao.h>
#include <common/interposer.h>
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/report/model.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace backoffice::stock {

namespace ui = platform::ui;

// What every form here needs of the program: the database (for the
// lookups), the run's transaction and company name, the signed-in company.
struct ContextoRelEstoque {
    platform::db::Database& db;
    reports::ContextoRelatorio rel;
    int codEmp = 0;
};

// A code group of a form: the box, the code with its lookup button and the
// read-only name.
struct CampoCodigo {
    ui::GroupBox* grupo = nullptr;
    common::TAlignedit* cod = nullptr;
    common::TEdit* nome = nullptr;
    ui::Button* btn = nullptr;
    std::unique_ptr<reports::CampoCodigoRelatorio> campo;
};

class TFrmRelEstoqueBase : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelEstoqueBase(ui::Component* owner, ContextoRelEstoque ctx, bool comPeriodo);
    ~TFrmRelEstoqueBase() override;
    platform::db::Query& Dados() { return q_; }

protected:
    ui::RadioGroup* Radio(const std::string& nome, const std::string& caption, const std::vector<std::string>& itens,
                          int x, int y, int w, int h, int colunas = 1);
    ui::CheckBox* Caixa(const std::string& nome, const std::string& caption, int x, int y, int w = 220);
    common::TComboBox* Combo(const std::string& nome, const std::vector<std::string>& itens, int x, int y, int w);
    // Code `codigo` and name `nome` in a box captioned `caption`; def gives the look-up.
    void Codigo(CampoCodigo& c, ui::Control* pai, const std::string& codigo, const std::string& nome,
                const std::string& caption, int x, int y, reports::DefinicaoCampoCodigo def, bool comGrupo = true);
    // The definitions of the code fields the forms share.
    reports::DefinicaoCampoCodigo DefSecao(int tag);
    reports::DefinicaoCampoCodigo DefFabricante(int tag);
    reports::DefinicaoCampoCodigo DefFornecedor(int tag);
    reports::DefinicaoCampoCodigo DefSetorEstoque(int tag);
    reports::DefinicaoCampoCodigo DefLocal(int tag);
    reports::DefinicaoCampoCodigo DefGrupoIcms(int tag);
    // The start date after the end date: "A data final não pode ser menor que a data inicial".
    bool PeriodoValido();
    // F2 in `cod` opens the group lookup of section `secao` (or, with a
    // group, the subgroup lookup) with `tag`, when the codes it needs are typed.
    void ConsultaGrupo(common::TAlignedit& cod, common::TEdit& nome, int tag, common::TAlignedit& secao,
                       common::TAlignedit* grupo = nullptr);

    platform::db::Database& db_;
    int codEmp_;
    platform::db::Query q_;
};

// Products sold (R114).
class TFrmRelProdutosVendidos : public TFrmRelEstoqueBase {
public:
    TFrmRelProdutosVendidos(ui::Component* owner, ContextoRelEstoque ctx);
    ui::RadioGroup* RdgTipo;
    ui::CheckBox *CheckTipo, *todosop;
    CampoCodigo GB;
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
    CampoCodigo Ini, Fin;
    ui::RadioGroup* Rdg;
    void Executa(reports::SaidaRelatorio saida) override;
};

// Purchase and sale balance per product (R116).
class TFrmRelBal : public TFrmRelEstoqueBase {
public:
    TFrmRelBal(ui::Component* owner, ContextoRelEstoque ctx);
    ui::RadioGroup *RDG, *RdgOrdem;
    ui::CheckBox* Check;
    CampoCodigo GB;
    void RDGClick();
    void Executa(reports::SaidaRelatorio saida) override;
};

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
    CampoCodigo Setor, Local;
    void LimpaGBSecao();
    void DesabilitaSecao(bool habilita);
    void RDGSecaoSetorFabClick();
    bool EdtCodGrupoExit();
    bool EdtCodSubExit();
    void Executa(reports::SaidaRelatorio saida) override;

private:
    std::unique_ptr<reports::CampoCodigoRelatorio> campoSecao_;
};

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

// Profit margin (R022); the query stays open until the form closes.
class TFrmRelMargemLucro : public TFrmRelEstoqueBase {
public:
    TFrmRelMargemLucro(ui::Component* owner, ContextoRelEstoque ctx);
    ui::RadioGroup* RdgOrdem;
    ui::CheckBox *Check, *CheckAgrupar;
    ui::GroupBox* GrpSecao;
    CampoCodigo Ini, Fin;
    void CheckClick();
    void Executa(reports::SaidaRelatorio saida) override;
};

// Products below their minimum stock (R113).
class TFrmRelAbaixoMinimo : public TFrmRelEstoqueBase {
public:
    TFrmRelAbaixoMinimo(ui::Component* owner, ContextoRelEstoque ctx);
    ui::RadioGroup* RDG;
    ui::CheckBox* CheckSecao;
    CampoCodigo Secao;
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
    CampoCodigo Ini, Fin;
    ui::RadioGroup* rdg;
    void ComboTipoChange();
    void Executa(reports::SaidaRelatorio saida) override;
};

// Products by ICMS group (R023).
class TFrmRelProdGRP : public TFrmRelEstoqueBase {
public:
    TFrmRelProdGRP(ui::Component* owner, ContextoRelEstoque ctx);
    ui::RadioGroup *RdgOrdem, *RdgTipo;
    ui::CheckBox* CheckGrupos;
    CampoCodigo Grupo;
    void Executa(reports::SaidaRelatorio saida) override;
};

// The price table (R020): one list, by manufacturer or by section.
class TFrmRelProduto : public TFrmRelEstoqueBase {
public:
    TFrmRelProduto(ui::Component* owner, ContextoRelEstoque ctx);
    common::TComboBox *ComboTipo, *ComboAtivo, *ComboPesados, *ComboMarcados, *ComboOrdem;
    ui::GroupBox* GB;
    CampoCodigo Ini, Fin;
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
    CampoCodigo Cliente, Produto, SecaoAbc;
    common::TAlignedit *edtCodGrupo, *edtCodSubGrupo;
    common::TEdit *edtGrupo, *edtSubGrupo;
    ui::RadioGroup *rdgOrdem, *rgLucro, *rgCusto;
    bool edtCodGrupoExit();
    bool edtCodSubGrupoExit();
    void Executa(reports::SaidaRelatorio saida) override;
    // The product lookup (Tag 104) the program provides; none until then.
    void DefineConsultaProduto(std::function<ui::Form*()> cria);
};

}  // namespace backoffice::stock
