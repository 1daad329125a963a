#pragma once
// The price windows of the products menu built on the rules without
// windows: "Relatório de Preços Promocionais" (R141), "Preços Programados"
// with its report and shelf labels, and the IBPT refresh "Atualiza Produtos".
#include "backoffice/products/ibptax.h"
#include <backoffice/reports/relatorio.h>
#include <backoffice/reports/selecao.h>
#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <platform/db/query.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>

#include <memory>
#include <set>
#include <string>

namespace backoffice::products {

namespace ui = platform::ui;

struct FiltroRelPromocao {
    int ordem = 1;    // RdgImp: 0 "Código", 1 "Nome"
    int tipo = 0;     // RdgTipo: 0 "Geral", 1 "Seção", 2 "Fabricante"
    int periodo = 0;  // RdgTipo1: 0 "Promoção", 1 "Iniciando", 2 "Terminando"
    platform::sys::TDateTime inicio = 0, fim = 0;
    std::string codIni, codFin;  // used only when both are filled
};
struct RelPromocao {
    reports::ConsultaRelatorio consulta;
    std::string titulo;
};
// The query and title of the promotions report; the group columns GRUPO and
// NOME_GRUPO are the section or the manufacturer (0 and "" for "Geral").
RelPromocao MontaRelPromocao(const FiltroRelPromocao& f);

class TFrmRelPrecoPromocao : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelPrecoPromocao(ui::Component* owner, reports::ContextoRelatorio ctx, platform::db::Database& db);
    ~TFrmRelPrecoPromocao() override;
    ui::RadioGroup *RdgImp, *RdgTipo, *RdgTipo1;
    ui::GroupBox* GB;
    common::TAlignedit *EdtCodIni, *EdtCodFin;
    common::TEdit *EdtNomeIni, *EdtNomeFin;
    ui::Button *BtnConsIni, *BtnConsFin;
    ui::CheckBox* Check;

    void RdgTipoClick();
    void CheckClick();
    bool CodigoExit(common::TAlignedit& cod, common::TEdit& nome);
    void Executa(reports::SaidaRelatorio saida) override;

private:
    std::unique_ptr<common::CampoCodigo> Consulta(common::TAlignedit& cod, common::TEdit& nome, int tag);
    platform::db::Database& db_;
    platform::db::Query q_;
    std::unique_ptr<common::CampoCodigo> campoIni_, campoFin_;
};

class TFrmPrecosProgramados : public common::TForm {
public:
    TFrmPrecosProgramados(ui::Component* owner, reports::ContextoRelatorio ctx, platform::db::Database& db);
    ~TFrmPrecosProgramados() override;
    ui::DBGrid* DBGrid1;
    ui::Button *BtnSelecionar, *BtnAtualizar, *BtnExcluir, *BtnImprimir, *Button1, *BtnSair;
    ui::StatusBar* SB;

    void Lista();
    void MarcaAtual();  // Space in the grid marks or unmarks the row
    void BtnSelecionarClick();
    void BtnAtualizarClick();
    void BtnExcluirClick();
    void BtnImprimirClick();
    void Button1Click();
    // The products of the rows marked in the grid (its chosen rows).
    std::set<int> Marcados() const;
    platform::db::Query& Dados() { return q_; }

private:
    // The status bar: the count of the marks, or "ESC p/ Sair" without one.
    void MostraMarcados();
    reports::ContextoRelatorio ctx_;
    platform::db::Database& db_;
    platform::db::Transaction tr_;
    platform::db::Query q_;
    ui::DataSource* ds_;
};

class TfrmAtualizaIBPT : public common::TForm {
public:
    TfrmAtualizaIBPT(ui::Component* owner, platform::db::Database& db);
    ui::Label* Label1;
    ui::ProgressBar* pb1;
    ui::Timer* tmr1;
    TOrviIBPTax IBPT;
    // First tick: the refresh; later ticks close the form once it is done. A failure
    // is said and the form stays (Esc closes it).
    void tmr1Timer();

private:
    platform::db::Database& db_;
    bool Iniciou = false;
};

}  // namespace backoffice::products
