#pragma once
// "Registro de Entrada e Saída" (TFrmRelEntradaSaida): the kinds of
// document, the month and the year; "Visualizar" loads the installation's
// template Report/Entrada_Saida.fr3 and previews the month's register.
#include "backoffice/fiscal/entrada_saida.h"

#include <backoffice/reports/relatorio.h>
#include <common/interposer.h>
#include <platform/db/query.h>
#include <platform/ui/extctrls.h>

namespace backoffice::fiscal {

namespace ui = platform::ui;

class TFrmRelEntradaSaida : public common::TForm {
public:
    TFrmRelEntradaSaida(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);
    ~TFrmRelEntradaSaida() override;

    ui::GroupBox *GrpEspecie, *GrpMesAno;
    ui::CheckBox *chkNF, *chkNFCE, *chkEspelhoNFCE;
    common::TComboBox *cbMes, *cbAno;
    ui::Button *BtnVis, *BtnSair;

    void FormShow();
    void BtnVisClick();
    OpcoesEntradaSaida Opcoes() const;

private:
    reports::ContextoRelatorio ctx_;
    int codEmp_;
    platform::db::Query qVendas_, qFormas_;
};

}  // namespace backoffice::fiscal
