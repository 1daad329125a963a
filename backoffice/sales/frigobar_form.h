#pragma once
// TfrmCadFrigobar ("Cadastro do Frigobar", menu C1032): the minibar models
// on the grid register base, with the panel of a model's products: the
// products are the master/detail base's lines.
#include "backoffice/sales/cadastro_grade_form.h"
#include "backoffice/sales/frigobar.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <platform/db/query.h>

#include <functional>

namespace backoffice::sales {

// The product lookup (opened with Tag 105, handing back through
// "FrmConsProd") and register, set by the program.
struct GanchosFrigobar {
    std::function<ui::Form*(int tag)> consultaProduto;
    std::function<void()> cadastroProduto;
};
GanchosFrigobar& GanchosDoFrigobar();

class TfrmCadFrigobar : public TfrmCadNovoNew {
public:
    TfrmCadFrigobar(ui::Component* owner, platform::db::Database& db, int codEmp);
    ~TfrmCadFrigobar() override;

    ui::DBEdit *DBEdtDescricao, *DBEdtObs;
    ui::GroupBox* GrpItens;
    common::TAlignedit* EdtCodPro;
    ui::Button *BtnPesqProduto, *BtnIncluirProduto;
    common::TEdit* EdtNomePro;
    common::TCurrencyEdit* EdtQuantidade;
    ui::Button *BtnNovoItem, *BtnExcluirItem, *BtnSalvarItem, *BtnCancelarItem;
    ui::DBGrid* DBGridItens;

    void FormShow() override;
    void BtnNovoClick() override;
    void BtnExcluirClick() override;
    void FiltrarClick() override;
    void RegistroMudou() override;
    void PaginasChange();

    void BtnNovoItemClick();
    void BtnSalvarItemClick();
    void BtnExcluirItemClick();
    void BtnCancelarItemClick();
    void BtnGravaClick() override { BtnSalvarItemClick(); }
    void BtnExcluiClick() override { BtnExcluirItemClick(); }
    // The product chosen in its lookup (Tag 105).
    void InsereProduto(int codPro);
    bool InserindoItem() const { return inserindoItem_; }

    platform::db::MemDataSet& Modelos() { return modelos_; }
    FrigobarService& Servico() { return servico_; }

protected:
    bool Grava() override;
    void Exclui() override;
    void Atualiza() override;

private:
    int ModeloAtual() const;
    int Codigo() const override { return ModeloAtual(); }
    void AbreItens();
    void ItemPronto(bool inserindo);
    void Localiza(int id);
    void Le(const std::string& coluna = {}, const std::string& padrao = "%");

    FrigobarService servico_;
    platform::db::MemDataSet modelos_;
    common::CampoCodigo* produto_ = nullptr;
    bool inserindoItem_ = false;
};

}  // namespace backoffice::sales
