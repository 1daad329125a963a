#pragma once
// "Lançamento dos Cheques" (TFrmLancCheques): the cheques of a sale typed one
// after another at its closing, listed and deleted; over lanc_cheques.h.
// The sale closing opens it modally with Tag 2 and hands it the sale.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/lanc_cheques.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>

#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <memory>

namespace backoffice::finance {

class TFrmLancCheques : public common::TForm {
public:
    TFrmLancCheques(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu, VendaDosCheques venda);
    ~TFrmLancCheques() override;

    common::TEdit *cod_che, *EdtNomeBanco, *EdtAgencia, *EdtConta, *EdtNumero, *EdtEmitente, *EdtObs;
    common::TAlignedit* cod_ban;
    ui::SpeedButton *BtnConsBanco, *BtnCadBanco;
    common::TMaskEdit *EdtDataEmi, *EdtDataVenc;
    common::TCurrencyEdit* EdtValor;
    ui::Button *BtnOK, *BtnSair, *BtnExcluir;
    ui::DBGrid* DBGrid1;

    void FormShow();
    void BtnOKClick();
    void BtnExcluirClick();
    void Carrega();

private:
    ChequesDaVendaService servico_;
    std::vector<ChequeListadoVenda> cheques_;
    std::unique_ptr<common::CampoCodigo> campoBanco_;
    platform::db::MemDataSet linhas_;
    ui::DataSource* ds_;
};

}  // namespace backoffice::finance
