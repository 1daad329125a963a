#pragma once
// The agreement and customer-class registers the customer register's "+"
// opens, shared by the back office and the NF-e program.
#include <common/table_register.h>
#include <common/table_register_forms.h>

namespace common::clientes {

namespace ui = platform::ui;

DefinicaoCadastro Convenio();
DefinicaoCadastro ClassifCliente();

class TFrmCadConvenio : public TFrmCadastroTabela {
public:
    TFrmCadConvenio(ui::Component* owner, platform::db::Database& db);
    TEdit *EdtNome, *EdtEnd, *EdtBai, *EdtCid, *EdtResponsavel, *EdtInsc;
    TMaskEdit *EdtCep, *EdtTel, *EdtFax, *EdtCNPJ;
    TComboBox *ComboEst, *ComboAtivo, *ComboDia;
    TMemo* MemoObs;
    TCurrencyEdit* EdtDesconto;
    // Leaving the CNPJ: "CNPJ Inválido" and the focus back, unless empty.
    bool EdtCNPJExit();

protected:
    TFrmConsTabela* CriaConsulta() override;
    void Padroes() override;
};

class TFrmCadClassifCliente : public TFrmCadastroTabela {
public:
    TFrmCadClassifCliente(ui::Component* owner, platform::db::Database& db);
    TEdit* EdtNome;

protected:
    TFrmConsTabela* CriaConsulta() override;
};

}  // namespace common::clientes
