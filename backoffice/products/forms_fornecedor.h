#pragma once
// The supplier register and the supplier lookup.
#include "backoffice/products/formularios.h"

namespace backoffice::products {

class TFrmCadFor : public common::TFrmCadastroTabela {
public:
    TFrmCadFor(ui::Component* owner, platform::db::Database& db);
    common::TComboBox *ComboFJ, *ComboEst;
    common::TEdit *EdtNome, *EdtEnd, *EdtNum, *EdtBai, *EdtCid, *EdtTel, *EdtFax, *EdtInsc, *EdtContato, *EdtIBGE,
        *EdtEmail;
    common::TMaskEdit *EdtCep, *EdtCNPJ;
    ui::Label *LDocumento, *LInscricao;
    ui::Button *sSpeedButton1, *BtnConsCidade;

    // The labels and mask of the kind chosen.
    void ComboFJChange();
    // "CNPJ Inválido" / "CPF Inválido" with the focus back; true when valid.
    bool EdtCNPJExit();
    // The company data of the document, then the municipality of its CEP.
    void LocalizarClick();
    void BtnConsCidadeClick();
    void Preenche(const common::Valores& v) override;

protected:
    void Padroes() override;
    common::TFrmConsTabela* CriaConsulta() override { return nullptr; }

public:
    void BtnConsultarClick() override;
};

// The supplier lookup, shared with the NF-e program.
using common::consultas::TFrmConsFor;

// The menu's lookups that create their register: supplier Tag 5.
void RegistraReceptoresFornecedor(common::Banco banco);

}  // namespace backoffice::products
