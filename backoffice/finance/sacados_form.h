#pragma once
// "Cadastro de Cedentes" (TfrmCadSacadoBoleto) and "Consulta de Cedentes"
// (TfrmConsSacado) on the register engine, over sacados.h.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/sacados.h"

#include <common/table_register_forms.h>

namespace backoffice::finance {

class TfrmCadSacadoBoleto : public common::TFrmCadastroTabela {
public:
    TfrmCadSacadoBoleto(ui::Component* owner, platform::db::Database& db, int codEmp);
    common::TEdit *EdtBanco, *EdtAgencia, *EdtNome, *EdtCodEmp;
    ui::Label* LblDescricaoBanco;
    ui::RadioGroup *RdgAceite, *RdgImpressao, *RdgRemessa;
    common::TComboBox* ComboEstado;
    common::Valores LeValores() const override;
    void Preenche(const common::Valores& v) override;
    void FormShow() override;

protected:
    void Padroes() override;
    common::TFrmConsTabela* CriaConsulta() override;

private:
    int codEmp_;
};

common::TFrmConsTabela* CriaTfrmConsSacado(ui::Component* owner, platform::db::Database& db, int codEmp);
// Tag 0 of the menu's lookup opens the register on the chosen issuer.
void RegistraReceptoresSacado(common::Banco banco, std::function<int()> codEmp);

}  // namespace backoffice::finance
