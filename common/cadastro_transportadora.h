#pragma once
// The carrier register, shared by the back office and the NF-e program.
#include <common/table_register.h>
#include <common/table_register_forms.h>

namespace common::transportadoras {

namespace ui = platform::ui;

DefinicaoCadastro Transportadora();

class TFrmCadTransp : public TFrmCadastroTabela {
public:
    TFrmCadTransp(ui::Component* owner, platform::db::Database& db);
    TComboBox *ComboFJ, *ComboEst, *ComboUFPlaca;
    TEdit *EdtNome, *EdtEnd, *EdtCid, *EdtDoc, *EdtPlaca;
    TMaskEdit* EdtCNPJ;
    ui::Label *LDocumento, *LInscricao;
    void ComboFJChange();
    void Preenche(const Valores& v) override;

protected:
    void Padroes() override;
    TFrmConsTabela* CriaConsulta() override;
};

}  // namespace common::transportadoras
