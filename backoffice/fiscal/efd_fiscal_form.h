#pragma once
// TfrmSpedFiscal ("Sped Fiscal"): the period, the optional inventory of block
// H and the progress list of one EFD ICMS/IPI run of TdmEFDFiscal.
#include "backoffice/fiscal/efd_fiscal.h"

#include <common/interposer.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <string>
#include <vector>

namespace backoffice::fiscal {

namespace ui = platform::ui;

class TfrmSpedFiscal : public common::TForm {
public:
    TfrmSpedFiscal(ui::Component* owner, platform::db::Database& db, TdmEFDFiscal& dm, int codEmp,
                   std::string pasta = "");

    ui::MaskEdit *Data_INI, *Data_Fim, *data_ini_inv, *data_fim_inv;
    ui::SpeedButton* SpeedButton1;
    ui::ListBox* ListaErro;
    ui::GroupBox* GroupBox1;
    ui::CheckBox *chkInventario, *chkZerados;

    void FormShow();
    void SpeedButton1Click();
    // True when an inventory was made (CodInventario set).
    bool GeraInventario();
    void chkInventarioClick();
    void AdicionaItem(const std::string& Texto, int Imagen);
    void LimparLista();
    // The icon of each line of ListaErro, in order.
    const std::vector<int>& Icones() const { return icones_; }
    bool Errogeracao = false;

private:
    platform::db::Database& db_;
    TdmEFDFiscal& dm_;
    int codEmp_;
    std::string pasta_;
    std::vector<int> icones_;
    bool rodando_ = false;
};

// "dd/mm/yyyy" of a date edit; 0 when blank or invalid.
platform::sys::TDateTime DataDoCampo(const ui::MaskEdit& e);

}  // namespace backoffice::fiscal
