#pragma once
// TFrmExportCli ("Exportar Cliente VCard", menu C050): the active customers
// listed through the filters and written to a chosen file as vCard 3.0.
#include "backoffice/sales/ui.h"
#include "backoffice/sales/vcard_clientes.h"

#include <common/interposer.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>

#include <string>

namespace backoffice::sales {

class TFrmExportCli : public common::TForm {
public:
    // `pasta`: where the save dialog opens ([ConfiguracaoLocal] PastaExportacao).
    TFrmExportCli(ui::Component* owner, platform::db::Database& db, std::string pasta);
    ~TFrmExportCli() override;

    ui::CheckBox *CheckTelefone, *CheckEndereco, *CheckEmail, *CheckCelular;
    ui::Button *BtnPesquisar, *BtnExportar, *BtnSair;
    ui::DBGrid* DBGrid1;

    FiltrosExportCli Filtros() const;
    void BtnPesquisarClick();
    void BtnExportarClick();
    platform::db::Query& Dados() { return q_; }

private:
    std::string pasta_;
    platform::db::Transaction tr_;
    platform::db::Query q_;
    ui::DataSource* ds_;
};

}  // namespace backoffice::sales
