#pragma once
// TFrmSelEmp ("Selecionar Empresa"): the companies of the signed-in user;
// Entrar makes the current one the program's company. Opened by the login
// with tag 0 (Sair ends the program) and from the menu with tag 1.
#include "backoffice/base/entrada.h"

#include <common/interposer.h>

#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>

#include <vector>

namespace backoffice {

// The program's name as a title, bold in its blue, on `pai`.
platform::ui::Label* TituloDoPrograma(platform::ui::Component* dono, platform::ui::Control* pai, int tamanho, int x,
                                      int y, int w, int h);

class TFrmSelEmp : public common::TForm {
public:
    TFrmSelEmp(platform::ui::Component* owner, Entrada& entrada);
    ~TFrmSelEmp() override;

    platform::ui::Panel* Panel1;
    platform::ui::Label* LTitulo;
    platform::ui::DBGrid* DBGrid1;
    platform::ui::Button *BtnOk, *BtnSair;
    platform::ui::StatusBar* StatusBar1;

    void BuscaEmpresas();
    void BtnOkClick();
    void BtnSairClick();

private:
    Entrada& entrada_;
    std::vector<Empresa> empresas_;
    platform::db::MemDataSet QEmp;
    platform::ui::DataSource* DSEmp;
    bool podeFechar_ = false;
};

}  // namespace backoffice
