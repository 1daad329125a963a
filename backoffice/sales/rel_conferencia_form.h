#pragma once
// TFrmRelConferencia ("Relatório de Conferência", menu R401) and
// TFrmConsAcrescimos ("Consulta de Acréscimos nas Vendas", menu C227).
#include "backoffice/sales/lista_propria.h"
#include "backoffice/sales/rel_conferencia.h"
#include "backoffice/sales/rel_vendas_form.h"
#include "backoffice/sales/ui.h"

#include <backoffice/reports/selecao.h>
#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/lookup_form.h>
#include <platform/db/query.h>
#include <platform/ui/dbctrls.h>

#include <functional>
#include <memory>
#include <string>

namespace backoffice::sales {

class TFrmRelConferencia : public reports::TFrmSelecaoRelatorio, public ControlesRelVendas {
public:
    // `ini`: the program's dovuzazodav.ini, where "Mostrar Adiantamento" is kept.
    TFrmRelConferencia(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                       std::string ini, std::function<ui::Form*()> consultaCliente = {});
    ~TFrmRelConferencia() override;

    ui::CheckBox* chkAdiantamento;
    ui::DateTimePicker* EdtDataFim;  // the period's end (the base's EdtDataFin under this form's name)

    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;
    OpcoesRelConferencia Opcoes() const;

private:
    platform::db::Database& db_;
    int codEmp_;
    std::string ini_;
    FiltrosRelVendas filtros_;
    platform::db::Query vendas_, pagamentos_, adiantamento_, formas_, formasPagto_, totAdiantamento_;
};

// On the lookup base with its own layout: the period searched by "&Ok".
class TFrmConsAcrescimos : public common::TFrmConsNovo, private ListaPropria {
public:
    // `codUsu`: whose companies "Todas as Empresas" lists.
    TFrmConsAcrescimos(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu = 0);
    ~TFrmConsAcrescimos() override;

    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    ui::CheckBox* CheckEmp;
    ui::DBGrid*& DBGrid1 = DBGrid;
    ui::Label* LblTotal;

    void FormShow() override;
    void BtnOKClick();
    platform::db::Query& Dados() { return q_; }

private:
    int codEmp_, codUsu_;
};

}  // namespace backoffice::sales
