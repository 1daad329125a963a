#pragma once
// The staff voucher windows: the register TFrmCadVales (M031) with its lookup
// TFrmConsValesFuncionario, the settlement TFrmValesBaixa (M038) and its
// cancellation TFrmCancelaBaixaVale (M039). No SQL here: vales.h.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/vales.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/lookup_form.h>
#include <common/table_register_forms.h>

#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <memory>

namespace backoffice::finance {

class TFrmCadVales : public common::TFrmCadastroTabela {
public:
    TFrmCadVales(ui::Component* owner, platform::db::Database& db, int codEmp);
    common::TEdit *EdtCodFun, *EdtNomeFun, *EdtAutorizado;
    common::TMaskEdit* EdtData;
    common::TCurrencyEdit* EdtValor;
    ui::Button *BtnConsFun, *BtnCadFun;
    common::CampoCodigo& Funcionario() { return *campoFun_; }
    void BtnConsultarClick() override;
    void Preenche(const common::Valores& v) override;

protected:
    void Padroes() override;
    void AposGravar(bool gravou) override;

private:
    platform::db::Database& db_;
    int codEmp_;
    ValesService servico_;
    std::unique_ptr<common::CampoCodigo> campoFun_;
};

class TFrmConsValesFuncionario : public common::TFrmConsNovo {
public:
    // `escolhe` receives an open voucher for the register (Localizar).
    TFrmConsValesFuncionario(ui::Component* owner, platform::db::Database& db,
                             std::function<void(const ValeFuncionario&)> escolhe);
    ~TFrmConsValesFuncionario() override;
    ui::CheckBox* CheckTodos;
    ui::GroupBox* GrpFuncionario;
    common::TAlignedit* EdtCodFun;
    common::TEdit* EdtNomeFun;
    ui::Button* BtnConsFun;
    ui::Button*& BtnOk = BtnOK;
    ui::RadioGroup* RdgEstado;
    ui::DBGrid*& DBGrid1 = DBGrid;
    common::TCurrencyEdit* EdtTotal;
    void FormShow() override;
    void BtnOkClick();
    void BtnLocalizarClick();

private:
    ValesService servico_;
    std::function<void(const ValeFuncionario&)> escolhe_;
    std::vector<ValeFuncionario> vales_;
    std::unique_ptr<common::CampoCodigo> campoFun_;
    platform::db::MemDataSet linhas_;
    ui::DataSource* ds_;
};

class TFrmValesBaixa : public common::TForm {
public:
    TFrmValesBaixa(ui::Component* owner, platform::db::Database& db);
    ~TFrmValesBaixa() override;
    common::TAlignedit* EdtCodFun;
    common::TEdit* EdtNomeFun;
    ui::Button *BtnConsFun, *BtnOk, *BtnBaixar, *BtnSair;
    ui::DBGrid* DBGrid1;
    common::TCurrencyEdit* EdtTotal;
    void FormShow();
    void BtnOkClick();
    void BtnBaixarClick();

private:
    ValesService servico_;
    std::vector<ValeFuncionario> vales_;
    std::unique_ptr<common::CampoCodigo> campoFun_;
    platform::db::MemDataSet linhas_;
    ui::DataSource* ds_;
};

class TFrmCancelaBaixaVale : public common::TForm {
public:
    TFrmCancelaBaixaVale(ui::Component* owner, platform::db::Database& db);
    common::TAlignedit* EdtCodVale;
    common::TEdit *EdtData, *EdtDataPagto, *EdtCodFun, *EdtNomeFun, *EdtValor, *EdtAutorizado;
    ui::Button *BtnOk, *BtnSair;
    void FormShow();
    // Leaving the code: the settled voucher, or "Lançamento não encontrado".
    bool BuscaVale();
    void BtnOkClick();
    bool Achou() const { return achado_.has_value(); }

private:
    void Limpa();
    ValesService servico_;
    std::optional<ValeFuncionario> achado_;
};

}  // namespace backoffice::finance
