#pragma once
// "Depósito de Cheques" (TFrmDeposito) over deposito.h: the cheques due for
// presentation, several chosen, deposited into one account on one date.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/deposito.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>

#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <memory>

namespace backoffice::finance {

class TFrmDeposito : public common::TForm {
public:
    // `codUsu`: whose companies "Todas as Empresas" lists.
    TFrmDeposito(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa, int codUsu = 0);
    ~TFrmDeposito() override;

    ui::DateTimePicker *EdtDataIni, *EdtDataFin, *EdtDataDep;
    ui::CheckBox *CheckEmp, *CheckDev, *CheckSel;
    common::TAlignedit *edtcodCli, *EdtCodConta;
    common::TEdit *EdtNomecli, *EdtNomeConta;
    ui::SpeedButton *BtnConsCli, *BtnConsConta;
    ui::Button *BtnOk, *BtnConf, *BtnSair;
    ui::Label* LTotalGeral;
    ui::DBGrid* DBGrid;

    void FormShow();
    void BtnOkClick();
    void BtnConfClick();
    void CheckSelClick();
    const std::vector<ChequeDeposito>& Cheques() const { return cheques_; }

private:
    DepositoService servico_;
    std::vector<ChequeDeposito> cheques_;
    platform::db::MemDataSet linhas_;
    ui::DataSource* ds_;
    std::unique_ptr<common::CampoCodigo> campoCli_, campoConta_;
};

}  // namespace backoffice::finance
