#pragma once
// TFrmConsAniversario ("Consulta de Aniversariantes", menu C212),
// TFrmRelClienteGeral ("Relatório de Cliente - Geral", R007) and
// TFrmRelClienteNeg ("Relatório de Clientes Negativados", R117). Each action
// asks the menu item's "C" right.
#include "backoffice/sales/rel_clientes.h"
#include "backoffice/sales/ui.h"

#include <common/lookup_form.h>
#include <common/register_forms.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>

namespace backoffice::sales {

// On the lookup base with its own layout: the period searched by "&OK",
// the customers' or their children's grid by the kind chosen.
class TFrmConsAniversario : public common::TFrmConsNovo {
public:
    TFrmConsAniversario(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx);
    ~TFrmConsAniversario() override;

    ui::GroupBox* GrpPeriodo;
    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    ui::RadioGroup *RdgOrdem, *RdgTipo;
    ui::Button* BtnImp;
    ui::DBGrid *DBGridCli, *DBGridFilho;

    void FormShow() override;
    void BtnOKClick();
    void BtnImpClick();
    OpcoesAniversario Opcoes() const;
    platform::db::Query& Dados() { return q_; }

private:
    reports::ContextoRelatorio ctx_;
    platform::db::Transaction tr_;
    platform::db::Query q_, rel_;
    ui::DataSource* ds_;
};

class TFrmRelClienteGeral : public common::TFrmRelatorio {
public:
    TFrmRelClienteGeral(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx);
    ~TFrmRelClienteGeral() override;
    void Executa(reports::SaidaRelatorio saida);

private:
    reports::ContextoRelatorio ctx_;
    platform::db::Query q_;
};

class TFrmRelClienteNeg : public common::TForm {
public:
    TFrmRelClienteNeg(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx);
    ~TFrmRelClienteNeg() override;

    ui::RadioGroup* RdgTipo;
    ui::Button *BtnVis, *BtnImp, *BtnSair;
    void Executa(reports::SaidaRelatorio saida);

private:
    reports::ContextoRelatorio ctx_;
    platform::db::Query q_;
};

}  // namespace backoffice::sales
