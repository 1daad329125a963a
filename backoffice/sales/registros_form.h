#pragma once
// The sale-type, agreement and customer-class registers and their lookups,
// thin over the register engine.
#include "backoffice/sales/registros.h"
#include "backoffice/sales/ui.h"

#include <common/campo_codigo.h>
#include <common/table_register_forms.h>

#include <memory>

namespace backoffice::sales {

class TFrmCadTipoVenda : public common::TFrmCadastroTabela {
public:
    TFrmCadTipoVenda(ui::Component* owner, platform::db::Database& db);
    common::TEdit *EdtDescricao, *EdtQtdParc, *EdtDiasPri, *EdtDiasEntre, *EdtCodClassif, *EdtNomeClassif;
    common::TComboBox *ComboEntrada, *ComboTabela;
    common::TCurrencyEdit* EdtPercEntrada;
    ui::Button *BtnConsClassif, *BtnCadClassif;
    std::unique_ptr<common::CampoCodigo> classificacao;
    void ComboEntradaChange();
    void Preenche(const common::Valores& v) override;

protected:
    common::TFrmConsTabela* CriaConsulta() override;
    void Padroes() override;
};

class TFrmCadConvenio : public common::TFrmCadastroTabela {
public:
    TFrmCadConvenio(ui::Component* owner, platform::db::Database& db);
    common::TEdit *EdtNome, *EdtEnd, *EdtBai, *EdtCid, *EdtResponsavel, *EdtInsc;
    common::TMaskEdit *EdtCep, *EdtTel, *EdtFax, *EdtCNPJ;
    common::TComboBox *ComboEst, *ComboAtivo, *ComboDia;
    common::TMemo* MemoObs;
    common::TCurrencyEdit* EdtDesconto;
    // Leaving the CNPJ: "CNPJ Inválido" and the focus back, unless empty.
    bool EdtCNPJExit();

protected:
    common::TFrmConsTabela* CriaConsulta() override;
    void Padroes() override;
};

class TFrmCadClassifCliente : public common::TFrmCadastroTabela {
public:
    TFrmCadClassifCliente(ui::Component* owner, platform::db::Database& db);
    common::TEdit* EdtNome;

protected:
    common::TFrmConsTabela* CriaConsulta() override;
};

using common::consultas::CriaTFrmConsClassifCliente;
using common::consultas::CriaTFrmConsConvenio;
using common::consultas::CriaTFrmConsTipoVenda;

// The consult menu's Tags that open a register on the chosen row.
void RegistraReceptoresDoMenu(common::Banco banco);

}  // namespace backoffice::sales
