#pragma once
// TFrmCadTabPreco ("Cadastro Tabela de Preço"): the own prices of one
// customer, created by the customer lookup's Tag 46 with the customer set.
#include "backoffice/sales/lista_propria.h"
#include "backoffice/sales/precos_cliente.h"
#include "backoffice/sales/ui.h"

#include <common/interposer.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <optional>
#include <string>

namespace backoffice::sales {

class TFrmCadTabPreco : public common::TForm, private ListaPropria {
public:
    TFrmCadTabPreco(ui::Component* owner, platform::db::Database& db);
    ~TFrmCadTabPreco() override;

    int COD_CLIENTE = 0;
    std::string Cliente;
    int COD_PRO = 0;
    std::string COD_BARRA_PRO;

    ui::Label *LCliente, *LCodCliente;
    ui::Button *BtnTrocarCliente, *BtnConsProduto, *BtnAdicionar, *BtnExcluir;
    ui::DBGrid* DBGrid1;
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
    void BtnExcluirClick();
    platform::db::Query& Dados() { return q_; }

private:
    void Mostra(const ProdutoPreco& p);
};

}  // namespace backoffice::sales
