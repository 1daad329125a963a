#pragma once
// The promotion forms over promocoes.h: the register "Cadastro de Preços
// Promocionais" with the promotions in force, the period form "Promoção" for
// the products marked in the lookup, the promotion update "Atualizar
// Promoções", and the consigned-stock view of one product.
#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>

#include <memory>
#include <string>
#include <vector>

namespace backoffice::products {

namespace ui = platform::ui;

class TFrmCadPromocao : public common::TForm {
public:
    TFrmCadPromocao(ui::Component* owner, platform::db::Database& db, int codEmp);
    ~TFrmCadPromocao() override;

    common::TEdit *cod_promocao, *EdtCodProd, *EdtNomeProd, *EdtCodEmp, *EdtNomeEmp, *EdtCodProd1, *EdtNomeProd1;
    common::TMaskEdit *EdtInicio, *EdtTermino, *EdtData;
    common::TComboBox* ComboTipo;
    common::TCurrencyEdit *EdtPromocao, *EdtPrecoVenda;
    ui::Button *BtnCancelar, *BtnSair, *BtnOK, *BtnDelete, *BtnAltera;
    ui::DBGrid* DBGrid1;

    bool alterando = false;
    int chaveLembrada = 0;

    void FormShow();
    bool EdtCodProdExit();
    bool EdtCodEmpExit();
    // Leaving the promotional price: the checks, the question and the save.
    void EdtPromocaoExit();
    void Atualiza();
    void BtnAlteraClick();
    void BtnDeleteClick();
    void BtnCancelarClick();
    platform::db::Query& Lista() { return lista_; }

private:
    platform::db::Database& db_;
    int codEmp_;
    platform::db::Transaction trLista_;
    platform::db::Query lista_;
    ui::DataSource* ds_;
    std::unique_ptr<common::CampoCodigo> produto_, empresa_, produtoLista_;
    bool devolvendo_ = false;  // a field's check is taking the focus back
};

class TFrmAuxPromocao : public common::TForm {
public:
    TFrmAuxPromocao(ui::Component* owner, platform::db::Database& db, std::vector<int> produtos);
    common::TComboBox* ComboTipo;
    common::TMaskEdit *EdtInicio, *EdtTermino;
    common::TCurrencyEdit* EdtPromocao;
    common::TEdit* EdtEmp;
    ui::Button *BtnOK, *BtnCancelar;

    void FormShow();
    void BtnOKClick();

private:
    platform::db::Database& db_;
    std::vector<int> produtos_;
};

// "Atualizar Promoções": the promotions in force into PROMOCAO_PRO and,
// when asked, the scheduled cash prices applied.
class TFrmAtualizaPromocao : public common::TForm {
public:
    TFrmAtualizaPromocao(ui::Component* owner, platform::db::Database& db, int codEmp);
    ui::DateTimePicker* EdtData;
    ui::CheckBox* CheckProg;
    ui::Button *BtnOK, *BtnSair;
    ui::StatusBar* SB;
    void BtnOKClick();

private:
    platform::db::Database& db_;
    int codEmp_;
};

class TfrmEstoqueConsignado : public common::TForm {
public:
    TfrmEstoqueConsignado(ui::Component* owner, platform::db::Database& db);
    ~TfrmEstoqueConsignado() override;
    int COD_PRODUTO = 0;
    int COD_EMP = 0;
    ui::Label* Produto;
    ui::DBGrid* DBGrid1;
    void FormShow();
    platform::db::Query& Dados() { return q_; }

private:
    platform::db::Transaction tr_;
    platform::db::Query q_;
    ui::DataSource* ds_;
};

}  // namespace backoffice::products
