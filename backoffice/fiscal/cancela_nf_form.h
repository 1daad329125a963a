#pragma once
// TFrmCancNotaFiscal (M020): an invoice of the company looked up by its
// number, shown, and cancelled with what it caused after "Confirma?".
#include <backoffice/fiscal/cancela_nf.h>

#include <common/interposer.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <string>

namespace backoffice::fiscal {

namespace ui = platform::ui;

class TFrmCancNotaFiscal : public common::TForm {
public:
    // `arquivoLog`: where the deleted rows are written (ArquivoLogCancelamento()).
    TFrmCancNotaFiscal(ui::Component* owner, platform::db::Database& db, int codEmp, std::string arquivoLog);

    ui::GroupBox* GrpNumero;
    common::TAlignedit* EdtNum;
    ui::Button *BtnOK, *BtnSair, *BtnCancela;
    common::TMaskEdit *EdtEmissao, *EdtSaida;
    common::TEdit* EdtCli;
    common::TCurrencyEdit* EdtTotal;
    common::TAlignedit* EdtCod;
    ui::StatusBar* StatusBar1;

    // The codes kept by the lookup (0 = none).
    int CodigoVenda = 0, CodigoOutraEntrada = 0, CodigoOutraSaida = 0;

    void FormShow();
    void BtnOKClick();
    void BtnCancelaClick();

private:
    void LimpaExibicao();
    platform::db::Database& db_;
    int codEmp_;
    std::string log_;
};

}  // namespace backoffice::fiscal
