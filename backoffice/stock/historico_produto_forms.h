#pragma once
// The per-product history windows over historico_produto.h: the entries and
// sales lookups (grid with a count and a quantity line), the entries and
// sales reports, and the stock statement with its running balance.
#include "backoffice/stock/historico_produto.h"
#include "backoffice/stock/relatorios_base.h"

#include <platform/ui/dbctrls.h>
#include <platform/ui/grids.h>

#include <functional>
#include <vector>

namespace backoffice::stock {

// What the history forms share: the product field (with its lookup Tag),
// "&OK" for the grid forms, the filter the services take.
class TFrmHistoricoBase : public TFrmRelEstoqueBase {
public:
    common::ControlesCodigo Produto;
    ui::Button* BtnOk = nullptr;
    // The product lookup (the form's Tag) the program provides; none until then.
    void DefineConsultaProduto(std::function<ui::Form*()> cria);

protected:
    TFrmHistoricoBase(ui::Component* owner, ContextoRelEstoque ctx, const char* codigo, const char* nome, int tag,
                      bool comOk);
    // Empty code: the message given, focus to the code, false.
    bool TemProduto(const char* mensagem);
    FiltroHistorico Filtro(int codCai = -1) const;
    // The cash-register list, "TODOS" first and chosen.
    void PreencheCaixas(common::TComboBox& combo);
    int CaixaEscolhido(const common::TComboBox& combo) const;
    HistoricoProduto service_;

private:
    common::DefinicaoCampoCodigo DefProduto(std::function<ui::Form*()> cria);
    int tag_;
    std::vector<EntradaCaixa> caixas_;
};

// C202 and C205: the items of one product in a period.
class TFrmConsHistorico : public TFrmHistoricoBase {
public:
    ui::DBGrid* DBGrid1;
    ui::Label *LQtd, *LQtdItens;
    common::TComboBox* ComboCaixa = nullptr;
    void BtnOkClick();
    void Executa(reports::SaidaRelatorio) override { BtnOkClick(); }

    // What sets one of these lookups apart (its table, columns and wording).
    struct Definicao;

protected:
    TFrmConsHistorico(ui::Component* owner, ContextoRelEstoque ctx, const Definicao& def);
    const Definicao& def_;
    ui::DataSource* ds_;
};

class TFrmConsEntradasProduto : public TFrmConsHistorico {
public:
    TFrmConsEntradasProduto(ui::Component* owner, ContextoRelEstoque ctx);
    ui::Label*& LQtdEntradas = LQtd;
};

class TFrmConsProdVenda : public TFrmConsHistorico {
public:
    TFrmConsProdVenda(ui::Component* owner, ContextoRelEstoque ctx);
    ui::Label*& LQtdVendas = LQtd;
};

// R102 and R104, one window: the sales report adds the cash register. The
// query and the transaction stay open until the form closes.
class TFrmRelHistoricoProduto : public TFrmHistoricoBase {
public:
    common::TComboBox* ComboCaixa = nullptr;  // sales only
    void Executa(reports::SaidaRelatorio saida) override;

protected:
    TFrmRelHistoricoProduto(ui::Component* owner, ContextoRelEstoque ctx, bool vendas);

private:
    bool vendas_;
};

class TFrmRelEntradasProduto : public TFrmRelHistoricoProduto {
public:
    TFrmRelEntradasProduto(ui::Component* owner, ContextoRelEstoque ctx);
};

class TFrmRelVendasProduto : public TFrmRelHistoricoProduto {
public:
    TFrmRelVendasProduto(ui::Component* owner, ContextoRelEstoque ctx);
};

// C232: the movements of one product from a date with the running balance.
class TFrmExtratoEstoque : public TFrmHistoricoBase {
public:
    TFrmExtratoEstoque(ui::Component* owner, ContextoRelEstoque ctx);
    common::TMaskEdit *EdtData, *EdtInicioEstoque;
    ui::StringGrid* SG;
    void FormShow();
    bool EdtDataExit();
    void BtnOkClick();
    void Executa(reports::SaidaRelatorio) override { BtnOkClick(); }

private:
    std::optional<TDateTime> inicio_;
};

}  // namespace backoffice::stock
