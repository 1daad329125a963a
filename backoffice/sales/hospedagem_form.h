/*
 * Declares the window that collects the stay report's filters and runs it: Opcoes reads the
 * controls into the options, and Executa queries and presents the pages with them.
 */
#pragma once
// TFrmRelEstadia ("Relatório de Estadia", menu R400): the hotel stays of a
// period through Report/Hotel/EstadiaHotel.fr3.
#include "backoffice/sales/hospedagem.h"
#include "backoffice/sales/ui.h"

#include <backoffice/reports/selecao.h>
#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <platform/db/query.h>

#include <functional>
#include <memory>

namespace backoffice::sales {

class TFrmRelEstadia : public reports::TFrmSelecaoRelatorio {
public:
    // `consultaCliente`: the customer lookup, opened with Tag 47.
    TFrmRelEstadia(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                   std::function<ui::Form*()> consultaCliente = {});
    ~TFrmRelEstadia() override;

    ui::GroupBox* GrpCliente;
    common::TAlignedit* EdtCodCli;
    common::TEdit* EdtNomeCli;
    ui::Button* BtnConsCli;
    ui::CheckBox* chkTodosClientes;
    ui::RadioGroup* rgOrdenacao;
    ui::GroupBox* GrpQuarto;
    common::TComboBox* cbQuarto;
    ui::CheckBox* chkTodosQuartos;

    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;
    OpcoesRelEstadia Opcoes() const;
    // The query Executa fills and closes again at its end, so its rows are there only during a
    // run.
    platform::db::Query& Dados() { return q_; }

private:
    platform::db::Database& db_;
    // Passed on by Opcoes, along with the state of the all-companies box.
    int codEmp_;
    platform::db::Query q_;
    // Works on EdtCodCli and EdtNomeCli, so it is created after them in the constructor.
    std::unique_ptr<common::CampoCodigo> cliente_;
};

}  // namespace backoffice::sales
