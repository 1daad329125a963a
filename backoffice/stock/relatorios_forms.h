#pragma once
// The selection forms of the stock, product and sales reports, each filling
// one query and handing it to its template (Report/) on the conventions of
// backoffice/reports.
#include <backoffice/reports/selecao.h>
#include <common/campo_codigo.h>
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
    // Code `codigo`, its button and name `nome` in a box captioned `caption`
    // (or straight on `pai`), bound to `def` as Liga does.
    void CaixaCodigo(common::ControlesCodigo& c, ui::Control* pai, const std::string& codigo, const std::string& nome,
                     const std::string& caption, int x, int y, common::DefinicaoCampoCodigo def, bool comGrupo = true,
                     std::vector<ui::Control*> semVerificar = {}, bool soComCodigo = true);
    // Binds `c` to `def`: leaving it looks nothing up while the form closes or
    // one of `semVerificar` has the focus, nor an empty code when `soComCodigo`
    // (else an empty code is refused with the message).
    void Liga(common::ControlesCodigo& c, common::DefinicaoCampoCodigo def, std::vector<ui::Control*> semVerificar,
              bool soComCodigo = true);
    std::function<bool()> SemVerificar(std::vector<ui::Control*> controles, common::TAlignedit* soComCodigo);
    // The name of `tabela`'s code, the typed code kept as it is.
    common::DefinicaoCampoCodigo Def(const char* tabela, const char* cod, const char* nome, const char* mensagem,
                                     const char* consulta, int tag, std::function<ui::Form*()> cria);
    // The definitions of the code fields the forms share.
    common::DefinicaoCampoCodigo DefSecao(int tag);
    common::DefinicaoCampoCodigo DefFabricante(int tag);
    common::DefinicaoCampoCodigo DefFornecedor(int tag);
    common::DefinicaoCampoCodigo DefSetorEstoque(int tag);
    common::DefinicaoCampoCodigo DefLocal(int tag);
    common::DefinicaoCampoCodigo DefGrupoIcms(int tag);
    // The start date after the end date: "A data final não pode ser menor que a data inicial".
    bool PeriodoValido();
    // The group lookup of section `secao` (or, with a group, the subgroup
    // lookup); none while the codes it needs are empty.
    ui::Form* ConsultaGrupo(const common::TAlignedit& secao, const common::TAlignedit* grupo = nullptr);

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
