#pragma once
// The EFD Contribuições windows: TfrmSpedPis (the period, "Gerar Matriz Filial", the
// run with its progress list) and TfrmConfigurarPisCofins (the company's parameters,
// opened from the company register). No SQL here: TDMefd and the settings functions
// of efd_contrib.h do the work.
#include "backoffice/fiscal/efd_contrib.h"

#include <common/interposer.h>
#include <platform/db/database.h>
#include <platform/ui/dialogs.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <string>
#include <vector>

namespace backoffice::fiscal {

class TfrmSpedPis : public common::TForm {
public:
    // `pasta` is the configured folder the save dialog starts in.
    TfrmSpedPis(platform::ui::Component* owner, platform::db::Database& db, TDMefd& dm, int codEmp,
                std::string pasta);
    ~TfrmSpedPis() override;

    platform::ui::DateTimePicker *Data_INI, *Data_Fim;
    platform::ui::Button* SpeedButton1;
    platform::ui::ListBox* ListaErro;
    platform::ui::CheckBox* CheckMatrizFilial;
    platform::ui::SaveDialog* SalvaArquivo;
    bool Errogeracao = false;

    void FormShow();
    void SpeedButton1Click();
    void AdicionaItem(const std::string& texto, int icone);
    void LimparLista();
    // The icon of each line of the list, in order.
    const std::vector<int>& Icones() const { return icones_; }

private:
    platform::db::Database& db_;
    TDMefd& dm_;
    int codEmp_;
    std::string pasta_;
    std::vector<int> icones_;
};

class TfrmConfigurarPisCofins : public common::TForm {
public:
    TfrmConfigurarPisCofins(platform::ui::Component* owner, platform::db::Database& db);

    // The company, set by the opener before showing.
    int CODEMP = 0;
    bool Existe = false;
    platform::ui::RadioGroup *Versao, *Regime, *Metodo, *Tipo;
    platform::ui::BitBtn* BitBtn1;

    void FormShow();
    void BitBtn1Click();

private:
    platform::db::Database& db_;
};

}  // namespace backoffice::fiscal
