#pragma once
// TFrmCadTabPreco ("Cadastro Tabela de Preço"): the own prices of one
// customer, created by the customer lookup's Tag 46 with the customer set.
// The customer is the header, given and never saved here; the prices are
// the master/detail base's lines (TFrmSoLinhas).
#include "backoffice/sales/precos_cliente.h"
#include "backoffice/sales/ui.h"

#include <common/interposer.h>
#include <common/master_detail_form.h>

#include <platform/db/query.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <optional>
#include <string>

namespace backoffice::sales {

class TFrmCadTabPreco : public common::TFrmSoLinhas {
public:
    TFrmCadTabPreco(ui::Component* owner, platform::db::Database& db);
    ~TFrmCadTabPreco() override;

    int COD_CLIENTE = 0;
    std::string Cliente;
    int COD_PRO = 0;
    std::string COD_BARRA_PRO;

    ui::Label *LCliente, *LCodCliente;
    ui::Button *BtnTrocarCliente, *BtnConsProduto, *BtnAdicionar, *BtnExcluir;  // the last two: the line's
    common::TComboBox* ComboLocalizar;
    common::TEdit *EdtProduto, *EdtDescricao;
    common::TCurrencyEdit *EdtValorNormal, *EdtValorCliente;

    // The product lookup the program gives (Tag 100): the chosen product's
    // code, or nullopt.
    static std::function<std::optional<int>()>& ConsultaProduto();
    // Tag 46 of the customer lookup, non-modal (the program's).
    static std::function<void()>& TrocaCliente();

    void FormShow();
    void Busca_tabela();
    void BuscaProduto();
    void Limpar();
    void BtnAdicionarClick();
    // The product's removal: the window has no header of its own to delete.
    void BtnExcluirClick() override;
    void BtnGravaClick() override { BtnAdicionarClick(); }
    void BtnExcluiClick() override { BtnExcluirClick(); }
    platform::db::Query& Dados() { return Itens(); }

private:
    int Codigo() const override { return COD_CLIENTE; }
    void TeclaDaJanela(ui::Word& key, ui::ShiftState shift) override;
    void Mostra(const ProdutoPreco& p);
};

}  // namespace backoffice::sales
