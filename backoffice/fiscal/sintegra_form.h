#pragma once
// TFrmSintegra ("Gera Arquivo Sintegra"): the company's Sintegra file of a
// period, with the nature, purpose and record types chosen. OK checks the
// period and (for record 74) the inventory of the last day, asks for the file
// and hands the run (backoffice/fiscal/sintegra.h) to the program's worker
// list; the run works on a connection of its own and hands its progress,
// memo lines and messages back to the window thread. OK stays disabled and
// the form stays open until the run ends. "Validador Sintegra" starts the
// company's validator program after the user confirms its path.
// As the NF-e program has it (`programaNFe`): no "Incluir Cancelados", and the
// run works in the window thread, its texts going straight to the controls.
#include <common/interposer.h>

#include <platform/db/database.h>
#include <platform/ui/dialogs.h>
#include <platform/ui/edits.h>
#include <platform/ui/stdctrls.h>

#include <memory>
#include <string>

namespace backoffice::fiscal {

namespace ui = platform::ui;

class TFrmSintegra : public common::TForm {
public:
    // `pasta`: where the file dialog starts (PastaSintegra).
    TFrmSintegra(ui::Component* owner, platform::db::Database& db, int codEmp, std::string pasta,
                 bool programaNFe = false);
    ~TFrmSintegra() override;

    ui::DateTimePicker *Edtdataini, *Edtdatafin;
    ui::ComboBox *ComboNatureza, *ComboFinalidade;
    ui::CheckBox *Check50, *Check54, *Check60M, *Check60A, *Check60D, *Check60I, *Check60R, *Check70, *Check74,
        *Check75, *Check61, *Check61R, *chkcanc;
    common::TEdit* EdtRegistro;
    common::TMemo* Memo;
    ui::Button *Button1, *BtnOK2, *BtnSair;
    ui::SaveDialog* SaveDialog;

    std::string CaminhoValidador;

    void FormShow();
    void BtnOK2Click();
    void Button1Click();
    bool Gerando() const { return *gerando_; }

private:
    struct Progresso;
    platform::db::Database& db_;
    int codEmp_;
    std::string pasta_;
    bool programaNFe_;
    std::shared_ptr<bool> vivo_;     // false once the window is gone
    std::shared_ptr<bool> gerando_;  // a run is on the worker
    std::shared_ptr<Progresso> progresso_;
};

}  // namespace backoffice::fiscal
