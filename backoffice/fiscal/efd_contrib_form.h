#pragma once
// The EFD Contribuições windows: TfrmSpedPis (the period, "Gerar Matriz Filial", the
// run with its progress list) and TfrmConfigurarPisCofins (the company's parameters,
// opened from the company register). With `programaNFe` it is the NF-e program's form:
// no "Gerar Matriz Filial", the signed-in company alone, the closing text in a plain
// message box, shown modally by AbreSpedPisProgramaNFe. No SQL here: TDMefd and the settings functions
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
                std::string pasta, bool programaNFe = false);
    // The signed-in user, whose companies "Gerar Matriz Filial" takes.
    int CodUsu = 0;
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
    bool programaNFe_;
    std::vector<int> icones_;
};

// The NF-e program's "Sped Pis Cofins": the variant of the form shown modally for the
// signed-in company, on the program's TDMefd (DMefd(), else one kept here). Its folder
// is [EFD] PASTA_SPED_PIS_COFINS of `arquivoIni` (the program's dovuzazodav.ini),
// "C:\Mirvanel\SPEDPisCofins\" mapped under the data folder when empty. Returns the
// modal result.
int AbreSpedPisProgramaNFe(platform::db::Database& db, int codEmp, const std::string& arquivoIni);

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
