#pragma once
// The register and lookup forms of the code tables: two thin bases over
// TFrmCadastroNovo and TFrmConsNovo that wire the controls to the register
// and lookup classes, and the product-related forms built on them.
#include <common/table_register_forms.h>
#include "backoffice/products/registros.h"

#include <common/campo_codigo.h>
#include <common/lookup_form.h>
#include <common/register_forms.h>

#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace backoffice::products {

namespace ui = platform::ui;

// ---- the product-related registers and lookups ----

class TFrmCadLab : public common::TFrmCadastroTabela {
public:
    TFrmCadLab(ui::Component* owner, platform::db::Database& db);
    common::TEdit* EdtNome;

protected:
    common::TFrmConsTabela* CriaConsulta() override;
};

class TFrmCadReceitas : public common::TFrmCadastroTabela {
public:
    TFrmCadReceitas(ui::Component* owner, platform::db::Database& db);
    common::TMemo* MemoIngredientes;

protected:
    common::TFrmConsTabela* CriaConsulta() override;
};

class TFrmCadUnidadeMedida : public common::TFrmCadastroTabela {
public:
    TFrmCadUnidadeMedida(ui::Component* owner, platform::db::Database& db);
    common::TEdit* EdtNome;

protected:
    common::TFrmConsTabela* CriaConsulta() override;
};

class TFrmCadSetorEstoque : public common::TFrmCadastroTabela {
public:
    TFrmCadSetorEstoque(ui::Component* owner, platform::db::Database& db);
    common::TEdit *EdtNome, *EdtCodUsu, *EdtNomeUsu;
    common::TMaskEdit* EdtDataInicioEstoque;
    // Leaving the user code: the user's name, or "Usuário não cadastrado".
    void EdtCodUsuExit();
    void Preenche(const common::Valores& v) override;

protected:
    void Padroes() override;
    common::TFrmConsTabela* CriaConsulta() override;

private:
    std::unique_ptr<common::CampoCodigo> campoUsu_;
};

class TFrmCadFunc : public common::TFrmCadastroTabela {
public:
    TFrmCadFunc(ui::Component* owner, platform::db::Database& db);
    common::TMaskEdit *EdtDataAdm, *EdtDataDem, *EdtCep, *EdtCPF, *EdtTel, *EdtCel;
    common::TEdit *EdtNome, *EdtEnd, *EdtBai, *EdtCid, *EdtDoc, *EdtObs;
    common::TComboBox* ComboEst;
    void EdtDataExit(common::TMaskEdit& e);
    void EdtCPFExit();
    void Preenche(const common::Valores& v) override;

protected:
    void Padroes() override;
    common::TFrmConsTabela* CriaConsulta() override;
};

class TFrmCadTipoProduto : public common::TFrmCadastroTabela {
public:
    TFrmCadTipoProduto(ui::Component* owner, platform::db::Database& db);
    common::TEdit *EdtNome, *edtCodEFD;
    ui::CheckBox* CheckServico;

protected:
    common::TFrmConsTabela* CriaConsulta() override;
};

class TFrmCadModelo : public common::TFrmCadastroTabela {
public:
    TFrmCadModelo(ui::Component* owner, platform::db::Database& db);
    common::TEdit* EdtNome;

protected:
    common::TFrmConsTabela* CriaConsulta() override;
};

// Packages of a product ("Cadastro de Embalagens").
class TFrmCadEmbalagem : public common::TFrmCadastroTabela {
public:
    TFrmCadEmbalagem(ui::Component* owner, platform::db::Database& db);
    common::TEdit *EdtNome, *EdtCodPro, *EdtNomePro, *EdtUnidade, *EdtCodBarra;
    common::TCurrencyEdit *EdtQuant, *edtValor;
    // "Produto não cadastrado" with the focus back when no product has the code.
    bool EdtCodProExit();
    // The bar-code clash with a product or another package, focus back.
    bool EdtCodBarraExit();
    common::Valores LeValores() const override;
    void Preenche(const common::Valores& v) override;

protected:
    common::TFrmConsTabela* CriaConsulta() override;

private:
    std::unique_ptr<common::CampoCodigo> campoPro_;
};

common::TFrmConsTabela* CriaTFrmConsEmbalagens(ui::Component* owner, platform::db::Database& db);
common::TFrmConsTabela* CriaTFrmConsLab(ui::Component* owner, platform::db::Database& db);
common::TFrmConsTabela* CriaTFrmConsReceitas(ui::Component* owner, platform::db::Database& db);
common::TFrmConsTabela* CriaTFrmConsUnidadeMedida(ui::Component* owner, platform::db::Database& db);
common::TFrmConsTabela* CriaTFrmConsSetorEstoque(ui::Component* owner, platform::db::Database& db);
common::TFrmConsTabela* CriaTFrmConsFunc(ui::Component* owner, platform::db::Database& db);
common::TFrmConsTabela* CriaTFrmConsTipoProduto(ui::Component* owner, platform::db::Database& db);
common::TFrmConsTabela* CriaTFrmConsModelos(ui::Component* owner, platform::db::Database& db);
common::TFrmConsTabela* CriaTFrmConsSecao(ui::Component* owner, platform::db::Database& db);
// Tag 3 hands CODIGO_MUNICIPIO and DESCRICAO (with UF in the row).
common::TFrmConsTabela* CriaTFrmConsMunicipios(ui::Component* owner, platform::db::Database& db);

// The menu's lookups that create their register (manufacturer Tag 3,
// recipe Tag 1, employee Tag 1) register these receivers.
void RegistraReceptoresDoMenu(common::Banco banco);

// The CEST choice for an NCM: "Localizar CEST para NCM".
class TfrmBuscaCest : public common::TForm {
public:
    TfrmBuscaCest(ui::Component* owner, platform::db::Database& db, const std::string& ncm);
    ~TfrmBuscaCest() override;
    ui::DBGrid* DBGrid1;
    ui::Button *BtnConfirmar, *BtnCancelar;
    std::string CEST;  // follows the current row
    void FormShow();
    void Atualiza();
    platform::db::Query& Dados() { return q_; }

    // The chosen CEST, "" when cancelled.
    static std::string BuscarCEST(platform::db::Database& db, const std::string& ncm);

private:
    // "Confirmar" follows the current row.
    struct Segue : platform::db::DataSetListener {
        explicit Segue(TfrmBuscaCest& f) : f_(f) {}
        void RecordMoved(platform::db::DataSet&) override { f_.Atualiza(); }
        void DataChanged(platform::db::DataSet&) override { f_.Atualiza(); }
        TfrmBuscaCest& f_;
    };
    std::string ncm_;
    platform::db::Transaction tr_;
    platform::db::Query q_;
    Segue segue_;
    ui::DataSource* ds_;
};

}  // namespace backoffice::products
