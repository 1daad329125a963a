#pragma once
// The promotion forms over promocoes.h: the register "Cadastro de Preços
// Promocionais" with the promotions in force, the period form "Promoção" for
// the products marked in the lookup, the promotion update "Atualizar
// Promoções", and the consigned-stock view of one product. The register is
// a single-record register with its own buttons: it saves on leaving the
// promotional price and alters and deletes the list's current row through
// the register base's cycle.
#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/table_register_forms.h>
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

class TFrmCadPromocao : public common::TFrmCadastroTabela {
public:
    TFrmCadPromocao(ui::Component* owner, platform::db::Database& db, int codEmp);
    ~TFrmCadPromocao() override;

    // The register's code field.
    common::TAlignedit* cod_promocao;
    common::TEdit *EdtCodProd, *EdtNomeProd, *EdtCodEmp, *EdtNomeEmp, *EdtCodProd1, *EdtNomeProd1;
    // Opens a form by class, modally (the program's registry): F3 in the
    // product, the product register; F2 in the company, its lookup (Tag 3).
    std::function<void(const std::string& classe, int tag)> AbreForm;
    common::TMaskEdit *EdtInicio, *EdtTermino, *EdtData;
    common::TComboBox* ComboTipo;
    common::TCurrencyEdit *EdtPromocao, *EdtPrecoVenda;
    // The window's own buttons (the register's toolbar is not built).
    ui::Button *BtnCancelar, *BtnSair, *BtnOK, *BtnDelete, *BtnAltera;
    ui::DBGrid* DBGrid1;

    int chaveLembrada = 0;

    void FormShow() override;
    bool EdtCodProdExit();
    bool EdtCodEmpExit();
    // Leaving the promotional price: the checks, the question and the save.
    void EdtPromocaoExit();
    void Atualiza();
    void BtnAlteraClick();
    void BtnDeleteClick();
    void BtnCancelarClick() override;
    platform::db::Query& Lista() { return lista_; }

protected:
    void Botoes(char) override {}  // the inputs stay open: a promotion is typed at any time
    common::Resultado AntesDeGravar(common::Valores& v) override;
    void AposGravar(bool gravou) override;
    bool ConfirmaExclusao() override;

private:
    platform::db::Database& db_;
    int codEmp_;
    platform::db::Transaction trLista_;
    platform::db::Query lista_;
    ui::DataSource* ds_;
    std::unique_ptr<common::CampoCodigo> produto_, empresa_, produtoLista_;
    bool devolvendo_ = false;  // a field's check is taking the focus back
    bool confirmada_ = false;  // the delete's question answered yes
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
