#pragma once
// The supplier register, the supplier lookup and the company-data window.
#include "backoffice/products/consulta_receita.h"
#include "backoffice/products/formularios.h"

namespace backoffice::products {

// "Consultar Receita": the company data of a CNPJ through the provider.
class TfmConsultaReceita : public common::TForm {
public:
    explicit TfmConsultaReceita(ui::Component* owner);
    TTipoConsultaReceita TipoConsulta = TTipoConsultaReceita::consCNPJ;
    std::string CPFCNPJ;
    std::string Tipo, Razao, Fantasia, Endereco, Numero, Complemento, Bairro, Cidade, UF, CEP, Situacao;
    platform::sys::TDateTime Abertura{};

    ui::Label* lblStatus;
    common::TMaskEdit* EditCNPJ;
    common::TEdit* EditCaptcha;
    ui::Button* ButBuscar;
    ui::CheckBox* ckRemoverEspacosDuplos;
    void FormShow();
    void ButBuscarClick();
};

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

// The supplier lookup: kinds "CÓDIGO", "NOME", "CNPJ/CPF", "PALAVRA CHAVE".
class TFrmConsFor : public common::TForm {
public:
    TFrmConsFor(ui::Component* owner, platform::db::Database& db);
    ~TFrmConsFor() override;
    common::TComboBox* ComboCons;
    common::TEdit* EdtCons;
    ui::Button *BtnOk, *BtnLocalizar, *BtnSair;
    ui::DBGrid* DBGrid;
    void FormShow();
    void BtnOkClick();
    void BtnLocalizarClick();
    platform::db::Query& Dados() { return q_; }

private:
    platform::db::Query q_;
    ui::DataSource* ds_;
};

// The menu's lookups that create their register: supplier Tag 5.
void RegistraReceptoresFornecedor(common::Banco banco);

}  // namespace backoffice::products
